// The steps that the steam and diesel dynamics ticks share, with the same
// constants: buffer stops, grade and running resistance, slip recovery, the
// brake valve and the brake force.  Private to trains/.
#pragma once

#include "trains/train_dynamics.h"

// Moves a velocity toward 0 by `step`, snapping to exactly 0 when the step
// would reach or pass it.  Standing is the exact comparison speed == 0.
float MoveVelocityTowardZero(float velocity, float step);

// Buffer-stop push, mean slope, gravity and running resistance, in that order.
TrainState ApplyBufferStopAndGrade(TrainState train, TrainTrackLoad track);

// Wheel slip.  The wheels start to slip when the effort exceeds `slipFrom`
// (0.075 more at full sander).  While they slip, `recovers` starts the
// recovery, the slip velocity grows by `growth` x effort in the driving
// direction, and the effort is halved.  While they recover, the slip velocity
// decays by 15 % per tick and ends below 0.01, and the effort is halved again.
TrainState ApplyWheelSlip(TrainState train, float slipFrom, float growth, bool recovers, bool drivingForward);

// The brake valve by the zone of the shown handle, then the brake force.
TrainState ApplyTrainBrake(TrainState train);
