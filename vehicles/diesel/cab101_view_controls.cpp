// How the driven train's controls turn the diesel cab's needles, levers and
// handles and slide its notch strips.  No value is clamped: one outside its
// range is drawn as computed.
#include <cmath>

#include "vehicles/diesel/cab101_view_state.h"

// Speed dial: 0 at 2.1817, 37.5 mph (60 km/h) upright, 75 mph (120 km/h)
// at the scale's end; running backward reads like running forward.
float Cab101SpeedNeedle(float speed) { return 2.1817f - 0.0581776f * std::fabs(speed); }

// The vacuum dial's needles turn from the zero mark toward smaller angles
// as the vacuum rises.  The chamber needle sweeps, linearly in the chamber's
// vacuum, to -2.0170 at full vacuum (the direction of 4.2662, near the
// 28-inch mark); the train-pipe needle reaches -0.9424 (21 inHg).
float Cab101ChamberNeedle(float chamber)
{
    constexpr float FULL_VACUUM_SWEEP = 4.3732f;  // 2.3562 + 2.0170
    return CAB101_IDLE_NEEDLE - FULL_VACUUM_SWEEP * std::fabs(1.0f - chamber);
}
float Cab101TrainPipeNeedle(float trainPipe) { return CAB101_IDLE_NEEDLE - 3.2986f * std::fabs(1.0f - trainPipe); }

// Load meter: the arc's left end at no load, its right end (-0.7854) at
// 0.8308; larger readings turn past the arc.
float Cab101LoadNeedle(float loadGauge) { return 0.7854f - 1.890773f * std::fabs(loadGauge); }

// One notch is 0.1091 rad; the two notch levers turn in opposite senses.
constexpr float NOTCH = 0.1091f;
float Cab101DynamicBrakeLever(float dynamicBrakeLever) { return 2.4762f - NOTCH * dynamicBrakeLever; }
float Cab101ThrottleLever(float throttleLever) { return 1.6579f + NOTCH * throttleLever; }
// Neutral at 2.0944, 0.3491 to either side; a reversed locomotive's lever
// turns the other way for the same setting.
float Cab101ReverserLever(float reverserLever, int32_t orientation)
{
    return 2.0944f - static_cast<float>(orientation) * 0.3491f * reverserLever;
}
float Cab101LocoBrakeHandle(float locoBrake) { return 2.0f - 1.5f * locoBrake; }
float Cab101TrainBrakeHandle(float trainBrakeLever) { return 2.5708f - 2.0f * trainBrakeLever; }
// -0.45 off, 0.35 on.
float Cab101SanderTilt(float sander) { return 0.8f * sander - 0.45f; }

// Dynamic brake: cells 8, 7, .. 1, S, O from u 0, 0.0449 wide; notch n
// shows cell 8 - n.  Throttle: N, 1 .. 8; notch n shows cell n through a
// window 0.043 wide.
StripCell Cab101BrakeStripCell(float dynamicBrakeLever)
{
    return StripCell{0.3592f - 0.0449f * dynamicBrakeLever, 0.4041f - 0.0449f * dynamicBrakeLever};
}
StripCell Cab101ThrottleStripCell(float throttleLever)
{
    return StripCell{0.0449f * throttleLever, 0.0449f * throttleLever + 0.043f};
}
