/*
 * Checks the mapping from SDL keys to virtual-key numbers and drives real SDL windows through
 * their event queue. The fixture brings up SDL video and a visible window, or skips the test when
 * there is no driver. Tests push made-up events into SDL's queue and read the outcome from Pump,
 * which returns the last mapped key, 0 for none, or 27 once a close was requested. The queue
 * belongs to the whole process, so events queued while creating the window are drained first.
 */
#include "platform/window.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/console.h"
#include "platform/virtual_key.h"

namespace {

TEST(VirtualKey, MapsSdlKeysToTheNumbersTheShowComparesAgainst)
{
    struct Case {
        SDL_Keycode key;
        int virtualKey;
    };
    // Letters map to their capital's code, so SDLK_a (97) gives 65, yet a plain 'A' is no SDL key
    // and gives 0. Both Enter keys share 13, while keypad digits have numbers apart from the main
    // row's. Zero stands for a key without a number.
    const Case cases[] = {
        {SDLK_ESCAPE, 27}, {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_SPACE, 32}, {SDLK_0, 48},
        {SDLK_9, 57},      {SDLK_a, 65},      {SDLK_f, 70},        {SDLK_n, 78},     {SDLK_r, 82},
        {SDLK_z, 90},      {SDLK_F1, 112},    {SDLK_F12, 123},     {SDLK_KP_0, 96},  {SDLK_KP_9, 105},
        {SDLK_LEFT, 37},   {SDLK_LSHIFT, 16}, {SDLK_UNKNOWN, 0},   {SDLK_MENU, 0},   {'A', 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QlnVirtualKey(c.key), c.virtualKey) << SDL_GetKeyName(c.key);
}

// A shown window under whatever video driver SDL finds (offscreen when there is no display).
class ShowWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no video driver: " << SDL_GetError();
        // Set only after SDL video came up, because TearDown also runs after a skip and must not
        // quit a subsystem that was never started.
        videoUp_ = true;
        window_ = new QlnWindow(640, 480, kQlnWindowVisible, "Kelvara test");
        ASSERT_NE(window_->Handle(), nullptr) << SDL_GetError();
        window_->Pump(); // drop what creation queued
    }
    void TearDown() override
    {
        // The window has to go before the video subsystem it was created on.
        if (window_)
            window_->Release();
        if (videoUp_)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    static void PushKey(SDL_Keycode key, bool repeat = false)
    {
        // Zeroed, so the key names no window and Pump still accepts it. SDL copies the event into
        // its queue, so a local variable is enough.
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        SDL_PushEvent(&event);
    }

    QlnWindow* window_ = nullptr;
    bool videoUp_ = false;
};

TEST_F(ShowWindow, IsMadeForOpenGlBorderlessCentredAtItsSize)
{
    SDL_Window* handle = window_->Handle();
    const Uint32 flags = SDL_GetWindowFlags(handle);
    EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
    EXPECT_TRUE(flags & SDL_WINDOW_BORDERLESS);
    EXPECT_TRUE(flags & SDL_WINDOW_SHOWN);
    EXPECT_EQ(window_->Flags(), kQlnWindowVisible);
    EXPECT_EQ(window_->OuterWidth(), 640);
    EXPECT_EQ(window_->OuterHeight(), 480);
    EXPECT_STREQ(SDL_GetWindowTitle(handle), "Kelvara test");
    // SDL_QUERY reads the cursor state without changing it; the visible window has hidden the
    // cursor.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    window_->SetTitle("Renamed");
    EXPECT_STREQ(SDL_GetWindowTitle(handle), "Renamed");
    window_->SetTitle(nullptr);
    // The window remembers the null title as it is, while SDL is left with an empty string.
    EXPECT_EQ(window_->Title(), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(handle), "");
}

TEST_F(ShowWindow, TakesAnOpenGlCoreContext)
{
    SDL_GLContext context = SDL_GL_CreateContext(window_->Handle());
    ASSERT_NE(context, nullptr) << SDL_GetError();
    int major = 0, profile = 0, depth = 0;
    // These queries answer for the current context, which SDL_GL_CreateContext has just made
    // current.
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    EXPECT_GE(major, 3);
    EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_CORE);
    EXPECT_GE(depth, 24);
    SDL_GL_DeleteContext(context);
}

TEST_F(ShowWindow, PumpReturnsTheLastKeyOnceAndRepeatsCount)
{
    EXPECT_EQ(window_->Pump(), 0);
    PushKey(SDLK_f);
    PushKey(SDLK_n);
    EXPECT_EQ(window_->Pump(), 78); // two presses in one frame: the second wins
    EXPECT_EQ(window_->Pump(), 0);  // and it is collected only once

    PushKey(SDLK_r);
    PushKey(SDLK_MENU); // no virtual-key number: does not hide the R
    EXPECT_EQ(window_->Pump(), 82);

    PushKey(SDLK_SPACE, true); // auto-repeat key-downs are key-downs
    EXPECT_EQ(window_->Pump(), 32);
    PushKey(SDLK_SPACE, true);
    EXPECT_EQ(window_->Pump(), 32);
}

TEST_F(ShowWindow, ACloseRequestReadsAsEscapeFromThenOn)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    PushKey(SDLK_f); // a key after the close does not cancel it
    EXPECT_EQ(window_->Pump(), 27);
    // The queue is empty by now, so 27 comes from the remembered close request and not from an
    // event.
    EXPECT_EQ(window_->Pump(), 27);
}

TEST_F(ShowWindow, TheWindowsOwnCloseButtonReadsAsEscape)
{
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // A foreign window id must be ignored, since the queue carries events for all of the process's
    // windows.
    close.window.windowID = SDL_GetWindowID(window_->Handle()) + 100; // another window's
    SDL_PushEvent(&close);
    EXPECT_EQ(window_->Pump(), 0);
    close.window.windowID = SDL_GetWindowID(window_->Handle());
    SDL_PushEvent(&close);
    EXPECT_EQ(window_->Pump(), 27);
}

TEST_F(ShowWindow, AWindowWithoutHandleLeavesTheQueueAlone)
{
    // The console has no SDL window behind it, so its Pump must return 0 without taking events
    // meant for the real one.
    QlnConsole console(500, 200, 3, "Quellon console");
    EXPECT_EQ(console.Handle(), nullptr);
    EXPECT_STREQ(console.Title(), "Quellon console");
    console.Print("%s %d", "ignored", 1);
    PushKey(SDLK_f);
    EXPECT_EQ(console.Pump(), 0);
    EXPECT_FALSE(console.SetFullscreen(true));
    EXPECT_EQ(console.OuterWidth(), 0);
    EXPECT_EQ(window_->Pump(), 70); // the key was still waiting
}

TEST_F(ShowWindow, FullScreenIsTheDesktopsOwn)
{
    if (!window_->SetFullscreen(true))
        GTEST_SKIP() << "driver refuses full screen: " << SDL_GetError();
    // The desktop flag contains the plain full-screen bit, so the masked value is compared whole;
    // a nonzero test would also pass for a full screen that changes the display mode.
    EXPECT_EQ(SDL_GetWindowFlags(window_->Handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    EXPECT_TRUE(window_->SetFullscreen(false));
}

TEST(Window, CaptionFlagGivesABorderedWindow)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "no video driver: " << SDL_GetError();
    {
        // The inner scope destroys this window before the video subsystem is shut down.
        QlnWindow window(320, 200, kQlnWindowCaption, "captioned");
        ASSERT_NE(window.Handle(), nullptr);
        const Uint32 flags = SDL_GetWindowFlags(window.Handle());
        EXPECT_FALSE(flags & SDL_WINDOW_BORDERLESS);
        EXPECT_TRUE(flags & SDL_WINDOW_HIDDEN); // no visible flag: not shown
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
