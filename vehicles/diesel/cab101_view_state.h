// How far the driven train's controls turn the diesel cab's needles, levers
// and handles, and which notch-number cell each strip shows.  Angles in
// radians in the D3DX senses: RotationZ(a > 0) turns a needle from the top
// of its dial toward the face's -x (counter-clockwise as the driver sees
// it); RotationY(a) turns a lever's +z toward (sin a, 0, cos a).
#pragma once

#include <cstdint>

#include "vehicles/diesel/cab101_view_parts.h"

// Gauges: the speed dial reads 0..120 km/h, the vacuum dial (three needles)
// 0..30 inHg, the load meter a 90-degree arc.
float Cab101SpeedNeedle(float speed);          // mph, either sign
float Cab101ChamberNeedle(float chamber);      // 0 full vacuum .. 1 none
float Cab101TrainPipeNeedle(float trainPipe);  // 0 released .. 1 full application
float Cab101LoadNeedle(float loadGauge);
constexpr float CAB101_IDLE_NEEDLE = 2.3562f;  // the vacuum dial's zero mark

// Levers and handles, about their local y.
float Cab101DynamicBrakeLever(float dynamicBrakeLever);  // -1 off .. 8
float Cab101ThrottleLever(float throttleLever);          // 0..8
float Cab101ReverserLever(float reverserLever, int32_t orientation);
float Cab101LocoBrakeHandle(float locoBrake);
float Cab101TrainBrakeHandle(float trainBrakeLever);
float Cab101SanderTilt(float sander);  // about local x, before the fixed turn
constexpr float CAB101_SANDER_TURN = 1.9635f;

// u of a number strip's two edges.
struct StripCell {
    float left, right;  // vertices 0 and 1, vertices 2 and 3
};
StripCell Cab101BrakeStripCell(float dynamicBrakeLever);
StripCell Cab101ThrottleStripCell(float throttleLever);
