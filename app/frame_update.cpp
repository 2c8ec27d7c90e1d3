/*
 * Runs one simulation frame for SimApplication, keeping its own timing state in a file-scope
 * FrameClock: the previous frame's time, two tick accumulators, the route-end latches and this
 * frame's time. AdvanceFrameClock turns wall time into frameTime, and every later step reads that
 * value. The freeze key and the route-end check run before the clock, so a frozen frame gets zero
 * time. The physics and driver ticks then step the trains, and the vehicles are laid from each
 * train's moving end. Camera, emitter, lever, speech, sound and transform steps follow, the sound
 * mix reading the clock's nowMs.
 */
#include "app/frame_update.h"

#include <cmath>

#include "app/sim_application.h"
#include "core/speech_buffers.h"
#include "app/sound_mix.h"
#include "core/speech_buffers.h"
#include "app/views_cameras.h"
#include "route/track_pose.h"
#include "trains/train_driving.h"
#include "trains/train_dynamics.h"
#include "trains/train_ticks.h"
#include "vehicles/diesel/loco101.h"
#include "vehicles/steam/loco001.h"
#include "vehicles/stock/stock.h"

namespace {
// Zero-initialised at start; ResetFrameClock assigns a fresh value-initialised FrameClock to
// restore that state.
FrameClock frameClock;

constexpr float MS_TO_SECONDS = 0.001f;

bool Occupied(const VehicleState& vehicle) { return vehicle.type != VEHICLE_NONE; }

// The track under a train's vehicles, gathered from its last slot to its first.
TrainTrackLoad TrackLoadOf(const VehicleState slots[VEHICLE_SLOTS])
{
    // Empty slots are skipped rather than ending the walk, so a gap between vehicles does not cut
    // off the load of the vehicles behind it.
    TrainTrackLoad load{};
    for (int32_t s = VEHICLE_SLOTS - 1; s >= 0; --s) {
        if (!Occupied(slots[s])) continue;
        // Each vehicle adds its own pitch and the heading change of the section it stands on.
        load = AddVehicleToTrackLoad(load, slots[s].view.pitch, HeadingAt(slots[s].view.section).delta);
    }
    return load;
}

int32_t LastOccupiedSlot(const VehicleState slots[VEHICLE_SLOTS])
{
    // Scans from the top down, so it returns the highest occupied index even when a lower slot is
    // empty; -1 means the train has no vehicles.
    for (int32_t s = VEHICLE_SLOTS - 1; s >= 0; --s)
        if (Occupied(slots[s])) return s;
    return -1;
}

// Whether the train's leading end would leave sections 0..17,999 in this
// frame.  The leading end is the front of slot 0 running forward, the rear
// of the last vehicle running back.
bool WouldLeaveRoute(const TrainState& train, const VehicleState slots[VEHICLE_SLOTS], float timeStep)
{
    const int32_t last = LastOccupiedSlot(slots);
    if (last < 0) return false;
    // A speed of exactly zero counts as forward and takes slot 0's head end.
    const TrackPosition lead = train.speed < 0.0f ? slots[last].tailEnd : slots[0].headEnd;
    const float step = train.speed * SECTIONS_PER_SECOND_PER_MPH * timeStep;
    // Example: a lead at section 17,999, fraction 0.9, with a step of 0.2 reaches 18,000.1, which
    // is past the last section of 0..17,999, so the train would leave the route.
    const float reached = static_cast<float>(lead.section) + lead.fraction + step;
    return reached < 0.0f || reached >= static_cast<float>(ROUTE_SECTIONS);
}

void UpdateEmitters(SimApplication& app, float cameraYaw)
{
    const ViewState view = app.camera.view;
    const float dt = app.frame.frameTime;
    const ParticleSettings settings{app.config.drawDistance, app.config.smokeParticles, app.config.vapourParticles};
    // Every emitter gets the same view, frame time, yaw and settings; UpdateFrame calls this only
    // while not frozen.
    UpdateLoco001Smoke(view, dt, cameraYaw, settings);
    UpdateLoco001ReleaseVapour(view, dt, cameraYaw, settings);
    UpdateLoco001FrontVapourA(view, dt, cameraYaw, settings);
    UpdateLoco001FrontVapourB(view, dt, cameraYaw, settings);
    UpdateLoco001RearVapourA(view, dt, cameraYaw, settings);
    UpdateLoco001RearVapourB(view, dt, cameraYaw, settings);
    UpdateLoco101Smoke(view, dt, cameraYaw, settings);
}

void EaseLevers(SimApplication& app)
{
    // Every train is eased, whether or not it is simulated.
    for (TrainState& train : app.trains) train = EaseTrainLevers(train, app.frame.frameTime);
}
}  // namespace

FrameClock& GetFrameClock() { return frameClock; }

void ResetFrameClock() { frameClock = FrameClock{}; }

void ReverseAtRouteEnds(SimApplication& app)
{
    for (int32_t t = 0; t < ROUTE_END_TRAINS; ++t) {
        const int32_t s = app.vehicles[t][0].headEnd.section;
        const bool beyond = s < ROUTE_END_LOW || s > ROUTE_END_HIGH;
        // The latch makes the reversal happen once per crossing. The first frame the front is
        // beyond a bound flips the direction, later frames beyond do nothing, and coming back
        // inside re-arms it. Example: section 17,760 is above 17,759, so it flips once.
        uint8_t& latch = frameClock.routeEndLatch[t];
        if (!latch && beyond) {
            latch = 1;
            app.trains[t].autoForward = !app.trains[t].autoForward;
            app.trains[t].autoState = AUTO_STATE_ROUTE_END;
        } else if (latch && !beyond) {
            latch = 0;
        }
    }
}

void ApplyFreezeKey(SimApplication& app)
{
    // The key that freezes is consumed by the next line. The key that unfreezes leaves frozen
    // false, so it stays pending for the later steps.
    if (app.input.pendingKey == FREEZE_KEY) app.flags.frozen = !app.flags.frozen;
    // While frozen, no later step of this frame sees any key.
    if (app.flags.frozen) app.input.pendingKey = 0;
}

void AdvanceFrameClock(SimApplication& app)
{
    const DWORD now = timeGetTime();
    // The first frame (lastFrameMs 0) and any gap over 250 ms reset the baseline, so frameTime
    // becomes 0. Example: last 1000, now 1040 gives 0.04 s; now 1300 is a 300 ms gap and gives 0.
    if (frameClock.lastFrameMs == 0 || now - frameClock.lastFrameMs > LONGEST_FRAME_MS) frameClock.lastFrameMs = now;
    app.frame.frameTime = static_cast<float>(now - frameClock.lastFrameMs) * MS_TO_SECONDS;
    // A frozen frame adds nothing to the tick accumulators.
    if (app.flags.frozen) app.frame.frameTime = 0.0f;
    frameClock.lastFrameMs = now;
    frameClock.nowMs = now;
}

void RunPhysicsTick(SimApplication& app)
{
    frameClock.physicsTickAccumulator += app.frame.frameTime;
    // At most one tick per call; the surplus stays in the accumulator. Example: 0.08 + 0.04 = 0.12
    // > 0.1 ticks and leaves 0.02, while exactly 0.1 waits for the next frame.
    if (!(frameClock.physicsTickAccumulator > PHYSICS_TICK)) return;
    frameClock.physicsTickAccumulator -= PHYSICS_TICK;
    for (int32_t t = 0; t < TRAIN_COUNT; ++t) {
        TrainState& train = app.trains[t];
        // Only trains whose simulated field is exactly 1 are stepped; kinds other than steam and
        // diesel are left unchanged.
        if (train.simulated != 1) continue;
        const TrainTrackLoad load = TrackLoadOf(app.vehicles[t]);
        if (train.kind == TRAIN_STEAM) {
            // Only a steam locomotive has a beat to read; see StepSteamTrainDynamics.
            const int32_t beat = train.drivenType == VEHICLE_LOCO001 ? GetLoco001ExhaustBeat(train.drivenInstance) : 0;
            train = StepSteamTrainDynamics(train, load, beat);
        } else if (train.kind == TRAIN_DIESEL) {
            train = StepDieselTrainDynamics(train, load);
        }
    }
}

void RunDriverTick(SimApplication& app)
{
    frameClock.driverTickAccumulator += app.frame.frameTime;
    // Like the physics tick, strict, and at most one step per frame.
    if (!(frameClock.driverTickAccumulator > DRIVER_TICK)) return;
    frameClock.driverTickAccumulator -= DRIVER_TICK;
    // Every train is stepped, and each gets the whole frame time rather than DRIVER_TICK, plus the
    // frozen flag.
    for (TrainState& train : app.trains) train = StepTrainDriver(train, app.frame.frameTime, app.flags.frozen != 0);
}

void LayOutVehicles(SimApplication& app)
{
    for (int32_t t = 0; t < TRAIN_COUNT; ++t) {
        TrainState& train = app.trains[t];
        // A train never runs off the route: at either end it stops dead, as
        // against a buffer, and is laid where it stands.
        if (WouldLeaveRoute(train, app.vehicles[t], app.frame.frameTime)) {
            // Both are zeroed before the lay-out, so LayOutTrain then takes its forward branch
            // with no motion.
            train.speed = 0.0f;
            train.velocity = 0.0f;
        }
        LayOutTrain(train, app.vehicles[t], app.frame.frameTime);
    }
}

void CheckBufferStops(SimApplication& app)
{
    for (int32_t t = 0; t < TRAIN_COUNT; ++t) {
        const VehicleState* slots = app.vehicles[t];
        for (int32_t s = 0; s < VEHICLE_SLOTS; ++s) {
            // An end slot is slot 0, the last slot, or a slot followed by an empty one. Once a
            // train's bufferStop is set, no further slot is checked, so the first hit in slot
            // order stays; nothing here clears it.
            const bool endSlot = s == 0 || s + 1 == VEHICLE_SLOTS || !Occupied(slots[s + 1]);
            if (!endSlot || app.trains[t].bufferStop != BUFFER_STOP_NONE || !Occupied(slots[s])) continue;
            app.trains[t].bufferStop = CheckVehicleBufferStop(slots[s].type, slots[s].instance);
        }
    }
}

int32_t CheckVehicleBufferStop(int32_t type, int32_t instance)
{
    switch (type) {
    case VEHICLE_LOCO001: return CheckLoco001BufferStop(instance);
    case VEHICLE_LOCO101: return CheckLoco101BufferStop(instance);
    case VEHICLE_STOCK001: return CheckStock001BufferStop(instance);
    case VEHICLE_STOCK002: return CheckStock002BufferStop(instance);
    case VEHICLE_STOCK003: return CheckStock003BufferStop(instance);
    case VEHICLE_STOCK004: return CheckStock004BufferStop(instance);
    case VEHICLE_STOCK005: return CheckStock005BufferStop(instance);
    case VEHICLE_STOCK006: return CheckStock006BufferStop(instance);
    case VEHICLE_STOCK007: return CheckStock007BufferStop(instance);
    default: return BUFFER_STOP_NONE;
    }
}

VehicleState LayVehicleOnTrack(TrainState train, VehicleState vehicle, float timeStep)
{
    switch (vehicle.type) {
    case VEHICLE_LOCO001: return LayLoco001OnTrack(train, vehicle, timeStep);
    case VEHICLE_LOCO101: return LayLoco101OnTrack(train, vehicle, timeStep);
    case VEHICLE_STOCK001: return LayStock001OnTrack(train, vehicle, timeStep);
    case VEHICLE_STOCK002: return LayStock002OnTrack(train, vehicle, timeStep);
    case VEHICLE_STOCK003: return LayStock003OnTrack(train, vehicle, timeStep);
    case VEHICLE_STOCK004: return LayStock004OnTrack(train, vehicle, timeStep);
    case VEHICLE_STOCK005: return LayStock005OnTrack(train, vehicle, timeStep);
    case VEHICLE_STOCK006: return LayStock006OnTrack(train, vehicle, timeStep);
    case VEHICLE_STOCK007: return LayStock007OnTrack(train, vehicle, timeStep);
    case VEHICLE_NONE:
    // An empty slot or an unhandled type is returned as passed in.
    default: return vehicle;  // no module lays it
    }
}

void LayOutTrain(const TrainState& train, VehicleState slots[VEHICLE_SLOTS], float timeStep)
{
    // Running back, the chain starts at the rear vehicle. Each laid vehicle's head end becomes the
    // tail end of the one in front. An empty train gives last = -1, so the loop does not run.
    if (train.speed < 0.0f) {
        const int32_t last = LastOccupiedSlot(slots);
        for (int32_t s = last; s >= 0; --s) {
            slots[s] = LayVehicleOnTrack(train, slots[s], timeStep);
            if (s > 0) slots[s - 1].tailEnd = slots[s].headEnd;
        }
        return;
    }
    // Running forward (or standing), the chain starts at slot 0 and stops at the first empty slot.
    // Each laid vehicle's tail end becomes the next vehicle's head end.
    for (int32_t s = 0; s < VEHICLE_SLOTS && Occupied(slots[s]); ++s) {
        slots[s] = LayVehicleOnTrack(train, slots[s], timeStep);
        if (s + 1 < VEHICLE_SLOTS && Occupied(slots[s + 1])) slots[s + 1].headEnd = slots[s].tailEnd;
    }
}

TrainState SelectDrivenVehicle(TrainState train, VehicleState vehicle)
{
    train.drivenInstance = vehicle.instance;
    train.drivenOrientation = vehicle.orientation;
    train.drivenType = vehicle.type;
    // For any other type, lastBeat keeps the value it had before.
    if (train.drivenType == VEHICLE_LOCO001) train.lastBeat = GetLoco001ExhaustBeat(train.drivenInstance);
    return train;
}

HRESULT SimApplication::UpdateFrame()
{
    // Route-end reversal and the freeze key come before the clock, so a freeze toggled this frame
    // already yields a zero frameTime.
    ReverseAtRouteEnds(*this);
    ApplyFreezeKey(*this);
    AdvanceFrameClock(*this);
    RunPhysicsTick(*this);
    RunDriverTick(*this);
    LayOutVehicles(*this);
    CheckBufferStops(*this);
    UpdateMouseLook(*this);
    ApplyViewKeys(*this);
    const CameraPose pose = PlaceCamera(*this);
    // Cleared only after the camera steps have read the key, so it lasts one frame.
    input.pendingKey = 0;
    // The yaw is computed before the emitters use it and stored afterwards.
    const float yaw = ComputeCameraYaw(*this, pose);
    if (!flags.frozen) UpdateEmitters(*this, yaw);
    StoreCameraYaw(*this, yaw);
    EaseLevers(*this);
    PlayQueuedWords();
    MixTrainSounds(*this, frameClock.nowMs);
    SetFrameTransforms(*this, pose);
    return S_OK;
}
