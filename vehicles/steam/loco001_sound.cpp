// The steam locomotive's sound update, in its least form until the sounds
// are built: it keeps the exhaust beat that the train dynamics read.
#include "vehicles/steam/loco001.h"
#include "vehicles/steam/loco001_state.h"

namespace {
constexpr float QUARTER_TURN = 1.5707963f;
}

void UpdateLoco001Sound(int32_t, TrainState train, VehicleState vehicle, DWORD, SoundListener, float, int32_t)
{
    if (!IsLoco001Instance(vehicle.instance)) return;
    Loco001Instance& loco = loco001Statics.instances[vehicle.instance];
    // The beat follows the front crank in every frame the wheels turn.
    if (train.speed + train.slipSpeed != 0)
        loco.lastExhaustBeat = static_cast<int32_t>(loco.frontCrankAngle / QUARTER_TURN);
}
