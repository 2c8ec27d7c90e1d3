// The whole start, loop and end of the application on a real window under
// Xvfb, with the recording device (or the OpenGL one for display switches).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/config_dialog.h"
#include "core/result_codes.h"
#include "app/sim_application.h"
#include "platform/test_hooks.h"
#include "caught_boxes.h"
#include "run_folder.h"

namespace {

constexpr int kScanEscape = 1;
constexpr int kScanA = 30;
constexpr int kFrameLimit = 3000;  // a loop still running after this many frames has missed its quit

std::vector<std::string>& boxes = CaughtBoxes();

// Counts the device-object life and the frames; closes a loop that runs
// too long, so that a missed quit fails instead of hanging.
class ObservedApplication : public SimApplication {
public:
    int builds = 0, releases = 0, updates = 0, renders = 0;
    bool hitFrameLimit = false;

    HRESULT BuildDeviceObjects() override
    {
        ++builds;
        return SimApplication::BuildDeviceObjects();
    }
    HRESULT ReleaseDeviceObjects() override
    {
        ++releases;
        return SimApplication::ReleaseDeviceObjects();
    }
    HRESULT UpdateFrame() override
    {
        if (++updates == kFrameLimit) {
            hitFrameLimit = true;
            PostMessageA(mainWindow, WM_CLOSE, 0, 0);
        }
        return SimApplication::UpdateFrame();
    }
    HRESULT RenderFrame() override
    {
        ++renders;
        return SimApplication::RenderFrame();
    }
};

struct ApplicationRun : ::testing::Test {
    ScopedRunFolder folder;
    std::unique_ptr<ObservedApplication> app = std::make_unique<ObservedApplication>();
    void SetUp() override
    {
        // The thread's message queue outlives a test: a quit posted by an
        // earlier test's close, with no loop left to take it, would end this
        // test's loop at once.
        MSG left{};
        while (PeekMessageA(&left, nullptr, 0, 0, PM_REMOVE)) {
        }
        CatchMessageBoxes();
        SelectDeviceBackEnd(DeviceBackEnd::Recording);
        SelectSoundBackEnd(SoundBackEnd::Default);
        pauseCount = 0;
        fatalErrorReported = false;
    }
    void TearDown() override
    {
        if (app->mainWindow != nullptr) SendMessageA(app->mainWindow, WM_CLOSE, 0, 0);
        SetMessageBoxHook(nullptr);
        SetDialogHook(nullptr);
        SelectDeviceBackEnd(DeviceBackEnd::OpenGL);
    }
    void Start() { ASSERT_EQ(app->StartApplication(GetModuleHandleA(nullptr)), S_OK); }
    void Key(int scanCode)
    {
        InjectKey(scanCode, false, true);
        InjectKey(scanCode, false, false);
    }
};

}  // namespace

TEST_F(ApplicationRun, StartsWindowedWithDeviceAndObjectsThenClosesCleanly)
{
    Start();
    EXPECT_NE(app->mainWindow, nullptr);
    EXPECT_NE(app->device, nullptr);
    EXPECT_TRUE(app->windowed);
    EXPECT_TRUE(app->active);
    EXPECT_TRUE(app->ready);
    EXPECT_EQ(app->builds, 1);
    EXPECT_NE(app->sound.directSound, nullptr);
    EXPECT_NE(app->input.mouseDevice, nullptr);
    RECT client{};
    GetClientRect(app->mainWindow, &client);
    EXPECT_EQ(app->presentParams.BackBufferWidth, static_cast<UINT>(Width(client)));
    EXPECT_EQ(app->presentParams.BackBufferHeight, static_cast<UINT>(Height(client)));
    EXPECT_TRUE(app->presentParams.Windowed);
    EXPECT_TRUE(app->presentParams.EnableAutoDepthStencil);
    EXPECT_EQ(app->backBufferDesc.Width, app->presentParams.BackBufferWidth);
    EXPECT_TRUE(boxes.empty());

    PostMessageA(app->mainWindow, WM_CLOSE, 0, 0);  // the window's close button
    EXPECT_EQ(app->RunMessageLoop(), 0);
    EXPECT_EQ(app->mainWindow, nullptr);
    EXPECT_EQ(app->device, nullptr);
    EXPECT_EQ(app->direct3D, nullptr);
    EXPECT_EQ(app->sound.directSound, nullptr);
    EXPECT_EQ(app->input.mouseDevice, nullptr);
    EXPECT_EQ(app->releases, 1);
    EXPECT_FALSE(app->active);
}

TEST_F(ApplicationRun, EscapeTwiceEndsTheLoopAKeyBetweenDoesNot)
{
    Start();
    Key(kScanEscape);
    Key(kScanA);  // disarms: this Escape only arms the prompt again
    Key(kScanEscape);
    Key(kScanEscape);
    EXPECT_EQ(app->RunMessageLoop(), 0);
    EXPECT_FALSE(app->hitFrameLimit);
    EXPECT_EQ(app->input.pendingKey, 0);  // the Escape command's own "scan code"
    EXPECT_EQ(app->device, nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ApplicationRun, LostDeviceWaitsThenResetsAndFailedResetCloses)
{
    Start();
    // Lost: idle steps skip the frame, without muting or resetting.
    SimulateDeviceLost(app->device, true);
    EXPECT_EQ(app->RunOneFrame(), S_OK);
    EXPECT_EQ(app->updates, 0);
    EXPECT_EQ(app->releases, 0);
    // Resettable: the next step releases, resets and rebuilds.
    EXPECT_EQ(app->RunOneFrame(), S_OK);
    EXPECT_EQ(app->releases, 1);
    EXPECT_EQ(app->builds, 2);
    EXPECT_EQ(app->device->TestCooperativeLevel(), S_OK);
    EXPECT_EQ(app->RunOneFrame(), S_OK);
    EXPECT_EQ(app->updates, 1);
    EXPECT_EQ(app->renders, 1);

    SimulateDeviceLost(app->device, true);
    FailNextReset(app->device);
    EXPECT_EQ(app->RunOneFrame(), S_OK);
    EXPECT_LT(app->RunOneFrame(), 0);
    // Through the loop, a failed reset closes the window without a message.
    SimulateDeviceLost(app->device, true);
    FailNextReset(app->device);
    EXPECT_EQ(app->RunMessageLoop(), 0);
    EXPECT_FALSE(app->hitFrameLimit);
    EXPECT_EQ(app->mainWindow, nullptr);
    EXPECT_EQ(app->device, nullptr);
    EXPECT_TRUE(boxes.empty());
}

// Without a window system nothing can ever arrive, and the message read
// fails.  The loop ends with a fatal report instead of handling the failure
// as a message, which would repeat the last one forever.
TEST(MessageLoop, FailedMessageReadEndsTheLoopWithAReport)
{
    constexpr unsigned kLoopSeconds = 10;  // a loop still running then never ends
    // A fresh process, whose window system cannot start: no video driver has this name.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(kLoopSeconds);
            setenv("SDL_VIDEODRIVER", "none-such", 1);
            SetMessageBoxHook(CatchBox);
            WindowDeviceHost host;
            const int status = host.RunMessageLoop();
            for (const std::string& box : boxes) std::fprintf(stderr, "box: %s\n", box.c_str());
            std::exit(fatalErrorReported ? status : 100);
        },
        testing::ExitedWithCode(1), "box: Generic application error\\.\n\nThis application will now exit\\.");
}

TEST_F(ApplicationRun, WindowMessagesBeforeADeviceExistAreHarmless)
{
    WindowDeviceHost& host = *app;
    // No device yet: a size, a paint and the end of a size move change nothing.
    host.HandleWindowMessage(nullptr, WM_SIZE, SIZE_RESTORED, 0);
    EXPECT_FALSE(host.active);
    host.windowed = TRUE;
    host.active = TRUE;
    host.HandleWindowMessage(nullptr, WM_EXITSIZEMOVE, 0, 0);
    host.HandleWindowMessage(nullptr, WM_PAINT, 0, 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(app->builds, 0);
}

TEST_F(ApplicationRun, SettingsDialogOkRecreatesTheDeviceInTheChosenMode)
{
    Start();
    static bool pressedOk;
    pressedOk = false;
    SetDialogHook([](DialogWindow* dialog) {
        // Full screen stays checked; the first mode; OK.
        ChooseListItem(dialog, IDC_MODE_COMBO, 0);
        pressedOk = ClickButton(dialog, IDOK);
    });
    SendMessageA(app->mainWindow, WM_COMMAND, IDM_CONFIG_DIALOG, 0);
    EXPECT_TRUE(pressedOk);
    EXPECT_FALSE(app->windowed);
    EXPECT_EQ(app->builds, 2);
    EXPECT_EQ(pauseCount, 0);
    EXPECT_TRUE(app->ready);
    EXPECT_EQ(app->presentParams.BackBufferWidth, app->CurrentMode().width);
    EXPECT_EQ(ReadConfigFile(kConfigFileName).windowed, 0);
}

TEST_F(ApplicationRun, SwitchesBetweenWindowAndFullScreenOnTheOpenGLDevice)
{
    SelectDeviceBackEnd(DeviceBackEnd::OpenGL);
    Start();
    ASSERT_TRUE(app->windowed);
    const DWORD windowStyle = app->windowStyle;
    const RECT client = app->clientRect;

    ASSERT_EQ(app->FlipWindowedMode(), S_OK);
    EXPECT_FALSE(app->windowed);
    EXPECT_FALSE(app->CurrentDevice().windowed);
    EXPECT_TRUE(app->ready);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(app->mainWindow, GWL_STYLE)), kFullScreenStyle);
    EXPECT_FALSE(app->presentParams.Windowed);
    EXPECT_EQ(app->presentParams.BackBufferWidth, app->CurrentMode().width);
    EXPECT_EQ(app->presentParams.BackBufferHeight, app->CurrentMode().height);
    EXPECT_EQ(app->presentParams.BackBufferFormat, app->CurrentMode().format);
    EXPECT_EQ(app->backBufferDesc.Width, app->CurrentMode().width);
    EXPECT_EQ(app->RunOneFrame(), S_OK);

    ASSERT_EQ(app->FlipWindowedMode(), S_OK);
    EXPECT_TRUE(app->windowed);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(app->mainWindow, GWL_STYLE)), windowStyle);
    EXPECT_TRUE(app->presentParams.Windowed);
    EXPECT_EQ(app->presentParams.BackBufferWidth, static_cast<UINT>(Width(client)));
    EXPECT_EQ(app->presentParams.BackBufferHeight, static_cast<UINT>(Height(client)));
    EXPECT_EQ(app->builds, 3);
    EXPECT_EQ(app->releases, 2);
    EXPECT_EQ(app->RunOneFrame(), S_OK);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ApplicationRun, ConfigAskingForFullScreenSwitchesAfterTheWindowedStart)
{
    ConfigRecord config{1.0f, 0, 800, 600, D3DFMT_X8R8G8B8, 0, 0, 77, 200, 40};
    WriteConfigFile(kConfigFileName, config);

    Start();
    EXPECT_FALSE(app->windowed);
    EXPECT_EQ(app->builds, 2);  // created in a window, then reset into full screen
    EXPECT_EQ(app->CurrentMode().width, 800u);
    EXPECT_EQ(app->CurrentMode().height, 600u);
    EXPECT_EQ(app->presentParams.BackBufferWidth, 800u);
}

TEST_F(ApplicationRun, MissingRouteFileEndsTheStartWithItsMessage)
{
    std::remove("3.dtb");
    EXPECT_EQ(app->StartApplication(GetModuleHandleA(nullptr)), ERR_FILE_NOT_FOUND);
    // A notice on the hardware device, then the fatal report on the reference rasterizer.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "A required file was not found.");
    EXPECT_EQ(boxes[1], "A required file was not found.\n\nThis application will now exit.");
    EXPECT_EQ(app->mainWindow, nullptr);  // closed by the report
    EXPECT_EQ(app->device, nullptr);
    EXPECT_TRUE(fatalErrorReported);
}

TEST_F(ApplicationRun, ResizeResetsTheDeviceOnlyForANewClientSize)
{
    Start();
    RECT outer{};
    GetWindowRect(app->mainWindow, &outer);
    SetWindowPos(app->mainWindow, nullptr, outer.left, outer.top, 640, 480, 0);
    SendMessageA(app->mainWindow, WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(app->builds, 2);
    EXPECT_EQ(app->presentParams.BackBufferWidth, static_cast<UINT>(Width(app->clientRect)));
    EXPECT_EQ(app->presentParams.BackBufferHeight, static_cast<UINT>(Height(app->clientRect)));
    EXPECT_EQ(app->backBufferDesc.Width, app->presentParams.BackBufferWidth);
    EXPECT_TRUE(app->ready);
    SendMessageA(app->mainWindow, WM_EXITSIZEMOVE, 0, 0);  // same size: no reset
    EXPECT_EQ(app->builds, 2);
}

TEST_F(ApplicationRun, AltCPausesForTheDialogOnlyWhileRunning)
{
    Start();
    static int shown;
    static int pausedWhileShown;
    shown = 0;
    SetDialogHook([](DialogWindow* dialog) {
        ++shown;
        pausedWhileShown = pauseCount;
        ClickButton(dialog, IDCANCEL);
    });
    RegisterProgramAccelerators();    // as the message loop does
    InjectKey(46, false, true, true);  // Alt+C
    InjectKey(46, false, false, true);
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!TranslateAcceleratorA(app->mainWindow, LoadAcceleratorsA(nullptr, IDR_ACCELERATORS), &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(pausedWhileShown, 1);
    EXPECT_EQ(pauseCount, 0);
    EXPECT_TRUE(app->ready);
    EXPECT_TRUE(app->windowed);  // Cancel stays in a window
    EXPECT_EQ(app->builds, 1);

    app->active = FALSE;  // minimised
    SendMessageA(app->mainWindow, WM_COMMAND, IDM_CONFIG_DIALOG, 0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(pauseCount, 0);
}

TEST_F(ApplicationRun, SystemCommandsAndHitTests)
{
    Start();
    struct Case {
        UINT message;
        WPARAM wParam;
        LRESULT result;
    };
    const Case windowed[] = {
        {WM_SYSCOMMAND, SC_KEYMENU, 1}, {WM_SYSCOMMAND, SC_SIZE, 1},         {WM_SYSCOMMAND, SC_MOVE, 1},
        {WM_SYSCOMMAND, SC_MAXIMIZE, 1}, {WM_SYSCOMMAND, SC_SCREENSAVE, -1}, {WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, TRUE},
        {WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, TRUE},
    };
    for (const Case& c : windowed)
        EXPECT_EQ(app->HandleWindowMessage(app->mainWindow, c.message, c.wParam, 0), c.result) << c.wParam;
    MINMAXINFO info{};
    app->HandleWindowMessage(app->mainWindow, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 100);
    EXPECT_EQ(info.ptMinTrackSize.y, 100);
    app->windowed = FALSE;  // as in full screen
    EXPECT_EQ(app->HandleWindowMessage(app->mainWindow, WM_NCHITTEST, 0, 0), HTCLIENT);
    EXPECT_EQ(app->HandleWindowMessage(app->mainWindow, WM_SYSCOMMAND, SC_MONITORPOWER, 0), 1);
    app->windowed = TRUE;
}

TEST(Program, FailedStartExitsWithNonZeroStatus)
{
    // Without a display the window system finds no adapter: the start
    // reports "no devices" (on standard error, without a box) and fails.
    const std::string command = std::string("cd /tmp && env -u DISPLAY SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null ") +
                                VARNHOLD_BINARY_DIR + "/varnhold 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char chunk[256];
    while (size_t n = fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find("This application will now exit."), std::string::npos) << output;
}
