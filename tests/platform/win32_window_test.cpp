// The window, its queue and procedure, focus, message boxes and the clock,
// on SDL under Xvfb.
#include <SDL2/SDL.h>

#include <cstring>
#include <string>

#include "tests/platform/win32_window_fixture.h"

namespace {

// Packs a WM_SIZE lParam with the width in the low word and the height in the high word: Size(400,
// 300) is 300 << 16 | 400, or 0x012C0190.
LPARAM Size(int width, int height) { return LPARAM(height) << 16 | LPARAM(width); }

// Builds an SDL window event aimed at the SDL window behind the handle, found through its window
// ID, so the layer routes it to this HWND. data1 and data2 default to zero.
SDL_Event WindowEvent(HWND window, Uint8 kind, int data1 = 0, int data2 = 0)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(GetNativeWindow(window)));
    event.window.event = kind;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

}  // namespace

using CreateWindowExA_ = RecordingWindow;

// Creation must give an OpenGL, resizable SDL window titled from the window name. The 100 by 100
// minimum that the fixture's procedure writes into WM_GETMINMAXINFO must reach SDL as the window's
// minimum size.
TEST_F(CreateWindowExA_, MakesAResizableOpenGLWindowWithTheClassProcedure)
{
    auto* sdlWindow = static_cast<SDL_Window*>(GetNativeWindow(window));
    ASSERT_NE(sdlWindow, nullptr);
    const Uint32 flags = SDL_GetWindowFlags(sdlWindow);
    EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
    EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "Recording");

    // The procedure answered WM_GETMINMAXINFO during creation.
    EXPECT_TRUE(Saw(WM_GETMINMAXINFO));
    int minWidth = 0, minHeight = 0;
    SDL_GetWindowMinimumSize(sdlWindow, &minWidth, &minHeight);
    EXPECT_EQ(minWidth, 100);
    EXPECT_EQ(minHeight, 100);

    // Client and outer rectangles must both be the 320 by 240 passed at creation, so the caption
    // and thick frame in the style add nothing to the size.
    RECT client{}, outer{};
    ASSERT_TRUE(GetClientRect(window, &client));
    ASSERT_TRUE(GetWindowRect(window, &outer));
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 240);
    EXPECT_EQ(outer.right - outer.left, 320);
    EXPECT_EQ(outer.bottom - outer.top, 240);

    RECT adjusted{0, 0, 320, 240};
    EXPECT_TRUE(AdjustWindowRect(&adjusted, kStyle, TRUE));
    EXPECT_EQ(adjusted.right, 320);  // no frame of our own
}

TEST_F(CreateWindowExA_, KeepsTheStyleForGetWindowLong)
{
    EXPECT_EQ(DWORD(GetWindowLongA(window, GWL_STYLE)), kStyle);
    const DWORD fullScreen = WS_POPUP | WS_VISIBLE | WS_SYSMENU;
    // SetWindowLongA returns the previous style, so it must give kStyle back before GetWindowLongA
    // shows the new value.
    EXPECT_EQ(DWORD(SetWindowLongA(window, GWL_STYLE, LONG(fullScreen))), kStyle);
    EXPECT_EQ(DWORD(GetWindowLongA(window, GWL_STYLE)), fullScreen);
}

TEST_F(CreateWindowExA_, FailsForAnUnknownClass)
{
    EXPECT_EQ(CreateWindowExA(0, "No Such Class", "x", kStyle, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}

// This is a plain test without the window. SM_CXFULLSCREEN and SM_CYFULLSCREEN must equal the
// usable bounds of display 0, and the width check rules out a zero size.
TEST(GetSystemMetrics, GivesTheUsableDisplaySize)
{
    const int width = GetSystemMetrics(SM_CXFULLSCREEN);
    const int height = GetSystemMetrics(SM_CYFULLSCREEN);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    EXPECT_EQ(width, usable.w);
    EXPECT_EQ(height, usable.h);
    EXPECT_GT(width, 100);
}

using GetFocus_ = RecordingWindow;

// Under Xvfb there is no window manager to hand out the focus: the window
// must hold it from creation on, or the program would never run a frame.
TEST_F(GetFocus_, IsTheNewWindowAndStaysWithoutAWindowManager)
{
    EXPECT_EQ(GetFocus(), window);
    // Pumping for 300 ms lets any focus events from the X server arrive, and the focus must still
    // be on the window afterwards.
    PumpFor(300);
    EXPECT_EQ(GetFocus(), window);
}

TEST_F(GetFocus_, FollowsFocusReportsAsSetFocusAndKillFocus)
{
    // An injected focus loss must reach the procedure as WM_KILLFOCUS and clear GetFocus, and the
    // injected gain must restore both.
    InjectFocus(window, false);
    EXPECT_TRUE(PumpUntil([](const MSG& m) { return m.message == WM_KILLFOCUS; }));
    EXPECT_EQ(GetFocus(), nullptr);

    InjectFocus(window, true);
    EXPECT_TRUE(PumpUntil([](const MSG& m) { return m.message == WM_SETFOCUS; }));
    EXPECT_EQ(GetFocus(), window);
}

using WindowEvents = RecordingWindow;

TEST_F(WindowEvents, AResizeGivesWmSizeThenWmExitSizeMove)
{
    // Startup messages are dispatched and cleared first, so seen holds only what SetWindowPos
    // causes. SWP_NOMOVE makes the 0, 0 position ignored.
    PumpFor(50);
    seen.clear();
    ASSERT_TRUE(SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 400, 300, SWP_NOMOVE));
    ASSERT_TRUE(PumpUntil([](const MSG& m) { return m.message == WM_EXITSIZEMOVE; }));
    int sizes = 0;
    SeenMessage lastSize{};
    for (const SeenMessage& m : seen) {
        if (m.message == WM_SIZE) {
            ++sizes;
            lastSize = m;
        }
    }
    // The resize must give exactly one WM_SIZE, restored, with the packed 400 by 300, and
    // WM_EXITSIZEMOVE must be the very last message.
    EXPECT_EQ(sizes, 1);
    EXPECT_EQ(lastSize.wParam, SIZE_RESTORED);
    EXPECT_EQ(lastSize.lParam, Size(400, 300));
    EXPECT_EQ(seen.back().message, WM_EXITSIZEMOVE);

    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 300);
}

TEST_F(WindowEvents, MinimiseMaximiseAndRestoreGiveTheirWmSizeKinds)
{
    PumpFor(50);
    struct Case {
        Uint8 event;
        WPARAM kind;
        LPARAM lParam;
    };
    // Minimising reports an lParam of 0. Restoring and maximising report the window's unchanged
    // 320 by 240 client size, not the events' zero data fields.
    const Case cases[] = {
        {SDL_WINDOWEVENT_MINIMIZED, SIZE_MINIMIZED, 0},
        {SDL_WINDOWEVENT_RESTORED, SIZE_RESTORED, Size(320, 240)},
        {SDL_WINDOWEVENT_MAXIMIZED, SIZE_MAXIMIZED, Size(320, 240)},
    };
    for (const Case& c : cases) {
        seen.clear();
        SDL_Event event = WindowEvent(window, c.event);
        SDL_PushEvent(&event);
        // PumpUntil returns right after dispatching the first WM_SIZE, and seen was cleared before
        // the push, so seen.back() is that message.
        ASSERT_TRUE(PumpUntil([](const MSG& m) { return m.message == WM_SIZE; })) << int(c.event);
        EXPECT_EQ(seen.back().wParam, c.kind) << int(c.event);
        EXPECT_EQ(seen.back().lParam, c.lParam) << int(c.event);
    }
}

TEST_F(WindowEvents, TheCloseButtonSendsWmCloseWhichByDefaultDestroysTheWindow)
{
    SDL_Event close = WindowEvent(window, SDL_WINDOWEVENT_CLOSE);
    SDL_PushEvent(&close);
    // With no answer set, DefWindowProcA handles WM_CLOSE by destroying the window, so WM_DESTROY
    // follows and the SDL window and the focus are gone.
    ASSERT_TRUE(PumpUntil([](const MSG& m) { return m.message == WM_CLOSE; }));
    EXPECT_TRUE(Saw(WM_DESTROY));
    EXPECT_EQ(GetNativeWindow(window), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    // The handle stays safe to use.
    EXPECT_EQ(SendMessageA(window, WM_CLOSE, 0, 0), 0);
    // A second DestroyWindow on the same handle must report failure.
    EXPECT_FALSE(DestroyWindow(window));
}

// Ctrl+C reaches SDL as a quit request; the close button of the last
// window comes as both a close and a quit request.
TEST_F(WindowEvents, AQuitRequestClosesEachWindowOnce)
{
    PumpFor(50);
    seen.clear();
    SDL_Event close = WindowEvent(window, SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&close);
    SDL_PushEvent(&quit);
    // The answer is in place before any pushed event becomes a message, because the procedure only
    // runs while PumpFor dispatches. Returning 0 for every message keeps the window open, so a
    // second close can arrive.
    answer = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; };  // stays open
    auto closes = [] {
        int n = 0;
        for (const SeenMessage& m : seen) n += m.message == WM_CLOSE;
        return n;
    };
    PumpFor(50);
    // The close event and the quit request, pushed together, must give one WM_CLOSE and not two.
    EXPECT_EQ(closes(), 1);
    SDL_PushEvent(&quit);  // a later request asks again
    PumpFor(50);
    EXPECT_EQ(closes(), 2);
}

TEST_F(WindowEvents, ExposuresMergeIntoOneWmPaint)
{
    PumpFor(50);
    SDL_Event exposed = WindowEvent(window, SDL_WINDOWEVENT_EXPOSED);
    SDL_PushEvent(&exposed);
    // Two exposures pushed back to back must leave a single WM_PAINT in the queue.
    SDL_PushEvent(&exposed);
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
    // Once taken, the next exposure paints again.
    SDL_PushEvent(&exposed);
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
}

using MessageQueue = RecordingWindow;

TEST_F(MessageQueue, PostedMessagesArriveInOrderAndPostQuitMessageEndsGetMessage)
{
    PumpFor(50);
    PostMessageA(window, WM_COMMAND, 1, 0);
    PostMessageA(window, WM_COMMAND, 2, 0);
    // PostQuitMessage(7) lands between the second and third commands. GetMessageA returns 0 on
    // WM_QUIT with 7 in wParam, so the loop ends with only 1 and 2 collected. Testing for > 0 also
    // stops on -1.
    PostQuitMessage(7);
    PostMessageA(window, WM_COMMAND, 3, 0);

    std::vector<WPARAM> commands;
    MSG msg{};
    BOOL got;
    while ((got = GetMessageA(&msg, nullptr, 0, 0)) > 0) {
        if (msg.message == WM_COMMAND) commands.push_back(msg.wParam);
    }
    EXPECT_EQ(got, FALSE);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(commands, (std::vector<WPARAM>{1, 2}));
}

TEST_F(MessageQueue, PeekWithoutRemoveLeavesTheMessage)
{
    // Filtered to WM_COMMAND: the X server's own late window events (expose,
    // focus) may arrive at any moment and must not disturb the check.
    PumpFor(50);
    PostMessageA(window, WM_COMMAND, 5, 0);
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
    EXPECT_EQ(msg.message, UINT(WM_COMMAND));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE));
}

TEST_F(MessageQueue, SendMessageRunsTheProcedureBeforeItReturns)
{
    // The answer doubles a command's wParam, so sending 21 must return 42. seen must hold just
    // that one message, which shows the procedure ran inside SendMessageA.
    answer = [](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        return message == WM_COMMAND ? LRESULT(wParam * 2) : 0;
    };
    seen.clear();
    EXPECT_EQ(SendMessageA(window, WM_COMMAND, 21, 0), 42);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, UINT(WM_COMMAND));
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));  // nothing was queued
}

using MessageBoxA_ = RecordingWindow;

TEST_F(MessageBoxA_, GoesToTheHookWithTextCaptionAndType)
{
    // Statics let the lambda stay capture-free and still hand its arguments back to the test. The
    // lambda's IDCANCEL must come back as MessageBoxA's result.
    static std::string text, caption;
    static UINT type;
    SetMessageBoxHook([](const char* t, const char* c, UINT k) {
        text = t;
        caption = c;
        type = k;
        return IDCANCEL;
    });
    EXPECT_EQ(MessageBoxA(nullptr, "Could not reset.\n\nBye.", "Title", MB_ICONERROR), IDCANCEL);
    EXPECT_EQ(text, "Could not reset.\n\nBye.");
    EXPECT_EQ(caption, "Title");
    EXPECT_EQ(type, MB_ICONERROR);
}

TEST(timeGetTime, FollowsTheClockOverrideAndWrapsUnsigned)
{
    // This is a plain TEST, so the fixture's TearDown does not run and the override is switched
    // off by hand below.
    SetClockOverride(true, 1000);
    EXPECT_EQ(timeGetTime(), 1000u);
    SetClockOverride(true, 0xFFFFFFF0u);
    const DWORD before = timeGetTime();
    SetClockOverride(true, 0x10u);
    // Unsigned arithmetic: 0x10 - 0xFFFFFFF0 is 0x20 modulo 2^32, that is 16 ticks before the wrap
    // plus 16 after it.
    EXPECT_EQ(DWORD(timeGetTime() - before), 0x20u);  // frame time survives the wrap
    SetClockOverride(false, 0);
    const DWORD a = timeGetTime();
    SDL_Delay(20);
    // With the override off the real clock runs, and 15 rather than 20 leaves room for timer
    // granularity.
    EXPECT_GE(DWORD(timeGetTime() - a), 15u);
}
