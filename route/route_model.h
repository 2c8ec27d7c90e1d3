// The route model: the records of the five route files and the per-section
// tables built from them.  The application object holds one RouteModel;
// LoadRoute (route_files.h) is its only writer, except that the frame render
// writes terrainZoneBounds and stores the object records that the object
// renderer returns (their animation state).  Every other module reads it.
//
// The file records are raw little-endian arrays with no header; the structs
// below are their exact byte layout, so a record is copied straight in.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "route records are read raw, little-endian");

constexpr int ROUTE_SECTIONS = 18000;      // sections 0..17,999; one section = one world unit
constexpr int SECTIONS_PER_KM = 110;
constexpr int TERRAIN_ROWS = 28;           // 0..20 cross-section, 21..25 trackbed, 26 and 27 ridges
constexpr int CROSS_SECTION_ROWS = 21;     // row r lies r - 10 units across from the centre line
constexpr int CENTRE_ROW = 10;
constexpr int TRACKBED_ROW = 21;           // rows 21..25 copy rows 8..12
constexpr int TRACKBED_ROWS = 5;
constexpr int TRACKBED_SOURCE_ROW = 8;
constexpr int LEFT_RIDGE_ROW = 26;         // 50 units out on the row-0 side
constexpr int RIGHT_RIDGE_ROW = 27;        // 50 units out on the row-20 side
constexpr int LANE_COUNT = 6;              // lanes 0..5 across the track bed

constexpr int CURVE_CAPACITY = 512;
constexpr int GRADIENT_CAPACITY = 4096;
constexpr int ROUTE_EDIT_CAPACITY = 256;
constexpr int OBJECT_CAPACITY = 65536;
constexpr int LANDMARK_CAPACITY = 1024;

// Lane codes (laneCodes).  2..47 are turnout and crossing pieces:
// code = base + 4 * position + variant, base 2 or 22 (see lane_codes.h).
enum LaneCode : int32_t {
    LANE_NONE = 0,
    LANE_PLAIN = 1,
    LANE_TURNOUT_FIRST = 2,
    LANE_CROSSING_LAST = 47,
    LANE_END_PUSH_UP = 48,    // track end: buffer-stop state 1, pushed toward higher sections
    LANE_END_PUSH_DOWN = 49,  // track end: buffer-stop state 2, pushed toward lower sections
    LANE_CODE_LAST = 49,
};

// "1.dtb": the heading change over a run of sections.
struct CurveRecord {
    int32_t Start;      // first section of the run
    int32_t End;        // last section, inclusive
    float Curvature;    // heading change per section, radians
    int32_t LeadIn;     // sections of the entry transition, 0 = none
    int32_t LeadOut;    // sections of the exit transition, 0 = none
};

// "2.dtb": the pitch change over a run of sections.
struct GradientRecord {
    int32_t Start;      // first section of the run
    int32_t End;        // last section, inclusive
    float Gradient;     // pitch change per section, radians
};

// "3.dtb": lane codes, turnouts and terrain edits; the parameters' meaning
// depends on Type (RouteEditType in lane_codes.h).
struct RouteEditRecord {
    int32_t Type;       // 0..11; other values are ignored
    int32_t Param1;
    int32_t Param2;
    int32_t Param3;
    int32_t Param4;
    float Param5;       // heights, world units (types 9..11)
    float Param6;
    float Param7;
    float Param8;
};

// "4.dtb": one lineside object.  The table is sorted by Z; Type 0 is empty.
struct ObjectRecord {
    uint8_t Billboard;       // 0 = turned by Orientation, nonzero = faces the camera
    uint8_t reserved1[3];
    int32_t Category;        // 1 terrain grid point, 2 beside the track, other: placed by type
    int32_t Type;            // object type; 0 = empty record
    int32_t Size;            // per type; type 101: half-length in sections
    int32_t Z;               // section 0..17,999; the sort key
    int32_t reserved20;
    int32_t X;               // terrain row (Category 1), band (101), lateral units (Category 2)
    int32_t reserved28;
    float Y;                 // height above the centre line, world units (Category 2)
    float Orientation;       // yaw, radians
    float Gradient;          // tilt, radians
    float swingPhase;        // animation state, owned by the object renderer
    float swingAmplitude;
    float swingAngle;
    float rotorAngle;
    int32_t reserved60;
};

// The Type of a tree's ground shadow, drawn by the shadow pass only.
constexpr int32_t OBJECT_TREE_SHADOW = 201;

// "5.dtb": one distant landmark.
struct LandmarkRecord {
    uint8_t Billboard;       // 0 = turned by Orientation, nonzero = faces the camera
    uint8_t reserved1[3];
    int32_t Type;
    int32_t RangeLow;        // drawn while RangeLow < camera section < RangeHigh
    int32_t RangeHigh;
    float X;                 // plan x, world units
    float Y;                 // height, world units
    float Z;                 // plan z, world units
    float Orientation;       // yaw, radians
};

// Landmark Types.
enum LandmarkType : int32_t {
    LANDMARK_HORIZON = 1,
    LANDMARK_LARGE_HILL_FIRST = 101,  // 101..106: three grounds x two tops
    LANDMARK_LARGE_HILL_LAST = 106,
    LANDMARK_SMALL_HILL_FIRST = 107,  // 107..110: two grounds, with or without the rock band
    LANDMARK_SMALL_HILL_LAST = 110,
    LANDMARK_MAST = 120,
    LANDMARK_ENCLOSURE = 121,
    LANDMARK_PANEL = 122,
    LANDMARK_BOARD_FIRST = 123,       // 123..126: atlas cells 1..4
    LANDMARK_BOARD_LAST = 126,
};

static_assert(sizeof(CurveRecord) == 20);
static_assert(sizeof(GradientRecord) == 12);
static_assert(sizeof(RouteEditRecord) == 36);
static_assert(sizeof(ObjectRecord) == 64);
static_assert(sizeof(LandmarkRecord) == 32);
static_assert(offsetof(ObjectRecord, Category) == 4 && offsetof(ObjectRecord, Z) == 16 &&
              offsetof(ObjectRecord, X) == 24 && offsetof(ObjectRecord, Y) == 32 &&
              offsetof(ObjectRecord, swingPhase) == 44 && offsetof(ObjectRecord, reserved60) == 60);
static_assert(offsetof(LandmarkRecord, Type) == 4 && offsetof(LandmarkRecord, X) == 16 &&
              offsetof(LandmarkRecord, Orientation) == 28);

// Heading or pitch of one section, radians.
struct SectionAngles {
    float mid;    // start + 0.5 * delta; each section steps along this angle
    float start;  // angle where the section begins
    float delta;  // change over the section
};

// Plan position at the end of a section.  Whole units are held apart so the
// fraction keeps full float precision across the route's 18,000 units.
struct PlanPosition {
    int32_t x;        // whole units of plan x
    float xFraction;  // 0 <= xFraction < 1
    int32_t z;        // whole units of plan z
    float zFraction;  // 0 <= zFraction < 1
};

// Running values of the curve and gradient integration.  A record whose
// Start is 0 resets them; any other record continues from them.
struct RouteBuildState {
    float heading;        // radians
    float pitch;          // radians
    PlanPosition plan;    // position reached so far
};

struct RouteModel {
    CurveRecord curves[CURVE_CAPACITY];                    // "1.dtb", file order
    GradientRecord gradients[GRADIENT_CAPACITY];           // "2.dtb"
    RouteEditRecord routeEdits[ROUTE_EDIT_CAPACITY];       // "3.dtb"
    ObjectRecord objects[OBJECT_CAPACITY];                 // "4.dtb", ascending Z, then empty slots
    LandmarkRecord landmarks[LANDMARK_CAPACITY];           // "5.dtb"
    int32_t curveCount;                                    // records stored in each table
    int32_t gradientCount;
    int32_t routeEditCount;
    int32_t objectCount;
    int32_t landmarkCount;
    int32_t recordIndex;                                   // record counter of the load; ends as routeEditCount

    int32_t laneCodes[LANE_COUNT][ROUTE_SECTIONS];         // LaneCode by lane and section
    PlanPosition planPositions[ROUTE_SECTIONS];            // position at each section's end
    float terrainHeights[TERRAIN_ROWS][ROUTE_SECTIONS];    // world units, at each section's start
    SectionAngles sectionHeadings[ROUTE_SECTIONS];         // heading h runs along (-sin h, cos h) in (x, z)
    SectionAngles sectionPitches[ROUTE_SECTIONS];          // positive climbs toward higher sections
    int32_t terrainZoneBounds[2];                          // sections; the frame render sets its own each frame

    RouteBuildState buildState;
};

// Cleared with memset before every load.
static_assert(std::is_trivially_copyable_v<RouteModel>);
