// The record of one train: its controls, brake and steam state, speed,
// driving mode and the vehicle it is driven from.  The application object
// holds five of them (trains 0 to 4) for the whole run.  Every train-level
// operation takes a record by value and returns the changed copy, which the
// caller stores back; the read-outs and the vehicle modules only read it.
//
// velocity is the dynamics' own unit: speed in mph = 60 x velocity for a
// steam train, 70 x velocity for a diesel train.  Levels marked 0..1 are
// dimensionless shares.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int TRAIN_COUNT = 5; // trains 0 to 4, for the whole run

// Held in `kind`; selects the driving logic.  A train without a locomotive
// is TRAIN_STEAM.
enum TrainKind : int32_t {
    TRAIN_STEAM = 0,
    TRAIN_DIESEL = 1,
};

// Train-brake handle notches, held in `trainBrake`.
enum TrainBrakeNotch : int32_t {
    BRAKE_RELEASE = 0,   // "release"
    BRAKE_HOLD = 1,      // "hold"
    BRAKE_APPLY = 2,     // "apply"
    BRAKE_EMERGENCY = 3, // "emergency"
};

// Buffer-stop codes, held in `bufferStop`: set by the frame update's checks,
// consumed by the next dynamics tick.
enum BufferStopCode : int32_t {
    BUFFER_STOP_NONE = 0,
    BUFFER_STOP_PUSH_FORWARD = 1, // an end vehicle stands on a track end of lane code 48
    BUFFER_STOP_PUSH_BACK = 2,    // an end vehicle stands on a track end of lane code 49
};

// Wheel-slip states, held in `slipState`.
enum SlipState : int32_t {
    SLIP_NONE = 0,       // the wheels adhere
    SLIP_SLIPPING = 1,   // the slip velocity grows
    SLIP_RECOVERING = 2, // the slip velocity decays
};

// Diesel notches: `throttle` runs 0..THROTTLE_MAX, `dynamicBrake` from off
// through "setup" to DYNAMIC_BRAKE_MAX; the cab keys and the automatic
// driver step them.
constexpr int32_t THROTTLE_MAX = 8;
constexpr int32_t DYNAMIC_BRAKE_OFF = -1;
constexpr int32_t DYNAMIC_BRAKE_SETUP = 0;
constexpr int32_t DYNAMIC_BRAKE_MAX = 8;

// The steam reverser's drifting band, |reverser| below this: the dynamics
// scale the exhaust down inside it, and the automatic driver winds the
// reverser into it to drift and just past its edge to work.
constexpr float REVERSER_BAND = 0.2667f;

// Writers named in the comments: "frame" is the frame update, "driver" the
// automatic drivers and over-speed steps, "dynamics" the 0.1 s ticks, "keys"
// the cab key handlers.
struct TrainState {
    uint8_t automatic;        // 1 automatic driving ("auto"), 0 manual; keys (Tab)
    uint8_t steamSoundOn;     // 1, fixed: while 0 the steam channel is requested silent
    uint8_t simulated;        // 1: the 0.1 s dynamics tick runs for this train
    uint8_t overspeedLatch;   // 1 while over-speed intervention is in force; frame
    uint8_t steamRelease;     // 0, fixed; read by the steam locomotive's sound
    uint8_t hornRequest;      // 1 while the space bar is held; keys
    uint8_t trainBrakeRising; // last change of trainBrake: 1 toward emergency, 0 toward release
    uint8_t fireDoorRising;   // last change of fdPosition: 1 opening
    uint8_t autoForward;      // automatic direction: 1 toward higher sections, 0 lower

    int32_t bufferStop;        // BufferStopCode; set by frame, cleared by dynamics
    int32_t autoState;         // automatic driver state; 20 at a route end
    int32_t dynamicBrake;      // diesel dynamic-brake notch: -1 off, 0 "setup", 1..8
    int32_t fdPosition;        // steam fire-door position 0..3
    int32_t throttle;          // diesel throttle notch 0..8
    int32_t reverserPosition;  // diesel reverser: +1 "up", 0 "neutral", -1 "down"
    int32_t slipState;         // SlipState
    int32_t drivenInstance;    // per-type instance number of the driven vehicle
    int32_t drivenOrientation; // +1 or -1; 0 while none is chosen
    int32_t drivenType;        // vehicle type code of the driven vehicle; 0 while none
    int32_t lastBeat;          // exhaust beat 0..3 last seen by the steam dynamics
    int32_t trainBrake;        // TrainBrakeNotch
    int32_t kind;              // TrainKind

    float boilerPressure;     // 0..1, 1.0 fixed; spoken x 200 "psi"
    float blower;             // steam blower 0..1
    float reverser;           // steam cut-off -1..1, positive drives toward higher sections
    float cylinderCockFlow;   // steam through the open cocks, at most 1, not floored
    float ccocks;             // cylinder cocks 0..1
    float drifter;            // drifter valve 0..1
    float beatTravel;         // wheel travel since the last exhaust beat; 3.5343 per beat
    float dynamo;             // dynamo valve 0..1
    float dynamicBrakeLever;  // shown dynamic-brake lever, eased toward dynamicBrake by frame
    float dynamicBrakeLevel;  // dynamic-brake excitation, eased by frame, floor 0
    float ejector;            // vacuum ejector 0..1
    float exhaustFlow;        // strength of the steam exhaust
    float esInjector;         // exhaust-steam injector 0..1
    float fireDoor;           // shown fire-door opening 0..1, eased by frame
    float gShaker;            // grate shaker 0..1
    float gradient;           // mean slope of the vehicles, radians; positive falling toward higher sections
    float lsInjector;         // live-steam injector 0..1
    float locoBrake;          // locomotive brake 0..1
    float stokerFineCoal;     // stoker jet 0..1
    float stokerLeftBack;     // stoker jet 0..1
    float stokerLeftFront;    // stoker jet 0..1
    float stokerRightBack;    // stoker jet 0..1
    float stokerRightFront;   // stoker jet 0..1
    float upperValve;         // backhead valve of the upper row 0..1
    float targetCutoff;       // reverser the steam driver steers toward, -1..1
    float autoDelay;          // seconds before the next driver step; counted down by frame
    float regulator;          // steam regulator 0..1
    float reverserLever;      // shown diesel reverser lever, eased by frame
    float rassister;          // steam control 0..1
    float releaseVapour;      // 1.0, fixed; release-vapour emitter strength
    float sander;             // sander 0..1; a diesel train holds only 0 or 1
    float slipSpeed;          // wheel-slip speed, mph
    float autoTargetSpeed;    // signed target speed of the driver, mph: +-43.75 or +-25
    float loadGauge;          // smoothed cylinder pressure (steam) or traction current (diesel)
    float stoker;             // stoker engine 0..1
    float throttleLever;      // shown throttle lever, eased toward throttle by frame
    float engineLevel;        // diesel engine speed level, eased toward throttle by frame
    float trainBrakeLever;    // shown train-brake handle 0..1, eased toward trainBrake x 0.3333
    float trainPipe;          // brake application 0..1: 0 released, 1 full
    float speed;              // signed train speed, mph; positive toward higher sections
    float motorCurrent;       // diesel traction-motor current, >= 0
    float brakeCurrent;       // diesel dynamic-brake current, >= 0
    float dynamicBrakeForce;  // diesel dynamic-brake retarding force, >= 0
    float tractiveEffort;     // effort of the last tick, >= 0
    float slipVelocity;       // signed wheel-slip velocity, velocity units
    float cylinderPressure;   // steam cylinder pressure
    float steamChestPressure; // at most 1; can dip to -0.001 with the regulator shut
    float velocity;           // signed velocity integrated by the dynamics
    float chamber;            // brake vacuum chamber 0..1: 0 full vacuum
    float glassValveLeft;     // valve below the left water-gauge glass 0..1
    float glassValveRight;    // valve below the right water-gauge glass 0..1
    float glassValveCentre;   // valve between the water-gauge glasses 0..1
    float waterLevel;         // 0.75, fixed; spoken x 100 "percent"

    uint8_t reserved[28]; // unused; keeps the record at its 304 bytes
};

static_assert(sizeof(TrainState) == 304);
static_assert(offsetof(TrainState, autoForward) == 8);
static_assert(offsetof(TrainState, bufferStop) == 12);
static_assert(offsetof(TrainState, kind) == 60);
static_assert(offsetof(TrainState, boilerPressure) == 64);
static_assert(offsetof(TrainState, waterLevel) == 272);

// The start values that the application object's constructor writes into
// every train after the built-in trains have set their own fields (automatic,
// simulated, autoForward, kind and the driven vehicle), which stay as given.
TrainState SetTrainStartValues(TrainState train);
