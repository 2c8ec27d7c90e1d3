// The per-train parts of the frame update's driver tick and lever easing,
// as plain steps on the record so that they can be run and tested alone.
#pragma once

#include "trains/train_state.h"

// Over-speed: a train runs under intervention once faster than this, mph.
constexpr float OVERSPEED_LIMIT = 52.0f;

// One 0.05 s driver tick of one train, `frameTime` being the time of the
// frame in which the tick fires:
//   1. a steam or diesel train faster than 52 mph sets overspeedLatch; a
//      speed of exactly 0 clears it;
//   2. under the latch: while autoDelay > 0 it is lowered by frameTime,
//      otherwise (unless frozen) the kind's over-speed step runs;
//   3. else in automatic driving: the same with the kind's automatic driver.
TrainState StepTrainDriver(TrainState train, float frameTime, bool frozen);

// Eases the shown levers and the diesel engine level toward their notches by
// one frame of `frameTime` seconds: the brake handle at 0.5 per second, only
// in the direction of the last change, the fire door at 0.25, the engine
// level at 0.15 / 0.3 up and 0.2 / 0.4 down (below / above level 1), the
// dynamic-brake level at 2 (floor 0), and the throttle, dynamic-brake and
// reverser levers at 3, snapping to the notch when they pass it.
TrainState EaseTrainLevers(TrainState train, float frameTime);
