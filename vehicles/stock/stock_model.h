// The vertex-buffer model of a rolling-stock type: the slots its builder
// fills, each with its vertex count and the function that writes them, and
// the body draw list that its render runs under the body matrix.
//
// Model frame: x across the track (+x on the right looking toward the +z
// end), y up from the rail top, z along the vehicle, in sections.
#pragma once

#include <cstdint>
#include <span>

#include "core/angles.h"
#include "core/scene_vertex.h"

namespace rolling_stock {

struct Vec3 {
    float x, y, z;
};
constexpr Vec3 ZERO_N{0, 0, 0};
constexpr Vec3 NX_POS{1, 0, 0}, NX_NEG{-1, 0, 0};
constexpr Vec3 NY_POS{0, 1, 0}, NY_NEG{0, -1, 0};
constexpr Vec3 NZ_POS{0, 0, 1}, NZ_NEG{0, 0, -1};

// Writes the vertices of one slot in order, through an optional copy
// transform (a half turn about y, a mirror in x, a shift along z), so that
// a slot given as a turned or moved copy of another is built by running
// the other slot's writer.  Writes past the slot's size are counted but
// dropped, so a wrong count shows in Written() instead of overrunning.
class VertexSink {
public:
    VertexSink(SceneVertex* out, int capacity) : out_(out), capacity_(capacity) {}
    void Put(Vec3 p, Vec3 n, float u, float v);
    void Put(float x, float y, float z, Vec3 n, float u, float v) { Put(Vec3{x, y, z}, n, u, v); }
    int Written() const { return written_; }

    // Runs `source` with x and z of every position and normal negated.
    void HalfTurn(void (*source)(VertexSink&));
    // Runs `source` with x of every position and normal negated.
    void MirrorX(void (*source)(VertexSink&));
    // Runs `source` with every z moved by dz.
    void ShiftZ(void (*source)(VertexSink&), float dz);

private:
    SceneVertex* out_;
    int capacity_;
    int written_ = 0;
    float sx_ = 1, sz_ = 1;  // signs applied to x and z of positions and normals
    float dz_ = 0;           // added to z of positions, after the signs
};

// A slot that is the half turn of another slot's writer.
template <void (*Source)(VertexSink&)>
void HalfTurned(VertexSink& out)
{
    out.HalfTurn(Source);
}

// One built slot: its number, its size and the writer of its vertices.
struct StockSlot {
    int slot;
    int vertices;                    // buffer size is vertices x 32 bytes
    void (*build)(VertexSink& out);  // writes exactly `vertices` vertices
};

// One step of a body draw list.
enum StockDrawOp : int8_t {
    DRAW_STRIP,     // the slot as a triangle strip of `count` triangles from vertex 0
    DRAW_FAN,       // the slot as a triangle fan
    SET_CULL_NONE,  // CULLMODE NONE
    SET_CULL_CCW,   // CULLMODE CCW
};
struct StockDrawStep {
    StockDrawOp op;
    int16_t slot;
    int16_t count;  // triangles
};
constexpr StockDrawStep Strip(int slot, int count) { return {DRAW_STRIP, int16_t(slot), int16_t(count)}; }
constexpr StockDrawStep Fan(int slot, int count) { return {DRAW_FAN, int16_t(slot), int16_t(count)}; }
constexpr StockDrawStep CULL_NONE{SET_CULL_NONE, -1, 0};
constexpr StockDrawStep CULL_CCW{SET_CULL_CCW, -1, 0};

// The body of a type's model: its body slots in ascending order and its
// body draw list.
struct StockBody {
    std::span<const StockSlot> slots;
    std::span<const StockDrawStep> drawList;
};
StockBody Stock001Body();  // open wagon
StockBody Stock002Body();  // covered wagon, also type 3
StockBody Stock004Body();  // closed van
StockBody Stock005Body();  // tank vehicle
StockBody Stock006Body();  // coach
StockBody Stock007Body();  // closed bogie vehicle

}  // namespace rolling_stock
