// The landmarks of "5.dtb": the horizon's height block by block along the
// route, and hills, masts, enclosures, panels and boards standing 150 to
// 700 units from the line.  Each is placed on the route model that the
// program's own loader builds, at a plan position traced from the curves
// the program integrates, stands on the horizon disc, and is drawn while
// the camera's section lies within sight of it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/angles.h"
#include "route/camera_window.h"
#include "tools/datagen/datagen.h"

namespace {


// The frame's linear fog is complete 750 units from the eye: further out a
// landmark is fog colour and nothing else.
const float kFogEnd = 750.0f;

// --- horizon -------------------------------------------------------------------

// The horizon disc is drawn after the terrain and hides whatever lies below
// it, so each block of sections gets a disc a little below the lowest
// ground that the camera window can show from there (at the largest draw
// distance).  The landmarks stand on the disc.
const int32_t kHorizonBlock = 50;          // sections per horizon record
const float kHorizonBelowGround = 0.5f;    // units

std::vector<float> HorizonHeights(const RouteModel& route)
{
    std::vector<float> heights;
    for (int32_t first = 0; first < ROUTE_SECTIONS; first += kHorizonBlock) {
        const int32_t lo = std::max(0, first - MAX_DRAW_DISTANCE);
        const int32_t hi = std::min(ROUTE_SECTIONS - 1, first + kHorizonBlock - 1 + MAX_DRAW_DISTANCE);
        float ground = 1e30f;
        for (int row = 0; row < TERRAIN_ROWS; ++row)
            for (int32_t s = lo; s <= hi; ++s) ground = std::min(ground, route.terrainHeights[row][s]);
        heights.push_back(ground - kHorizonBelowGround);
    }
    return heights;
}

// The disc's height while the camera is at `section`.
float HorizonAt(const std::vector<float>& horizon, int32_t section) { return horizon[size_t(section / kHorizonBlock)]; }

void AddHorizon(const std::vector<float>& horizon, std::vector<LandmarkRecord>& out)
{
    for (size_t k = 0; k < horizon.size(); ++k) {
        LandmarkRecord l;
        std::memset(&l, 0, sizeof l);
        l.Type = LANDMARK_HORIZON;
        l.RangeLow = int32_t(k) * kHorizonBlock - 1; // drawn strictly between the bounds
        l.RangeHigh = int32_t(k + 1) * kHorizonBlock;
        l.Y = horizon[k];
        out.push_back(l);
    }
}

// --- hills and structures --------------------------------------------------------

enum Kind { LARGE_HILL, SMALL_HILL, MAST, ENCLOSURE, PANEL, BOARD };

// Per kind: how far the model reaches out from its origin where it meets
// the horizon disc, and how far its origin may stand from the line.  Low
// structures stand where the ground between is no higher than the line,
// so that they are seen over it.
struct KindRule {
    float reach;     // units
    float nearest;   // units from the nearest point of the line
    float farthest;  // units
    bool low;        // seen only over level ground
};
const KindRule kRules[] = {
    //  reach  nearest farthest  low
    {280.0f, 400.0f, 700.0f, false}, // large hill: first step 544 by 388, 36 high above it
    {110.0f, 220.0f, 600.0f, false}, // small hill: 200 across at its first outline, 14 high
    {1.0f, 150.0f, 400.0f, false},   // mast, 15 high
    {32.0f, 180.0f, 400.0f, true},   // enclosure, walls 2 high, apron 64 across
    {1.0f, 150.0f, 300.0f, true},    // panel, 1.8 by 2.5
    {4.0f, 150.0f, 300.0f, true},    // board, 7 by 1.5
};

Kind KindOf(int32_t type)
{
    if (type >= LANDMARK_LARGE_HILL_FIRST && type < LANDMARK_SMALL_HILL_FIRST) return LARGE_HILL;
    if (type >= LANDMARK_SMALL_HILL_FIRST && type <= LANDMARK_SMALL_HILL_LAST) return SMALL_HILL;
    switch (type) {
    case LANDMARK_MAST: return MAST;
    case LANDMARK_ENCLOSURE: return ENCLOSURE;
    case LANDMARK_PANEL: return PANEL;
    default:
        if (type >= LANDMARK_BOARD_FIRST && type <= LANDMARK_BOARD_LAST) return BOARD;
        throw std::logic_error("no placement rule for landmark type " + std::to_string(type));
    }
}

// A landmark stands on the lowest disc under it while the camera is near:
// within this much farther than its nearest point of the line.  Further
// off, a disc held higher hides a little of its foot.  A low structure is
// placed only where the disc stays within kSteadyTolerance there, and
// where, while it is abreast, the ridge on its side lies no higher than
// kRidgeAboveLine above the line.
const float kNearBand = 150.0f;       // units
const float kSteadyTolerance = 0.5f;  // units
const int32_t kAbreast = 60;          // sections each way from its nearest
const float kRidgeAboveLine = 1.0f;   // units

struct Plan {
    int32_t type;
    int32_t section;  // beside the end of which it stands
    int side;         // +1 the row-20 side, -1 the row-0 side
    float distance;   // units out from the centre line
};

struct Placed {
    float x, z;   // plan
    float reach;  // units
};

struct Spot {
    float x, z;
    float nearest;     // units to the nearest section end
    int32_t section;   // that section
};

double PlanX(const RouteModel& route, int32_t s) { return double(route.planPositions[s].x) + route.planPositions[s].xFraction; }
double PlanZ(const RouteModel& route, int32_t s) { return double(route.planPositions[s].z) + route.planPositions[s].zFraction; }

double DistanceTo(const RouteModel& route, int32_t s, double x, double z)
{
    return std::hypot(PlanX(route, s) - x, PlanZ(route, s) - z);
}

Spot SpotBeside(const RouteModel& route, int32_t s, int side, float distance)
{
    const float h = route.sectionHeadings[s].start; // across the line: (cos h, sin h)
    Spot spot;
    spot.x = float(PlanX(route, s) + std::cos(h) * side * distance);
    spot.z = float(PlanZ(route, s) + std::sin(h) * side * distance);
    spot.nearest = 1e30f;
    spot.section = 0;
    for (int32_t j = 0; j < ROUTE_SECTIONS; ++j) {
        float d = float(DistanceTo(route, j, spot.x, spot.z));
        if (d < spot.nearest) spot.nearest = d, spot.section = j;
    }
    return spot;
}

// The lowest and highest disc while the camera is near the spot.
void DiscNear(const RouteModel& route, const std::vector<float>& horizon, const Spot& spot, float* low, float* high)
{
    *low = *high = HorizonAt(horizon, spot.section);
    for (int32_t j = 0; j < ROUTE_SECTIONS; ++j)
        if (DistanceTo(route, j, spot.x, spot.z) <= spot.nearest + kNearBand) {
            *low = std::min(*low, HorizonAt(horizon, j));
            *high = std::max(*high, HorizonAt(horizon, j));
        }
}

bool Fits(const RouteModel& route, const std::vector<float>& horizon, const std::vector<Placed>& placed,
          const KindRule& rule, const Spot& spot, int side)
{
    if (spot.nearest < rule.nearest || spot.nearest > rule.farthest) return false;
    for (const Placed& p : placed)
        if (std::hypot(p.x - spot.x, p.z - spot.z) < p.reach + rule.reach + 40.0f) return false;
    if (!rule.low) return true;
    float low, high;
    DiscNear(route, horizon, spot, &low, &high);
    if (high - low > kSteadyTolerance) return false;
    const int ridge = side > 0 ? RIGHT_RIDGE_ROW : LEFT_RIDGE_ROW;
    for (int32_t j = std::max(0, spot.section - kAbreast); j <= std::min(ROUTE_SECTIONS - 1, spot.section + kAbreast); ++j)
        if (route.terrainHeights[ridge][j] > route.terrainHeights[CENTRE_ROW][j] + kRidgeAboveLine) return false;
    return true;
}

// The record for a landmark at `spot`: drawn from every section within the
// fog's reach of any part of it, standing on the disc, turned to face the
// line (the structures' fronts look along
// their -z axis).
LandmarkRecord Record(const RouteModel& route, const std::vector<float>& horizon, int32_t type, const KindRule& rule,
                      const Spot& spot)
{
    LandmarkRecord l;
    std::memset(&l, 0, sizeof l);
    l.Type = type;
    l.RangeLow = ROUTE_SECTIONS;
    l.RangeHigh = -1;
    for (int32_t j = 0; j < ROUTE_SECTIONS; ++j)
        if (DistanceTo(route, j, spot.x, spot.z) <= kFogEnd + rule.reach) {
            l.RangeLow = std::min(l.RangeLow, j - 1);
            l.RangeHigh = std::max(l.RangeHigh, j + 1);
        }
    l.X = spot.x;
    l.Z = spot.z;
    float high;
    DiscNear(route, horizon, spot, &l.Y, &high);
    // The model's -z axis, turned by Orientation, runs along (sin o, -cos o).
    const double fx = PlanX(route, spot.section) - spot.x, fz = PlanZ(route, spot.section) - spot.z;
    float facing = float(std::atan2(fx, -fz));
    // Hills turn a little either way, so that they do not all show the same flank.
    if (!rule.low && type != LANDMARK_MAST) facing += (Hash01(spot.section, type, 243) - 0.5f) * HALF_TURN;
    l.Orientation = facing;
    return l;
}

// The planned spot, else further out, on the other side, or further along
// the line: the first that keeps the kind's distances from the whole line
// and clears the landmarks placed before.
bool Place(const RouteModel& route, const std::vector<float>& horizon, const Plan& plan, std::vector<Placed>& placed,
           std::vector<LandmarkRecord>& out)
{
    const KindRule& rule = kRules[KindOf(plan.type)];
    const int32_t step = 60, steps = 6;
    for (int k = 0; k <= 2 * steps; ++k) {
        const int32_t s = plan.section + ((k + 1) / 2) * step * (k % 2 ? 1 : -1);
        if (s < 0 || s >= ROUTE_SECTIONS) continue;
        for (int side : {plan.side, -plan.side})
            for (float d = plan.distance; d <= rule.farthest; d += 25.0f) {
                Spot spot = SpotBeside(route, s, side, d);
                if (!Fits(route, horizon, placed, rule, spot, side)) continue;
                placed.push_back({spot.x, spot.z, rule.reach});
                out.push_back(Record(route, horizon, plan.type, rule, spot));
                return true;
            }
    }
    return false;
}

// Where the line climbs or falls for long, the disc steps under a low
// structure, and a mast stands in its place.
void PlaceOrMast(const RouteModel& route, const std::vector<float>& horizon, Plan plan, std::vector<Placed>& placed,
                 std::vector<LandmarkRecord>& out)
{
    if (Place(route, horizon, plan, placed, out)) return;
    if (kRules[KindOf(plan.type)].low) {
        plan.type = LANDMARK_MAST;
        if (Place(route, horizon, plan, placed, out)) return;
    }
    throw std::logic_error("no room for landmark type " + std::to_string(plan.type) + " near section " +
                           std::to_string(plan.section));
}

// Around the start, where train 0 stands at section 315 on the straight
// that runs to section 800, one of each kind within sight.
const Plan kStartPlans[] = {
    {LANDMARK_LARGE_HILL_FIRST, 100, -1, 420},
    {LANDMARK_LARGE_HILL_FIRST + 3, 650, +1, 430},
    {LANDMARK_SMALL_HILL_FIRST + 1, 620, -1, 260},
    {LANDMARK_ENCLOSURE, 200, +1, 200},
    {LANDMARK_PANEL, 340, +1, 160},
    {LANDMARK_BOARD_FIRST, 440, -1, 150},
    {LANDMARK_MAST, 420, +1, 180},
};

// Beyond, one every 450 sections: a large hill, then structures between
// small hills, the structures taking their turns.
std::vector<Plan> RoutePlans()
{
    const int32_t kLarge = 0, kSmall = 1, kStructure = 2;
    const int32_t order[6] = {kLarge, kStructure, kSmall, kStructure, kSmall, kStructure};
    const int32_t structures[8] = {LANDMARK_MAST,  LANDMARK_BOARD_FIRST + 1, LANDMARK_ENCLOSURE, LANDMARK_BOARD_FIRST + 2,
                                   LANDMARK_PANEL, LANDMARK_BOARD_FIRST + 3, LANDMARK_MAST,      LANDMARK_BOARD_FIRST};
    int large = 0, small = 0, structure = 0;
    std::vector<Plan> plans;
    for (int32_t s = 1300, k = 0; s < 17400; s += 450, ++k) {
        const int32_t kind = order[k % 6];
        const int32_t type = kind == kLarge   ? LANDMARK_LARGE_HILL_FIRST + large++ % 6
                             : kind == kSmall ? LANDMARK_SMALL_HILL_FIRST + small++ % 4
                                              : structures[structure++ % 8];
        const KindRule& rule = kRules[KindOf(type)];
        const int side = Hash01(s, 1, 241) < 0.5f ? -1 : +1;
        plans.push_back({type, s, side, rule.nearest + 20.0f + 60.0f * Hash01(s, 2, 242)});
    }
    return plans;
}

} // namespace

std::vector<LandmarkRecord> MakeLandmarks(const RouteModel& route)
{
    const std::vector<float> horizon = HorizonHeights(route);
    std::vector<LandmarkRecord> out;
    AddHorizon(horizon, out);
    std::vector<Placed> placed;
    for (const Plan& plan : kStartPlans) PlaceOrMast(route, horizon, plan, placed, out);
    for (const Plan& plan : RoutePlans()) PlaceOrMast(route, horizon, plan, placed, out);
    if (out.size() > size_t(LANDMARK_CAPACITY)) throw std::logic_error("too many landmarks");
    return out;
}

std::vector<Vista> LandmarkVistas(const RouteModel& route, const std::vector<LandmarkRecord>& landmarks)
{
    // Sections each way from where the line passes nearest to a landmark.
    const int32_t kVistaHalfLength = 120;
    std::vector<Vista> out;
    for (const LandmarkRecord& l : landmarks) {
        if (l.Type == LANDMARK_HORIZON) continue;
        int32_t nearest = 0;
        double best = 1e30;
        for (int32_t j = 0; j < ROUTE_SECTIONS; ++j) {
            const double d = DistanceTo(route, j, l.X, l.Z);
            if (d < best) best = d, nearest = j;
        }
        const float h = route.sectionHeadings[nearest].start; // across the line: (cos h, sin h)
        const double across = (l.X - PlanX(route, nearest)) * std::cos(h) + (l.Z - PlanZ(route, nearest)) * std::sin(h);
        out.push_back({std::max(0, nearest - kVistaHalfLength), std::min(ROUTE_SECTIONS - 1, nearest + kVistaHalfLength),
                       across < 0});
    }
    return out;
}
