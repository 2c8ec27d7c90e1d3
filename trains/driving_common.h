// Steps that the steam and diesel automatic drivers and over-speed
// interventions share.  Private to trains/.
#pragma once

#include "trains/train_state.h"

// Target speeds of the automatic drivers, mph.
constexpr float AUTO_CRUISE_SPEED = 43.75f;
constexpr float AUTO_DESCENT_SPEED = 25.0f;
// Seconds a driver step waits after reaching a milestone.
constexpr float AUTO_SETTLE_DELAY = 1.0f;

// State 0 of both drivers: choose the target speed by direction and slope,
// and go on to the cruise (1) or falling-gradient (10) path.
TrainState ChooseAutoTarget(TrainState train);

// Release the train brake; once the pipe is exactly 0 the driver waits
// AUTO_SETTLE_DELAY and goes on to state `next`.
TrainState ReleaseBrakeUntilEmpty(TrainState train, int32_t next);

// Apply the train brake until the pipe is full, then hold it and go on to
// state `next`.
TrainState ApplyBrakeUntilFull(TrainState train, int32_t next);

// State 15 of both drivers, the descent on a falling gradient: below the
// band to state 16, above it to 17, inside it back to 0 once `brakeOff`
// (the driver's brake for the descent is off).
TrainState HoldDescentBand(TrainState train, bool brakeOff);

// The over-speed brake: emergency until the pipe is full, then hold.
TrainState CurbBrake(TrainState train);

// Sets the train-brake notch and the direction the shown handle is eased in
// (1 toward emergency, 0 toward release), as each step names it.
TrainState SetTrainBrake(TrainState train, int32_t notch, uint8_t rising);
