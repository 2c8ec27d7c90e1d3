// A window whose procedure records every message it is sent, for the tests
// of the window layer.  Needs a display (Xvfb).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/test_hooks.h"
#include "platform/win32.h"

struct SeenMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class RecordingWindow : public testing::Test {
protected:
    static inline std::vector<SeenMessage> seen;  // messages the procedure received, in order
    static inline LRESULT (*answer)(HWND, UINT, WPARAM, LPARAM) = nullptr;  // optional override

    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        seen.push_back(SeenMessage{message, wParam, lParam});
        if (message == WM_GETMINMAXINFO) {
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{100, 100};
        }
        if (answer != nullptr) return answer(window, message, wParam, lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }

    void SetUp() override
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Procedure;
        windowClass.lpszClassName = "Recording Window";
        RegisterClassA(&windowClass);  // fails harmlessly when registered by an earlier test
        seen.clear();
        answer = nullptr;
        window = CreateWindowExA(0, "Recording Window", "Recording", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 320, 240,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override
    {
        DestroyWindow(window);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        FollowFocusReports(false);
        SetMessageBoxHook(nullptr);
        SetClockOverride(false, 0);
    }

    // Runs a message loop until `done` holds for a dispatched message or
    // `limitMs` of real time have passed; returns whether it held.
    bool PumpUntil(const std::function<bool(const MSG&)>& done, int limitMs = 2000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (std::chrono::steady_clock::now() < end) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageA(&msg);
                if (done(msg)) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Dispatches whatever is queued now, waiting `ms` first.
    void PumpFor(int ms)
    {
        PumpUntil([](const MSG&) { return false; }, ms);
    }

    static bool Saw(UINT message)
    {
        for (const SeenMessage& m : seen) {
            if (m.message == message) return true;
        }
        return false;
    }

    static constexpr DWORD kStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
    HWND window = nullptr;
};
