// The 0.1 s dynamics ticks of the steam and diesel trains.  The frame update
// calls the one of the train's kind for every train whose `simulated` flag is
// set, at most once per frame, and stores the returned record.
#pragma once

#include <cstdint>

#include "trains/train_state.h"

// The track under a train's vehicles, as the dynamics need it.  The frame
// update gathers it over slots 49 DOWN TO 0 of the train (the sums are float
// sums, so the order is part of the result), for every slot whose type is not
// 0: load = AddVehicleToTrackLoad(load, slot.view.pitch,
// sectionHeadings[slot.view.section].delta).
struct TrainTrackLoad {
    int32_t vehicleCount; // vehicles counted
    float slopeSum;       // sum of the pitches of the vehicles' views, radians
    float curvatureSum;   // sum of |heading change| across each view's section, radians
};

TrainTrackLoad AddVehicleToTrackLoad(TrainTrackLoad load, float pitch, float headingDelta);

// One tick of a steam train.  `exhaustBeat` is the driven steam locomotive's
// beat 0..3 (GetLoco001ExhaustBeat of `drivenInstance`); it is read only when
// `drivenType` is the steam locomotive's type code (1).  For any other driven
// vehicle there is no beat, and `lastBeat` stands in for it, so pass 0 and do
// not ask the steam locomotive module about a wagon's instance.
TrainState StepSteamTrainDynamics(TrainState train, TrainTrackLoad track, int32_t exhaustBeat);

// One tick of a diesel train.
TrainState StepDieselTrainDynamics(TrainState train, TrainTrackLoad track);
