// How the steam cab's controls follow the driven train: the angles of the
// reverser, regulator, valve handles, brake handles, firehole doors and
// their handle.
#include <cmath>

#include "vehicles/steam/cab001_view_parts.h"

// Slow near mid-gear (0.589), faster toward full gear, where it stands
// 0.544 either side; the driven end's orientation turns the sense.
float ReverserLeverAngle(float reverser, int32_t drivenOrientation)
{
    const float c = std::fabs(reverser);
    const float swing = 0.544f * 0.5f * static_cast<float>(drivenOrientation) * c * (c + 1.0f);
    return reverser >= 0 ? 0.589f + swing : 0.589f - swing;
}
// Full gear turns the wheel 50 radians, almost eight turns.
float HandWheelAngle(float reverser, int32_t drivenOrientation)
{
    return -50.0f * static_cast<float>(drivenOrientation) * reverser;
}
float RegulatorHandleAngle(float regulator) { return 0.75f * regulator; }
float RegulatorCrankAngle(float regulator) { return 0.75f * regulator - 0.3927f; }
// 0..1 turns a handle through 5 radians from 2.2124.
float ValveHandleAngle(float control) { return 5.0f * control + 2.2124f; }
// From 2.3562 at release to 0.2618 at full application.
float TrainBrakeHandleAngle(float trainBrakeLever) { return 2.3562f - 2.0944f * trainBrakeLever; }
// A quarter turn clockwise from released to full.
float LocoBrakeHandleAngle(float locoBrake) { return 2.4086f - 1.5708f * locoBrake; }
// Closed as built at fireDoor 1; each turns 0.7854 outward at 0.
float LeftDoorAngle(float fireDoor) { return 0.7854f * fireDoor - 0.7854f; }
float RightDoorAngle(float fireDoor) { return 0.7854f - 0.7854f * fireDoor; }
// The handle kicks about its own y by up to -0.5 half way between the
// door's notches (0, 1/3, 2/3, 1) and not at all on them.
float DoorHandleKick(float fireDoor)
{
    const float notches = 3.0f * fireDoor;
    return -0.5f * std::sin(3.1416f * (notches - std::trunc(notches)));
}
float DoorHandleTurn(float fireDoor) { return 0.65f - 0.7854f * fireDoor; }
