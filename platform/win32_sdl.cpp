// The window system on SDL2: one SDL window per created window, a message
// queue fed from SDL's event queue, window procedures called synchronously,
// accelerators, message boxes and the millisecond clock.
#include <SDL.h>
#include <strings.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "platform/keyboard_scancodes.h"
#include "platform/sdl_event_pump.h"
#include "platform/test_hooks.h"
#include "platform/win32.h"

struct WindowRecord {
    SDL_Window* sdlWindow;  // null once destroyed; the record itself lives on
    Uint32 sdlId;           // SDL window id, for routing events
    WNDPROC procedure;      // from the window class
    DWORD style;            // GWL_STYLE as last set
    int width, height;      // client size last reported by WM_SIZE, pixels
    bool minimized;         // last WM_SIZE said SIZE_MINIMIZED
    Uint32 settleDeadline;  // SDL ticks at which a resize counts as ended; 0 none
    bool paintPending;      // a WM_PAINT waits in the queue: exposures merge into it
};

namespace {

// A drag of the window border sends a stream of size changes; the resize
// ends when none has come for this long (milliseconds of real time).
constexpr Uint32 kResizeSettleMs = 150;

// WM_GETMINMAXINFO defaults: no maximum beyond a very large screen.
constexpr LONG kDefaultMinTrack = 1;
constexpr LONG kDefaultMaxTrack = 16384;

struct WindowClass {
    std::string name;
    WNDPROC procedure;
};

struct WindowSystem {
    std::vector<WindowClass> classes;             // RegisterClassA
    std::deque<WindowRecord> windows;             // every window ever made; stable addresses
    HWND focus;                                   // window with the keyboard focus, or null
    int windowManager = -1;                       // -1 not yet known, 0 none (Xvfb), 1 running
    bool followFocusAlways;                       // FollowFocusReports(true)
    std::deque<MSG> queue;                        // messages waiting for Peek/GetMessage
    std::vector<const AcceleratorTable*> accelerators;  // by resource id
    MessageBoxHook messageBoxHook;                // tests answer boxes here
    SdlEventObserver observer;                    // sees SDL events first
    bool clockOverridden;                         // timeGetTime returns clockMs
    DWORD clockMs;                                // milliseconds
    bool injectedHeld[SDL_NUM_SCANCODES];         // InjectKey: keys held, for repeats
};
WindowSystem ws;

bool IsLive(HWND window)
{
    if (window == nullptr) return false;
    for (const WindowRecord& w : ws.windows) {
        if (&w == window) return w.sdlWindow != nullptr;
    }
    return false;
}

HWND FindWindowById(Uint32 sdlId)
{
    for (WindowRecord& w : ws.windows) {
        if (w.sdlWindow != nullptr && w.sdlId == sdlId) return &w;
    }
    return nullptr;
}

// Events pushed by tests carry window id 0: they go to the focus window,
// else the first live one.
HWND RouteEvent(Uint32 sdlId)
{
    if (HWND w = FindWindowById(sdlId)) return w;
    if (ws.focus != nullptr) return ws.focus;
    for (WindowRecord& w : ws.windows) {
        if (w.sdlWindow != nullptr) return &w;
    }
    return nullptr;
}

bool EnsureVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ws.queue.push_back(MSG{window, message, wParam, lParam, timeGetTime()});
}

LPARAM PackSize(int width, int height)
{
    return static_cast<LPARAM>((static_cast<uint32_t>(height) & 0xFFFF) << 16 |
                               (static_cast<uint32_t>(width) & 0xFFFF));
}

// lParam of a key message: repeat count 1, scan code in bits 16-23, the
// extended flag in bit 24, Alt held in bit 29, the previous key state in
// bit 30 and the transition (1 = released) in bit 31.
void QueueKeyMessage(const SDL_KeyboardEvent& key)
{
    const KeyCodes* codes = LookUpKey(key.keysym.scancode);
    HWND window = RouteEvent(key.windowID);
    if (codes == nullptr || window == nullptr) return;
    const bool down = key.type == SDL_KEYDOWN;
    const bool altKey = codes->virtualKey == VK_MENU;
    const bool altHeld = (key.keysym.mod & KMOD_ALT) != 0 || altKey;
    const bool ctrlHeld = (key.keysym.mod & KMOD_CTRL) != 0;
    // Keys pressed with Alt (not as part of Ctrl+Alt) and F10 are system
    // keys, as is the Alt key itself.
    const bool system = (altHeld && !ctrlHeld) || codes->virtualKey == VK_F10;
    uint32_t lParam = 1u | uint32_t(codes->scanCode) << 16;
    if (codes->extended) lParam |= 1u << 24;
    if (system && altHeld) lParam |= 1u << 29;
    if (!down || key.repeat != 0) lParam |= 1u << 30;
    if (!down) lParam |= 1u << 31;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    Post(window, message, codes->virtualKey, static_cast<LPARAM>(lParam));
}

void QueueMouseMove(const SDL_MouseMotionEvent& motion)
{
    HWND window = RouteEvent(motion.windowID);
    if (window == nullptr) return;
    WPARAM buttons = 0;
    if (motion.state & SDL_BUTTON_LMASK) buttons |= MK_LBUTTON;
    if (motion.state & SDL_BUTTON_RMASK) buttons |= MK_RBUTTON;
    if (motion.state & SDL_BUTTON_MMASK) buttons |= MK_MBUTTON;
    // Moves coalesce, as a window system does: only the latest position
    // matters to the window procedure.
    if (!ws.queue.empty() && ws.queue.back().message == WM_MOUSEMOVE && ws.queue.back().hwnd == window) {
        ws.queue.pop_back();
    }
    Post(window, WM_MOUSEMOVE, buttons, PackSize(motion.x, motion.y));
}

void QueueSize(HWND window, WPARAM kind, int width, int height)
{
    window->width = width;
    window->height = height;
    window->minimized = kind == SIZE_MINIMIZED;
    Post(window, WM_SIZE, kind, kind == SIZE_MINIMIZED ? 0 : PackSize(width, height));
}

WPARAM RestoredOrMaximized(HWND window)
{
    return (SDL_GetWindowFlags(window->sdlWindow) & SDL_WINDOW_MAXIMIZED) ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

// Without a window manager no user action moves the focus; only other
// programs' windows (parallel test runs on one Xvfb) would take it, so the
// reports are ignored and the window keeps the focus it took at creation.
bool FocusReportsCount() { return ws.followFocusAlways || ws.windowManager != 0; }

// Focus reports made by InjectFocus carry this mark in data1, which SDL
// leaves unused for focus events; they count even where the X server's own
// reports do not, so tests do not depend on which window X focused last.
constexpr Sint32 kInjectedFocusMark = 0x7E57F0C5;
bool IsInjectedFocusReport(const SDL_WindowEvent& event) { return event.data1 == kInjectedFocusMark; }

void QueueWindowEvent(const SDL_WindowEvent& event)
{
    HWND window = FindWindowById(event.windowID);
    if (window == nullptr) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window->sdlWindow, &width, &height);
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (event.data1 == window->width && event.data2 == window->height && !window->minimized) break;
        QueueSize(window, RestoredOrMaximized(window), event.data1, event.data2);
        window->settleDeadline = SDL_GetTicks() + kResizeSettleMs;
        if (window->settleDeadline == 0) window->settleDeadline = 1;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        QueueSize(window, SIZE_MINIMIZED, width, height);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        QueueSize(window, SIZE_MAXIMIZED, width, height);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        QueueSize(window, SIZE_RESTORED, width, height);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        if (!window->paintPending) {
            window->paintPending = true;
            Post(window, WM_PAINT, 0, 0);
        }
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Post(window, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if ((FocusReportsCount() || IsInjectedFocusReport(event)) && ws.focus != window) {
            ws.focus = window;
            Post(window, WM_SETFOCUS, 0, 0);
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if ((FocusReportsCount() || IsInjectedFocusReport(event)) && ws.focus == window) {
            ws.focus = nullptr;
            Post(window, WM_KILLFOCUS, 0, 0);
        }
        break;
    default:
        break;
    }
}

// SDL asks to quit on an interrupt signal, and after the close button of
// the last window: every window is asked to close, once.
void QueueCloseForAll()
{
    for (WindowRecord& w : ws.windows) {
        if (w.sdlWindow == nullptr) continue;
        bool queued = false;
        for (const MSG& m : ws.queue) queued = queued || (m.hwnd == &w && m.message == WM_CLOSE);
        if (!queued) Post(&w, WM_CLOSE, 0, 0);
    }
}

void TranslateEvent(const SDL_Event& event)
{
    if (ws.observer != nullptr && ws.observer(event)) return;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        QueueKeyMessage(event.key);
        break;
    case SDL_MOUSEMOTION:
        QueueMouseMove(event.motion);
        break;
    case SDL_WINDOWEVENT:
        QueueWindowEvent(event.window);
        break;
    case SDL_QUIT:
        QueueCloseForAll();
        break;
    default:
        break;
    }
    // After the window layer, so that the mouse sees the focus as changed.
    NoteMouseEvent(event);
}

// A resize has ended once no size change came for kResizeSettleMs.
void QueueSettledResizes()
{
    const Uint32 now = SDL_GetTicks();
    for (WindowRecord& w : ws.windows) {
        if (w.sdlWindow == nullptr || w.settleDeadline == 0) continue;
        if (static_cast<int32_t>(now - w.settleDeadline) >= 0) {
            w.settleDeadline = 0;
            Post(&w, WM_EXITSIZEMOVE, 0, 0);
        }
    }
}

// Milliseconds until the next resize settles, or -1 for none.
int NextSettleWait()
{
    int wait = -1;
    const Uint32 now = SDL_GetTicks();
    for (const WindowRecord& w : ws.windows) {
        if (w.sdlWindow == nullptr || w.settleDeadline == 0) continue;
        int left = static_cast<int32_t>(w.settleDeadline - now);
        if (left < 0) left = 0;
        if (wait < 0 || left < wait) wait = left;
    }
    return wait;
}

bool InRange(const MSG& msg, HWND window, UINT filterMin, UINT filterMax)
{
    if (window != nullptr && msg.hwnd != window) return false;
    if (filterMin == 0 && filterMax == 0) return true;
    return msg.message >= filterMin && msg.message <= filterMax;
}

// Takes (or copies) the first queued message that passes the filters.
bool TakeMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove)
{
    for (auto it = ws.queue.begin(); it != ws.queue.end(); ++it) {
        if (!InRange(*it, window, filterMin, filterMax)) continue;
        *msg = *it;
        if (remove) {
            if (msg->message == WM_PAINT && IsLive(msg->hwnd)) msg->hwnd->paintPending = false;
            ws.queue.erase(it);
        }
        return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// The event pump

void PumpWindowEvents()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) TranslateEvent(event);
    QueueSettledResizes();
}

void SetSdlEventObserver(SdlEventObserver observer) { ws.observer = observer; }

// ---------------------------------------------------------------------------
// Window classes and windows

BOOL RegisterClassA(const WNDCLASSA* windowClass)
{
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr || windowClass->lpfnWndProc == nullptr) {
        return FALSE;
    }
    for (const WindowClass& c : ws.classes) {
        if (strcasecmp(c.name.c_str(), windowClass->lpszClassName) == 0) return FALSE;
    }
    ws.classes.push_back(WindowClass{windowClass->lpszClassName, windowClass->lpfnWndProc});
    return TRUE;
}

HWND CreateWindowExA(DWORD, const char* className, const char* title, DWORD style, int x, int y, int width,
                     int height, HWND, void*, HINSTANCE, void*)
{
    if (className == nullptr) return nullptr;
    const WindowClass* windowClass = nullptr;
    for (const WindowClass& c : ws.classes) {
        if (strcasecmp(c.name.c_str(), className) == 0) windowClass = &c;
    }
    if (windowClass == nullptr || !EnsureVideo()) return nullptr;

    if (x == CW_USEDEFAULT || y == CW_USEDEFAULT) x = y = SDL_WINDOWPOS_UNDEFINED;
    if (width == CW_USEDEFAULT || width <= 0) width = 640;
    if (height == CW_USEDEFAULT || height <= 0) height = 480;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (!(style & WS_VISIBLE)) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* sdlWindow = SDL_CreateWindow(title ? title : "", x, y, width, height, flags);
    if (sdlWindow == nullptr) {
        // A window for the recording device needs no OpenGL.
        sdlWindow = SDL_CreateWindow(title ? title : "", x, y, width, height, flags & ~SDL_WINDOW_OPENGL);
    }
    if (sdlWindow == nullptr) {
        std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
        return nullptr;
    }

    WindowRecord& record = ws.windows.emplace_back();
    record.sdlWindow = sdlWindow;
    record.sdlId = SDL_GetWindowID(sdlWindow);
    record.procedure = windowClass->procedure;
    record.style = style;
    SDL_GetWindowSize(sdlWindow, &record.width, &record.height);
    HWND window = &record;
    if (ws.windowManager < 0) ws.windowManager = WindowManagerRunning(sdlWindow) ? 1 : 0;

    // The window procedure sets the tracking limits (the program asks for
    // at least 100 x 100).
    MINMAXINFO limits{};
    limits.ptMinTrackSize = POINT{kDefaultMinTrack, kDefaultMinTrack};
    limits.ptMaxTrackSize = POINT{kDefaultMaxTrack, kDefaultMaxTrack};
    SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    SDL_SetWindowMinimumSize(sdlWindow, SDL_max(limits.ptMinTrackSize.x, 1), SDL_max(limits.ptMinTrackSize.y, 1));
    SDL_SetWindowMaximumSize(sdlWindow, SDL_max(limits.ptMaxTrackSize.x, 1), SDL_max(limits.ptMaxTrackSize.y, 1));

    // Without a window manager (Xvfb) nobody hands out the focus: take it,
    // and count the window as focused until SDL reports otherwise.
    if (style & WS_VISIBLE) {
        SDL_RaiseWindow(sdlWindow);
        ws.focus = window;
        // A window created maximised fills the work area; its WM_SIZE
        // follows through the queue.  Without a window manager nobody
        // would maximise it, and SDL would report a state it does not have.
        if ((style & WS_MAXIMIZE) && ws.windowManager == 1) SDL_MaximizeWindow(sdlWindow);
    }
    return window;
}

BOOL DestroyWindow(HWND window)
{
    if (!IsLive(window)) return FALSE;
    SendMessageA(window, WM_DESTROY, 0, 0);
    if (!IsLive(window)) return TRUE;  // destroyed from within WM_DESTROY
    SDL_DestroyWindow(window->sdlWindow);
    window->sdlWindow = nullptr;
    if (ws.focus == window) ws.focus = nullptr;
    // Messages still queued for the window are dropped; WM_QUIT stays.
    for (auto it = ws.queue.begin(); it != ws.queue.end();) {
        it = it->hwnd == window ? ws.queue.erase(it) : it + 1;
    }
    return TRUE;
}

void* GetNativeWindow(HWND window) { return IsLive(window) ? window->sdlWindow : nullptr; }

HWND GetFocus() { return IsLive(ws.focus) ? ws.focus : nullptr; }

void FollowFocusReports(bool always) { ws.followFocusAlways = always; }

void InjectFocus(HWND window, bool gained)
{
    SDL_Window* native = static_cast<SDL_Window*>(GetNativeWindow(window));
    if (native == nullptr) return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(native);
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    event.window.data1 = kInjectedFocusMark;
    SDL_PushEvent(&event);
}

BOOL ShowWindow(HWND window, int showCommand)
{
    if (!IsLive(window)) return FALSE;
    const BOOL wasVisible = (SDL_GetWindowFlags(window->sdlWindow) & SDL_WINDOW_SHOWN) ? TRUE : FALSE;
    switch (showCommand) {
    case SW_HIDE:
        SDL_HideWindow(window->sdlWindow);
        if (ws.focus == window) ws.focus = nullptr;
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        SDL_MinimizeWindow(window->sdlWindow);
        break;
    case SW_MAXIMIZE:
        SDL_ShowWindow(window->sdlWindow);
        SDL_MaximizeWindow(window->sdlWindow);
        break;
    case SW_RESTORE:
        SDL_RestoreWindow(window->sdlWindow);
        break;
    default:
        SDL_ShowWindow(window->sdlWindow);
        SDL_RaiseWindow(window->sdlWindow);
        if (ws.focus == nullptr) ws.focus = window;
        break;
    }
    return wasVisible;
}

BOOL UpdateWindow(HWND window) { return IsLive(window) ? TRUE : FALSE; }

LONG GetWindowLongA(HWND window, int index)
{
    if (!IsLive(window) || index != GWL_STYLE) return 0;
    return static_cast<LONG>(window->style);
}

LONG SetWindowLongA(HWND window, int index, LONG value)
{
    if (!IsLive(window) || index != GWL_STYLE) return 0;
    const LONG previous = static_cast<LONG>(window->style);
    window->style = static_cast<DWORD>(value);
    return previous;
}

// The window system draws any frame outside the SDL window, so the outer
// rectangle is the client area.
BOOL AdjustWindowRect(RECT* rect, DWORD, BOOL) { return rect != nullptr ? TRUE : FALSE; }

BOOL GetWindowRect(HWND window, RECT* rect)
{
    if (!IsLive(window) || rect == nullptr) return FALSE;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window->sdlWindow, &x, &y);
    SDL_GetWindowSize(window->sdlWindow, &w, &h);
    *rect = RECT{x, y, x + w, y + h};
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    if (!IsLive(window) || rect == nullptr) return FALSE;
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdlWindow, &w, &h);
    *rect = RECT{0, 0, w, h};
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags)
{
    if (!IsLive(window)) return FALSE;
    if (!(flags & SWP_NOMOVE)) SDL_SetWindowPosition(window->sdlWindow, x, y);
    if (!(flags & SWP_NOSIZE) && width > 0 && height > 0) SDL_SetWindowSize(window->sdlWindow, width, height);
    if (flags & SWP_SHOWWINDOW) SDL_ShowWindow(window->sdlWindow);
    return TRUE;
}

int GetSystemMetrics(int index)
{
    if (!EnsureVideo()) return 0;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 0;
    switch (index) {
    case SM_CXFULLSCREEN: return usable.w;
    case SM_CYFULLSCREEN: return usable.h;
    default: return 0;
    }
}

BOOL GetCursorPos(POINT* point)
{
    if (point == nullptr) return FALSE;
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    *point = POINT{x, y};
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    if (!IsLive(window) || point == nullptr) return FALSE;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window->sdlWindow, &x, &y);
    point->x -= x;
    point->y -= y;
    return TRUE;
}

// Cursor handles are only told apart from null: null hides the cursor.
HCURSOR SetCursor(HCURSOR cursor)
{
    static HCURSOR current = nullptr;
    HCURSOR previous = current;
    current = cursor;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(cursor != nullptr ? SDL_ENABLE : SDL_DISABLE);
    return previous;
}

namespace {
// Stand-ins for handles the program only passes back to the system.
int arrowCursor, programIcon, stockObject, programModule;
}  // namespace

HCURSOR LoadCursorA(HINSTANCE, const char*) { return &arrowCursor; }
HICON LoadIconA(HINSTANCE, int) { return &programIcon; }
HBRUSH GetStockObject(int) { return &stockObject; }
HMODULE GetModuleHandleA(const char* name) { return name == nullptr ? &programModule : nullptr; }
void InitCommonControls() {}

// ---------------------------------------------------------------------------
// Messages

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsLive(window)) return 0;
    return window->procedure(window, message, wParam, lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window != nullptr && !IsLive(window)) return FALSE;
    Post(window, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode) { Post(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0); }

BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (msg == nullptr) return FALSE;
    PumpWindowEvents();
    return TakeMessage(msg, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL GetMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax)
{
    if (msg == nullptr) return -1;
    for (;;) {
        PumpWindowEvents();
        if (TakeMessage(msg, window, filterMin, filterMax, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
        if (!SDL_WasInit(SDL_INIT_VIDEO) && ws.queue.empty()) return -1;  // nothing could ever arrive
        SDL_Event event;
        const int wait = NextSettleWait();
        const int got = wait < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, wait);
        if (got) TranslateEvent(event);
    }
}

BOOL TranslateMessage(const MSG* msg)
{
    if (msg == nullptr) return FALSE;
    return msg->message >= WM_KEYDOWN && msg->message <= WM_SYSKEYUP ? TRUE : FALSE;
}

LRESULT DispatchMessageA(const MSG* msg)
{
    if (msg == nullptr) return 0;
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_NCHITTEST:
        return HTCLIENT;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------
// Accelerators

void RegisterAcceleratorTable(const AcceleratorTable* table)
{
    if (table == nullptr) return;
    for (const AcceleratorTable*& t : ws.accelerators) {
        if (t->resourceId == table->resourceId) {
            t = table;
            return;
        }
    }
    ws.accelerators.push_back(table);
}

HACCEL LoadAcceleratorsA(HINSTANCE, int resourceId)
{
    for (const AcceleratorTable* t : ws.accelerators) {
        if (t->resourceId == resourceId) return t;
    }
    return nullptr;
}

int TranslateAcceleratorA(HWND window, HACCEL table, MSG* msg)
{
    if (table == nullptr || msg == nullptr || !IsLive(window)) return 0;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return 0;
    const bool altHeld = (static_cast<uint32_t>(msg->lParam) >> 29 & 1) != 0;
    for (int i = 0; i < table->count; ++i) {
        const AcceleratorEntry& e = table->entries[i];
        if (e.virtualKey != msg->wParam || e.alt != altHeld) continue;
        // High word 1: the command came from an accelerator.
        SendMessageA(window, WM_COMMAND, WPARAM(1) << 16 | e.command, 0);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Message boxes and the clock

void SetMessageBoxHook(MessageBoxHook hook) { ws.messageBoxHook = hook; }

int MessageBoxA(HWND, const char* text, const char* caption, UINT type)
{
    if (text == nullptr) text = "";
    if (caption == nullptr) caption = "";
    if (ws.messageBoxHook != nullptr) return ws.messageBoxHook(text, caption, type);
    const Uint32 flags = (type & MB_ICONERROR) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    if (SDL_ShowSimpleMessageBox(flags, caption, text, nullptr) != 0) {
        // No box could be shown (no display): the text still reaches the user.
        std::fprintf(stderr, "%s: %s\n", caption, text);
    }
    return IDOK;
}

void SetClockOverride(bool enabled, DWORD milliseconds)
{
    ws.clockOverridden = enabled;
    ws.clockMs = milliseconds;
}

DWORD timeGetTime() { return ws.clockOverridden ? ws.clockMs : static_cast<DWORD>(SDL_GetTicks()); }

// ---------------------------------------------------------------------------
// Input injection for tests and the scenario tool

void InjectKey(int scanCode, bool extended, bool down, bool altHeld)
{
    const KeyCodes* codes = LookUpScanCode(scanCode, extended);
    if (codes == nullptr || !EnsureVideo()) return;
    bool& held = ws.injectedHeld[codes->sdlScancode];
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = down && held ? 1 : 0;
    event.key.keysym.scancode = codes->sdlScancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(codes->sdlScancode);
    event.key.keysym.mod = altHeld ? KMOD_LALT : KMOD_NONE;
    held = down;
    SDL_PushEvent(&event);
}

void InjectMouseMotion(int dx, int dy)
{
    if (!EnsureVideo()) return;
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    SDL_PushEvent(&event);
}

void InjectMouseButton(int button, bool down)
{
    // DirectInput's order (left, right, middle, ...) to SDL's (1 left, 2 middle, 3 right).
    static const Uint8 sdlButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1,
                                       SDL_BUTTON_X2};
    if (button < 0 || button >= int(SDL_arraysize(sdlButtons)) || !EnsureVideo()) return;
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = sdlButtons[button];
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    SDL_PushEvent(&event);
}

void InjectMouseWheel(int notches)
{
    if (!EnsureVideo()) return;
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
}
