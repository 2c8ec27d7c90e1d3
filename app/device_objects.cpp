// SimApplication's side of the device life: the capability test, the build
// of every module's device objects in a fixed order with the states, fog and
// gamma ramp, the release in the reverse order, and the muting of the
// looping train sounds.
#include <cmath>

#include "app/sim_application.h"
#include "core/angles.h"
#include "core/speech_buffers.h"
#include "platform/d3dx8.h"
#include "scenery/landmarks.h"
#include "scenery/objects.h"
#include "vehicles/diesel/cab101_view.h"
#include "vehicles/diesel/loco101.h"
#include "vehicles/steam/cab001_view.h"
#include "vehicles/steam/loco001.h"
#include "vehicles/stock/stock.h"

namespace {

// Vertical field of view given to the projection in BuildDeviceObjects; the near and far planes
// bound its depth range in the same units.
constexpr float kFieldOfView = EIGHTH_TURN_NEAREST;  // radians, pi / 4
constexpr float kNearPlane = 0.03f;         // sections
constexpr float kFarPlane = 9000.0f;        // sections

constexpr float kFogStart = 0.0f;           // sections
constexpr float kFogEnd = 750.0f;
constexpr float kFogDensity = 0.0f;
constexpr D3DCOLOR kFogColour = 0x007992B3; // red 121, green 146, blue 179

// Sets the fixed texture-stage and render states once per device build, right after the
// projection; states the frame render changes every frame, such as blending and alpha test, are
// set there instead.
void SetStates(IDirect3DDevice8* device)
{
    // Textures modulated by the lit vertex colour; alpha from the texture.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    // Linear minification, magnification and mip filtering together give trilinear sampling.
    device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_MIRROR);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_MIRROR);

    device->SetRenderState(D3DRS_DITHERENABLE, TRUE);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    // Fog is configured here and switched on by the frame render.
    device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    // The fog distances are float render states, passed as their bit patterns through
    // FloatToStateBits.
    device->SetRenderState(D3DRS_FOGSTART, FloatToStateBits(kFogStart));
    device->SetRenderState(D3DRS_FOGEND, FloatToStateBits(kFogEnd));
    // Density only matters for exponential fog; with linear vertex fog the start and end distances
    // decide.
    device->SetRenderState(D3DRS_FOGDENSITY, FloatToStateBits(kFogDensity));
    device->SetRenderState(D3DRS_FOGCOLOR, kFogColour);
}

}  // namespace

// Fills one 256-entry ramp and copies it to all three channels. A gamma level of 0 gives exponent
// 1 and the identity ramp: entry i is i * 256, so entry 128 is 32768 and entry 255 is 65280,
// within a WORD.
void ComputeGammaRamp(int32_t gammaLevel, D3DGAMMARAMP* ramp)
{
    const float exponent = 1.0f / std::pow(kGammaBase, static_cast<float>(gammaLevel) / kGammaLevelScale);
    for (int i = 0; i < 256; ++i) {
        const float level = std::pow(static_cast<float>(i) / 256.0f, exponent) * 65536.0f;
        const WORD entry = static_cast<WORD>(static_cast<uint32_t>(level));
        ramp->red[i] = ramp->green[i] = ramp->blue[i] = entry;
    }
}

// Rejects any pure device whatever its caps, then accepts a device whose textures support alpha,
// palettised or not; the back buffer format is not looked at.
HRESULT SimApplication::AcceptDeviceCaps(const D3DCAPS8* caps, DWORD flags, D3DFORMAT)
{
    if (flags & D3DCREATE_PUREDEVICE) return E_FAIL;
    if (caps->TextureCaps & D3DPTEXTURECAPS_ALPHAPALETTE) return S_OK;
    if (caps->TextureCaps & D3DPTEXTURECAPS_ALPHA) return S_OK;
    return E_FAIL;
}

// Nothing is done in these steps; every device object is made in BuildDeviceObjects and freed in
// ReleaseDeviceObjects.
HRESULT SimApplication::PrepareDeviceObjects() { return S_OK; }
HRESULT SimApplication::DiscardDeviceObjects() { return S_OK; }

HRESULT SimApplication::BuildDeviceObjects()
{
    // Aspect ratio from the back buffer, e.g. 800 by 600 gives 1.333; it is kept in frame as well
    // as used for the projection.
    frame.aspectRatio = static_cast<float>(backBufferDesc.Width) / static_cast<float>(backBufferDesc.Height);
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, kFieldOfView, frame.aspectRatio, kNearPlane, kFarPlane);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    SetStates(device);
    // The ramp is set only when the device can do full-screen gamma; otherwise the configured
    // gamma level has no effect.
    if (deviceCaps.Caps2 & D3DCAPS2_FULLSCREENGAMMA) {
        D3DGAMMARAMP ramp;
        ComputeGammaRamp(config.gammaLevel, &ramp);
        device->SetGammaRamp(0, &ramp);
    }

    IDirectSound8* ds = sound.directSound;
    HRESULT hr;
    // The builds stop at the first failure and return its code; objects built before it are not
    // released here.
    if (FAILED(hr = CreateSceneObjects())) return hr;
    if (FAILED(hr = LoadSpeechWords(ds))) return hr;
    if (FAILED(hr = BuildLoco001(device, ds))) return hr;
    if (FAILED(hr = BuildCab001View(device, ds))) return hr;
    if (FAILED(hr = BuildLoco101(device, ds))) return hr;
    if (FAILED(hr = BuildCab101View(device, ds))) return hr;
    if (FAILED(hr = BuildStock001(device, ds))) return hr;
    if (FAILED(hr = BuildStock002(device, ds))) return hr;
    if (FAILED(hr = BuildStock003(device, ds))) return hr;
    if (FAILED(hr = BuildStock004(device, ds))) return hr;
    if (FAILED(hr = BuildStock005(device, ds))) return hr;
    if (FAILED(hr = BuildStock006(device, ds))) return hr;
    if (FAILED(hr = BuildStock007(device, ds))) return hr;
    if (FAILED(hr = BuildObjectMeshes(device))) return hr;
    if (FAILED(hr = BuildLandmarkMeshes(device))) return hr;
    return S_OK;
}

HRESULT SimApplication::ReleaseDeviceObjects()
{
    // Releases in exactly the reverse of the build order in BuildDeviceObjects, meshes first and
    // the scene objects last.
    ReleaseLandmarkMeshes();
    ReleaseObjectMeshes();
    ReleaseStock007();
    ReleaseStock006();
    ReleaseStock005();
    ReleaseStock004();
    ReleaseStock003();
    ReleaseStock002();
    ReleaseStock001();
    ReleaseCab101View();
    ReleaseLoco101();
    ReleaseCab001View();
    ReleaseLoco001();
    ReleaseSpeechWords();
    ReleaseSceneObjects();
    return S_OK;
}

HRESULT SimApplication::MuteLoopingSounds()
{
    // The buffers keep playing silently; the next sound mix sets their
    // levels again.  Released buffers (null) are skipped.
    for (int t = 0; t < TRAIN_COUNT; ++t) {
        for (int k = 0; k < SOUND_ROW_COUNT; ++k) {
            // Rows are the first index and trains the second; the result of SetVolume is not
            // checked, so the call always returns S_OK.
            if (scene.trainSounds[k][t] != nullptr) scene.trainSounds[k][t]->SetVolume(SOUND_SILENT);
        }
    }
    return S_OK;
}
