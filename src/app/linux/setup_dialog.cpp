#include "app/setup_dialog.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <cmath>
#include <csignal>
#include <cstdlib>

#include "app/setup_controls.h"
#include "app/setup_dialog_text.h"

namespace {

constexpr int kStartResponse = 1;
constexpr int kExitResponse = 0;

// GTK's own padding makes buttons and combo boxes taller than their dialog-unit rectangles,
// and check boxes wider; trimmed here so that the controls keep the template's layout and
// their texts. The information box uses a 10-point monospace font.
constexpr const char* kSetupCss =
    "#setup-controls button { min-height: 0; padding-top: 0; padding-bottom: 0; }\n"
    "#setup-controls combobox button { min-height: 0; padding-top: 0; padding-bottom: 0; }\n"
    "#setup-controls checkbutton { padding: 0; }\n"
    "#setup-controls checkbutton check { min-width: 13px; min-height: 13px;"
    " margin: 0 3px 0 0; }\n"
    "#setup-information { font-family: Monospace; font-size: 10pt; }\n"
    // The template's own font, 8 points: its dialog units then come out as on the system it was
    // made for, and the dialog fits a 1366 x 768 screen under a desktop's top bar.
    "#setup-controls, #setup-controls label, #setup-controls button, #setup-controls combobox"
    " { font-family: Verdana, DejaVu Sans, sans-serif; font-size: 8pt; }\n";

// The signal that closed the dialog, or 0.
int dialogStopSignal = 0;

struct SignalClose {
    GtkDialog* dialog;
    int signal;
};

// SIGINT or SIGTERM (a desktop session ending) closes the dialog as Exit does.
gboolean CloseOnSignal(gpointer data)
{
    const auto* close = static_cast<const SignalClose*>(data);
    dialogStopSignal = close->signal;
    gtk_dialog_response(close->dialog, kExitResponse);
    return G_SOURCE_CONTINUE;
}

struct SetupWidgets {
    GtkDialog* dialog;
    GtkFixed* controls;
    GtkComboBoxText* d3dDevice;
    GtkComboBoxText* soundDevice;
    GtkToggleButton* autoDetectD3D;
    GtkToggleButton* autoDetectSound;
    GtkToggleButton* noSound;
    GtkToggleButton* windowMode;
    GtkToggleButton* logFile;
    GtkTextView* information;
    GtkWidget* start;
    GtkWidget* exit;
};

template <typename Widget>
Widget* Find(GtkBuilder* builder, const char* id)
{
    return reinterpret_cast<Widget*>(gtk_builder_get_object(builder, id));
}

bool FindWidgets(GtkBuilder* builder, SetupWidgets& w)
{
    w.dialog = Find<GtkDialog>(builder, "setup_dialog");
    w.controls = Find<GtkFixed>(builder, "controls");
    w.d3dDevice = Find<GtkComboBoxText>(builder, "d3d_device");
    w.soundDevice = Find<GtkComboBoxText>(builder, "sound_device");
    w.autoDetectD3D = Find<GtkToggleButton>(builder, "auto_detect_d3d");
    w.autoDetectSound = Find<GtkToggleButton>(builder, "auto_detect_sound");
    w.noSound = Find<GtkToggleButton>(builder, "no_sound");
    w.windowMode = Find<GtkToggleButton>(builder, "window_mode");
    w.logFile = Find<GtkToggleButton>(builder, "log_file");
    w.information = Find<GtkTextView>(builder, "information");
    w.start = Find<GtkWidget>(builder, "start_button");
    w.exit = Find<GtkWidget>(builder, "exit_button");
    return w.dialog && w.controls && w.d3dDevice && w.soundDevice && w.autoDetectD3D && w.autoDetectSound && w.noSound
        && w.windowMode && w.logFile && w.information && w.start && w.exit;
}

// Button texts mark mnemonics with "&"; GTK wants "_". Labels of check boxes may be cut off at
// their rectangle, as in the template, rather than run into the next control.
void PrepareButtonTexts(GtkFixed* controls)
{
    GList* children = gtk_container_get_children(GTK_CONTAINER(controls));
    for (GList* item = children; item; item = item->next) {
        if (!GTK_IS_BUTTON(item->data))
            continue;
        GtkButton* button = GTK_BUTTON(item->data);
        const std::string text = SetupMnemonicText(gtk_button_get_label(button));
        gtk_button_set_label(button, text.c_str());
        gtk_button_set_use_underline(button, TRUE);
        GtkWidget* label = gtk_bin_get_child(GTK_BIN(button));
        if (GTK_IS_CHECK_BUTTON(button) && GTK_IS_LABEL(label))
            gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
    }
    g_list_free(children);
}

// Pixels per dialog unit across and down, measured on the dialog font the way dialog templates
// are: the average width of the 52 letters (rounded) over 4, the font's height over 8.
void DialogUnitScale(GtkWidget* widget, double& across, double& down)
{
    PangoLayout* layout =
        gtk_widget_create_pango_layout(widget, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    across = ((width / 26 + 1) / 2) / 4.0;
    down = height / 8.0;
}

void ScaleSizeRequest(GtkWidget* widget, double across, double down)
{
    int width = -1, height = -1;
    gtk_widget_get_size_request(widget, &width, &height);
    gtk_widget_set_size_request(widget, width < 0 ? -1 : int(std::lround(width * across)),
                                height < 0 ? -1 : int(std::lround(height * down)));
}

// The description places the controls in dialog units; this turns them into pixels.
void LayOutInDialogUnits(GtkFixed* controls)
{
    double across = 1, down = 1;
    DialogUnitScale(GTK_WIDGET(controls), across, down);
    ScaleSizeRequest(GTK_WIDGET(controls), across, down);
    GList* children = gtk_container_get_children(GTK_CONTAINER(controls));
    for (GList* item = children; item; item = item->next) {
        GtkWidget* child = GTK_WIDGET(item->data);
        int x = 0, y = 0;
        gtk_container_child_get(GTK_CONTAINER(controls), child, "x", &x, "y", &y, nullptr);
        gtk_fixed_move(controls, child, int(std::lround(x * across)), int(std::lround(y * down)));
        ScaleSizeRequest(child, across, down);
    }
    g_list_free(children);
}

// Tab goes through the controls in the order the description lists them. GTK would sort
// them by position instead.
void SetTabOrder(GtkFixed* controls)
{
    GList* children = gtk_container_get_children(GTK_CONTAINER(controls));
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_container_set_focus_chain(GTK_CONTAINER(controls), children);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_list_free(children);
}

void FillDeviceBox(GtkComboBoxText* box, const std::vector<std::string>& names, int32_t selection)
{
    for (const std::string& name : names)
        gtk_combo_box_text_append_text(box, name.c_str());
    gtk_combo_box_set_active(GTK_COMBO_BOX(box), selection);
}

void ShowControls(const SetupWidgets& w, const SetupControls& controls)
{
    gtk_toggle_button_set_active(w.autoDetectD3D, controls.autoDetectD3D);
    gtk_toggle_button_set_active(w.autoDetectSound, controls.autoDetectSound);
    gtk_toggle_button_set_active(w.noSound, controls.noSound);
    gtk_toggle_button_set_active(w.windowMode, controls.windowMode);
    gtk_toggle_button_set_active(w.logFile, controls.logFile);
}

SetupControls ReadControls(const SetupWidgets& w)
{
    SetupControls controls;
    controls.d3dSelection = gtk_combo_box_get_active(GTK_COMBO_BOX(w.d3dDevice));
    controls.soundSelection = gtk_combo_box_get_active(GTK_COMBO_BOX(w.soundDevice));
    controls.autoDetectD3D = gtk_toggle_button_get_active(w.autoDetectD3D);
    controls.autoDetectSound = gtk_toggle_button_get_active(w.autoDetectSound);
    controls.noSound = gtk_toggle_button_get_active(w.noSound);
    controls.windowMode = gtk_toggle_button_get_active(w.windowMode);
    controls.logFile = gtk_toggle_button_get_active(w.logFile);
    return controls;
}

void ShowInformation(GtkTextView* view, const char* information)
{
    const std::string text = SetupInformationText(information);
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(view), text.c_str(), -1);
}

void Respond(GtkWidget* button, gpointer dialog)
{
    const bool start = g_object_get_data(G_OBJECT(button), "qln-start") != nullptr;
    gtk_dialog_response(GTK_DIALOG(dialog), start ? kStartResponse : kExitResponse);
}

void ConnectButtons(const SetupWidgets& w)
{
    g_object_set_data(G_OBJECT(w.start), "qln-start", GINT_TO_POINTER(1));
    g_signal_connect(w.start, "clicked", G_CALLBACK(Respond), w.dialog);
    g_signal_connect(w.exit, "clicked", G_CALLBACK(Respond), w.dialog);
}

void Prepare(const SetupWidgets& w, const SetupDialogContent& content, const RunSettings& settings)
{
    gtk_widget_set_name(GTK_WIDGET(w.controls), "setup-controls");
    gtk_widget_set_name(GTK_WIDGET(w.information), "setup-information");
    gtk_window_set_title(GTK_WINDOW(w.dialog), content.title ? content.title : "");
    PrepareButtonTexts(w.controls);
    LayOutInDialogUnits(w.controls);
    SetTabOrder(w.controls);
    const SetupControls controls =
        InitialSetupControls(settings, int32_t(content.d3dDevices.size()), int32_t(content.soundDevices.size()));
    FillDeviceBox(w.d3dDevice, content.d3dDevices, controls.d3dSelection);
    FillDeviceBox(w.soundDevice, content.soundDevices, controls.soundSelection);
    ShowControls(w, controls);
    ShowInformation(w.information, content.information);
    ConnectButtons(w);
}

// Lets GTK take the dialog off the screen before the show opens its own window.
void FinishPendingEvents()
{
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

int RunPrepared(const SetupWidgets& w)
{
    // Widgets from a description start hidden; the hidden "Logfile" box and the empty button
    // area are kept out of this.
    gtk_widget_show_all(GTK_WIDGET(w.dialog));
    gtk_widget_grab_default(w.start);
    // With the focus anywhere else, Return would open the first combo box instead of starting.
    gtk_widget_grab_focus(w.start);
    // Handled in the dialog's loop while it runs; the signals' own handling comes back after.
    SignalClose interrupt{w.dialog, SIGINT}, terminate{w.dialog, SIGTERM};
    const guint sources[] = {g_unix_signal_add(SIGINT, CloseOnSignal, &interrupt),
                             g_unix_signal_add(SIGTERM, CloseOnSignal, &terminate)};
    const int response = gtk_dialog_run(w.dialog);
    for (guint source : sources)
        g_source_remove(source);
    return response;
}

} // namespace

bool SetupDialogHasDisplay()
{
    // Without either variable GTK would still try a Wayland socket, and the client library
    // prints its own complaint about XDG_RUNTIME_DIR before failing.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland))
        return false;
    static const bool opened = gtk_init_check(nullptr, nullptr);
    return opened;
}

int SetupDialogStopSignal() { return dialogStopSignal; }

bool RunSetupDialog(const SetupDialogContent& content, RunSettings& settings)
{
    dialogStopSignal = 0;
    if (!SetupDialogHasDisplay())
        return false;
    GtkBuilder* builder = gtk_builder_new();
    SetupWidgets w{};
    if (!gtk_builder_add_from_string(builder, kSetupDialogUi, -1, nullptr) || !FindWidgets(builder, w)) {
        g_object_unref(builder);
        return false;
    }
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, kSetupCss, -1, nullptr);
    GdkScreen* screen = gtk_widget_get_screen(GTK_WIDGET(w.dialog));
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(css), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

    Prepare(w, content, settings);
    const int response = RunPrepared(w);
    if (response == kStartResponse)
        StoreSetupControls(ReadControls(w), settings);

    gtk_widget_destroy(GTK_WIDGET(w.dialog));
    gtk_style_context_remove_provider_for_screen(screen, GTK_STYLE_PROVIDER(css));
    g_object_unref(css);
    g_object_unref(builder);
    FinishPendingEvents();
    return response == kStartResponse;
}
