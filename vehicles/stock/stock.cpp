// The seven rolling-stock types' constants and their named operations,
// each a thin wrapper of the one scheme in stock_*.cpp.
#include "vehicles/stock/stock.h"

#include "vehicles/stock/stock_type.h"

namespace rolling_stock {

// One entry per rolling-stock type, kept at the same index as that type's row in STOCK_TYPES and
// as the T that STOCK_OPERATIONS passes on, so entry 0 belongs to type 1001 and entry 6 to type
// 1007. Keep the three in step when adding or reordering types.
StockStatics stockStatics[STOCK_TYPE_COUNT];

namespace {

// Texture coordinates of the common slots, by family of types: the quads
// (ua, uc, vb, vt) of the outer face, inner face and plain wheel; the
// single texels of tread, flange and bogie frame; the bogie sides' quad;
// the shadow pair's texel.
constexpr StockCommonUv SHORT_UV = {  // types 1 and 5
    {0.0f, 0.125f, 1.0f, 0.875f}, {0.25f, 0.375f, 1.0f, 0.875f}, {0.25f, 0.125f, 1.0f, 0.875f},
    {0.9141f, 0.9922f},           {0.8984f, 0.9922f},            {0.9922f, 0.9922f},
    {0.0f, 0.334f, 0.873f, 0.7891f},
    {0.9766f, 0.9922f},
};
// Matches SHORT_UV in its three face quads, bogie-frame texel and shadow texel. It differs only in
// the bogie sides' quad and in tread and flange, which here sample the same texel, {0.0625,
// 0.881}.
constexpr StockCommonUv VAN_UV = {  // type 4
    {0.0f, 0.125f, 1.0f, 0.875f}, {0.25f, 0.375f, 1.0f, 0.875f}, {0.25f, 0.125f, 1.0f, 0.875f},
    {0.0625f, 0.881f},            {0.0625f, 0.881f},             {0.9922f, 0.9922f},
    {0.0f, 0.4004f, 0.7754f, 0.6895f},
    {0.9766f, 0.9922f},
};
// Keeps SHORT_UV's u values but moves v: the quads' vt is 0.75 instead of 0.875, and every single
// texel sits at v 0.9844 instead of 0.9922. Types 2 and 3 share this table, and their STOCK_TYPES
// rows agree in every field except code, texture, pool and shadow yaw point.
constexpr StockCommonUv COVERED_UV = {  // types 2 and 3
    {0.0f, 0.125f, 1.0f, 0.75f}, {0.25f, 0.375f, 1.0f, 0.75f}, {0.25f, 0.125f, 1.0f, 0.75f},
    {0.9141f, 0.9844f},          {0.8984f, 0.9844f},           {0.9922f, 0.9844f},
    {0.0f, 0.334f, 0.7461f, 0.5781f},
    {0.9766f, 0.9844f},
};
// Everything lies in the texture's right-hand part. The quads span only 0.7969 down to 0.6738 in
// v. As in the other families, the plain wheel's ua exceeds its uc (0.9199 against 0.8584). The
// single texels hold u at 0.996 and vary v, where the other families vary u.
constexpr StockCommonUv LONG_UV = {  // types 6 and 7
    {0.7959f, 0.8574f, 0.7969f, 0.6738f}, {0.9209f, 0.9824f, 0.7969f, 0.6738f}, {0.9199f, 0.8584f, 0.7969f, 0.6738f},
    {0.996f, 0.9121f},                    {0.996f, 0.8984f},                    {0.996f, 0.9922f},
    {0.7646f, 0.9678f, 0.666f, 0.5801f},
    {0.996f, 0.9766f},
};

// Each STOCK_TYPES row picks one of these two bogie sides, so a change here reaches every type
// that the trailing note lists. Against LONG_BOGIE, the first value is larger and the other two
// are smaller.
constexpr BogieSide SHORT_BOGIE = {0.0079f, 0.0718f, 0.1293f};  // types 1, 2, 3 and 5
// Type 4 uses this long bogie side even though it keeps 75 mesh slots and its own VAN_UV. Types 6
// and 7 pair it with 100 slots and LONG_UV.
constexpr BogieSide LONG_BOGIE = {0.0041f, 0.0772f, 0.158f};    // types 4, 6 and 7

}  // namespace

// clang-format off
const StockType STOCK_TYPES[STOCK_TYPE_COUNT] = {
    // code, texture, pool, slots,
    // spacing: head end to point 0, points 0..6, point 6 to tail end
    // CCW before texture, wheel z, always detailed,
    // shadow quad and strip slots, hLow, hHigh, high outline, low outline, shadow yaw point,
    // bogie sides, common uv, body
    {VEHICLE_STOCK001, "stoc001", STOCK001_POOL, 75,
     {0.1619f, 0.0958f, 0.0958f, 0.3042f, 0.3042f, 0.0958f, 0.0958f, 0.1619f},
     false, 0.0958f, false,
     9, 10, 0.091f, 0.2667f, {0.1301f, 0.6167f}, {0.1301f, 0.6167f}, STOCK_BODY,
     SHORT_BOGIE, &SHORT_UV, Stock001Body},
    {VEHICLE_STOCK002, "stoc002", STOCK002_POOL, 75,
     {0.1111f, 0.0958f, 0.0958f, 0.4042f, 0.4042f, 0.0958f, 0.0958f, 0.1111f},
     true, 0.0958f, false,
     8, 29, 0.086f, 0.3527f, {0.1372f, 0.6667f}, {0.1372f, 0.6667f}, STOCK_HEAD_BOGIE,
     SHORT_BOGIE, &COVERED_UV, Stock002Body},
    {VEHICLE_STOCK003, "stoc003", STOCK003_POOL, 75,
     {0.1111f, 0.0958f, 0.0958f, 0.4042f, 0.4042f, 0.0958f, 0.0958f, 0.1111f},
     true, 0.0958f, false,
     8, 29, 0.086f, 0.3527f, {0.1372f, 0.6667f}, {0.1372f, 0.6667f}, STOCK_BODY,
     SHORT_BOGIE, &COVERED_UV, Stock002Body},
    {VEHICLE_STOCK004, "stoc004", STOCK004_POOL, 75,
     {0.1448f, 0.0958f, 0.0958f, 0.3713f, 0.3713f, 0.0958f, 0.0958f, 0.1448f},
     true, 0.1f, false,
     8, 29, 0.086f, 0.3527f, {0.1372f, 0.6667f}, {0.1372f, 0.6667f}, STOCK_BODY,
     LONG_BOGIE, &VAN_UV, Stock004Body},
    {VEHICLE_STOCK005, "stoc005", STOCK005_POOL, 75,
     {0.1281f, 0.0958f, 0.0958f, 0.4042f, 0.4042f, 0.0958f, 0.0958f, 0.1281f},
     false, 0.0958f, true,
     9, 10, 0.091f, 0.298f, {0.1083f, 0.5483f}, {0.0525f, 0.6833f}, STOCK_BODY,
     SHORT_BOGIE, &SHORT_UV, Stock005Body},
    {VEHICLE_STOCK006, "stoc006", STOCK006_POOL, 100,
     {0.2068f, 0.1f, 0.1f, 0.6917f, 0.6917f, 0.1f, 0.1f, 0.2068f},
     true, 0.1f, false,
     8, 41, 0.086f, 0.3527f, {0.1583f, 1.0583f}, {0.1583f, 1.0583f}, STOCK_BODY,
     LONG_BOGIE, &LONG_UV, Stock006Body},
    {VEHICLE_STOCK007, "stoc007", STOCK007_POOL, 100,
     {0.2068f, 0.1f, 0.1f, 0.6917f, 0.6917f, 0.1f, 0.1f, 0.2068f},
     true, 0.1f, false,
     8, 41, 0.086f, 0.3527f, {0.1583f, 1.0583f}, {0.1583f, 1.0583f}, STOCK_BODY,
     LONG_BOGIE, &LONG_UV, Stock007Body},
};
// clang-format on

}  // namespace rolling_stock

using namespace rolling_stock;

// The named operations: type 1001 is index 0, ..., 1007 is index 6.
#define STOCK_OPERATIONS(N, T)                                                                               \
    HRESULT BuildStock##N(IDirect3DDevice8* device, IDirectSound8* directSound)                              \
    {                                                                                                        \
        return BuildStockType(T, device, directSound);                                                       \
    }                                                                                                        \
    void ReleaseStock##N() { ReleaseStockType(T); }                                                          \
    VehicleState LayStock##N##OnTrack(TrainState train, VehicleState vehicle, float timeStep)                \
    {                                                                                                        \
        return LayStockOnTrack(T, train, vehicle, timeStep);                                                 \
    }                                                                                                        \
    int32_t CheckStock##N##BufferStop(int32_t instance) { return CheckStockBufferStop(T, instance); }        \
    void UpdateStock##N##Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD,            \
                               SoundListener listener)                                                       \
    {                                                                                                        \
        UpdateStockSound(T, trainIndex, train, vehicle, listener);                                           \
    }                                                                                                        \
    void RenderStock##N(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle, \
                        float, int32_t drawDistance, float sunShadowFactor)                                  \
    {                                                                                                        \
        RenderStock(T, device, worldMatrix, camera, vehicle, drawDistance, sunShadowFactor);                 \
    }                                                                                                        \
    void DrawStock##N##Wheel(IDirect3DDevice8* device, uint8_t detailed) { DrawStockWheel(T, device, detailed); } \
    HRESULT UpdateStock##N##Shadow(float yaw, float sunShadowFactor)                                         \
    {                                                                                                        \
        return UpdateStockShadow(T, yaw, sunShadowFactor);                                                   \
    }

// N is pasted into the names, giving BuildStock001, RenderStock001 and so on, while T selects the
// row of STOCK_TYPES and stockStatics. For example, STOCK_OPERATIONS(004, 3) makes RenderStock004
// call RenderStock(3, …), which uses row 3: VEHICLE_STOCK004, "stoc004", LONG_BOGIE and VAN_UV.
// The DWORD argument of the sound call and the float argument of the render call are taken but not
// passed on.
STOCK_OPERATIONS(001, 0)
STOCK_OPERATIONS(002, 1)
STOCK_OPERATIONS(003, 2)
STOCK_OPERATIONS(004, 3)
STOCK_OPERATIONS(005, 4)
STOCK_OPERATIONS(006, 5)
STOCK_OPERATIONS(007, 6)
