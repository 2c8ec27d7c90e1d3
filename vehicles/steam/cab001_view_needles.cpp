// How the steam cab's gauges read the driven train: needle angles and the
// water glasses' level strip.
#include <cmath>
#include <cstdlib>

#include "vehicles/steam/cab001_view_parts.h"

// 2.3562 (lower left) at rest, clockwise 0.0628318 per mph either way;
// 75 mph reaches the lower right, and there is no stop beyond it.
float SpeedNeedleAngle(float speed) { return 2.3562f - 0.0628318f * std::fabs(speed); }
// The duplex vacuum gauge: the train pipe rises counter-clockwise up the
// left side, the chamber clockwise up the right side.
float TrainPipeNeedleAngle(float trainPipe) { return 1.0472f + 1.885f * trainPipe; }
float ChamberNeedleAngle(float chamber) { return -0.4289f - 2.4733f * chamber; }
float LoadNeedleAngle(float loadGauge) { return 2.3562f - 3.3161f * loadGauge; }
// Trembles by up to 0.135 x the control; a control of 0 holds still.
float StokerNeedleAngle(float control, int r) { return 2.3562f - (4.0f + 0.015f * static_cast<float>(r)) * control; }

// The level shown is a fixed 0.75, moved only by the gradient the cab is
// drawn on: 0.1719 of the strip shows at a time, running up the glass.
WaterGlassU WaterGlassTexture(int32_t orientation, float pitch)
{
    const float w = 0.75f - 2.0f * static_cast<float>(orientation) * std::sin(pitch);
    return WaterGlassU{0.1719f * w + 0.8282f, 0.1719f * w + 0.6563f};
}
