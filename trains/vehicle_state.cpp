#include "trains/vehicle_state.h"

#include <cmath>

TrackPosition AdvanceTrackPosition(TrackPosition position, float sections)
{
    float fraction = position.fraction + sections;
    const float whole = std::floor(fraction);
    position.section += static_cast<int32_t>(whole);
    position.fraction = fraction - whole;
    // A value just below a whole section can round up to 1.0.
    if (position.fraction >= 1.0f) {
        position.fraction -= 1.0f;
        position.section += 1;
    }
    return position;
}
