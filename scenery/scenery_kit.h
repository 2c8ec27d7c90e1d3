// Shared pieces of the lineside-object and landmark modules: a vertex
// writer for filling one buffer, buffer creation with the builders' result
// codes, the matrix products of the placements, and drawing a whole buffer.
// The angle constants are the program's (core/angles.h); texture loading,
// releasing and the matrix shorthands are shared with the vehicles
// (core/device_objects.h, core/matrix_shorthands.h).
#pragma once

#include <vector>

#include "core/angles.h"
#include "core/scene_vertex.h"
#include "platform/d3d8.h"
#include "platform/d3dx8.h"
#include "core/device_objects.h"  // ReleaseOnce, LoadTextureTexOrDds
#include "core/matrix_shorthands.h"

namespace scenery {

// The standing render states every drawer sets back before it returns.
constexpr DWORD STANDING_ALPHA_REF = 64;
constexpr DWORD CUTOUT_ALPHA_REF = 176;  // cut-out pictures: trees, lattices, boards

struct Vec3 {
    float x, y, z;
};
constexpr Vec3 NO_NORMAL{0, 0, 0};
constexpr Vec3 UP{0, 1, 0};

// The point halfway between a and b, component by component.
inline D3DXVECTOR3 Mid(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return D3DXVECTOR3((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

// The vertices of one buffer, in the order they are written.
struct VertexSink {
    std::vector<SceneVertex> vertices;
    void Put(Vec3 p, Vec3 n, float u, float v) { vertices.push_back(SceneVertex{p.x, p.y, p.z, n.x, n.y, n.z, u, v}); }
};

// One filled slot of a mesh array: its size, how it is drawn and the
// writer of its vertices.
struct MeshSlot {
    int slot;                         // 0..74
    int vertices;                     // the buffer holds exactly this many
    D3DPRIMITIVETYPE primitive;       // strip or fan, always drawn whole
    void (*build)(VertexSink& out);   // writes exactly `vertices` vertices
};

// Creates the slot's buffer (exactly its vertex count, default pool, no
// usage flags), locks it whole, writes it and unlocks it; a builder that
// writes another count than the slot's fills what fits.  E_OUTOFMEMORY
// when it cannot be created, E_FAIL when it cannot be locked; the buffer
// stays in *buffer either way, for the release.
HRESULT BuildMeshSlot(IDirect3DDevice8* device, const MeshSlot& slot, IDirect3DVertexBuffer8** buffer);

// Draws the whole buffer from vertex 0 as one strip or fan: its vertex
// count less 2 triangles.  A missing buffer draws nothing.
void DrawWholeBuffer(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer, D3DPRIMITIVETYPE primitive);

// A product of transforms in the order they act on a model's points (row
// vectors, as the D3DX functions build them): Transform().RotY(a).Move(p)
// .Then(world) turns the model, then moves it, then applies `world`.
class Transform {
public:
    Transform() : m_(Identity()) {}
    Transform& RotX(float angle) { return Then(RotationX(angle)); }
    Transform& RotY(float angle) { return Then(RotationY(angle)); }
    Transform& RotZ(float angle) { return Then(RotationZ(angle)); }
    Transform& Move(float x, float y, float z) { return Then(Translation(x, y, z)); }
    Transform& Then(const D3DXMATRIX& next)
    {
        m_ = m_ * next;
        return *this;
    }
    operator const D3DXMATRIX&() const { return m_; }

private:
    D3DXMATRIX m_;
};

}  // namespace scenery
