// Until the locomotive's model is built: a builder and release that hold
// nothing, a straight lay-out of the locomotive's length, and empty sound,
// emitter and drawing.
#include "vehicles/diesel/loco101.h"

#include "vehicles/straight_layout.h"

namespace {
constexpr float kLength = 1.8106f;          // sections between the coupling ends
constexpr float kReferencePoint = 0.9053f;  // placement point 3, mid-body
constexpr float kEyeOffset = 0.5498f;       // x orientation

bool InPool(int32_t instance) { return instance >= 0 && instance < LOCO101_POOL; }
}  // namespace

HRESULT BuildLoco101(IDirect3DDevice8*, IDirectSound8*) { return S_OK; }
void ReleaseLoco101() {}

VehicleState LayLoco101OnTrack(TrainState train, VehicleState vehicle, float timeStep)
{
    if (!InPool(vehicle.instance)) return vehicle;
    return LayStraightLocomotive(train, vehicle, timeStep, kLength, kReferencePoint, kEyeOffset);
}

int32_t CheckLoco101BufferStop(int32_t) { return BUFFER_STOP_NONE; }
void UpdateLoco101Sound(int32_t, TrainState, VehicleState, DWORD, SoundListener, float, int32_t) {}
void UpdateLoco101Smoke(ViewState, float, float) {}

ParticleDrawEntry RenderLoco101(IDirect3DDevice8*, D3DMATRIX, ViewState, TrainState, VehicleState vehicle, float)
{
    return ParticleDrawEntry{vehicle.instance, VEHICLE_LOCO101, vehicle.view.lane, vehicle.view.section};
}

void RenderLoco101Particles(IDirect3DDevice8*, D3DMATRIX, ViewState, IDirect3DTexture8*, IDirect3DTexture8*, int32_t,
                            int32_t)
{
}
