// Drives the real setup dialog with the keyboard and the close box. The dialog runs on the
// test's thread; hooks on that thread see it come up, note what it shows and then post one key
// at a time to the control with the focus, as the keyboard would, each after the dialog's own
// loop has handled the one before. Posted keys go to this process's windows only, so tests
// running side by side on one display do not type into each other's dialogs.
#include "app/setup_dialog.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/setup_dialog_keys.h"
#include "app/windows/setup_dialog_resource.h"

namespace {

// A key as the dialog's loop receives it: the virtual key, with Alt held or not.
struct Key {
    WPARAM virtualKey;
    bool alt;
};

Key KeyOf(SetupKey key)
{
    switch (key) {
    case SetupKey::Return: return {VK_RETURN, false};
    case SetupKey::Escape: return {VK_ESCAPE, false};
    case SetupKey::Tab: return {VK_TAB, false};
    case SetupKey::Space: return {VK_SPACE, false};
    case SetupKey::AltS: return {'S', true};
    case SetupKey::AltX: return {'X', true};
    }
    return {0, false};
}

struct Control {
    std::wstring className;
    std::wstring text;
    int id;
    bool visible;
};

// What the dialog showed as it came up.
struct Seen {
    std::wstring title;
    int focus = 0;
    std::vector<Control> controls; // in the template's order
    std::vector<int> tabOrder;     // from the focus round to it again
    std::vector<std::wstring> d3dEntries, soundEntries;
    LRESULT d3dSelection = -2, soundSelection = -2;
    std::vector<int> ticked; // ids of the ticked boxes
    std::wstring information;
    bool informationScrolls = false;
    RECT frame{};
};

struct Viewer {
    std::vector<SetupKey> keys;
    SetupClose close = SetupClose::None;
    HWND dialog = nullptr;
    size_t sent = 0;
    bool finished = false; // every key sent, and the close request
    bool timedOut = false;
    Seen seen;
};

// Hooks take no user data; one dialog runs on the thread at a time.
thread_local Viewer* gViewer = nullptr;

UINT StepMessage()
{
    static const UINT message = RegisterWindowMessageW(L"KelvaraSetupDialogTestStep");
    return message;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

std::vector<std::wstring> Entries(HWND dialog, int id)
{
    std::vector<std::wstring> entries;
    const LRESULT count = SendDlgItemMessageW(dialog, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring entry(static_cast<size_t>(SendDlgItemMessageW(dialog, id, CB_GETLBTEXTLEN, WPARAM(i), 0)) + 1,
                           L'\0');
        entry.resize(static_cast<size_t>(
            SendDlgItemMessageW(dialog, id, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(entry.data()))));
        entries.push_back(entry);
    }
    return entries;
}

void Note(HWND dialog, Seen& seen)
{
    seen.title = TextOf(dialog);
    HWND focus = GetFocus();
    seen.focus = GetDlgCtrlID(focus);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        seen.controls.push_back({ClassOf(child), TextOf(child), GetDlgCtrlID(child), IsWindowVisible(child) != FALSE});
        if (SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED && ClassOf(child) == L"Button")
            seen.ticked.push_back(GetDlgCtrlID(child));
    }
    for (HWND item = focus; item;) {
        item = GetNextDlgTabItem(dialog, item, FALSE);
        if (!item || item == focus || seen.tabOrder.size() > 20)
            break;
        seen.tabOrder.push_back(GetDlgCtrlID(item));
    }
    seen.d3dEntries = Entries(dialog, QLN_SETUP_D3D_DEVICE);
    seen.soundEntries = Entries(dialog, QLN_SETUP_SOUND_DEVICE);
    seen.d3dSelection = SendDlgItemMessageW(dialog, QLN_SETUP_D3D_DEVICE, CB_GETCURSEL, 0, 0);
    seen.soundSelection = SendDlgItemMessageW(dialog, QLN_SETUP_SOUND_DEVICE, CB_GETCURSEL, 0, 0);
    HWND information = GetDlgItem(dialog, QLN_SETUP_INFORMATION);
    seen.information = TextOf(information);
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_RANGE | SIF_PAGE;
    seen.informationScrolls = GetScrollInfo(information, SB_VERT, &scroll) && scroll.nPage > 0
        && scroll.nMax - scroll.nMin + 1 > int(scroll.nPage);
    GetWindowRect(dialog, &seen.frame);
}

void PostKey(HWND target, const Key& key)
{
    const LPARAM scan = LPARAM(MapVirtualKeyW(UINT(key.virtualKey), MAPVK_VK_TO_VSC)) << 16;
    const LPARAM alt = key.alt ? LPARAM(1) << 29 : 0;
    const LPARAM released = (LPARAM(1) << 30) | (LPARAM(1) << 31);
    PostMessageW(target, key.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key.virtualKey, 1 | scan | alt);
    PostMessageW(target, key.alt ? WM_SYSKEYUP : WM_KEYUP, key.virtualKey, 1 | scan | alt | released);
}

// One key per step; the next step is queued behind the key, so it comes once the key is handled.
void Step(Viewer& viewer)
{
    if (viewer.sent == 0)
        Note(viewer.dialog, viewer.seen);
    if (viewer.sent < viewer.keys.size()) {
        HWND focus = GetFocus();
        PostKey(focus ? focus : viewer.dialog, KeyOf(viewer.keys[viewer.sent++]));
        // A key that closes the dialog takes the steps queued behind it along.
        viewer.finished = viewer.sent == viewer.keys.size() && viewer.close == SetupClose::None;
        if (!viewer.finished)
            PostMessageW(viewer.dialog, StepMessage(), 0, 0);
        return;
    }
    if (viewer.close == SetupClose::CloseBox)
        PostMessageW(viewer.dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    else if (viewer.close == SetupClose::CloseRequest)
        PostMessageW(viewer.dialog, WM_CLOSE, 0, 0);
    viewer.finished = true;
}

bool IsSetupDialog(HWND window) { return ClassOf(window) == L"#32770" && GetDlgItem(window, QLN_SETUP_START); }

// The dialog is shown: the first step, once the loop has shown it.
LRESULT CALLBACK SentHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && gViewer && !gViewer->dialog && sent->message == WM_SHOWWINDOW && sent->wParam
        && IsSetupDialog(sent->hwnd)) {
        gViewer->dialog = sent->hwnd;
        PostMessageW(sent->hwnd, StepMessage(), 0, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK PostedHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* posted = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && gViewer && posted->message == StepMessage()
        && posted->hwnd == gViewer->dialog)
        Step(*gViewer);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK EndSetupDialog(HWND window, LPARAM)
{
    if (IsSetupDialog(window))
        EndDialog(window, 0);
    return TRUE;
}

// A bound for a dialog that never comes up or never closes, not a measure of speed.
void CALLBACK Expire(HWND, UINT, UINT_PTR, DWORD)
{
    if (gViewer)
        gViewer->timedOut = true;
    EnumThreadWindows(GetCurrentThreadId(), EndSetupDialog, 0);
}

class SetupDialogKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!SetupDialogHasDisplay())
            GTEST_SKIP() << "no desktop";
        content_.title = "Kelvara";
        content_.information = "Kelvara\r\nA show in fourteen parts.\r\n";
        content_.d3dDevices = {"Display 0 (llvmpipe)", "Display 1 (llvmpipe)"};
        content_.soundDevices = {"System audio output device"};
    }

    // Runs the dialog while the viewer types; true when it ended with Start.
    bool Run(Viewer& viewer, RunSettings& settings)
    {
        gViewer = &viewer;
        const DWORD thread = GetCurrentThreadId();
        HHOOK sent = SetWindowsHookExW(WH_CALLWNDPROCRET, SentHook, nullptr, thread);
        HHOOK posted = SetWindowsHookExW(WH_GETMESSAGE, PostedHook, nullptr, thread);
        const UINT_PTR timer = SetTimer(nullptr, 0, 30000, Expire);
        EXPECT_TRUE(sent && posted && timer);
        const bool started = RunSetupDialog(content_, settings);
        KillTimer(nullptr, timer);
        UnhookWindowsHookEx(posted);
        UnhookWindowsHookEx(sent);
        gViewer = nullptr;
        EXPECT_FALSE(viewer.timedOut) << "the dialog did not come up or did not close";
        EXPECT_TRUE(viewer.finished);
        return started;
    }

    SetupDialogContent content_;
};

TEST_F(SetupDialogKeyboardTest, ShowsTheTemplatesControlsTheListsTheBoxesAndTheConvertedInformation)
{
    // Not UTF-8: Windows-1252, and lines that end in LF alone.
    content_.information = "Kelvara\nA caf\xe9 \x93show\x94\r\n";
    Viewer viewer;
    viewer.keys = {SetupKey::Escape};
    RunSettings settings;
    settings.d3dDevice = 1; // the lists open on entry 0 whatever the record held
    settings.autoDetectD3D = 0;
    settings.windowMode = 1;
    EXPECT_FALSE(Run(viewer, settings));
    const Seen& seen = viewer.seen;
    EXPECT_EQ(seen.title, L"Kelvara");
    EXPECT_EQ(seen.focus, QLN_SETUP_START);

    const std::vector<Control> expected = {
        {L"Button", L"E&xit", QLN_SETUP_EXIT, true},
        {L"Button", L"Options", -1, true},
        {L"Static", L"D3D device:", -1, true},
        {L"ComboBox", L"Display 0 (llvmpipe)", QLN_SETUP_D3D_DEVICE, true},
        {L"Static", L"SND device:", -1, true},
        {L"ComboBox", L"System audio output device", QLN_SETUP_SOUND_DEVICE, true},
        {L"Button", L"Information", -1, true},
        {L"Edit", seen.information, QLN_SETUP_INFORMATION, true},
        {L"Button", L"&Start", QLN_SETUP_START, true},
        {L"Button", L"Autodetect Sound Device", QLN_SETUP_AUTO_DETECT_SOUND, true},
        {L"Button", L"Window Mode", QLN_SETUP_WINDOW_MODE, true},
        {L"Button", L"Autodetect Direct-3D Device", QLN_SETUP_AUTO_DETECT_D3D, true},
        {L"Button", L"Logfile", QLN_SETUP_LOG_FILE, false},
        {L"Button", L"No Sound", QLN_SETUP_NO_SOUND, true},
    };
    ASSERT_EQ(seen.controls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(_wcsicmp(seen.controls[i].className.c_str(), expected[i].className.c_str()), 0)
            << seen.controls[i].className;
        EXPECT_EQ(seen.controls[i].text, expected[i].text);
        EXPECT_EQ(seen.controls[i].id == 0xffff ? -1 : seen.controls[i].id, expected[i].id);
        EXPECT_EQ(seen.controls[i].visible, expected[i].visible);
    }
    // Tab from Start: the boxes, the hidden one left out, Exit, the lists, the information text.
    EXPECT_EQ(seen.tabOrder,
              (std::vector<int>{QLN_SETUP_AUTO_DETECT_SOUND, QLN_SETUP_WINDOW_MODE, QLN_SETUP_AUTO_DETECT_D3D,
                                QLN_SETUP_NO_SOUND, QLN_SETUP_EXIT, QLN_SETUP_D3D_DEVICE, QLN_SETUP_SOUND_DEVICE,
                                QLN_SETUP_INFORMATION}));

    EXPECT_EQ(seen.d3dEntries, (std::vector<std::wstring>{L"Display 0 (llvmpipe)", L"Display 1 (llvmpipe)"}));
    EXPECT_EQ(seen.soundEntries, (std::vector<std::wstring>{L"System audio output device"}));
    EXPECT_EQ(seen.d3dSelection, 0);
    EXPECT_EQ(seen.soundSelection, 0);
    EXPECT_EQ(seen.ticked, (std::vector<int>{QLN_SETUP_AUTO_DETECT_SOUND, QLN_SETUP_WINDOW_MODE}));
    EXPECT_EQ(seen.information, L"Kelvara\r\nA caf\u00e9 \u201cshow\u201d\r\n");
}

TEST_F(SetupDialogKeyboardTest, EmptyDeviceListsLeaveNoSelection)
{
    content_.d3dDevices.clear();
    content_.soundDevices.clear();
    Viewer viewer;
    viewer.keys = {SetupKey::Return};
    RunSettings settings;
    ASSERT_TRUE(Run(viewer, settings));
    EXPECT_TRUE(viewer.seen.d3dEntries.empty());
    EXPECT_TRUE(viewer.seen.soundEntries.empty());
    EXPECT_EQ(viewer.seen.d3dSelection, CB_ERR);
    EXPECT_EQ(viewer.seen.soundSelection, CB_ERR);
    EXPECT_EQ(settings.d3dDevice, -1);
    EXPECT_EQ(settings.soundDevice, -1);
}

TEST_F(SetupDialogKeyboardTest, KeysAndTheCloseBoxStartOrExit)
{
    std::vector<SetupKeyCase> cases = SetupKeyCases();
    // Here a closed list and the multi-line information text, in a dialog, hand Return and
    // Escape on to it. From Start, six times Tab reaches the Direct3D list, eight the text.
    const auto tabsThen = [](size_t tabs, SetupKey key) {
        std::vector<SetupKey> keys(tabs, SetupKey::Tab);
        keys.push_back(key);
        return keys;
    };
    const RunSettings defaults;
    RunSettings kept;
    kept.windowMode = 1;
    kept.soundDevice = 3;
    cases.push_back({"Return from a closed list starts", tabsThen(6, SetupKey::Return), SetupClose::None, defaults,
                     true, defaults});
    cases.push_back({"Return from the information text starts", tabsThen(8, SetupKey::Return), SetupClose::None,
                     defaults, true, defaults});
    cases.push_back(
        {"Escape from the information text exits", tabsThen(8, SetupKey::Escape), SetupClose::None, kept, false, kept});
    for (const SetupKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Viewer viewer;
        viewer.keys = c.keys;
        viewer.close = c.close;
        RunSettings settings = c.before;
        EXPECT_EQ(Run(viewer, settings), c.started);
        EXPECT_EQ(viewer.seen.focus, QLN_SETUP_START);
        ExpectSetupSettings(settings, c.after);
    }
}

TEST_F(SetupDialogKeyboardTest, FitsALaptopScreenUnderATopBarWithTheInformationScrollingInside)
{
    std::string information;
    for (int line = 0; line < 120; ++line)
        information += "A line of the information text, number " + std::to_string(line) + ".\r\n";
    content_.information = information.c_str();
    Viewer viewer;
    viewer.keys = {SetupKey::Escape};
    RunSettings settings;
    EXPECT_FALSE(Run(viewer, settings));
    // 1366 x 768 less a 32-pixel top bar.
    const RECT& frame = viewer.seen.frame;
    EXPECT_GT(frame.bottom - frame.top, 300);
    EXPECT_LE(frame.bottom - frame.top, 736);
    EXPECT_LE(frame.right - frame.left, 1366);
    EXPECT_TRUE(viewer.seen.informationScrolls);
}

} // namespace
