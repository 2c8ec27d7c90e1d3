// The demo route: "1.dtb" to "5.dtb" over all 18,000 sections.
//
// Curves and gradients run ascending from section 0 without gaps.  Running
// lines lie on lanes 2 and 3 with track ends inside both route ends; a
// station near the start (sections 310 to 480) has a siding on lane 4 and
// the crossovers, a second one (8,300 to 8,560) sidings on lanes 1, 4 and 5.
// Terrain patches cut the ground beside the line and bank it up, ridge
// ramps lift the far ridges into hills.  The ponds among the lineside
// objects and the landmarks (landmark_data.cpp) are placed against the
// route model that the program's own loader builds from the first three
// files, and the whole set is loaded back and checked before it is written.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/angles.h"
#include "route/lane_codes.h"
#include "route/route_check.h"
#include "route/route_files.h"
#include "tools/datagen/datagen.h"

namespace {

const int kLast = ROUTE_SECTIONS - 1;

// --- curves and gradients ----------------------------------------------------

struct Bend {
    int32_t first, last;  // sections
    float curvature;      // radians per section; positive turns toward -x
    int32_t lead;         // sections of entry and exit transition
};

// Straight track between these.  |curvature| <= 0.005 keeps the terrain
// strips of the inner side from folding over (they reach 50 units out).
const Bend kBends[] = {
    {800, 1199, +0.0030f, 60},    {1600, 1999, -0.0040f, 80},   {2600, 3099, -0.0025f, 100},
    {3400, 3799, +0.0045f, 80},   {4600, 5199, +0.0020f, 100},  {5800, 6199, -0.0050f, 60},
    {6700, 7199, +0.0035f, 80},   {8800, 9299, -0.0030f, 80},   {10000, 10399, +0.0040f, 80},
    {10900, 11499, -0.0020f, 100}, {12400, 12799, +0.0050f, 60}, {13300, 13899, -0.0035f, 100},
    {14600, 14999, -0.0040f, 80}, {15600, 16199, +0.0030f, 100},
};

struct Grade {
    int32_t first;   // section where the ramp to `pitch` starts
    float pitch;     // radians, held after the ramp; positive climbs
    int32_t ramp;    // sections of the ramp
};

// The pitch changes in ramps and holds.  The line is driven both ways, so
// every grade is a fall one way.  The banks, 1 in 77 to 1 in 67, are
// steeper than the automatic drivers' descent threshold (0.01), so they
// brake down them; the gentle grades are short dips and humps that a
// coasting train crosses gaining a few mph.  Both route ends and both
// stations are level.
const Grade kGrades[] = {
    {1000, +0.014f, 50},  {1650, 0.0f, 50},  // bank, up 9 units
    {2000, -0.004f, 30},  {2150, 0.0f, 30},  // dip
    {2600, -0.014f, 50},  {3800, 0.0f, 50},  // bank, down 17
    {4300, +0.005f, 30},  {4420, 0.0f, 30},  // hump
    {5000, +0.013f, 50},  {6200, 0.0f, 50},  // bank, up 16
    {6600, -0.005f, 30},  {6710, 0.0f, 30},  // dip
    {7000, -0.014f, 50},  {7800, 0.0f, 50},  // bank, down 11, level through the second station
    {9000, +0.013f, 50},  {10300, 0.0f, 50}, // bank, up 17
    {10700, -0.004f, 30}, {10850, 0.0f, 30}, // dip
    {11200, -0.015f, 50}, {13400, 0.0f, 50}, // the long bank, down 33
    {14000, +0.005f, 30}, {14120, 0.0f, 30}, // hump
    {14600, +0.014f, 50}, {16000, 0.0f, 50}, // bank, up 20
    {16300, -0.004f, 30}, {16450, 0.0f, 30}, // dip
};

std::vector<CurveRecord> MakeCurves()
{
    std::vector<CurveRecord> out;
    int32_t at = 0;
    for (const Bend& b : kBends) {
        if (b.first > at) out.push_back({at, b.first - 1, 0.0f, 0, 0});
        out.push_back({b.first, b.last, b.curvature, b.lead, b.lead});
        at = b.last + 1;
    }
    out.push_back({at, kLast, 0.0f, 0, 0});
    return out;
}

std::vector<GradientRecord> MakeGradients()
{
    std::vector<GradientRecord> out;
    int32_t at = 0;
    float pitch = 0;
    for (const Grade& g : kGrades) {
        if (g.first > at) out.push_back({at, g.first - 1, 0.0f});
        out.push_back({g.first, g.first + g.ramp - 1, (g.pitch - pitch) / g.ramp});
        pitch = g.pitch;
        at = g.first + g.ramp;
    }
    out.push_back({at, kLast, 0.0f});
    return out;
}

// --- lane codes, turnouts and terrain edits ---------------------------------

RouteEditRecord LaneRun(int32_t lane, int32_t first, int32_t last, int32_t code)
{
    return {EDIT_LANE_RUN, lane, first, last, code, 0, 0, 0, 0};
}
RouteEditRecord Pattern(int32_t type, int32_t lane, int32_t first) { return {type, lane, first, 0, 0, 0, 0, 0, 0}; }

// Track ends: 110 sections or more inside the route's ends, beyond where the
// moving trains turn back (sections 260 and 17,759).
const int32_t kLineStart = 150;
const int32_t kLineEnd = 17849;

void AddTrack(std::vector<RouteEditRecord>& edits)
{
    // Running lines.
    for (int32_t lane : {2, 3}) {
        edits.push_back(LaneRun(lane, kLineStart, kLineStart, LANE_END_PUSH_UP));
        edits.push_back(LaneRun(lane, kLineStart + 1, kLineEnd - 1, LANE_PLAIN));
        edits.push_back(LaneRun(lane, kLineEnd, kLineEnd, LANE_END_PUSH_DOWN));
    }
    // First station: a siding on lane 4 from a track end at 326, below the
    // standing trains 2 and 3 (sections 350 to 360), joining lane 3 at 424;
    // beyond it a crossover each way and a scissors crossover.
    edits.push_back(LaneRun(4, 326, 326, LANE_END_PUSH_UP));
    edits.push_back(LaneRun(4, 327, 419, LANE_PLAIN));
    // A crossover from lane 2 to lane 3 abreast of the standing train 3
    // (sections 348 to 352), in sight of the outside view from it.
    edits.push_back(Pattern(4, 2, 348));
    edits.push_back(Pattern(7, 3, 420));
    edits.push_back(Pattern(4, 2, 440));
    edits.push_back(Pattern(5, 2, 455));
    edits.push_back(Pattern(8, 2, 470));
    // Second station: a loop on lane 1 off lane 2, and off lane 3 a
    // headshunt on lane 4 with the siding of train 4 on lane 5 beyond it
    // (train 4 stands from about 8,480 to 8,510).
    edits.push_back(Pattern(2, 1, 8300));
    edits.push_back(LaneRun(1, 8305, 8444, LANE_PLAIN));
    edits.push_back(Pattern(6, 1, 8445));
    edits.push_back(Pattern(3, 3, 8350));
    edits.push_back(LaneRun(4, 8355, 8364, LANE_PLAIN));
    edits.push_back(Pattern(3, 4, 8365));
    edits.push_back(LaneRun(4, 8370, 8399, LANE_PLAIN));
    edits.push_back(LaneRun(4, 8400, 8400, LANE_END_PUSH_DOWN));
    edits.push_back(LaneRun(5, 8370, 8554, LANE_PLAIN));
    edits.push_back(LaneRun(5, 8555, 8555, LANE_END_PUSH_DOWN));
}

// A cutting (height > 0) or embankment (< 0) on one side: the outer rows
// rise or fall by `height` toward the edge (rows 0 or 20) and not at all at
// rows 7 and 13, so the ground next to the track keeps its level.  Ramps of
// 40 sections at both ends; the three patches do not share a section.
void AddSideEarthwork(std::vector<RouteEditRecord>& edits, int32_t first, int32_t last, bool left, float height)
{
    const int32_t ramp = 40;
    int32_t r0 = left ? 0 : 13, r1 = left ? 7 : 20;
    auto patch = [&](int32_t s0, int32_t s1, float start, float end) {
        // c00 (s0, r0), c01 (s0, r1), c10 (s1, r0), c11 (s1, r1)
        RouteEditRecord e{EDIT_TERRAIN_PATCH, s0, s1, r0, r1, 0, 0, 0, 0};
        if (left) {
            e.Param5 = start;
            e.Param7 = end;
        } else {
            e.Param6 = start;
            e.Param8 = end;
        }
        edits.push_back(e);
    };
    patch(first, first + ramp - 1, 0, height);
    patch(first + ramp, last - ramp, height, height);
    patch(last - ramp + 1, last, height, 0);
}

void AddRidgeHill(std::vector<RouteEditRecord>& edits, int32_t first, int32_t last, bool left, float height)
{
    const int32_t ramp = 100;
    int32_t type = left ? EDIT_LEFT_RIDGE_RAMP : EDIT_RIGHT_RIDGE_RAMP;
    edits.push_back({type, first, first + ramp - 1, 0, 0, 0, height, 0, 0});
    edits.push_back({type, first + ramp, last - ramp, 0, 0, height, height, 0, 0});
    edits.push_back({type, last - ramp + 1, last, 0, 0, height, 0, 0, 0});
}

void AddTerrain(std::vector<RouteEditRecord>& edits)
{
    // Cuttings where the line crests or runs into rising ground, embankments
    // where it crosses low ground; both sides, or one side on a hillside.
    struct Earthwork {
        int32_t first, last;
        int side; // 1 left, 2 right, 3 both
        float height;
    };
    const Earthwork works[] = {
        {1300, 1700, 3, 1.2f},   {2100, 2500, 1, -1.0f},  {2700, 2950, 2, 1.6f},   {3300, 3900, 3, -1.4f},
        {4700, 5100, 1, 1.0f},   {5600, 6100, 3, 1.8f},   {6500, 6900, 2, -1.2f},  {7300, 7550, 3, 0.9f},
        {9100, 9600, 3, -1.0f},  {9900, 10300, 2, 1.4f},  {11000, 11400, 3, 1.1f}, {12200, 12700, 1, -1.6f},
        {13000, 13400, 3, 2.0f}, {14100, 14500, 2, -1.0f}, {15200, 15800, 3, 1.5f}, {16600, 17000, 1, 1.2f},
    };
    for (const Earthwork& w : works) {
        if (w.side & 1) AddSideEarthwork(edits, w.first, w.last, true, w.height);
        if (w.side & 2) AddSideEarthwork(edits, w.first, w.last, false, w.height);
    }
    struct Hill {
        int32_t first, last;
        bool left;
        float height;
    };
    const Hill hills[] = {
        {900, 1800, true, 6.0f},     {2300, 3200, false, 8.0f},  {4200, 5000, true, 5.0f},
        {5500, 6600, false, 10.0f},  {7000, 7800, true, 7.0f},   {9500, 10600, false, 6.0f},
        {11200, 12100, true, 9.0f},  {12600, 13800, false, 12.0f}, {14200, 15100, true, 8.0f},
        {15800, 16900, false, 7.0f},
    };
    for (const Hill& h : hills) AddRidgeHill(edits, h.first, h.last, h.left, h.height);
}

// --- lineside objects --------------------------------------------------------

// Deterministic choices from (section, slot).
float Pick(int32_t section, int slot, int seed) { return Hash01(section, slot, seed); }

// A record with every other field zero: facing by Orientation 0, no tilt,
// animation at rest.
ObjectRecord Object(int32_t type, int32_t category, int32_t z, int32_t x, int32_t size)
{
    return ObjectRecord{0, {0, 0, 0}, category, type, size, z, 0, x, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

enum ObjectType : int32_t {
    OBJ_RAISED_STRIP = 101,
    OBJ_CORNER = 102,
    OBJ_TOWER = 103,
    OBJ_WIND_PUMP = 104, // to 106
    OBJ_POND = 107,
    OBJ_HUT = 108,       // to 110
    OBJ_TREE_SHADOW = 201,
    OBJ_TREE_WIDE = 202, // 202..213: pictures 1..6, wide
    OBJ_TREE_TALL = 214, // 214..225: pictures 7..12, tall
    OBJ_FLORA_SMALL = 250,
    OBJ_FLORA_LARGE = 251,
};
enum ObjectCategory : int32_t { CAT_BY_TYPE = 0, CAT_GRID_POINT = 1, CAT_TRACK_OFFSET = 2 };

// Stations: no trees near the line there.
bool InStation(int32_t z) { return (z >= 290 && z <= 500) || (z >= 8280 && z <= 8600); }

// Tree pictures by terrain zone (sections 0..6,000 meadow, ..12,000 dry
// grassland, beyond heath): picture numbers 1 to 12.
const int kZoneTrees[3][6] = {{1, 2, 6, 7, 10, 12}, {3, 5, 6, 10, 11, 4}, {8, 9, 3, 12, 2, 8}};
const float kZoneDensity[3] = {3.2f, 1.4f, 2.6f}; // trees per section

int32_t TreeType(int picture, bool mirrored) { return 200 + 2 * picture + (mirrored ? 1 : 0); }

// Size of a tree record: quad 0.05 x Size wide for pictures 1..6, 0.05 x
// Size high for 7..12.
int32_t TreeSize(int picture, float r) { return picture <= 6 ? int32_t(28 + 30 * r) : int32_t(26 + 22 * r); }
float TreeHeight(int picture, int32_t size) { return picture <= 6 ? 0.025f * size : 0.05f * size; }

// --- ponds ---------------------------------------------------------------------

// A pond lies beside the track on the slope out to the ridge, 30 units out
// and turned along the line: its outer toe (40 by 30 in its own frame) then
// reaches 20 sections each way and 15 to 45 units across, inside the ground
// strip that runs from the edge row (10 units out) to the ridge (50 units).
// The crest is flat, so the pond goes where that strip is nearly level.
const int32_t kPondOffset = 30;          // units from the centre line
const int32_t kPondReach = 21;           // sections each way whose ground strips lie under the toe
const int32_t kPondHalfWidth = 15;       // units across from the pond's line to its toe
const float kPondWaterDepth = 0.25f;     // water below the crest
const float kPondToeDepth = 1.0f;        // outer toe below the crest
const float kPondWaterClearance = 0.1f;  // water above the highest ground corner under the pond
const float kPondToeCover = 0.05f;       // toe below the lowest one, so no bank floats

struct PondSite {
    int32_t z;    // section
    bool left;    // on the row-0 side
    float crest;  // above the centre line at the start of section z
};

// Trees and flora bands beside the track keep out of the ponds by their
// half-width, which turns with the camera.
const int32_t kTreeHalfWidth = 2;        // the widest tree picture is 2.9 units
const int32_t kFloraHalfWidth[2] = {6, 12}; // small and large band

bool InPond(const std::vector<PondSite>& ponds, int32_t z, int32_t offset, int32_t halfWidth)
{
    for (const PondSite& p : ponds)
        if (std::abs(z - p.z) <= kPondReach + halfWidth && (offset < 0) == p.left &&
            std::abs(std::abs(offset) - kPondOffset) <= kPondHalfWidth + halfWidth)
            return true;
    return false;
}

// Beside a landmark the woods thin out on its side, so that it is seen
// from the line; this share of the trees and flora there stays.
const float kVistaKeep = 0.15f;

bool InVista(const std::vector<Vista>& vistas, int32_t z, bool left)
{
    for (const Vista& v : vistas)
        if (z >= v.first && z <= v.last && v.left == left) return true;
    return false;
}

void AddTrees(std::vector<ObjectRecord>& out, const std::vector<PondSite>& ponds, const std::vector<Vista>& vistas)
{
    for (int32_t z = 0; z < ROUTE_SECTIONS; ++z) {
        int zone = z <= 6000 ? 0 : (z <= 12000 ? 1 : 2);
        // Woods come and go along the line.
        float wood = ValueNoise(z / 150.0f, 0.5f, 211);
        float count = kZoneDensity[zone] * (0.25f + 1.5f * wood);
        int n = int(count) + (Pick(z, 0, 212) < count - int(count) ? 1 : 0);
        for (int k = 0; k < n; ++k) {
            int picture = kZoneTrees[zone][int(Pick(z, 10 + k, 213) * 6) % 6];
            bool left = Pick(z, 20 + k, 214) < 0.5f;
            int32_t size = TreeSize(picture, Pick(z, 30 + k, 215));
            int32_t type = TreeType(picture, Pick(z, 40 + k, 216) < 0.5f);
            bool near = Pick(z, 50 + k, 217) < 0.3f;
            if (InVista(vistas, z, left) && Pick(z, 80 + k, 220) >= kVistaKeep) continue;
            if (near && !InStation(z)) {
                // On a grid point of the outer rows, with its shadow.
                int32_t row = int32_t(Pick(z, 60 + k, 218) * 6); // 0..5 from the edge
                row = left ? row + 1 : 19 - row;
                ObjectRecord tree = Object(type, CAT_GRID_POINT, z, row, size);
                tree.Billboard = 1;
                out.push_back(tree);
                ObjectRecord shadow = Object(OBJ_TREE_SHADOW, CAT_BY_TYPE, z, row, int32_t(size * 1.6f));
                shadow.Y = TreeHeight(picture, size);
                out.push_back(shadow);
            } else {
                // Beside the track on the slope out to the ridge.
                int32_t offset = 11 + int32_t(Pick(z, 70 + k, 219) * 37);
                if (InPond(ponds, z, left ? -offset : offset, kTreeHalfWidth)) continue;
                ObjectRecord tree = Object(type, CAT_TRACK_OFFSET, z, left ? -offset : offset, size);
                tree.Billboard = 1;
                out.push_back(tree);
            }
        }
    }
}

// Flora bands are hedgerows (small, 1.5 units high) and the edges of woods
// (large, 3 units high), 12 and 24 units wide and turned to the camera, so
// when the line is looked along they reach across the ground on their side
// of it.  They stand out on the field edges, their near end at least 18
// units from the line and their far end short of the ridge, and only where
// the ground under them, along the line and across it, lies within a fifth
// of their height: each stands a little into its lowest ground.
const float kFloraHeight[2] = {1.5f, 3.0f};
const int32_t kFloraNearEnd = 18;
const float kFloraRelief = 0.2f;  // of the band's height
const float kFloraSink = 0.05f;   // of the band's height

// Ground `offset` units across from the centre line (10 to 50 out, where
// the strip from the edge row to the ridge lies) at the start of section z.
float GroundAt(const RouteModel& route, int32_t z, int32_t offset)
{
    const bool left = offset < 0;
    const float edge = route.terrainHeights[left ? 0 : CROSS_SECTION_ROWS - 1][z];
    const float ridge = route.terrainHeights[left ? LEFT_RIDGE_ROW : RIGHT_RIDGE_ROW][z];
    return edge + (ridge - edge) * float(std::abs(offset) - 10) / 40.0f;
}

// The band's base above the centre line of section z, or false where the
// ground under it is not level enough.
bool FloraBase(const RouteModel& route, int32_t z, int32_t offset, bool large, float* base)
{
    const int32_t reach = kFloraHalfWidth[large];
    if (z - reach < 0 || z + reach > kLast) return false;
    const int32_t side = offset < 0 ? -1 : 1;
    float low = 1e30f, high = -1e30f;
    auto take = [&](float g) {
        low = std::min(low, g);
        high = std::max(high, g);
    };
    for (int32_t j = z - reach; j <= z + reach; ++j) take(GroundAt(route, j, offset));
    for (int32_t d = -reach; d <= reach; ++d) take(GroundAt(route, z, offset + side * d));
    if (high - low > kFloraRelief * kFloraHeight[large]) return false;
    *base = low - kFloraSink * kFloraHeight[large] - route.terrainHeights[CENTRE_ROW][z];
    return true;
}

// A few bands per hundred sections, on level field edges.
void AddFloraBands(const RouteModel& route, std::vector<ObjectRecord>& out, const std::vector<PondSite>& ponds,
                   const std::vector<Vista>& vistas)
{
    for (int32_t z = 0; z < ROUTE_SECTIONS; ++z) {
        if (Pick(z, 90, 221) >= 0.06f) continue;
        const bool large = Pick(z, 91, 222) < 0.35f;
        const int32_t nearest = kFloraNearEnd + kFloraHalfWidth[large];
        const int32_t farthest = 50 - kFloraHalfWidth[large];
        int32_t offset = nearest + int32_t(Pick(z, 92, 223) * float(farthest - nearest + 1));
        if (Pick(z, 93, 224) < 0.5f) offset = -offset;
        const bool open = InVista(vistas, z, offset < 0) && Pick(z, 94, 225) >= kVistaKeep;
        float base = 0;
        if (open || InPond(ponds, z, offset, kFloraHalfWidth[large]) || !FloraBase(route, z, offset, large, &base))
            continue;
        ObjectRecord band = Object(large ? OBJ_FLORA_LARGE : OBJ_FLORA_SMALL, CAT_TRACK_OFFSET, z, offset, 0);
        band.Billboard = 1;
        band.Y = base;
        out.push_back(band);
    }
}

void AddStationObjects(std::vector<ObjectRecord>& out)
{
    struct Platform {
        int32_t centre, halfLength, band;
    };
    // Beside lane 2 (band 2, lane 1's place) at the first station, beside
    // lane 5 (band 7) at the second.
    const Platform platforms[] = {{380, 30, 2}, {8500, 25, 7}};
    for (const Platform& p : platforms) {
        out.push_back(Object(OBJ_RAISED_STRIP, CAT_BY_TYPE, p.centre, p.band, p.halfLength));
        ObjectRecord low = Object(OBJ_CORNER, CAT_BY_TYPE, p.centre - p.halfLength, p.band, 0);
        ObjectRecord high = Object(OBJ_CORNER, CAT_BY_TYPE, p.centre + p.halfLength, p.band, 0);
        high.Orientation = HALF_TURN;
        out.push_back(low);
        out.push_back(high);
    }
    out.push_back(Object(OBJ_TOWER, CAT_GRID_POINT, 440, 5, 0));
    out.push_back(Object(OBJ_TOWER, CAT_GRID_POINT, 8540, 16, 0));
    ObjectRecord office = Object(OBJ_HUT + 1, CAT_GRID_POINT, 395, 6, 0);
    office.Orientation = HALF_TURN / 2;
    out.push_back(office);
    ObjectRecord store = Object(OBJ_HUT + 2, CAT_GRID_POINT, 8470, 15, 0);
    store.Orientation = HALF_TURN / 2;
    out.push_back(store);
}

// Fits a pond at section z on one side: the crest so high that the water
// clears every corner of the ground strips under it, provided the toe then
// still lies below every corner, so the banks meet the ground all round.
bool FitPond(const RouteModel& route, int32_t z, bool left, PondSite* site)
{
    if (z - kPondReach < 0 || z + kPondReach > kLast) return false;
    const int edge = left ? 0 : CROSS_SECTION_ROWS - 1;
    const int ridge = left ? LEFT_RIDGE_ROW : RIGHT_RIDGE_ROW;
    const float centre = route.terrainHeights[CENTRE_ROW][z];
    float low = 1e30f, high = -1e30f;
    for (int32_t j = z - kPondReach; j <= z + kPondReach; ++j)
        for (int row : {edge, ridge}) {
            low = std::min(low, route.terrainHeights[row][j] - centre);
            high = std::max(high, route.terrainHeights[row][j] - centre);
        }
    const float crest = high + kPondWaterClearance + kPondWaterDepth;
    if (crest - kPondToeDepth > low - kPondToeCover) return false;
    *site = {z, left, crest};
    return true;
}

// The nearest level site to section z, the preferred side first; none where
// the ground beside the line rises too much within 150 sections.
bool FindPondSite(const RouteModel& route, int32_t z, bool left, PondSite* site)
{
    const int32_t step = 10, steps = 15;
    for (int k = 0; k <= 2 * steps; ++k) {
        int32_t at = z + ((k + 1) / 2) * step * (k % 2 ? 1 : -1);
        if (FitPond(route, at, left, site) || FitPond(route, at, !left, site)) return true;
    }
    return false;
}

// Wind pumps with their ponds, the first beside the first station where
// the trains stand (they keep 15 units and more from the line), and
// lineside huts.
std::vector<PondSite> AddFarmsteads(const RouteModel& route, std::vector<ObjectRecord>& out)
{
    std::vector<PondSite> ponds;
    for (int32_t z = 340; z < 17500; z += 450) {
        PondSite site{z, Pick(z, 1, 231) < 0.5f, 0.0f};
        bool pond = FindPondSite(route, z, site.left, &site);
        int32_t kind = int32_t(Pick(z, 2, 232) * 3);
        ObjectRecord pump = Object(OBJ_WIND_PUMP + kind, CAT_GRID_POINT, site.z, site.left ? 3 : 17,
                                   int32_t(10 + Pick(z, 3, 233) * 50));
        pump.Orientation = Pick(z, 4, 234) * 2 * HALF_TURN - HALF_TURN;
        out.push_back(pump);
        if (!pond) continue;
        ObjectRecord record = Object(OBJ_POND, CAT_TRACK_OFFSET, site.z, site.left ? -kPondOffset : kPondOffset, 0);
        record.Y = site.crest;
        record.Orientation = HALF_TURN / 2; // its 40-unit length along the line
        out.push_back(record);
        ponds.push_back(site);
    }
    for (int32_t z = 950; z < 17500; z += 900) {
        if (InStation(z)) continue;
        bool left = Pick(z, 5, 235) < 0.5f;
        ObjectRecord hut = Object(OBJ_HUT + int32_t(Pick(z, 6, 236) * 3), CAT_GRID_POINT, z, left ? 5 : 15, 0);
        hut.Orientation = HALF_TURN / 2;
        out.push_back(hut);
    }
    return ponds;
}

std::vector<ObjectRecord> MakeObjects(const RouteModel& route, const std::vector<Vista>& vistas)
{
    std::vector<ObjectRecord> out;
    AddStationObjects(out);
    std::vector<PondSite> ponds = AddFarmsteads(route, out);
    AddTrees(out, ponds, vistas);
    AddFloraBands(route, out, ponds, vistas);
    std::stable_sort(out.begin(), out.end(), [](const ObjectRecord& a, const ObjectRecord& b) { return a.Z < b.Z; });
    if (out.size() > size_t(OBJECT_CAPACITY)) throw std::logic_error("too many lineside objects");
    return out;
}

template <typename Record>
std::vector<uint8_t> Bytes(const std::vector<Record>& records)
{
    std::vector<uint8_t> out(records.size() * sizeof(Record));
    if (!records.empty()) std::memcpy(out.data(), records.data(), out.size());
    return out;
}

// Loads the images with the program's loader; throws on any fault.
void LoadChecked(RouteModel& route, const RouteFileImages& images)
{
    RouteLoadReport report;
    if (LoadRoute(route, OpenRouteImages(images), &report) != 0) throw std::runtime_error("route load failed: " + report.error);
    for (int k = 0; k < ROUTE_FILE_COUNT; ++k) {
        const RouteFileReport& f = report.files[k];
        if (f.recordsDropped || f.trailingBytes || f.overCapacity)
            throw std::runtime_error(std::string("route file ") + ROUTE_FILE_NAMES[k] + " not read whole");
    }
    std::string fault = FindRouteModelFault(route);
    if (!fault.empty()) throw std::runtime_error("route model fault: " + fault);
}

} // namespace

void MakeRouteFiles(DataSet& set)
{
    std::vector<RouteEditRecord> edits;
    AddTrack(edits);
    AddTerrain(edits);
    if (edits.size() > size_t(ROUTE_EDIT_CAPACITY)) throw std::logic_error("too many route edits");

    RouteFileImages images;
    images[0] = Bytes(MakeCurves());
    images[1] = Bytes(MakeGradients());
    images[2] = Bytes(edits);
    images[3] = std::vector<uint8_t>();
    images[4] = std::vector<uint8_t>();
    // Ponds and landmarks are placed on the route the first three files
    // make; the objects flatten no ground that the ponds stand on.
    auto route = std::make_unique<RouteModel>();
    LoadChecked(*route, images);
    std::vector<LandmarkRecord> landmarks = MakeLandmarks(*route);
    images[3] = Bytes(MakeObjects(*route, LandmarkVistas(*route, landmarks)));
    images[4] = Bytes(landmarks);
    LoadChecked(*route, images);
    for (int k = 0; k < ROUTE_FILE_COUNT; ++k) set.runFiles[ROUTE_FILE_NAMES[k]] = *images[k];
}
