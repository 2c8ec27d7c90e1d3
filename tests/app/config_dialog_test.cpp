/*
 * Drives the settings dialog against a fake Direct3D object with two adapters, and checks what its
 * controls show, what slider moves, list choices and button clicks store in the host, and what
 * reaches the config file. Each fixture enumerates the adapters into a WindowDeviceHost, passes
 * the host to the dialog through the init message's LPARAM, and paints it once, so every test
 * starts with the lists filled. Slider moves change host.config at once. The mode, multisample,
 * window and adapter choices reach the device state and the file only on OK. Each test works in a
 * fresh temporary folder, so the relative config file name lands there and starts out absent.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/config.h"
#include "app/config_dialog.h"
#include "app/window_device_host.h"
#include "fake_direct3d.h"

namespace {

// The refresh rate is fixed at 60 because the dialog's mode texts show only width, height and
// bits.
D3DDISPLAYMODE Mode(UINT w, UINT h, D3DFORMAT f) { return D3DDISPLAYMODE{w, h, 60, f}; }

// Collects the item texts in list order, so a whole list can be compared with one expected vector.
std::vector<std::string> Texts(const DialogControl& list)
{
    std::vector<std::string> out;
    for (const DialogListItem& item : list.items) out.push_back(item.text);
    return out;
}

// Two adapters; the first offers 2 and 4 samples on its hardware device.
struct ConfigDialogTest : ::testing::Test {
    FakeDirect3D d3d;
    WindowDeviceHost host;
    // The dialog is built before SetUp runs, but its controls are filled only when SetUp sends the
    // init message.
    DialogWindow dialog = MakeConfigDialog();
    // Restored in TearDown so that the process does not stay in a folder that is about to be
    // removed.
    std::string oldDir;
    std::string dir;

    void SetUp() override
    {
        char cwd[4096];
        // If getcwd fails, "." is kept, and TearDown changes to the folder it is already in.
        oldDir = getcwd(cwd, sizeof cwd) ? cwd : ".";
        // A folder of its own: ctest runs these tests in parallel processes,
        // and each writes its own "Config".
        std::string pattern = std::string(testing::TempDir()) + "config_dialog_XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so afterwards pattern holds the created path; null
        // means no folder was made.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ASSERT_EQ(chdir(dir.c_str()), 0);

        d3d.adapters.push_back(StandardAdapter(
            {Mode(640, 480, D3DFMT_R5G6B5), Mode(800, 600, D3DFMT_X8R8G8B8), Mode(1024, 768, D3DFMT_X8R8G8B8)}));
        d3d.adapters[0].description = "First card";
        // Sample counts 0, 2 and 4 become the list texts "none", "2 samples" and "4 samples".
        d3d.adapters[0].hal.multiSamples = {0, 2, 4};
        d3d.adapters.push_back(StandardAdapter({Mode(640, 480, D3DFMT_X8R8G8B8)}));
        d3d.adapters[1].description = "Second card";
        host.direct3D = &d3d;
        host.useDepthBuffer = TRUE;
        // The new folder has no config file, so this yields the defaults: gamma 0, draw distance
        // 77, smoke 200, vapour 40.
        host.config = ReadConfigFile(kConfigFileName);
        ASSERT_EQ(host.EnumerateAdapters(), S_OK);
        SendInitDialog(&dialog, reinterpret_cast<LPARAM>(&host));
        PaintDialog(&dialog);
    }
    void TearDown() override
    {
        ASSERT_EQ(chdir(oldDir.c_str()), 0);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    DialogControl& Control(int id) { return *dialog.Find(id); }
    // Opens the file for reading only to see whether it exists; the tests expect it to appear only
    // after OK.
    bool ConfigFileExists()
    {
        FILE* f = std::fopen(kConfigFileName, "rb");
        if (f) std::fclose(f);
        return f != nullptr;
    }
};

}  // namespace

TEST_F(ConfigDialogTest, OpensWithListsSelectionAndFullScreenChecked)
{
    EXPECT_EQ(dialog.caption, " Configuration");
    EXPECT_EQ(Texts(Control(IDC_ADAPTER_COMBO)), (std::vector<std::string>{"First card", "Second card"}));
    EXPECT_EQ(Control(IDC_ADAPTER_COMBO).selected, 0);
    EXPECT_EQ(Texts(Control(IDC_DEVICE_COMBO)), (std::vector<std::string>{"HAL", "REF"}));
    // Disabled even though both HAL and REF are listed.
    EXPECT_FALSE(Control(IDC_DEVICE_COMBO).enabled);
    EXPECT_EQ(Texts(Control(IDC_MODE_COMBO)),
              (std::vector<std::string>{"640 x 480 x 16", "800 x 600 x 32", "1024 x 768 x 32"}));
    // Entry 0 is "640 x 480 x 16", the first 640 x 480 mode in a 16-bit format, chosen because no
    // config file exists.
    EXPECT_EQ(Control(IDC_MODE_COMBO).selected, 0);
    EXPECT_TRUE(Control(IDC_MODE_COMBO).enabled);
    EXPECT_TRUE(Control(IDC_FULLSCREEN_RADIO).checked);
    EXPECT_FALSE(Control(IDC_WINDOWED_RADIO).checked);
    EXPECT_TRUE(Control(IDC_WINDOWED_RADIO).enabled);
    EXPECT_EQ(Texts(Control(IDC_MULTISAMPLE_COMBO)),
              (std::vector<std::string>{"none", "2 samples", "4 samples"}));
    EXPECT_EQ(Control(IDC_MULTISAMPLE_COMBO).selected, 0);
    EXPECT_TRUE(Control(IDC_MULTISAMPLE_COMBO).enabled);
    // Labels of the default settings.
    EXPECT_EQ(Control(IDC_GAMMA_LABEL).text, "Factor: 1.");
    EXPECT_EQ(Control(IDC_DRAW_DISTANCE_LABEL).text, "Meters: 700");
    EXPECT_EQ(Control(IDC_SMOKE_LABEL).text, "Smoke: 200");
    EXPECT_EQ(Control(IDC_VAPOUR_LABEL).text, "Vapour: 40");
    // The ticks sit at the positions whose labels the SliderLabels cases give as 0.5, 0.749, 1.,
    // 2. and 3.
    EXPECT_EQ(Control(IDC_GAMMA_SLIDER).ticks, (std::vector<int>{-250, -104, 0, 250, 396}));
    // 55 to 110 is shown as 500 to 1000 meters; the default 77 reads as 700.
    EXPECT_EQ(Control(IDC_DRAW_DISTANCE_SLIDER).rangeMin, 55);
    EXPECT_EQ(Control(IDC_DRAW_DISTANCE_SLIDER).rangeMax, 110);
}

// The gamma texts double every 250 steps: -250 gives 0.5, 250 gives 2 and 500 gives 4. The
// distance texts match position × 100 / 11 with the fraction dropped, so 56 gives 509.
TEST(SliderLabels, TextsAsTheDialogWritesThem)
{
    struct Case {
        std::string (*label)(int);
        int position;
        const char* text;
    };
    const Case cases[] = {
        {GammaLabelText, -500, "Factor: 0.25"}, {GammaLabelText, -250, "Factor: 0.5"},
        {GammaLabelText, -104, "Factor: 0.749"}, {GammaLabelText, 0, "Factor: 1."},
        {GammaLabelText, 250, "Factor: 2."},    {GammaLabelText, 396, "Factor: 3."},
        {GammaLabelText, 100, "Factor: 1.32"},  {GammaLabelText, 500, "Factor: 4."},
        {DrawDistanceLabelText, 55, "Meters: 500"}, {DrawDistanceLabelText, 77, "Meters: 700"},
        {DrawDistanceLabelText, 110, "Meters: 1000"}, {DrawDistanceLabelText, 56, "Meters: 509"},
        {SmokeLabelText, 350, "Smoke: 350"},    {VapourLabelText, 20, "Vapour: 20"},
    };
    // The position is streamed into the failure message so a failing case can be identified.
    for (const Case& c : cases) EXPECT_EQ(c.label(c.position), c.text) << c.position;
}

TEST_F(ConfigDialogTest, SlidersWriteSettingsAtOnceAndCancelKeepsFileAndChoice)
{
    MoveSlider(&dialog, IDC_DRAW_DISTANCE_SLIDER, 110);
    MoveSlider(&dialog, IDC_SMOKE_SLIDER, 9999);  // clamped by the control
    EXPECT_EQ(Control(IDC_DRAW_DISTANCE_LABEL).text, "Meters: 1000");
    // The config keeps the slider position, 110, not the 1000 meters the label shows.
    EXPECT_EQ(host.config.drawDistance, 110);
    EXPECT_EQ(host.config.smokeParticles, 500);
    ChooseListItem(&dialog, IDC_MODE_COMBO, 2);
    ClickButton(&dialog, IDCANCEL);
    EXPECT_TRUE(dialog.ended);
    EXPECT_EQ(dialog.result, IDCANCEL);
    EXPECT_FALSE(ConfigFileExists());
    // Mode 2 was chosen, but Cancel leaves the device on mode 0.
    EXPECT_EQ(host.CurrentDevice().currentMode, 0u);
    EXPECT_EQ(host.config.drawDistance, 110);  // in effect for the run
}

TEST_F(ConfigDialogTest, OkStoresChoiceAndWritesWholeRecord)
{
    // Index 1 is "800 x 600 x 32" and index 2 of the sample list is "4 samples", which is what the
    // file is checked for below.
    ChooseListItem(&dialog, IDC_MODE_COMBO, 1);
    ChooseListItem(&dialog, IDC_MULTISAMPLE_COMBO, 2);
    MoveSlider(&dialog, IDC_GAMMA_SLIDER, -500);
    EXPECT_EQ(Control(IDC_GAMMA_LABEL).text, "Factor: 0.25");
    ClickButton(&dialog, IDOK);
    ASSERT_TRUE(dialog.ended);
    EXPECT_EQ(dialog.result, IDOK);

    EXPECT_EQ(host.CurrentDevice().currentMode, 1u);
    EXPECT_FALSE(host.CurrentDevice().windowed);
    EXPECT_EQ(host.CurrentDevice().multiSampleType, D3DMULTISAMPLE_4_SAMPLES);
    const ConfigRecord file = ReadConfigFile(kConfigFileName);
    // A marker of 1.0 is what ReadConfigFile accepts as a valid record.
    EXPECT_EQ(file.marker, 1.0f);
    EXPECT_EQ(file.windowed, 0);
    EXPECT_EQ(file.modeWidth, 800u);
    EXPECT_EQ(file.modeHeight, 600u);
    EXPECT_EQ(file.modeFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(file.multiSampleType, 4);
    EXPECT_EQ(file.gammaLevel, -500);
    // Settings never touched are written with the defaults read at SetUp, so the whole record is
    // filled.
    EXPECT_EQ(file.drawDistance, 77);
    EXPECT_EQ(file.smokeParticles, 200);
    EXPECT_EQ(file.vapourParticles, 40);
}

TEST_F(ConfigDialogTest, WindowedRadioDisablesModesAndTestsDesktopFormat)
{
    ChooseListItem(&dialog, IDC_MULTISAMPLE_COMBO, 1);
    // Changed before the click because the sample list is rebuilt from the fake's answer when the
    // radio button is clicked.
    d3d.adapters[0].hal.multiSamples = {0};  // nothing but "none" in a window
    ClickRadioButton(&dialog, IDC_WINDOWED_RADIO);
    EXPECT_TRUE(Control(IDC_WINDOWED_RADIO).checked);
    EXPECT_FALSE(Control(IDC_FULLSCREEN_RADIO).checked);
    EXPECT_FALSE(Control(IDC_MODE_COMBO).enabled);
    EXPECT_EQ(Texts(Control(IDC_MULTISAMPLE_COMBO)), (std::vector<std::string>{"none"}));
    EXPECT_FALSE(Control(IDC_MULTISAMPLE_COMBO).enabled);
    ClickButton(&dialog, IDOK);
    EXPECT_TRUE(host.CurrentDevice().windowed);
    // The 2-sample choice made before the click is dropped, because the rebuilt list offers only
    // "none".
    EXPECT_EQ(host.CurrentDevice().multiSampleType, D3DMULTISAMPLE_NONE);
    EXPECT_EQ(ReadConfigFile(kConfigFileName).windowed, 1);
}

TEST_F(ConfigDialogTest, AdapterChoiceRefillsDevicesAndModes)
{
    ChooseListItem(&dialog, IDC_ADAPTER_COMBO, 1);
    EXPECT_EQ(Control(IDC_ADAPTER_COMBO).selected, 1);
    EXPECT_EQ(Texts(Control(IDC_MODE_COMBO)), (std::vector<std::string>{"640 x 480 x 32"}));
    // The adapter's own device state: a window.
    EXPECT_TRUE(Control(IDC_WINDOWED_RADIO).checked);
    ClickButton(&dialog, IDOK);
    // OK moves the adapter choice into the host.
    EXPECT_EQ(host.currentAdapter, 1);
}
