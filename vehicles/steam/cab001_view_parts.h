// The steam cab's moving parts: where each stands in cab space (its pivot)
// and how far the driven train's controls turn or slide it.  Shared by the
// model builders (the rewritten buffers' build-time values) and the
// renderer.  Angles in radians; D3DX senses: RZ(a > 0) turns +y toward -x
// (counter-clockwise as the driver sees it), RX(a > 0) turns +y toward +z.
#pragma once

#include <cstdint>

#include "trains/train_state.h"
#include "vehicles/steam/loco001_mesh_kit.h"

// Regulator block and rod (fittings 10, 11): z of the block's forward and
// rear faces and of the rod's fixed forward end at regulator 0; the block
// slides 0.01 forward per unit of regulator.
constexpr float REGULATOR_BLOCK_FRONT_Z = -0.285f;
constexpr float REGULATOR_BLOCK_REAR_Z = -0.292f;
constexpr float REGULATOR_ROD_FORWARD_Z = -0.2f;
constexpr float REGULATOR_SLIDE = 0.01f;

// Pivots in cab space.
constexpr V3 GAUGE_SPEED{0.1155f, 0.3683f, -0.2759f};
constexpr V3 GAUGE_VACUUM{0.077f, 0.3468f, -0.2759f};
constexpr V3 NEEDLE_TRAIN_PIPE{0.0764f, 0.3468f, -0.2759f};
constexpr V3 NEEDLE_CHAMBER{0.0776f, 0.3468f, -0.2759f};
constexpr V3 GAUGE_LOAD{0.0996f, 0.3489f, -0.2759f};
constexpr V3 GAUGE_FOURTH{-0.0133f, 0.3645f, -0.2759f};
constexpr V3 REVERSER_LEVER_PIVOT{0.1385f, 0.275f, -0.27f};
constexpr V3 HAND_WHEEL_PIVOT{0.125f, 0.2625f, -0.305f};
constexpr V3 REGULATOR_PIVOT{0.09985f, 0.3282f, -0.2848f};
constexpr V3 TRAIN_BRAKE_PIVOT{0.1251f, 0.3045f, -0.278f};
constexpr V3 LOCO_BRAKE_PIVOT{0.128f, 0.324f, -0.2875f};
constexpr V3 LEFT_DOOR_PIVOT{-0.0096f, 0.2552f, -0.2767f};
constexpr V3 RIGHT_DOOR_PIVOT{0.0096f, 0.2552f, -0.2767f};
constexpr V3 DOOR_HANDLE_PIVOT{0.0096f, 0.2552f, -0.283f};

// The five stoker gauges, in drawing order, with the control each shows.
struct StokerGauge {
    V3 pivot;
    float TrainState::*control;
};
constexpr StokerGauge STOKER_GAUGES[5] = {
    {{-0.0879f, 0.3645f, -0.2759f}, &TrainState::stokerFineCoal},
    {{-0.1002f, 0.3498f, -0.2759f}, &TrainState::stokerLeftFront},
    {{-0.0772f, 0.3519f, -0.2759f}, &TrainState::stokerRightBack},
    {{-0.1094f, 0.3343f, -0.2759f}, &TrainState::stokerLeftBack},
    {{-0.086f, 0.3339f, -0.2759f}, &TrainState::stokerRightFront},
};

// The twenty valve handles in drawing order: the control that turns each,
// its point, its handle pair (instrument slots back, back + 1 = front) and
// whether the spindle (instrument slot 51) is drawn first.
struct ValveHandle {
    float TrainState::*control;
    V3 pivot;
    int handleSlot;
    bool spindle;
};
constexpr int VALVE_A = 52, VALVE_B = 54, VALVE_C = 56, VALVE_D = 58, VALVE_E = 60, VALVE_F = 62;
constexpr ValveHandle VALVE_HANDLES[20] = {
    {&TrainState::stokerLeftBack, {-0.1067f, 0.2927f, -0.279f}, VALVE_A, false},
    {&TrainState::stokerLeftFront, {-0.1003f, 0.2832f, -0.279f}, VALVE_A, false},
    {&TrainState::stokerFineCoal, {-0.094f, 0.2918f, -0.279f}, VALVE_A, false},
    {&TrainState::stokerRightFront, {-0.0876f, 0.2837f, -0.279f}, VALVE_A, false},
    {&TrainState::stokerRightBack, {-0.0813f, 0.2918f, -0.279f}, VALVE_A, false},
    {&TrainState::glassValveLeft, {-0.044f, 0.3136f, -0.285f}, VALVE_B, false},
    {&TrainState::glassValveCentre, {0.0f, 0.3188f, -0.289f}, VALVE_D, false},
    {&TrainState::glassValveRight, {0.044f, 0.3136f, -0.285f}, VALVE_B, false},
    {&TrainState::lsInjector, {-0.0967f, 0.3772f, -0.282f}, VALVE_F, true},
    {&TrainState::rassister, {-0.0881f, 0.3895f, -0.279f}, VALVE_D, true},
    {&TrainState::blower, {-0.0749f, 0.3895f, -0.282f}, VALVE_D, true},
    {&TrainState::gShaker, {-0.0676f, 0.4f, -0.279f}, VALVE_C, true},
    {&TrainState::stoker, {-0.0572f, 0.3986f, -0.282f}, VALVE_D, true},
    {&TrainState::upperValve, {-0.0467f, 0.4068f, -0.279f}, VALVE_D, true},
    {&TrainState::esInjector, {0.0313f, 0.4064f, -0.282f}, VALVE_D, true},
    {&TrainState::sander, {0.0445f, 0.4082f, -0.279f}, VALVE_C, true},
    {&TrainState::dynamo, {0.054f, 0.3995f, -0.282f}, VALVE_E, true},
    {&TrainState::drifter, {0.0762f, 0.3904f, -0.282f}, VALVE_D, true},
    {&TrainState::ejector, {0.0894f, 0.3895f, -0.279f}, VALVE_D, true},
    {&TrainState::ccocks, {0.0976f, 0.3781f, -0.279f}, VALVE_C, true},
};

// Needle angles (about z; 0 points straight up).
float SpeedNeedleAngle(float speed);         // mph, either sign
float TrainPipeNeedleAngle(float trainPipe);
float ChamberNeedleAngle(float chamber);
float LoadNeedleAngle(float loadGauge);
constexpr float FOURTH_NEEDLE_ANGLE = -0.5f;  // fixed
// r is the frame's tremble draw, rand() % 10.
float StokerNeedleAngle(float control, int r);

// Water glasses: u of the lower and upper vertices for the cab's pitch as
// the locomotive is drawn (orientation +1 or -1 of the vehicle).
struct WaterGlassU {
    float lower, upper;
};
WaterGlassU WaterGlassTexture(int32_t orientation, float pitch);

// Controls.
float ReverserLeverAngle(float reverser, int32_t drivenOrientation);  // about x
float HandWheelAngle(float reverser, int32_t drivenOrientation);      // about z
float RegulatorHandleAngle(float regulator);                          // about x
float RegulatorCrankAngle(float regulator);                           // about x
float ValveHandleAngle(float control);                                // about z
float TrainBrakeHandleAngle(float trainBrakeLever);                   // about x, then z by TRAIN_BRAKE_TILT
constexpr float TRAIN_BRAKE_TILT = -0.1134f;
float LocoBrakeHandleAngle(float locoBrake);                          // about z
float LeftDoorAngle(float fireDoor);                                  // about z
float RightDoorAngle(float fireDoor);                                 // about z
float DoorHandleKick(float fireDoor);                                 // about y, first
float DoorHandleTurn(float fireDoor);                                 // about z, then
