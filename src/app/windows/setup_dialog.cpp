/*
 * Runs the setup dialog as a modal Win32 dialog and stores what the viewer chose. RunSetupDialog
 * passes a DialogState on its stack to the dialog procedure, which keeps the pointer in the
 * dialog's user data for later messages. WM_INITDIALOG fills the controls from the content and
 * settings; Start reads them back into the state before the dialog closes. The settings change
 * only after a Start, so leaving by Exit or failing to open the dialog keeps them as they were.
 */
#include "app/setup_dialog.h"

#include <windows.h>

#include "app/setup_controls.h"
#include "app/setup_dialog_text.h"
#include "app/windows/setup_dialog_resource.h"
#include "app/windows/wide_text.h"

namespace {

// What the dialog procedure works from and hands back.
struct DialogState {
    const SetupDialogContent* content = nullptr;
    const RunSettings* settings = nullptr;
    SetupControls chosen;
    // Created while the dialog is prepared and deleted after it has closed; null when creation
    // failed, and the control then keeps its default font.
    HFONT informationFont = nullptr;
};

// Ties a control's id to the member it shows, so that one table serves both filling the boxes and
// reading them back.
struct CheckBox {
    int id;
    bool SetupControls::*value;
};

constexpr CheckBox kCheckBoxes[] = {
    {QLN_SETUP_AUTO_DETECT_D3D, &SetupControls::autoDetectD3D},
    {QLN_SETUP_AUTO_DETECT_SOUND, &SetupControls::autoDetectSound},
    {QLN_SETUP_NO_SOUND, &SetupControls::noSound},
    {QLN_SETUP_WINDOW_MODE, &SetupControls::windowMode},
    {QLN_SETUP_LOG_FILE, &SetupControls::logFile},
};

// The selection is an index into names, so the combo box must keep the items in the order they are
// added; -1 leaves nothing selected.
void FillDeviceBox(HWND dialog, int id, const std::vector<std::string>& names, int32_t selection)
{
    for (const std::string& name : names)
        SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideText(name.c_str()).c_str()));
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
}

// The edit control breaks lines only at CR LF.
std::wstring WithWindowsLineEnds(const std::wstring& text)
{
    std::wstring converted;
    converted.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // A line feed that already follows a carriage return is left alone: "a\nb" gains a
        // carriage return, while "a\r\nb" stays the same.
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r'))
            converted += L'\r';
        converted += text[i];
    }
    return converted;
}

// The information text in a 10-point monospace font.
void ShowInformation(HWND dialog, DialogState& state)
{
    HDC screen = GetDC(dialog);
    // A negative height asks for the character height without the font's internal leading. At 96
    // dots per inch 10 points give 10 * 96 / 72, rounded to 13, so -13.
    const int height = -MulDiv(10, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(dialog, screen);
    state.informationFont =
        CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
    if (state.informationFont)
        SendDlgItemMessageW(dialog, QLN_SETUP_INFORMATION, WM_SETFONT, reinterpret_cast<WPARAM>(state.informationFont),
                            FALSE);
    const std::string text = SetupInformationText(state.content->information);
    SetDlgItemTextW(dialog, QLN_SETUP_INFORMATION, WithWindowsLineEnds(WideText(text.c_str())).c_str());
}

void Prepare(HWND dialog, DialogState& state)
{
    const SetupDialogContent& content = *state.content;
    SetWindowTextW(dialog, WideText(content.title).c_str());
    const SetupControls controls =
        InitialSetupControls(*state.settings, int32_t(content.d3dDevices.size()), int32_t(content.soundDevices.size()));
    FillDeviceBox(dialog, QLN_SETUP_D3D_DEVICE, content.d3dDevices, controls.d3dSelection);
    FillDeviceBox(dialog, QLN_SETUP_SOUND_DEVICE, content.soundDevices, controls.soundSelection);
    for (const CheckBox& box : kCheckBoxes)
        CheckDlgButton(dialog, box.id, controls.*box.value ? BST_CHECKED : BST_UNCHECKED);
    ShowInformation(dialog, state);
    // Enter starts wherever the focus is but on a combo box's open list; it starts on Start.
    SetFocus(GetDlgItem(dialog, QLN_SETUP_START));
}

SetupControls ReadControls(HWND dialog)
{
    SetupControls controls;
    // CB_ERR, -1, when nothing is selected.
    controls.d3dSelection = int32_t(SendDlgItemMessageW(dialog, QLN_SETUP_D3D_DEVICE, CB_GETCURSEL, 0, 0));
    controls.soundSelection = int32_t(SendDlgItemMessageW(dialog, QLN_SETUP_SOUND_DEVICE, CB_GETCURSEL, 0, 0));
    for (const CheckBox& box : kCheckBoxes)
        controls.*box.value = IsDlgButtonChecked(dialog, box.id) == BST_CHECKED;
    return controls;
}

INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null for messages that arrive before WM_INITDIALOG has stored the pointer, and still null in
    // that call itself, which therefore uses lParam.
    auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        Prepare(dialog, *reinterpret_cast<DialogState*>(lParam));
        return FALSE; // the focus is set
    case WM_COMMAND:
        if (LOWORD(wParam) == QLN_SETUP_START) {
            // The controls are read here because they no longer exist once DialogBoxParamW has
            // returned.
            state->chosen = ReadControls(dialog);
            EndDialog(dialog, QLN_SETUP_START);
            return TRUE;
        }
        // Exit, Esc and the close box.
        if (LOWORD(wParam) == QLN_SETUP_EXIT) {
            EndDialog(dialog, QLN_SETUP_EXIT);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

bool SetupDialogHasDisplay() { return GetSystemMetrics(SM_CXSCREEN) > 0; }

// A Win32 dialog is closed by its own messages; console signals do not reach it.
int SetupDialogStopSignal() { return 0; }

bool RunSetupDialog(const SetupDialogContent& content, RunSettings& settings)
{
    DialogState state;
    state.content = &content;
    state.settings = &settings;
    // The call returns only when the dialog has ended, so the pointers to this function's locals
    // stay valid throughout. A failure gives 0 or -1, which the test below treats like Exit.
    const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(QLN_SETUP_DIALOG), nullptr,
                                           DialogProcedure, reinterpret_cast<LPARAM>(&state));
    // The information control uses the font without owning it, so it is deleted here, after the
    // control is gone, whichever way the dialog ended.
    if (state.informationFont)
        DeleteObject(state.informationFont);
    if (result != QLN_SETUP_START)
        return false;
    StoreSetupControls(state.chosen, settings);
    return true;
}
