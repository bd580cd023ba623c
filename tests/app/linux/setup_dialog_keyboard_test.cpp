// Drives the real setup dialog with the keyboard. Needs an X display: the one in DISPLAY, or
// else a virtual server (Xvfb) this test starts for itself and stops afterwards.
#include "app/setup_dialog.h"
#include "app/setup_dialog_keys.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

pid_t gXvfb = 0;

// Starts Xvfb on a free display (it names the display once it is ready); false without it.
bool StartVirtualDisplay()
{
    int ready[2];
    if (pipe(ready) != 0)
        return false;
    gXvfb = fork();
    if (gXvfb == 0) {
        // The server goes with this process, even when a test crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    std::string display;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n')
        display += c;
    close(ready[0]);
    if (display.empty())
        return false;
    setenv("DISPLAY", (":" + display).c_str(), 1);
    return true;
}

void StopVirtualDisplay()
{
    if (gXvfb <= 0)
        return;
    kill(gXvfb, SIGTERM);
    waitpid(gXvfb, nullptr, 0);
    gXvfb = 0;
    // Later tests in this process must not try to reach the server that is gone.
    unsetenv("DISPLAY");
}

struct Key {
    guint keyval;
    GdkModifierType modifiers;
};
constexpr Key kReturn{GDK_KEY_Return, GdkModifierType(0)};
constexpr Key kEscape{GDK_KEY_Escape, GdkModifierType(0)};

Key KeyOf(SetupKey key)
{
    switch (key) {
    case SetupKey::Return: return kReturn;
    case SetupKey::Escape: return kEscape;
    case SetupKey::Tab: return {GDK_KEY_Tab, GdkModifierType(0)};
    case SetupKey::Space: return {GDK_KEY_space, GdkModifierType(0)};
    case SetupKey::AltS: return {GDK_KEY_s, GDK_MOD1_MASK};
    case SetupKey::AltX: return {GDK_KEY_x, GDK_MOD1_MASK};
    }
    return kEscape;
}

// What the test sends once the dialog is on the screen, and what it saw.
struct Viewer {
    std::vector<Key> keys;
    bool closeBox = false; // send a close request after the keys
    int signal = 0;        // raise this signal after the keys
    size_t sent = 0;
    int waited = 0;
    bool finished = false;           // the source removed itself
    std::string firstFocus;          // builder id of the focused control when the dialog came up
    int width = 0, height = 0;       // the dialog's size when it came up
    bool informationScrolls = false; // the information text is taller than its box
};

// True when the dialog's text view holds more than it shows.
bool InformationScrolls(GtkWindow* dialog)
{
    GtkWidget* focus = gtk_window_get_focus(dialog);
    GtkWidget* fixed = focus ? gtk_widget_get_parent(focus) : nullptr;
    bool scrolls = false;
    GList* children = fixed ? gtk_container_get_children(GTK_CONTAINER(fixed)) : nullptr;
    for (GList* item = children; item; item = item->next) {
        if (!GTK_IS_SCROLLED_WINDOW(item->data))
            continue;
        GtkAdjustment* down = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(item->data));
        scrolls = gtk_adjustment_get_upper(down) > gtk_adjustment_get_page_size(down);
    }
    g_list_free(children);
    return scrolls;
}

GtkWindow* OpenDialog()
{
    GtkWindow* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
        if (GTK_IS_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data)))
            found = GTK_WINDOW(item->data);
    g_list_free(windows);
    return found;
}

void Put(GtkWindow* window, GdkEventType type, const Key& key)
{
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
    GdkEvent* event = gdk_event_new(type);
    event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(window))));
    event->key.send_event = TRUE;
    event->key.time = GDK_CURRENT_TIME;
    event->key.state = key.modifiers;
    event->key.keyval = key.keyval;
    GdkKeymapKey* codes = nullptr;
    gint count = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), key.keyval, &codes, &count)
        && count > 0) {
        event->key.hardware_keycode = static_cast<guint16>(codes[0].keycode);
        event->key.group = static_cast<guint8>(codes[0].group);
    }
    g_free(codes);
    gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
    gdk_event_put(event);
    gdk_event_free(event);
}

void PutCloseRequest(GtkWindow* window)
{
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(window))));
    event->any.send_event = TRUE;
    gdk_event_put(event);
    gdk_event_free(event);
}

// One key per turn of the dialog's loop, so each is handled before the next arrives.
gboolean Press(gpointer data)
{
    auto* viewer = static_cast<Viewer*>(data);
    GtkWindow* dialog = OpenDialog();
    // Without a window manager nobody gives the dialog the keyboard; ask for it as one would.
    if (dialog && !gtk_window_has_toplevel_focus(dialog))
        gdk_window_focus(gtk_widget_get_window(GTK_WIDGET(dialog)), GDK_CURRENT_TIME);
    if (!dialog || !gtk_window_has_toplevel_focus(dialog) || !gtk_window_get_focus(dialog)) {
        // Ten seconds without a dialog: end the run so the test fails instead of hanging.
        if (++viewer->waited < 500)
            return G_SOURCE_CONTINUE;
        if (dialog)
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_NONE);
        viewer->finished = true;
        return G_SOURCE_REMOVE;
    }
    if (viewer->sent == 0 && viewer->firstFocus.empty()) {
        const char* id = gtk_buildable_get_name(GTK_BUILDABLE(gtk_window_get_focus(dialog)));
        viewer->firstFocus = id ? id : "?";
        gtk_window_get_size(dialog, &viewer->width, &viewer->height);
        viewer->informationScrolls = InformationScrolls(dialog);
    }
    if (viewer->sent < viewer->keys.size()) {
        const Key key = viewer->keys[viewer->sent++];
        Put(dialog, GDK_KEY_PRESS, key);
        Put(dialog, GDK_KEY_RELEASE, key);
        return G_SOURCE_CONTINUE;
    }
    if (viewer->closeBox)
        PutCloseRequest(dialog);
    if (viewer->signal != 0)
        kill(getpid(), viewer->signal);
    viewer->finished = true;
    return G_SOURCE_REMOVE;
}

class SetupDialogKeyboardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("NO_AT_BRIDGE", "1", 0); // no accessibility bus on a test display
        const char* display = std::getenv("DISPLAY");
        haveDisplay_ = (display && *display) || StartVirtualDisplay();
    }
    static void TearDownTestSuite() { StopVirtualDisplay(); }

    void SetUp() override
    {
        if (!haveDisplay_)
            GTEST_SKIP() << "no X display and no Xvfb to start one";
        content_.title = "Kelvara";
        content_.information = "Kelvara\r\nA show in fourteen parts.\r\n";
        content_.d3dDevices = {"Display 0 (llvmpipe)", "Display 1 (llvmpipe)"};
        content_.soundDevices = {"System audio output device"};
    }

    // Runs the dialog while the viewer types; true when it ended with Start.
    bool Run(Viewer& viewer, RunSettings& settings)
    {
        const guint source = g_timeout_add(20, Press, &viewer);
        const bool started = RunSetupDialog(content_, settings);
        if (!viewer.finished)
            g_source_remove(source);
        return started;
    }

    static bool haveDisplay_;
    SetupDialogContent content_;
};

bool SetupDialogKeyboardTest::haveDisplay_ = false;

TEST_F(SetupDialogKeyboardTest, KeysAndTheCloseBoxStartOrExit)
{
    for (const SetupKeyCase& c : SetupKeyCases()) {
        SCOPED_TRACE(c.name);
        Viewer viewer;
        for (const SetupKey key : c.keys)
            viewer.keys.push_back(KeyOf(key));
        // A close box and a window manager's request to close both send a delete event.
        viewer.closeBox = c.close != SetupClose::None;
        RunSettings settings = c.before;
        EXPECT_EQ(Run(viewer, settings), c.started);
        EXPECT_EQ(viewer.firstFocus, "start_button");
        ExpectSetupSettings(settings, c.after);
    }
}

TEST_F(SetupDialogKeyboardTest, EmptyDeviceListsLeaveNoSelection)
{
    content_.d3dDevices.clear();
    content_.soundDevices.clear();
    Viewer viewer;
    viewer.keys = {kReturn};
    RunSettings settings;
    ASSERT_TRUE(Run(viewer, settings));
    EXPECT_EQ(settings.d3dDevice, -1);
    EXPECT_EQ(settings.soundDevice, -1);
}

} // namespace

TEST_F(SetupDialogKeyboardTest, SigintAndSigtermCloseTheDialogAsExitDoes)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        Viewer viewer;
        viewer.signal = signal;
        RunSettings settings;
        settings.windowMode = 1;
        EXPECT_FALSE(Run(viewer, settings)) << signal;
        EXPECT_EQ(SetupDialogStopSignal(), signal);
        EXPECT_EQ(settings.windowMode, 1);
    }
    // Closed otherwise, the dialog names no signal; and the signals' own handling is back.
    Viewer viewer;
    viewer.keys = {kEscape};
    RunSettings settings;
    EXPECT_FALSE(Run(viewer, settings));
    EXPECT_EQ(SetupDialogStopSignal(), 0);
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST_F(SetupDialogKeyboardTest, FitsALaptopScreenUnderATopBarWithTheInformationScrollingInside)
{
    std::string information;
    for (int line = 0; line < 120; ++line)
        information += "A line of the information text, number " + std::to_string(line) + ".\r\n";
    content_.information = information.c_str();
    Viewer viewer;
    viewer.keys = {kEscape};
    RunSettings settings;
    EXPECT_FALSE(Run(viewer, settings));
    // 1366 x 768 less a 32-pixel top bar, with room for a title bar of up to 40 pixels.
    EXPECT_GT(viewer.height, 300);
    EXPECT_LE(viewer.height, 560);
    EXPECT_LE(viewer.width, 1366);
    EXPECT_TRUE(viewer.informationScrolls);
}
