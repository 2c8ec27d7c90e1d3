/*
 * Drives each rolling-stock renderer through the RENDER table against a recording device, then
 * checks the calls it made, the vertex buffers it rewrote and the per-type statics it updated.
 * SetUp builds every stock type, puts every placement point on the camera's section, sets an
 * identity world matrix and clears the recorded calls, so a test sees only its own draws; tests
 * that draw more than once clear again in between. Draw sets the vehicle type from the index and
 * passes the fixed draw distance and the current sunShadowFactor. SlotOf maps a draw's bound
 * stream back to the type's vertex buffer slot, and DrawCounts, Vertices and Element turn the
 * recording into per-slot counts, vertex data and matrix values.
 */
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "platform/d3dx8.h"
#include "route/camera_window.h"
#include "tests/stock/stock_fixture.h"

using namespace rolling_stock;

namespace {

// The camera's route section; SetUp lays every placement point here, so each group starts inside
// the window.
constexpr int CAMERA_SECTION = 1000;
// Half-width of the drawing window in sections: GroupsInsideTheWindowOnly shows a group draws only
// when its section lies less than 77 from the camera's, so 924 and 1076 draw while 923 and 1077 do
// not.
constexpr int DRAW_DISTANCE = 77;

using RenderFunction = void (*)(IDirect3DDevice8*, D3DMATRIX, ViewState, VehicleState, float, int32_t, float);
// Indexed by stock type t, so RENDER[t] has to line up with VEHICLE_STOCK001 + t, which Draw sets
// as the vehicle type.
constexpr RenderFunction RENDER[STOCK_TYPE_COUNT] = {RenderStock001, RenderStock002, RenderStock003, RenderStock004,
                                                     RenderStock005, RenderStock006, RenderStock007};

// Reads element k of a matrix recorded by SetTransform: args[0] holds the first argument, so the
// sixteen floats sit at args[1] to args[16] as bit patterns, and memcpy turns the low 32 bits back
// into a float.
float Element(const RecordedCall& c, int k)
{
    const uint32_t bits = static_cast<uint32_t>(c.args[1 + k]);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

class StockDrawing : public StockDevice {
protected:
    void SetUp() override
    {
        StockDevice::SetUp();
        // Every type's buffers and texture must exist before any draw; the assertion stops SetUp
        // at the first type whose build fails.
        for (int t = 0; t < STOCK_TYPE_COUNT; ++t) ASSERT_EQ(BuildStockType(t, device, sound), S_OK);
        // Every placement point of every instance goes on the camera's section, so all groups
        // start inside the window and tests move single points out.
        for (StockStatics& st : stockStatics)
            for (auto& instance : st.placements)
                for (VehiclePlacement& p : instance) p = VehiclePlacement{2, 0, 0, 0, CAMERA_SECTION, 0.5f, 0, 0};
        camera.section = CAMERA_SECTION;
        // Only orientation 1 counts as unreversed; GroupMatrixPitchesTurnsAndPlacesTheModel shows
        // any other value, 0 included, turns the model by pi.
        vehicle.orientation = 1;
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        world = identity;
        // Building records device calls too; clearing them leaves only what a draw issues.
        ClearRecordedCalls(device);
    }

    void Draw(int t)
    {
        vehicle.type = VEHICLE_STOCK001 + t;
        // sunShadowFactor is read at draw time, so a test can change it before drawing, as the
        // shadow test does with 0.
        RENDER[t](device, world, camera, vehicle, 0.0f, DRAW_DISTANCE, sunShadowFactor);
    }
    // The slot a draw used, in type t's storage.
    static int SlotOf(int t, const RecordedCall& call)
    {
        // Matches the draw's bound stream against the type's vertex buffers; the null check keeps
        // an empty slot from matching a draw with no stream, and -1 marks a stream none of them
        // own.
        for (int s = 0; s < STOCK_MAX_SLOTS; ++s)
            if (stockStatics[t].stockVertexBuffers[s] && stockStatics[t].stockVertexBuffers[s] == call.stream) return s;
        return -1;
    }
    std::map<int, int> DrawCounts(int t) const
    {
        // Slot to DrawPrimitive count; draws SlotOf cannot place are tallied under -1, and a slot
        // never drawn is absent, so at() on it throws.
        std::map<int, int> counts;
        for (const RecordedCall& c : RecordedCalls(device))
            if (c.name == "DrawPrimitive") ++counts[SlotOf(t, c)];
        return counts;
    }
    int Count(const char* name) const { return CountCalls(device, name); }
    static std::vector<SceneVertex> Vertices(int t, int slot)
    {
        return RecordingDevice::Vertices(stockStatics[t].stockVertexBuffers[slot]);
    }
    void PlaceAll(int t, int section, float yaw, float pitch)
    {
        // Only the current instance's points move; other instances keep the SetUp placement.
        for (VehiclePlacement& p : stockStatics[t].placements[vehicle.instance]) {
            p.section = section;
            p.yaw = yaw;
            p.pitch = pitch;
        }
    }

    ViewState camera{};
    VehicleState vehicle{};
    D3DMATRIX world{};
    float sunShadowFactor = 0.41421f;  // the factor Draw passes
};

}  // namespace

TEST_F(StockDrawing, AFullDrawIssuesBogiesWheelsShadowAndBodyInOrder)
{
    // isFirst makes this an end vehicle, which selects the detailed wheels in slot 3 instead of
    // slot 2.
    vehicle.isFirst = 1;
    Draw(0);
    // Two bogies with four detailed wheels each, the shadow pair, the body.
    const std::map<int, int> counts = DrawCounts(0);
    // 8 draws per wheel slot is 2 bogies times 4 wheels; slots 5 to 7 draw once per bogie, 9 and
    // 10 once per vehicle.
    for (int s : {0, 1, 3, 4}) EXPECT_EQ(counts.at(s), 8) << s;
    EXPECT_EQ(counts.count(2), 0u);
    for (int s : {5, 6, 7}) EXPECT_EQ(counts.at(s), 2) << s;
    for (int s : {9, 10}) EXPECT_EQ(counts.at(s), 1) << s;
    EXPECT_EQ(Count("SetTexture"), 1);
    EXPECT_EQ(Count("SetTransform"), 11);

    const std::vector<RecordedCall>& calls = RecordedCalls(device);
    EXPECT_EQ(calls.front().name, "SetTexture");  // type 1 leaves culling as it finds it first
    // The first bogie: frame without culling, then sides and wheels with it.
    std::vector<std::pair<int, uint64_t>> draws;  // slot, primitive count
    // Holds the cull mode set most recently, so each draw is checked against the state in force
    // when it was issued.
    DWORD cull = 0;
    for (const RecordedCall& c : calls) {
        if (c.name == "SetRenderState" && c.args[0] == D3DRS_CULLMODE) cull = static_cast<DWORD>(c.args[1]);
        if (c.name != "DrawPrimitive") continue;
        draws.push_back({SlotOf(0, c), c.args[2]});
        EXPECT_EQ(c.args[0], static_cast<uint64_t>(D3DPT_TRIANGLESTRIP));
        EXPECT_EQ(c.args[1], 0u);
        const int slot = SlotOf(0, c);
        // Slot 5, the bogie frame, must draw with culling off and slots 6 to 10 with CCW; wheel
        // slots below 5 are not checked.
        const DWORD expected = slot == 5 ? D3DCULL_NONE : D3DCULL_CCW;
        if (slot >= 5 && slot <= 10) {
            EXPECT_EQ(cull, expected) << slot;
        }
    }
    // One bogie's draws as (slot, primitive count): frame, two sides, then four wheels, each drawn
    // from slots 0, 1, 3 and 4.
    const std::vector<std::pair<int, uint64_t>> bogie = {
        {5, 8}, {6, 2}, {7, 2}, {0, 2}, {1, 2}, {3, 48}, {4, 48}, {0, 2}, {1, 2}, {3, 48}, {4, 48},
        {0, 2}, {1, 2}, {3, 48}, {4, 48}, {0, 2}, {1, 2}, {3, 48}, {4, 48}};
    // Guards the indexing below: both bogies plus the shadow quad and the body must be present.
    ASSERT_GE(draws.size(), 2 * bogie.size() + 2);
    for (size_t k = 0; k < bogie.size(); ++k) {
        EXPECT_EQ(draws[k], bogie[k]) << k;
        EXPECT_EQ(draws[bogie.size() + k], bogie[k]) << k;
    }
    // After both bogies come the shadow quad, slot 9 with 2 triangles, and the body strip, slot 10
    // with 8.
    EXPECT_EQ(draws[2 * bogie.size()], std::make_pair(9, uint64_t{2}));
    EXPECT_EQ(draws[2 * bogie.size() + 1], std::make_pair(10, uint64_t{8}));
    // The draw must leave culling at CCW for whatever is drawn next.
    EXPECT_EQ(cull, static_cast<DWORD>(D3DCULL_CCW));
}

TEST_F(StockDrawing, TypesThatCullFirstSetItBeforeTheirTexture)
{
    for (int t = 0; t < STOCK_TYPE_COUNT; ++t) {
        ClearRecordedCalls(device);
        Draw(t);
        const std::vector<RecordedCall>& calls = RecordedCalls(device);
        // Types 0 and 4 bind their texture first; every other type sets CCW culling before it.
        const bool first = t != 0 && t != 4;
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[0].name, first ? "SetRenderState" : "SetTexture") << t;
        if (first) {
            EXPECT_EQ(calls[0].args[1], static_cast<uint64_t>(D3DCULL_CCW));
        }
        // Whatever the order, the type's own texture is left bound at stage 0.
        EXPECT_EQ(GetDeviceTexture(device, 0), stockStatics[t].stockTexture);
    }
}

TEST_F(StockDrawing, GroupsInsideTheWindowOnly)
{
    struct Case {
        int section;
        bool drawn;
    };
    // Camera at 1000, draw distance 77: 1000 - 924 = 76 draws but 1000 - 923 = 77 does not, and
    // the same holds ahead at 1076 and 1077.
    const Case cases[] = {{923, false}, {924, true}, {1076, true}, {1077, false}};
    for (const Case& c : cases) {
        PlaceAll(0, c.section, 0, 0);
        ClearRecordedCalls(device);
        Draw(0);
        EXPECT_EQ(Count("DrawPrimitive") > 0, c.drawn) << c.section;
    }

    // The body inside while the bogie at point 5 is not.
    PlaceAll(0, 1000, 0, 0);
    // Moving point 5 alone out drops one bogie: one frame draw and four wheel draws remain, while
    // the shadow and body still draw once.
    stockStatics[0].placements[0][5].section = 1077;
    ClearRecordedCalls(device);
    Draw(0);
    const std::map<int, int> counts = DrawCounts(0);
    EXPECT_EQ(counts.at(5), 1);
    EXPECT_EQ(counts.at(0), 4);
    EXPECT_EQ(counts.at(9), 1);
    EXPECT_EQ(counts.at(10), 1);

    // A body outside draws no shadow and no body, and sets no heights.
    stockStatics[0].placements[0][3].section = 923;
    // Zeroed first, so any height the draw wrote would show.
    stockStatics[0].shadowHeights[0] = 0;
    ClearRecordedCalls(device);
    Draw(0);
    EXPECT_EQ(DrawCounts(0).count(9), 0u);
    EXPECT_EQ(stockStatics[0].shadowHeights[0], 0.0f);
}

TEST_F(StockDrawing, GroupMatrixPitchesTurnsAndPlacesTheModel)
{
    const float yaw = 0.3f, pitch = 0.02f;
    // Orientation 0 takes the reversed path, the same as -1.
    for (int orientation : {1, -1, 0}) {
        SCOPED_TRACE(orientation);
        vehicle.orientation = orientation;
        PlaceAll(0, 1000, yaw, pitch);
        // Point 1's bulgeX is added to the translation's x, seen as at.x + 0.01 below.
        stockStatics[0].placements[0][1].bulgeX = 0.01f;
        ClearRecordedCalls(device);
        Draw(0);
        // The first SetTransform carries the group matrix.
        const RecordedCall* first = nullptr;
        for (const RecordedCall& c : RecordedCalls(device))
            if (c.name == "SetTransform") {
                first = &c;
                break;
            }
        ASSERT_NE(first, nullptr);
        ViewState q{};
        // The lane point is taken by window entry: the group's section 1000 is the camera's own,
        // which sits at entry 77 for this draw distance.
        q.lane = 2;
        q.section = DRAW_DISTANCE;
        q.fraction = 0.5f;
        const D3DXVECTOR3 at = ComputeLanePoint(q);
        const bool unreversed = orientation == 1;
        D3DXMATRIX rx, ry, t, g;
        D3DXMatrixRotationX(&rx, unreversed ? pitch : -pitch);
        D3DXMatrixRotationY(&ry, unreversed ? yaw : yaw + 3.1415925f);
        // The group sits 0.0225 above the lane point and is moved sideways by point 1's bulgeX.
        D3DXMatrixTranslation(&t, at.x + 0.01f, at.y + 0.0225f, at.z);
        // D3DX uses row vectors, so rx times ry times t pitches first, then turns, then
        // translates.
        D3DXMatrixMultiply(&g, &rx, &ry);
        D3DXMatrixMultiply(&g, &g, &t);
        for (int k = 0; k < 16; ++k) EXPECT_NEAR(Element(*first, k), g.m[k / 4][k % 4], 1e-6f) << k;

        // The shadow's leading end lies lower; a reversed body swaps them.
        EXPECT_EQ(stockStatics[0].shadowHeights[0], unreversed ? 0.0015f : 0.003f);
        EXPECT_EQ(stockStatics[0].shadowHeights[1], unreversed ? 0.003f : 0.0015f);
    }
}

TEST_F(StockDrawing, WheelsAreTurnedOnTheRightAndDetailedAtTheTrainsEnds)
{
    vehicle.isLast = 1;
    // Type 1 with isLast is an end vehicle, so its wheels use the detailed model.
    Draw(1);
    // The third and fourth wheel of each bogie are turned round.
    std::vector<D3DMATRIX> faces;
    for (const RecordedCall& c : RecordedCalls(device))
        if (c.name == "DrawPrimitive" && SlotOf(1, c) == 0) faces.push_back(c.world);
    ASSERT_EQ(faces.size(), 8u);
    for (int w = 0; w < 8; ++w) {
        // In each bogie, wheels 0 and 1 face forward at x = -0.0583; wheels 2 and 3 are turned,
        // m[0][0] = -1, and sit at +0.0583.
        const bool turned = w % 4 >= 2;
        EXPECT_NEAR(faces[w].m[0][0], turned ? -1.0f : 1.0f, 1e-6f) << w;
        EXPECT_NEAR(faces[w].m[3][0], turned ? 0.0583f : -0.0583f, 1e-6f) << w;
        // Wheel centre height 0.0444 plus the group's 0.0225 lift.
        EXPECT_NEAR(faces[w].m[3][1], 0.0444f + 0.0225f, 1e-6f) << w;
        EXPECT_NEAR(std::fabs(faces[w].m[3][2]), 0.0958f, 1e-6f) << w;
    }

    struct Case {
        int type;
        uint8_t first, last;
        bool detailed;
    };
    // Detail follows isFirst or isLast, except type 4, whose wheels are detailed even mid-train;
    // plain wheels draw from slot 2, detailed ones from slot 3.
    const Case cases[] = {{0, 0, 0, false}, {0, 1, 1, true}, {4, 0, 0, true}, {5, 0, 0, false}, {6, 1, 0, true}};
    for (const Case& c : cases) {
        vehicle.isFirst = c.first;
        vehicle.isLast = c.last;
        ClearRecordedCalls(device);
        Draw(c.type);
        const std::map<int, int> counts = DrawCounts(c.type);
        // count() first, because at() throws on a slot never drawn.
        EXPECT_EQ(counts.count(2) ? counts.at(2) : 0, c.detailed ? 0 : 8) << c.type;
        EXPECT_EQ(counts.count(3) ? counts.at(3) : 0, c.detailed ? 8 : 0) << c.type;
    }
    // The long types' axles stand 0.1 from the pivot.
    ClearRecordedCalls(device);
    Draw(5);
    for (const RecordedCall& c : RecordedCalls(device))
        if (c.name == "DrawPrimitive" && SlotOf(5, c) == 0) {
            EXPECT_NEAR(std::fabs(c.world.m[3][2]), 0.1f, 1e-6f);
        }
}

TEST_F(StockDrawing, ShadowIsCastAlongTheSunForTheBodysYaw)
{
    Draw(0);
    // Slot 9, the shadow quad, is rewritten on each draw from the body's yaw, 0 here, and
    // sunShadowFactor.
    const std::vector<SceneVertex> quad = Vertices(0, 9);
    // At yaw 0 the outline is pushed along -z by factor times 0.2667: 0.6167 - 0.41421 * 0.2667 =
    // 0.50623, and -0.6167 - 0.11047 = -0.72717.
    const float plusZ = 0.6167f - 0.41421f * 0.2667f, minusZ = -0.6167f - 0.41421f * 0.2667f;
    EXPECT_NEAR(quad[0].x, -0.1301f, 1e-6f);
    EXPECT_NEAR(quad[1].x, 0.1301f, 1e-6f);
    EXPECT_NEAR(quad[0].z, 0.50623f, 1e-5f);
    EXPECT_NEAR(quad[0].z, plusZ, 1e-6f);
    // Vertex 0 takes the leading end's height 0.0015 and vertex 3 the trailing end's 0.003, the
    // same values as shadowHeights.
    EXPECT_EQ(quad[0].y, 0.0015f);
    EXPECT_NEAR(quad[2].z, -0.72717f, 1e-5f);
    EXPECT_NEAR(quad[2].z, minusZ, 1e-6f);
    EXPECT_EQ(quad[3].y, 0.003f);
    const std::vector<SceneVertex> strip = Vertices(0, 10);
    // The strip's offset uses 0.091 instead: 0.6167 - 0.41421 * 0.091 = 0.57901.
    EXPECT_NEAR(strip[0].z, 0.57901f, 1e-5f);
    EXPECT_NEAR(strip[4].z, -0.65439f, 1e-5f);
    EXPECT_NEAR(strip[2].x, -0.1301f, 1e-6f);
    // The strip closes: vertex 9 returns to vertex 1's position.
    EXPECT_EQ(strip[9].z, strip[1].z);
    EXPECT_EQ(strip[0].u, 0.9766f);  // only the positions are rewritten
    EXPECT_EQ(strip[0].nx, 0.0f);

    // The tank vehicle's low outline is narrower and longer than its high one.
    Draw(4);
    const std::vector<SceneVertex> tank = Vertices(4, 10);
    EXPECT_NEAR(tank[0].x, 0.0525f, 1e-6f);
    EXPECT_NEAR(tank[1].x, 0.1083f, 1e-6f);
    EXPECT_NEAR(tank[0].z, 0.6833f - 0.41421f * 0.091f, 1e-6f);

    // A turned shadow: the offset turns with the yaw it is given.
    ASSERT_EQ(UpdateStock001Shadow(1.5707963f, 0.41421f), S_OK);
    const std::vector<SceneVertex> turned = Vertices(0, 9);
    EXPECT_NEAR(turned[0].x, -0.1301f + 0.41421f * 0.2667f, 1e-6f);
    EXPECT_NEAR(turned[0].z, 0.6167f, 1e-6f);

    // With no sun shadow the strip collapses onto the quad's outline.
    sunShadowFactor = 0.0f;
    // The draw rebuilds the strip from a factor of 0, so vertices 0 and 1 coincide.
    Draw(0);
    const std::vector<SceneVertex> flat = Vertices(0, 10);
    EXPECT_EQ(flat[0].x, flat[1].x);
    EXPECT_EQ(flat[0].z, flat[1].z);
}

TEST_F(StockDrawing, ShadowYawOfTheCoveredWagonComesFromItsFirstBogie)
{
    for (int t : {1, 2}) {
        PlaceAll(t, 1000, 0.0f, 0.0f);
        // Only point 1 is turned; point 3 keeps yaw 0, so types 1 and 2 give different shadows.
        stockStatics[t].placements[0][1].yaw = 1.5707963f;
        vehicle.orientation = -1;
        Draw(t);
        const std::vector<SceneVertex> quad = Vertices(t, 8);
        // Reversed: turned by yaw + pi; type 2 takes point 1's yaw, type 3 point 3's.
        const double yaw = (t == 1 ? 1.5707963 : 0.0) + 3.1415925;
        const float dH = 0.41421f * 0.3527f;
        EXPECT_NEAR(quad[0].x, -0.1372f + static_cast<float>(std::sin(yaw) * dH), 1e-6f) << t;
        EXPECT_NEAR(quad[0].z, 0.6667f - static_cast<float>(std::cos(yaw) * dH), 1e-6f) << t;
    }
}

TEST_F(StockDrawing, InstanceOutsideThePoolMakesNoDeviceCall)
{
    for (int t = 0; t < STOCK_TYPE_COUNT; ++t) {
        // One past the last instance of the type's pool; the renderer must return before any
        // device call, SetTexture included.
        vehicle.instance = STOCK_TYPES[t].pool;
        Draw(t);
    }
    EXPECT_TRUE(RecordedCalls(device).empty());
}
