// The built-in trains.  Until they are made up, every train is empty (its
// slot 0 ends the list) and stands still.
#include "app/sim_application.h"

void SimApplication::BuildInitialTrains()
{
    for (int t = 0; t < TRAIN_COUNT; ++t) camera.selectedVehicle[t] = 0;
}
