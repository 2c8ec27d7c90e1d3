// Until the locomotive's model is built: a builder and release that hold
// nothing, a straight lay-out of the locomotive's length, and empty sound,
// emitters and drawing.
#include "vehicles/steam/loco001.h"

#include "trains/train_state.h"
#include "vehicles/straight_layout.h"

namespace {
constexpr float kLength = 3.1144f;          // sections between the coupling ends
constexpr float kReferencePoint = 1.5572f;  // placement point 9, from the head end
constexpr float kEyeOffset = -0.3532f;      // x orientation

bool InPool(int32_t instance) { return instance >= 0 && instance < LOCO001_POOL; }
}  // namespace

HRESULT BuildLoco001(IDirect3DDevice8*, IDirectSound8*) { return S_OK; }
void ReleaseLoco001() {}

VehicleState LayLoco001OnTrack(TrainState train, VehicleState vehicle, float timeStep)
{
    if (!InPool(vehicle.instance)) return vehicle;
    return LayStraightLocomotive(train, vehicle, timeStep, kLength, kReferencePoint, kEyeOffset);
}

int32_t CheckLoco001BufferStop(int32_t) { return BUFFER_STOP_NONE; }
int32_t GetLoco001ExhaustBeat(int32_t) { return 0; }

void UpdateLoco001Sound(int32_t, TrainState, VehicleState, DWORD, SoundListener, float, int32_t) {}

void UpdateLoco001Smoke(ViewState, float, float) {}
void UpdateLoco001ReleaseVapour(ViewState, float, float) {}
void UpdateLoco001FrontVapourA(ViewState, float, float) {}
void UpdateLoco001FrontVapourB(ViewState, float, float) {}
void UpdateLoco001RearVapourA(ViewState, float, float) {}
void UpdateLoco001RearVapourB(ViewState, float, float) {}

ParticleDrawEntry RenderLoco001(IDirect3DDevice8*, D3DMATRIX, ViewState, TrainState, VehicleState vehicle, float)
{
    return ParticleDrawEntry{vehicle.instance, VEHICLE_LOCO001, vehicle.view.lane, vehicle.view.section};
}

void RenderLoco001Particles(IDirect3DDevice8*, D3DMATRIX, ViewState, IDirect3DTexture8*, IDirect3DTexture8*, int32_t,
                            int32_t)
{
}
