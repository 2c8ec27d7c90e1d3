/*
 * Checks how WindowDeviceHost::EnumerateAdapters fills its adapter, device and mode tables from a
 * fake Direct3D object. The tests cover which display modes are kept and in what order, which mode
 * and multisample type are preselected from the config, when the reference rasterizer is picked
 * with a notice, and which errors come back when nothing usable is found. Message boxes are caught
 * by the hook, so the tests can read and count them. Tests that loop over cases build a fresh host
 * and fake for each case. The depth-stencil pick and the mode ordering function are also tested on
 * their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/result_codes.h"
#include "app/window_device_host.h"
#include "caught_boxes.h"
#include "fake_direct3d.h"

namespace {

// Bound once to the shared vector; CatchMessageBoxes in each SetUp empties it.
std::vector<std::string>& shownBoxes = CaughtBoxes();

// Refuses pure devices, as the program does.
class EnumerationHost : public WindowDeviceHost {
public:
    // With pure devices refused, the expected modes below carry
    // D3DCREATE_HARDWARE_VERTEXPROCESSING; refuseAll turns down every combination instead.
    HRESULT AcceptDeviceCaps(const D3DCAPS8*, DWORD flags, D3DFORMAT) override
    {
        return (flags & D3DCREATE_PUREDEVICE) || refuseAll ? E_FAIL : S_OK;
    }
    bool refuseAll = false;
};

struct EnumerationTest : ::testing::Test {
    FakeDirect3D d3d;
    EnumerationHost host;
    void SetUp() override
    {
        CatchMessageBoxes();
        host.direct3D = &d3d;
        host.useDepthBuffer = TRUE;
    }
    void TearDown() override { SetMessageBoxHook(nullptr); }
    const DeviceEntry& Device(int a, int d) { return host.adapters[a].devices[d]; }
};

// Takes a refresh rate so that one size can be given twice at different rates.
D3DDISPLAYMODE Mode(UINT w, UINT h, UINT hz, D3DFORMAT f) { return D3DDISPLAYMODE{w, h, hz, f}; }

}  // namespace

TEST_F(EnumerationTest, ModesSortedSmallDroppedRefreshRatesMerged)
{
    d3d.adapters.push_back(StandardAdapter({
        Mode(320, 240, 60, D3DFMT_R5G6B5),    // too small
        Mode(640, 350, 60, D3DFMT_X8R8G8B8),  // too low
        Mode(1024, 768, 60, D3DFMT_X8R8G8B8),
        Mode(640, 480, 60, D3DFMT_X8R8G8B8),
        Mode(640, 480, 75, D3DFMT_X8R8G8B8),  // same mode, other refresh rate
        Mode(800, 600, 60, D3DFMT_X8R8G8B8),
        Mode(640, 480, 60, D3DFMT_R5G6B5),
        Mode(640, 400, 60, D3DFMT_R5G6B5),    // the smallest kept
    }));
    ASSERT_EQ(host.EnumerateAdapters(), S_OK);
    ASSERT_EQ(host.adapterCount, 1u);
    const DeviceEntry& hal = Device(0, 0);
    EXPECT_STREQ(hal.name, "HAL");
    // All R5G6B5 modes come before all X8R8G8B8 modes, and within a format the order is by width
    // and then height, as CompareModes orders them.
    const ModeEntry expected[] = {
        {640, 400, D3DFMT_R5G6B5, D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DFMT_D16},
        {640, 480, D3DFMT_R5G6B5, D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DFMT_D16},
        {640, 480, D3DFMT_X8R8G8B8, D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DFMT_D16},
        {800, 600, D3DFMT_X8R8G8B8, D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DFMT_D16},
        {1024, 768, D3DFMT_X8R8G8B8, D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DFMT_D16},
    };
    // 8 modes given, minus 320 x 240, 640 x 350 and the 75 Hz copy of 640 x 480, leaves 5.
    ASSERT_EQ(hal.modeCount, 5u);
    for (UINT m = 0; m < 5; ++m) {
        EXPECT_EQ(hal.modes[m].width, expected[m].width) << m;
        EXPECT_EQ(hal.modes[m].height, expected[m].height) << m;
        EXPECT_EQ(hal.modes[m].format, expected[m].format) << m;
        EXPECT_EQ(hal.modes[m].behaviourFlags, expected[m].behaviourFlags) << m;
        EXPECT_EQ(hal.modes[m].depthStencilFormat, expected[m].depthStencilFormat) << m;
    }
    // No "Config": the first 640 x 480 mode with a 16-bit format.
    EXPECT_EQ(hal.currentMode, 1u);
    EXPECT_TRUE(hal.canWindow);
    EXPECT_EQ(host.currentAdapter, 0);
    EXPECT_EQ(host.adapters[0].currentDevice, 0u);
    EXPECT_TRUE(host.windowed);
    // Success with a usable hardware device shows no box.
    EXPECT_TRUE(shownBoxes.empty());
}

TEST_F(EnumerationTest, PreselectionFollowsConfig)
{
    struct Case {
        std::vector<D3DDISPLAYMODE> modes;
        UINT width, height;
        D3DFORMAT format;
        int multiSample;
        UINT expectedMode;
        D3DMULTISAMPLE_TYPE expectedMultiSample;
    };
    const Case cases[] = {
        // The configured mode, with its multisample type.
        {{Mode(640, 480, 0, D3DFMT_R5G6B5), Mode(800, 600, 0, D3DFMT_X8R8G8B8), Mode(800, 600, 0, D3DFMT_R5G6B5)},
         800, 600, D3DFMT_X8R8G8B8, 2, 2, D3DMULTISAMPLE_2_SAMPLES},
        // Configured format missing: the 640 x 480 rule wins over the size.
        {{Mode(640, 480, 0, D3DFMT_X8R8G8B8), Mode(800, 600, 0, D3DFMT_X8R8G8B8)}, 800, 600, D3DFMT_A8R8G8B8, 2, 0,
         D3DMULTISAMPLE_NONE},
        // No 640 x 480 at all: the last mode of the configured size.
        {{Mode(800, 600, 0, D3DFMT_R5G6B5), Mode(800, 600, 0, D3DFMT_X8R8G8B8), Mode(1024, 768, 0, D3DFMT_X8R8G8B8)},
         800, 600, D3DFMT_A8R8G8B8, 0, 1, D3DMULTISAMPLE_NONE},
        // Nothing matches: mode 0.
        {{Mode(800, 600, 0, D3DFMT_X8R8G8B8), Mode(1024, 768, 0, D3DFMT_X8R8G8B8)}, 1280, 1024, D3DFMT_X8R8G8B8, 0, 0,
         D3DMULTISAMPLE_NONE},
    };
    for (const Case& c : cases) {
        EnumerationHost fresh;
        FakeDirect3D d;
        d.adapters.push_back(StandardAdapter(c.modes));
        fresh.direct3D = &d;
        fresh.config.modeWidth = c.width;
        fresh.config.modeHeight = c.height;
        fresh.config.modeFormat = c.format;
        fresh.config.multiSampleType = c.multiSample;
        ASSERT_EQ(fresh.EnumerateAdapters(), S_OK);
        // Indices count after sorting. In the first case the order is 640x480 R5G6B5, 800x600
        // R5G6B5, 800x600 X8R8G8B8, so the configured mode is index 2. In the third case it is
        // 800x600 R5G6B5, 800x600 X8R8G8B8, 1024x768, so the last 800 x 600 mode is index 1.
        EXPECT_EQ(fresh.adapters[0].devices[0].currentMode, c.expectedMode) << c.width << "x" << c.height;
        // Only the case where the configured mode is found gets the configured sample count; the
        // other cases get none.
        EXPECT_EQ(fresh.adapters[0].devices[0].multiSampleType, c.expectedMultiSample) << c.width;
    }
}

TEST_F(EnumerationTest, AdapterWithoutUsableModesTakesNoEntry)
{
    d3d.adapters.push_back(StandardAdapter({Mode(512, 384, 60, D3DFMT_R5G6B5)}));
    d3d.adapters.push_back(StandardAdapter({Mode(640, 480, 60, D3DFMT_R5G6B5)}));
    d3d.adapters[1].description = "Second";
    ASSERT_EQ(host.EnumerateAdapters(), S_OK);
    ASSERT_EQ(host.adapterCount, 1u);
    // 512 x 384 is dropped, so the first adapter keeps no mode and gets no entry, and the second
    // becomes entry 0.
    EXPECT_STREQ(host.adapters[0].identifier.Description, "Second");
}

TEST_F(EnumerationTest, FailuresWithoutDevicesOrWindows)
{
    // The fixture's fake has no adapters in this test.
    EXPECT_EQ(host.EnumerateAdapters(), ERR_NO_DEVICES);  // no adapter at all

    EnumerationHost refusing;
    refusing.refuseAll = true;
    FakeDirect3D d;
    d.adapters.push_back(StandardAdapter({Mode(640, 480, 60, D3DFMT_R5G6B5)}));
    refusing.direct3D = &d;
    EXPECT_EQ(refusing.EnumerateAdapters(), ERR_NO_DEVICES);

    EnumerationHost fullScreenOnly;
    FakeDirect3D e;
    e.adapters.push_back(StandardAdapter({Mode(640, 480, 60, D3DFMT_R5G6B5)}));
    // With Caps2 zero on both devices, neither can render in a window, while full screen still
    // works.
    e.adapters[0].hal.caps.Caps2 = 0;
    e.adapters[0].ref.caps.Caps2 = 0;
    fullScreenOnly.direct3D = &e;
    EXPECT_EQ(fullScreenOnly.EnumerateAdapters(), ERR_NO_WINDOWED_DEVICE);
    // These failures are returned to the caller without a box.
    EXPECT_TRUE(shownBoxes.empty());
}

TEST_F(EnumerationTest, ReferenceRasterizerNoticeNamesFirstReason)
{
    struct Case {
        const char* what;
        void (*set)(FakeAdapter&);
        HRESULT reason;
    };
    const Case cases[] = {
        {"no hardware device", [](FakeAdapter& a) { a.hal.present = false; }, ERR_NO_HAL},
        {"hardware without depth buffers", [](FakeAdapter& a) { a.hal.depthFormats.clear(); },
         ERR_HAL_LACKS_FEATURES},
        {"hardware cannot window", [](FakeAdapter& a) { a.hal.caps.Caps2 = 0; }, ERR_HAL_CANNOT_WINDOW},
        {"hardware refuses the desktop format",
         [](FakeAdapter& a) {
             // Adds a mode in a second format besides X8R8G8B8, which the case then makes unusable
             // on the hardware device.
             a.modes.push_back(Mode(640, 480, 0, D3DFMT_R5G6B5));
             a.hal.refusedFormats = {D3DFMT_X8R8G8B8};
         },
         ERR_HAL_CANNOT_WINDOW_DESKTOP},
        {"hardware without a depth buffer on the desktop format only",
         [](FakeAdapter& a) {
             a.modes.push_back(Mode(640, 480, 0, D3DFMT_R5G6B5));
             a.hal.formatsWithoutDepth = {D3DFMT_X8R8G8B8};
         },
         ERR_HAL_LACKS_FEATURES_DESKTOP},
    };
    for (const Case& c : cases) {
        // Emptied for each case so the size check counts only that case's boxes.
        shownBoxes.clear();
        EnumerationHost fresh;
        FakeDirect3D d;
        d.adapters.push_back(StandardAdapter({Mode(800, 600, 0, D3DFMT_X8R8G8B8)}));
        c.set(d.adapters[0]);
        fresh.direct3D = &d;
        fresh.useDepthBuffer = TRUE;
        // Enumeration still succeeds and preselects the reference device, showing one box with the
        // reason's text.
        ASSERT_EQ(fresh.EnumerateAdapters(), S_OK) << c.what;
        const AdapterEntry& adapter = fresh.adapters[0];
        EXPECT_EQ(adapter.devices[adapter.currentDevice].deviceType, D3DDEVTYPE_REF) << c.what;
        ASSERT_EQ(shownBoxes.size(), 1u) << c.what;
        EXPECT_EQ(shownBoxes[0], ErrorMessageText(c.reason)) << c.what;  // a notice: no exit sentence
    }
}

TEST_F(EnumerationTest, TableCapacitiesIgnoreTheExcess)
{
    // Twelve adapters: ten are kept.
    for (int a = 0; a < 12; ++a) d3d.adapters.push_back(StandardAdapter({Mode(640, 480, 60, D3DFMT_R5G6B5)}));
    // 130 distinct sizes on the first: the candidate list keeps the first 100 read.
    for (UINT w = 0; w < 130; ++w) d3d.adapters[0].modes.push_back(Mode(700 + w, 500, 60, D3DFMT_R5G6B5));
    ASSERT_EQ(host.EnumerateAdapters(), S_OK);
    EXPECT_EQ(host.adapterCount, static_cast<UINT>(kMaxAdapters));
    EXPECT_EQ(Device(0, 0).modeCount, static_cast<UINT>(kMaxCandidateModes));
    // The adapter's own 640 x 480 mode is read first, so only 99 of the added widths fit, 700 to
    // 798; after sorting, 798 is the last entry.
    EXPECT_EQ(Device(0, 0).modes[kMaxCandidateModes - 1].width, 700u + 98u);
}

TEST(PickDepthStencilFormat, FirstFormatTheBitCountsAllow)
{
    struct Case {
        UINT minDepth, minStencil;
        std::set<int> supported;
        BOOL found;
        D3DFORMAT expected;
    };
    // The rows show the order of tries: D16 before D32, D15S1 before D24S8 before D32, and D24X4S4
    // before D24X8, which has no stencil bits.
    const Case cases[] = {
        {16, 0, {D3DFMT_D16, D3DFMT_D32}, TRUE, D3DFMT_D16},
        {16, 0, {D3DFMT_D15S1, D3DFMT_D24S8, D3DFMT_D32}, TRUE, D3DFMT_D24S8},  // D15S1 too few depth bits
        {15, 1, {D3DFMT_D15S1, D3DFMT_D24S8}, TRUE, D3DFMT_D15S1},
        {24, 4, {D3DFMT_D24X4S4, D3DFMT_D24X8}, TRUE, D3DFMT_D24X4S4},
        {32, 0, {D3DFMT_D24X8}, FALSE, D3DFMT_UNKNOWN},
    };
    for (const Case& c : cases) {
        FakeDirect3D d;
        d.adapters.push_back(StandardAdapter({}));
        d.adapters[0].hal.depthFormats = c.supported;
        WindowDeviceHost host;
        host.direct3D = &d;
        host.minDepthBits = c.minDepth;
        host.minStencilBits = c.minStencil;
        // Stays D3DFMT_UNKNOWN when no format fits.
        D3DFORMAT picked = D3DFMT_UNKNOWN;
        EXPECT_EQ(host.PickDepthStencilFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, &picked), c.found);
        EXPECT_EQ(picked, c.expected) << c.minDepth << "/" << c.minStencil;
    }
}

TEST(CompareModes, FormatDescendingThenWidthThenHeight)
{
    D3DDISPLAYMODE a{800, 600, 0, D3DFMT_R5G6B5}, b{640, 480, 0, D3DFMT_X8R8G8B8};
    // R5G6B5 sorts first although it is the wider mode: format is compared before size.
    EXPECT_EQ(CompareModes(&a, &b), -1);
    EXPECT_EQ(CompareModes(&b, &a), 1);
    D3DDISPLAYMODE c{640, 400, 0, D3DFMT_X8R8G8B8}, d{640, 480, 0, D3DFMT_X8R8G8B8};
    // Same format and width, so the lower height comes first.
    EXPECT_EQ(CompareModes(&c, &d), -1);
    EXPECT_EQ(CompareModes(&c, &c), 0);
}
