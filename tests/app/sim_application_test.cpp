/*
 * Unit tests of SimApplication: constructor defaults, the key handlers, nested pausing, muting of
 * the looping train sounds, the gamma ramp and the build of the device objects. Most tests make
 * the application on the heap and set or read its public fields directly rather than going through
 * a window. CountingBuffer logs every SetVolume so muting can be checked per buffer, and its refs
 * show how often the application released it. The build test runs on the recording device back end
 * and the loopback sound back end inside a ScopedRunFolder, and reads transforms, render states
 * and logged calls back from the device.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/sim_application.h"
#include "platform/d3dx8.h"
#include "platform/test_hooks.h"
#include "run_folder.h"

namespace {

// Builds a key message lParam: repeat count 1 in the low bits, scan code in bits 16 to 23, bit 24
// for an extended key; KeyParam(72, true) gives 0x01480001.
LPARAM KeyParam(int scanCode, bool extended = false)
{
    return static_cast<LPARAM>((extended ? 1u << 24 : 0u) | static_cast<unsigned>(scanCode) << 16 | 1u);
}
constexpr LPARAM kEscapeCommand = 0;  // the accelerator's command carries lParam 0

// A looping buffer that counts what it is told.
class CountingBuffer : public IDirectSoundBuffer8 {
public:
    // Every volume set, in order; a mute shows as -10000, the DirectSound minimum.
    std::vector<LONG> volumes;
    // Starts at 1 as the one reference the application holds; Release only counts down and deletes
    // nothing, since the buffers live on the test's stack.
    int refs = 1;
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT SetFormat(const WAVEFORMATEX*) override { return S_OK; }
    HRESULT Play(DWORD, DWORD, DWORD) override { return S_OK; }
    HRESULT Stop() override { return S_OK; }
    HRESULT SetVolume(LONG v) override
    {
        volumes.push_back(v);
        return S_OK;
    }
    HRESULT GetVolume(LONG*) override { return S_OK; }
    HRESULT SetFrequency(DWORD) override { return S_OK; }
    HRESULT GetFrequency(DWORD*) override { return S_OK; }
    HRESULT SetCurrentPosition(DWORD) override { return S_OK; }
    HRESULT GetStatus(DWORD*) override { return S_OK; }
    HRESULT Lock(DWORD, DWORD, void**, DWORD*, void**, DWORD*, DWORD) override { return E_FAIL; }
    HRESULT Unlock(void*, DWORD, void*, DWORD) override { return S_OK; }
};

}  // namespace

TEST(SimApplication, ConstructorDefaults)
{
    auto app = std::make_unique<SimApplication>();
    EXPECT_STREQ(app->windowTitle, "Varnhold Release 1.0 Safe Mode");
    EXPECT_TRUE(app->useDepthBuffer);
    EXPECT_EQ(app->minDepthBits, 16u);
    EXPECT_EQ(app->minStencilBits, 0u);
    EXPECT_EQ(app->flags.showTitleLogo, 1);
    EXPECT_EQ(app->flags.speechOn, 0);
    EXPECT_EQ(app->flags.quitArmed, 0);
    EXPECT_EQ(app->flags.orbitDirection, 1);
    EXPECT_EQ(app->camera.view.mode, VIEW_CAB);
    EXPECT_EQ(app->camera.selectedTrain, 0);
    EXPECT_FLOAT_EQ(app->frame.sunElevation, 1.1781f);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Both matrices start as identity.
            EXPECT_EQ(app->frame.worldMatrix.m[r][c], r == c ? 1.0f : 0.0f);
            EXPECT_EQ(app->frame.viewMatrix.m[r][c], r == c ? 1.0f : 0.0f);
        }
    }
    // Every train slot starts with the same control settings.
    for (const TrainState& train : app->trains) {
        EXPECT_EQ(train.steamSoundOn, 1);
        EXPECT_EQ(train.blower, 1.0f);
        EXPECT_EQ(train.dynamicBrake, -1);
        EXPECT_EQ(train.trainBrake, BRAKE_HOLD);
        EXPECT_EQ(train.trainBrakeLever, 0.3333f);
        EXPECT_EQ(train.autoDelay, 3.0f);
        EXPECT_EQ(train.stokerLeftBack, 0.31f);
        EXPECT_EQ(train.waterLevel, 0.75f);
    }
    // Constructing the application registers it as the global hostInstance.
    EXPECT_EQ(hostInstance, app.get());
}

TEST(OnKeyDown, EscapeTwiceQuitsAnyKeyBetweenDisarms)
{
    auto app = std::make_unique<SimApplication>();
    // The first Escape arms the quit and also hides the title logo.
    EXPECT_EQ(app->OnKeyDown(kEscapeCommand), S_OK);
    EXPECT_EQ(app->flags.quitArmed, 1);
    EXPECT_EQ(app->flags.showTitleLogo, 0);
    EXPECT_EQ(app->OnKeyDown(KeyParam(30)), S_OK);  // 'A' disarms
    EXPECT_EQ(app->flags.quitArmed, 0);
    EXPECT_EQ(app->OnKeyDown(kEscapeCommand), S_OK);  // arms again
    // A second Escape while armed ends the run, reported as E_FAIL.
    EXPECT_EQ(app->OnKeyDown(kEscapeCommand), E_FAIL);
}

TEST(OnKeyDown, PendingKeyIsTheScanCodeWithoutTheExtendedFlag)
{
    auto app = std::make_unique<SimApplication>();
    app->OnKeyDown(KeyParam(72, true));  // cursor up acts as keypad 8
    // Scan code 72 comes back without the extended bit KeyParam set in bit 24.
    EXPECT_EQ(app->input.pendingKey, 72);
    app->OnKeyDown(KeyParam(59));  // a later key replaces it
    EXPECT_EQ(app->input.pendingKey, 59);
}

TEST(OnKeyUp, SpaceReleaseGives185OtherReleasesNothing)
{
    auto app = std::make_unique<SimApplication>();
    app->OnKeyDown(KeyParam(57));
    EXPECT_EQ(app->input.pendingKey, 57);
    // Releasing a key other than space leaves pendingKey untouched.
    EXPECT_EQ(app->OnKeyUp(KeyParam(30)), S_OK);
    EXPECT_EQ(app->input.pendingKey, 57);
    EXPECT_EQ(app->OnKeyUp(KeyParam(57)), S_OK);
    // 185 is space's scan code 57 with 128 added.
    EXPECT_EQ(app->input.pendingKey, 185);
}

TEST(SetPaused, PausesNestAndEachMutesTheTrains)
{
    auto app = std::make_unique<SimApplication>();
    CountingBuffer buffer;
    app->scene.trainSounds[SOUND_ROW_STEAM][0] = &buffer;
    // pauseCount is a global shared across tests, so it is reset before counting.
    pauseCount = 0;
    app->ready = TRUE;
    app->SetPaused(TRUE);  // a menu loop
    app->SetPaused(TRUE);  // the settings dialog
    EXPECT_EQ(pauseCount, 2);
    // The first pause clears ready; the second only deepens the count.
    EXPECT_FALSE(app->ready);
    app->SetPaused(FALSE);
    // One resume is not enough while another pause is still open.
    EXPECT_FALSE(app->ready);
    app->SetPaused(FALSE);
    EXPECT_EQ(pauseCount, 0);
    // ready comes back only when the count falls to 0.
    EXPECT_TRUE(app->ready);
    // Four calls, four mutes: resuming mutes the buffer as pausing does.
    EXPECT_EQ(buffer.volumes, (std::vector<LONG>{-10000, -10000, -10000, -10000}));
    // Cleared so the application holds no pointer to the stack buffer when the test ends.
    app->scene.trainSounds[SOUND_ROW_STEAM][0] = nullptr;
}

TEST(MuteLoopingSounds, SilencesEveryTrainBufferAndSkipsReleasedOnes)
{
    auto app = std::make_unique<SimApplication>();
    // One buffer per sound row and train, each wired into the matching slot.
    CountingBuffer buffers[SOUND_ROW_COUNT][TRAIN_COUNT];
    for (int k = 0; k < SOUND_ROW_COUNT; ++k)
        for (int t = 0; t < TRAIN_COUNT; ++t) app->scene.trainSounds[k][t] = &buffers[k][t];
    EXPECT_EQ(app->MuteLoopingSounds(), S_OK);
    for (int k = 0; k < SOUND_ROW_COUNT; ++k)
        for (int t = 0; t < TRAIN_COUNT; ++t) EXPECT_EQ(buffers[k][t].volumes, std::vector<LONG>{-10000});

    // After the device objects are released the buffers are gone: a pause
    // then must not reach them.
    app->ReleaseDeviceObjects();
    // ReleaseDeviceObjects must release each buffer exactly once, refs 1 to 0, and null its slot.
    for (int k = 0; k < SOUND_ROW_COUNT; ++k)
        for (int t = 0; t < TRAIN_COUNT; ++t) {
            EXPECT_EQ(app->scene.trainSounds[k][t], nullptr);
            EXPECT_EQ(buffers[k][t].refs, 0);
        }
    app->MuteLoopingSounds();
    // The mute after release skipped the nulled slots, so this buffer still holds only its first
    // entry.
    EXPECT_EQ(buffers[0][0].volumes.size(), 1u);
}

TEST(ComputeGammaRamp, LevelsBrightenAndDarken)
{
    struct Case {
        int level;
        WORD entry128;
    };
    // At level 0 entry 128 is 32768, the straight ramp's 256 times 128; level 500 raises it and
    // -500 lowers it.
    const Case cases[] = {{0, 32768}, {500, 55108}, {-500, 4096}};
    for (const Case& c : cases) {
        D3DGAMMARAMP ramp;
        ComputeGammaRamp(c.level, &ramp);
        EXPECT_EQ(ramp.red[128], c.entry128) << c.level;
        EXPECT_EQ(ramp.green[128], c.entry128);
        EXPECT_EQ(ramp.blue[128], c.entry128);
        // Entry 0 stays 0 at every level.
        EXPECT_EQ(ramp.red[0], 0);
    }
    D3DGAMMARAMP straight;
    ComputeGammaRamp(0, &straight);
    // Level 0 is the straight ramp, entry i equal to 256 * i, so entry 255 is 65280.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(straight.red[i], 256 * i);
}

TEST(BuildDeviceObjects, ProjectionStatesFogAndGammaOnlyWithSupport)
{
    // Declared first, so the demo files and resources outlive every object built below.
    ScopedRunFolder folder;
    // On the recording back end the device keeps its calls and state so the test can read them
    // back.
    SelectDeviceBackEnd(DeviceBackEnd::Recording);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = 800;
    params.BackBufferHeight = 600;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.Windowed = TRUE;
    params.EnableAutoDepthStencil = TRUE;
    params.AutoDepthStencilFormat = D3DFMT_D16;
    // Two passes: without FULLSCREENGAMMA in Caps2 no gamma ramp may be set, with it one must be.
    for (bool gammaSupported : {false, true}) {
        auto app = std::make_unique<SimApplication>();
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params,
                                    &app->device),
                  S_OK);
        // Same 800 by 600 as the device; the aspect ratio 1.3333334f checked below is 800 / 600 in
        // float.
        app->backBufferDesc.Width = 800;
        app->backBufferDesc.Height = 600;
        app->deviceCaps.Caps2 = gammaSupported ? D3DCAPS2_FULLSCREENGAMMA : 0;
        // Level 500 must give entry 128 of 55108, as in the ComputeGammaRamp test.
        app->config.gammaLevel = 500;
        // Selected before DirectSoundCreate8 so the sound object, which the builders load their
        // sounds into, comes from the loopback back end.
        SelectSoundBackEnd(SoundBackEnd::Loopback);  // the builders load their sounds
        ASSERT_EQ(DirectSoundCreate8(nullptr, &app->sound.directSound, nullptr), S_OK);
        ASSERT_EQ(app->BuildDeviceObjects(), S_OK);
        EXPECT_EQ(app->frame.aspectRatio, 1.3333334f);

        D3DMATRIX projection{};
        app->device->GetTransform(D3DTS_PROJECTION, &projection);
        D3DXMATRIX expected;
        // The projection must match D3DX exactly: EXPECT_EQ, no tolerance.
        D3DXMatrixPerspectiveFovLH(&expected, 0.7853982f, 800.0f / 600.0f, 0.03f, 9000.0f);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(projection.m[r][c], expected.m[r][c]);
        struct StateValue {
            D3DRENDERSTATETYPE state;
            DWORD value;
        };
        const StateValue states[] = {
            {D3DRS_DITHERENABLE, TRUE},         {D3DRS_ZENABLE, D3DZB_TRUE},
            {D3DRS_LIGHTING, TRUE},             {D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR},
            {D3DRS_FOGSTART, FloatToStateBits(0.0f)}, {D3DRS_FOGEND, FloatToStateBits(750.0f)},
            {D3DRS_FOGDENSITY, FloatToStateBits(0.0f)}, {D3DRS_FOGCOLOR, 0x007992B3},
        };
        for (const StateValue& s : states) {
            // Seeded so a GetRenderState that writes nothing shows as a mismatch.
            DWORD value = 0xDEADBEEF;
            app->device->GetRenderState(s.state, &value);
            EXPECT_EQ(value, s.value) << s.state;
        }
        DWORD addressU = 0, colourOp = 0;
        app->device->GetTextureStageState(0, D3DTSS_ADDRESSU, &addressU);
        app->device->GetTextureStageState(0, D3DTSS_COLOROP, &colourOp);
        EXPECT_EQ(addressU, D3DTADDRESS_MIRROR);
        EXPECT_EQ(colourOp, D3DTOP_MODULATE);

        bool rampSet = false;
        // Looks for the call in the device's log, since reading the ramp back alone would not show
        // whether it was set.
        for (const RecordedCall& call : RecordedCalls(app->device)) rampSet |= call.name == "SetGammaRamp";
        EXPECT_EQ(rampSet, gammaSupported);
        if (gammaSupported) {
            D3DGAMMARAMP ramp{};
            app->device->GetGammaRamp(&ramp);
            EXPECT_EQ(ramp.red[128], 55108);
        }
        // Device objects go first, then the device and the sound object, each released and nulled
        // before the next pass makes a new application.
        app->ReleaseDeviceObjects();
        app->device->Release();
        app->device = nullptr;
        app->sound.directSound->Release();
        app->sound.directSound = nullptr;
    }
    // Restores the global sound back end for later tests.
    SelectSoundBackEnd(SoundBackEnd::Default);
    d3d->Release();
}

TEST(AcceptDeviceCaps, RefusesPureDevicesAndTexturesWithoutAlpha)
{
    auto app = std::make_unique<SimApplication>();
    D3DCAPS8 caps{};
    caps.TextureCaps = D3DPTEXTURECAPS_ALPHA;
    // Hardware vertex processing with alpha textures passes; adding D3DCREATE_PUREDEVICE to the
    // same caps fails.
    EXPECT_EQ(app->AcceptDeviceCaps(&caps, D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DFMT_X8R8G8B8), S_OK);
    EXPECT_EQ(app->AcceptDeviceCaps(&caps, D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE,
                                    D3DFMT_X8R8G8B8),
              E_FAIL);
    // ALPHAPALETTE alone counts as alpha support.
    caps.TextureCaps = D3DPTEXTURECAPS_ALPHAPALETTE;
    EXPECT_EQ(app->AcceptDeviceCaps(&caps, D3DCREATE_SOFTWARE_VERTEXPROCESSING, D3DFMT_X8R8G8B8), S_OK);
    caps.TextureCaps = 0;
    // With no alpha texture caps at all the device is refused.
    EXPECT_EQ(app->AcceptDeviceCaps(&caps, D3DCREATE_SOFTWARE_VERTEXPROCESSING, D3DFMT_X8R8G8B8), E_FAIL);
}
