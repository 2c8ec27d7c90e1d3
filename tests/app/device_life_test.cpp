// Device creation, the fall-backs and the settings dialog's re-creation, on
// a configurable Direct3D object whose devices are recording devices.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "app/config_dialog.h"
#include "core/result_codes.h"
#include "app/window_device_host.h"
#include "caught_boxes.h"
#include "fake_direct3d.h"
#include "platform/test_hooks.h"

namespace {

// The same vector that CatchMessageBoxes empties and CatchBox fills.
std::vector<std::string>& boxes = CaughtBoxes();

// Counts each overridden step so the tests can see how often build, release and discard ran across
// fall-backs; buildResult lets a test make every build fail.
class CountingHost : public WindowDeviceHost {
public:
    int builds = 0, releases = 0, discards = 0;
    HRESULT buildResult = S_OK;
    HRESULT BuildDeviceObjects() override
    {
        ++builds;
        return buildResult;
    }
    HRESULT ReleaseDeviceObjects() override
    {
        ++releases;
        return S_OK;
    }
    HRESULT DiscardDeviceObjects() override
    {
        ++discards;
        return S_OK;
    }
};

D3DDISPLAYMODE Mode(UINT w, UINT h) { return D3DDISPLAYMODE{w, h, 60, D3DFMT_X8R8G8B8}; }

struct DeviceLife : ::testing::Test {
    FakeDirect3D d3d;
    IDirect3D8* recording = nullptr;
    CountingHost host;

    void SetUp() override
    {
        CatchMessageBoxes();
        // The back end is chosen before Direct3DCreate8, so the object created is the recording
        // one that the fake hands device creation to.
        SelectDeviceBackEnd(DeviceBackEnd::Recording);
        recording = Direct3DCreate8(D3D_SDK_VERSION);
        d3d.deviceSource = recording;
        d3d.adapters.push_back(StandardAdapter({Mode(640, 480), Mode(800, 600)}));
        d3d.adapters.push_back(StandardAdapter({Mode(640, 480)}));
        host.direct3D = &d3d;
        host.useDepthBuffer = TRUE;
        // A windowed back buffer takes its size from this rectangle, 400 x 300.
        host.clientRect = RECT{0, 0, 400, 300};
    }
    void TearDown() override
    {
        // The device is released before the Direct3D object it came from, and the hooks are
        // cleared so that later tests show boxes and run dialogs normally.
        if (host.device != nullptr) host.device->Release();
        recording->Release();
        SetMessageBoxHook(nullptr);
        SetDialogHook(nullptr);
    }
    void Enumerate() { ASSERT_EQ(host.EnumerateAdapters(), S_OK); }
};

}  // namespace

TEST_F(DeviceLife, HardwareFailureNoticeThenReferenceRasterizerOfAdapterZero)
{
    Enumerate();
    host.currentAdapter = 1;
    d3d.adapters[1].hal.createResult = E_OUTOFMEMORY;
    ASSERT_EQ(host.CreateRenderDevice(), S_OK);
    // The hardware device fails on adapter 1, and the reference device is then tried on adapter 0,
    // not adapter 1.
    EXPECT_EQ(d3d.createdTypes, (std::vector<D3DDEVTYPE>{D3DDEVTYPE_HAL, D3DDEVTYPE_REF}));
    EXPECT_EQ(d3d.createdAdapters, (std::vector<UINT>{1, 0}));
    EXPECT_EQ(host.currentAdapter, 0);
    EXPECT_EQ(host.CurrentDevice().deviceType, D3DDEVTYPE_REF);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Not enough memory.");  // a notice: no exit sentence
    EXPECT_TRUE(host.active);
    // A window's back buffer is the client area in the desktop format.
    EXPECT_EQ(d3d.lastParams.BackBufferWidth, 400u);
    EXPECT_EQ(d3d.lastParams.BackBufferHeight, 300u);
    EXPECT_EQ(d3d.lastParams.BackBufferFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(d3d.lastParams.SwapEffect, D3DSWAPEFFECT_DISCARD);
    EXPECT_EQ(d3d.lastParams.AutoDepthStencilFormat, D3DFMT_D16);
}

TEST_F(DeviceLife, BuildFailureOnBothDevicesReleasesEachTime)
{
    Enumerate();
    host.buildResult = ERR_MEDIA_LOAD;
    EXPECT_EQ(host.CreateRenderDevice(), ERR_MEDIA_LOAD);
    EXPECT_EQ(host.builds, 2);
    // Each of the two builds, first on HAL and then on REF, is followed by a release and a discard
    // before the next attempt.
    EXPECT_EQ(host.releases, 2);
    EXPECT_EQ(host.discards, 2);
    EXPECT_EQ(host.device, nullptr);
    EXPECT_FALSE(host.active);
    // Two failed devices, but only one box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Could not load required media.");
}

TEST_F(DeviceLife, NoReferenceRasterizerOnAdapterZeroReturnsTheHardwareFailure)
{
    d3d.adapters[0].ref.present = false;
    Enumerate();
    d3d.adapters[0].hal.createResult = D3DERR_OUTOFVIDEOMEMORY;
    EXPECT_EQ(host.CreateRenderDevice(), D3DERR_OUTOFVIDEOMEMORY);
    // Only the hardware attempt is made; with no reference device on adapter 0, its error comes
    // back unchanged.
    EXPECT_EQ(d3d.createdTypes.size(), 1u);
}

TEST_F(DeviceLife, FallBackToWindowedMovesToAWindowCapableDevice)
{
    d3d.adapters[0].hal.caps.Caps2 = 0;  // full screen only
    d3d.adapters[0].ref.caps.Caps2 = 0;
    Enumerate();
    EXPECT_EQ(host.currentAdapter, 1);
    host.currentAdapter = 0;  // as if the dialog had chosen it
    host.windowed = FALSE;
    host.CurrentDevice().windowed = FALSE;
    ASSERT_EQ(host.CreateRenderDevice(), S_OK);
    EXPECT_FALSE(d3d.lastParams.Windowed);
    // 640 is the width of the first mode, 640 x 480.
    EXPECT_EQ(d3d.lastParams.BackBufferWidth, 640u);

    ASSERT_EQ(host.FlipWindowedMode(), S_OK);  // cannot window here: falls back
    EXPECT_EQ(host.currentAdapter, 1);
    EXPECT_TRUE(host.windowed);
    EXPECT_TRUE(host.ready);
    EXPECT_TRUE(d3d.lastParams.Windowed);
    EXPECT_EQ(d3d.createdAdapters.back(), 1u);
}

TEST_F(DeviceLife, FailedRecreationAfterTheDialogLeavesNoDevicePointer)
{
    Enumerate();
    ASSERT_EQ(host.CreateRenderDevice(), S_OK);
    host.ready = TRUE;
    // The hook stands in for the dialog's message loop and clicks OK at once, so ShowConfigDialog
    // goes straight to re-creating the device.
    SetDialogHook([](DialogWindow* dialog) { ClickButton(dialog, IDOK); });
    d3d.adapters[0].hal.createResult = E_OUTOFMEMORY;
    d3d.adapters[0].ref.createResult = E_OUTOFMEMORY;
    // OK writes the config file into the working folder, so the test changes into a fresh folder
    // around the call.
    char dir[] = "/tmp/varnhold-life-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir), 0);
    EXPECT_EQ(host.ShowConfigDialog(), E_OUTOFMEMORY);
    ASSERT_EQ(chdir(old), 0);
    EXPECT_EQ(host.device, nullptr);
    ASSERT_EQ(boxes.size(), 2u);
    // The second box ends with the exit sentence, unlike the notices.
    EXPECT_EQ(boxes[1], "Not enough memory.\n\nThis application will now exit.");
    // The close path finds no device to release a second time.
    EXPECT_EQ(host.DestroyRenderDevice(), S_OK);
    EXPECT_EQ(host.direct3D, &d3d);  // without a device the Direct3D object is left alone
}
