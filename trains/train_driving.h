// Automatic driving and over-speed intervention of the steam and diesel
// trains: single steps on the train record, one per 0.05 s driver tick (see
// StepTrainDriver in trains/train_ticks.h for the calling rules).
//
// The automatic driver cruises at 43.75 mph, holds 21 to 25 mph on a falling
// gradient, and at a route end stops, reverses and starts again.  Its states
// form three paths that all return to state 0:
//   steam  cruise 0, 1, (2, 3,) 6;    falling gradient 10 .. 17;  route end 20 .. 24
//   diesel cruise 0, 1, (2, 3,) 4, 6; falling gradient 10 .. 17;  route end 20 .. 24
// The over-speed step takes over any train that has run faster than 52 mph
// and brakes it to a stand; it leaves autoState, autoDelay and automatic alone.
#pragma once

#include <cstdint>

#include "trains/train_state.h"

// autoState values entered from outside the drivers.
constexpr int32_t AUTO_STATE_START = 0;     // Tab into automatic driving
constexpr int32_t AUTO_STATE_ROUTE_END = 20; // the frame update's route-end reversal

TrainState AutoDriveSteamTrain(TrainState train);
TrainState CurbSteamTrainOverspeed(TrainState train);

TrainState AutoDriveDieselTrain(TrainState train);
TrainState CurbDieselTrainOverspeed(TrainState train);

// Cruise steps of any steam train that leave the cylinder cocks alone; 250
// at program start and again after every route-end stop.  Shared by all
// steam trains.
int32_t SteamAutoDriveCountdown();
void SetSteamAutoDriveCountdown(int32_t steps);
