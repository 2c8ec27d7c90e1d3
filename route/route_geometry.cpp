#include "route/route_geometry.h"

#include <algorithm>
#include <cmath>

// Every update is computed in double from the stored floats and rounded when
// stored; sin and cos are taken of the stored float angle.  The terrain and
// every placement along the route depend on these exact roundings.

namespace {

// Moves whole units out of the fraction until it lies in [0, 1).  Both tests
// are repeated: adding 1.0 to a tiny negative fraction can round up to 1.0.
void CarryFraction(int32_t& whole, float& fraction)
{
    for (;;) {
        if (fraction < 0.0f) {
            whole -= 1;
            fraction = static_cast<float>(static_cast<double>(fraction) + 1.0);
        } else if (fraction >= 1.0f) {
            whole += 1;
            fraction = static_cast<float>(static_cast<double>(fraction) - 1.0);
        } else {
            return;  // also for NaN, which cannot arise from a finite heading
        }
    }
}

// Sets one section's angles from its start angle and the angle after it.
SectionAngles MakeSectionAngles(float start, float end)
{
    SectionAngles angles;
    angles.start = start;
    angles.delta = static_cast<float>(static_cast<double>(end) - static_cast<double>(start));
    angles.mid = static_cast<float>(static_cast<double>(start) + 0.5 * static_cast<double>(angles.delta));
    return angles;
}

// The sections of a run that lie on the route; first > last when none do.
struct SectionRun {
    int32_t first;
    int32_t last;
};

SectionRun ClipToRoute(int32_t start, int32_t end)
{
    return {std::max(start, 0), std::min(end, ROUTE_SECTIONS - 1)};
}

// Heading change of section i of a curve record: ramps up over the entry
// transition, down over the exit transition (section `end` changes it by 0).
// 64-bit offsets, so no start, end or lead length can overflow.
double CurveStep(int32_t i, int32_t start, int32_t end, float curvature, int32_t leadIn, int32_t leadOut)
{
    const int64_t section = i;
    if (section < static_cast<int64_t>(start) + leadIn) {
        return static_cast<double>(section - start) * static_cast<double>(curvature) / leadIn;
    }
    if (section > static_cast<int64_t>(end) - leadOut) {
        return static_cast<double>(static_cast<int64_t>(end) - section) * static_cast<double>(curvature) / leadOut;
    }
    return static_cast<double>(curvature);
}

}  // namespace

void ApplyCurve(RouteModel& route, int32_t start, int32_t end, float curvature, int32_t leadIn, int32_t leadOut)
{
    if (!std::isfinite(curvature)) return;
    RouteBuildState& state = route.buildState;
    if (start == 0) {
        state.heading = 0.0f;
        state.plan = PlanPosition{};
    }
    const SectionRun run = ClipToRoute(start, end);
    for (int32_t i = run.first; i <= run.last; ++i) {
        const double step = CurveStep(i, start, end, curvature, leadIn, leadOut);
        const float heading = static_cast<float>(static_cast<double>(state.heading) + step);
        if (!std::isfinite(heading)) return;
        const SectionAngles angles = MakeSectionAngles(state.heading, heading);
        route.sectionHeadings[i] = angles;
        state.heading = heading;

        // Heading h runs along (-sin h, cos h) in (x, z).
        PlanPosition& plan = state.plan;
        plan.xFraction = static_cast<float>(static_cast<double>(plan.xFraction) - std::sin(static_cast<double>(angles.mid)));
        CarryFraction(plan.x, plan.xFraction);
        plan.zFraction = static_cast<float>(static_cast<double>(plan.zFraction) + std::cos(static_cast<double>(angles.mid)));
        CarryFraction(plan.z, plan.zFraction);
        route.planPositions[i] = plan;
    }
}

void ApplyGradient(RouteModel& route, int32_t start, int32_t end, float gradient)
{
    if (!std::isfinite(gradient)) return;
    RouteBuildState& state = route.buildState;
    if (start == 0) state.pitch = 0.0f;
    const SectionRun run = ClipToRoute(start, end);
    for (int32_t i = run.first; i <= run.last; ++i) {
        const float pitch = static_cast<float>(static_cast<double>(state.pitch) + static_cast<double>(gradient));
        if (!std::isfinite(pitch)) return;
        const SectionAngles angles = MakeSectionAngles(state.pitch, pitch);
        route.sectionPitches[i] = angles;
        state.pitch = pitch;

        // Heights are held at section starts, so the last section's climb has
        // nowhere to go.
        if (i + 1 >= ROUTE_SECTIONS) continue;
        const double rise = std::sin(static_cast<double>(angles.mid));
        for (int r = 0; r < CROSS_SECTION_ROWS; ++r) {
            float* row = route.terrainHeights[r];
            row[i + 1] = static_cast<float>(static_cast<double>(row[i]) + rise);
        }
    }
}
