// Building and releasing a rolling-stock type's device objects: per
// instance its squeal levels and two silent click buffers, the texture, and
// the model's vertex buffers in ascending slot order: the wheel and bogie
// parts every type shares (slots 0 to 7), the ground-shadow pair and the
// type's body.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "core/loaders.h"
#include "trains/sound_channels.h"
#include "core/device_objects.h"
#include "vehicles/stock/stock_type.h"

namespace rolling_stock {

namespace {

// ---- common slots ---------------------------------------------------------

constexpr float WHEEL_FACE_X = -0.0106f;  // the outer face, toward -x of the wheel frame
constexpr float WHEEL_FACE_HALF = 0.0444f;
constexpr float FLANGE_RADIUS = 0.0489f;
constexpr float TREAD_RADIUS = 0.0434f;
constexpr int RING_POINTS = 25;           // 24 steps of pi/12, the last repeating the first
constexpr float BOGIE_FRAME_X = 0.0525f, BOGIE_FRAME_Z = 0.1f;
constexpr float BOGIE_FRAME_LOW_Y = 0.03f, BOGIE_FRAME_HIGH_Y = 0.091f;
constexpr float BOGIE_SIDE_X = 0.085f;
constexpr int SHADOW_QUAD_VERTICES = 4, SHADOW_STRIP_VERTICES = 10;

// A quad in the plane x = px from (y, z) corners in order, mapped as
// (ua, vb), (ua, vt), (uc, vb), (uc, vt).
void PlaneQuad(VertexSink& out, float px, const float (&yz)[4][2], Vec3 n, const QuadUv& uv)
{
    const float u[4] = {uv.ua, uv.ua, uv.uc, uv.uc}, v[4] = {uv.vb, uv.vt, uv.vb, uv.vt};
    for (int k = 0; k < 4; ++k) out.Put(px, yz[k][0], yz[k][1], n, u[k], v[k]);
}

// The common slots' writers take their type's texture map and bogie sides.
void WheelOuterFace(VertexSink& out, const StockType& type)
{
    const float h = WHEEL_FACE_HALF;
    PlaneQuad(out, WHEEL_FACE_X, {{-h, h}, {h, h}, {-h, -h}, {h, -h}}, NX_NEG, type.commonUv->outerFace);
}
void WheelInnerFace(VertexSink& out, const StockType& type)
{
    const float h = FLANGE_RADIUS;
    PlaneQuad(out, 0.0f, {{-h, -h}, {h, -h}, {-h, h}, {h, h}}, ZERO_N, type.commonUv->innerFace);
}
void PlainWheel(VertexSink& out, const StockType& type)
{
    const float h = FLANGE_RADIUS;
    PlaneQuad(out, 0.0f, {{-h, h}, {h, h}, {-h, -h}, {h, -h}}, NX_NEG, type.commonUv->plainWheel);
}
// A ring band about the axle (x) between two (x, radius) circles.
void WheelRing(VertexSink& out, float x0, float r0, float x1, float r1, PointUv uv)
{
    for (int i = 0; i < RING_POINTS; ++i) {
        const float a = static_cast<float>(i) * HALF_TURN / 12.0f;
        const float s = std::sin(a), c = std::cos(a);
        const Vec3 n{0, s, c};
        out.Put(x0, r0 * s, r0 * c, n, uv.u, uv.v);
        out.Put(x1, r1 * s, r1 * c, n, uv.u, uv.v);
    }
}
void WheelTread(VertexSink& out, const StockType& type)
{
    WheelRing(out, WHEEL_FACE_X, TREAD_RADIUS, 0.0f, TREAD_RADIUS, type.commonUv->tread);
}
void WheelFlange(VertexSink& out, const StockType& type)
{
    WheelRing(out, 0.0f, TREAD_RADIUS, 0.0f, FLANGE_RADIUS, type.commonUv->flange);
}
void BogieFrame(VertexSink& out, const StockType& type)
{
    const float x = BOGIE_FRAME_X, z = BOGIE_FRAME_Z;
    const float corners[5][2] = {{-x, z}, {x, z}, {x, -z}, {-x, -z}, {-x, z}};
    const PointUv uv = type.commonUv->bogieFrame;
    for (const auto& c : corners) {
        out.Put(c[0], BOGIE_FRAME_LOW_Y, c[1], ZERO_N, uv.u, uv.v);
        out.Put(c[0], BOGIE_FRAME_HIGH_Y, c[1], ZERO_N, uv.u, uv.v);
    }
}
void BogieSideLeft(VertexSink& out, const StockType& type)
{
    const BogieSide& b = type.bogieSide;
    PlaneQuad(out, -BOGIE_SIDE_X, {{b.y0, b.zs}, {b.y1, b.zs}, {b.y0, -b.zs}, {b.y1, -b.zs}}, NX_NEG,
              type.commonUv->bogieSide);
}
void BogieSideRight(VertexSink& out, const StockType& type)
{
    const BogieSide& b = type.bogieSide;
    PlaneQuad(out, BOGIE_SIDE_X, {{b.y0, -b.zs}, {b.y1, -b.zs}, {b.y0, b.zs}, {b.y1, b.zs}}, NX_POS,
              type.commonUv->bogieSide);
}
// The shadow pair's positions are written by the shadow update before
// every draw; the builder leaves them at the origin.
void ShadowVertices(VertexSink& out, const StockType& type, int count)
{
    const PointUv uv = type.commonUv->shadow;
    for (int k = 0; k < count; ++k) out.Put(0, 0, 0, ZERO_N, uv.u, uv.v);
}
void ShadowQuad(VertexSink& out, const StockType& type) { ShadowVertices(out, type, SHADOW_QUAD_VERTICES); }
void ShadowStrip(VertexSink& out, const StockType& type) { ShadowVertices(out, type, SHADOW_STRIP_VERTICES); }

// A slot writer bound to type index T, so that a slot list can be written
// at any time, by the builder or anyone else, without shared state.
using CommonWriter = void (*)(VertexSink&, const StockType&);
template <CommonWriter Write, int T>
void WriteForType(VertexSink& out)
{
    Write(out, STOCK_TYPES[T]);
}

template <int T>
constexpr StockSlot WHEEL_AND_BOGIE_SLOTS[] = {
    {0, 4, WriteForType<WheelOuterFace, T>}, {1, 4, WriteForType<WheelInnerFace, T>},
    {2, 4, WriteForType<PlainWheel, T>},     {3, 50, WriteForType<WheelTread, T>},
    {4, 50, WriteForType<WheelFlange, T>},   {5, 10, WriteForType<BogieFrame, T>},
    {6, 4, WriteForType<BogieSideLeft, T>},  {7, 4, WriteForType<BogieSideRight, T>},
};
// A type's common writers; the shadow pair's slot numbers are in its table.
struct CommonWriters {
    std::span<const StockSlot> wheelsAndBogies;
    void (*shadowQuad)(VertexSink&);
    void (*shadowStrip)(VertexSink&);
};
template <int T>
constexpr CommonWriters WritersOfType()
{
    return {WHEEL_AND_BOGIE_SLOTS<T>, WriteForType<ShadowQuad, T>, WriteForType<ShadowStrip, T>};
}
constexpr CommonWriters COMMON_WRITERS[STOCK_TYPE_COUNT] = {
    WritersOfType<0>(), WritersOfType<1>(), WritersOfType<2>(), WritersOfType<3>(),
    WritersOfType<4>(), WritersOfType<5>(), WritersOfType<6>(),
};

HRESULT BuildSlot(IDirect3DDevice8* device, const StockSlot& slot, IDirect3DVertexBuffer8** buffer)
{
    return FillNewSceneBuffer(device, slot.vertices, buffer, [&](SceneVertex* data) {
        VertexSink sink(data, slot.vertices);
        slot.build(sink);
    });
}

}  // namespace

std::vector<StockSlot> StockModelSlots(int t)
{
    const StockType& type = STOCK_TYPES[t];
    const CommonWriters& common = COMMON_WRITERS[t];
    std::vector<StockSlot> slots(common.wheelsAndBogies.begin(), common.wheelsAndBogies.end());
    slots.push_back({type.shadowQuadSlot, SHADOW_QUAD_VERTICES, common.shadowQuad});
    slots.push_back({type.shadowStripSlot, SHADOW_STRIP_VERTICES, common.shadowStrip});
    for (const StockSlot& s : type.body().slots) slots.push_back(s);
    std::sort(slots.begin(), slots.end(), [](const StockSlot& a, const StockSlot& b) { return a.slot < b.slot; });
    return slots;
}

HRESULT BuildStockType(int t, IDirect3DDevice8* device, IDirectSound8* directSound)
{
    const StockType& type = STOCK_TYPES[t];
    StockStatics& st = stockStatics[t];
    HRESULT hr;
    for (int i = 0; i < type.pool; ++i) {
        st.brake1Volume[i] = SOUND_SILENT;
        st.brake2Volume[i] = SOUND_SILENT;
    }
    for (int i = 0; i < type.pool; ++i) {
        if (FAILED(hr = LoadSilentWave(directSound, "tracksound1", &st.trackSound1[i]))) return hr;
        if (FAILED(hr = LoadSilentWave(directSound, "tracksound2", &st.trackSound2[i]))) return hr;
    }
    if (FAILED(hr = LoadTextureTexOrDds(device, type.textureName, 1, &st.stockTexture))) return hr;
    for (const StockSlot& slot : StockModelSlots(t))
        if (FAILED(hr = BuildSlot(device, slot, &st.stockVertexBuffers[slot.slot]))) return hr;
    return S_OK;
}

void ReleaseStockType(int t)
{
    const StockType& type = STOCK_TYPES[t];
    StockStatics& st = stockStatics[t];
    for (int i = 0; i < type.pool; ++i) {
        ReleaseOnce(st.trackSound1[i]);
        ReleaseOnce(st.trackSound2[i]);
    }
    ReleaseOnce(st.stockTexture);
    for (int s = 0; s < type.slots; ++s) ReleaseOnce(st.stockVertexBuffers[s]);
}

// ---- the vertex writer ------------------------------------------------------

void VertexSink::Put(Vec3 p, Vec3 n, float u, float v)
{
    if (written_ < capacity_)
        out_[written_] = SceneVertex{sx_ * p.x, p.y, sz_ * p.z + dz_, sx_ * n.x, n.y, sz_ * n.z, u, v};
    ++written_;
}

void VertexSink::HalfTurn(void (*source)(VertexSink&))
{
    sx_ = -sx_;
    sz_ = -sz_;
    source(*this);
    sx_ = -sx_;
    sz_ = -sz_;
}

void VertexSink::MirrorX(void (*source)(VertexSink&))
{
    sx_ = -sx_;
    source(*this);
    sx_ = -sx_;
}

void VertexSink::ShiftZ(void (*source)(VertexSink&), float dz)
{
    const float before = dz_;
    dz_ += dz;
    source(*this);
    dz_ = before;
}

}  // namespace rolling_stock
