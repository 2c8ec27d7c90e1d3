// Building and releasing the steam cab's device objects: the four cab
// textures, then the 173 model buffers of its five groups (shell, backhead,
// fittings, furniture, instruments), and the shared shapes of the groups'
// builders.
#include <vector>

#include "vehicles/steam/cab001_view.h"
#include "vehicles/steam/cab001_view_state.h"
#include "core/device_objects.h"

Cab001Statics cab001Statics;
const char* const CAB001_TEXTURE_NAMES[CAB001_TEXTURES] = {"cab001a", "cab001b", "cab001c", "cab001d"};

namespace {

// A failed creation leaves the slot empty; a failed lock leaves the
// created, unfilled buffer in it.
HRESULT BuildSlot(IDirect3DDevice8* device, const Cab001MeshSlot& slot, IDirect3DVertexBuffer8** buffer)
{
    return FillNewSceneBuffer(device, slot.allocated, buffer, [&](SceneVertex* data) {
        MeshWriter writer(data, slot.allocated);
        slot.build(writer);
    });
}

}  // namespace

std::span<const Cab001MeshSlot> Cab001MeshTable(int group)
{
    switch (group) {
    case CAB_SHELL: return Cab001ShellTable();
    case CAB_BACKHEAD: return Cab001BackheadTable();
    case CAB_FITTINGS: return Cab001FittingsTable();
    case CAB_FURNITURE: return Cab001FurnitureTable();
    case CAB_INSTRUMENTS: return Cab001InstrumentTable();
    default: return {};
    }
}

HRESULT BuildCab001View(IDirect3DDevice8* device, IDirectSound8*)
{
    HRESULT hr;
    for (int t = 0; t < CAB001_TEXTURES; ++t)
        if (FAILED(hr = LoadTextureTexOrDds(device, CAB001_TEXTURE_NAMES[t], 1, &cab001Statics.textures[t]))) return hr;
    for (int group = 0; group < CAB001_GROUPS; ++group)
        for (const Cab001MeshSlot& slot : Cab001MeshTable(group))
            if (FAILED(hr = BuildSlot(device, slot, &cab001Statics.buffers[group][slot.slot]))) return hr;
    return S_OK;
}

void ReleaseCab001View()
{
    for (IDirect3DTexture8*& texture : cab001Statics.textures) ReleaseOnce(texture);
    for (int slot = 0; slot < CAB001_SLOTS; ++slot)
        for (auto& group : cab001Statics.buffers) ReleaseOnce(group[slot]);
}

// ---------------------------------------------------------------------------
// Shared shapes.

void PutAll(MeshWriter& out, std::span<const CabVertex> vertices)
{
    for (const CabVertex& v : vertices) out.Put(v.p, v.n, v.u, v.v);
}

void FacingPairs(MeshWriter& out, std::span<const CabVertex> pairs, V3 facing)
{
    // Triangle k of a strip shows (p[k+1] - p[k]) x (p[k+2] - p[k]), the
    // odd ones with their first two vertices swapped.
    bool swap = false;
    for (size_t k = 0; k + 2 < pairs.size(); ++k) {
        const V3 a = pairs[k].p, b = pairs[k + 1].p, c = pairs[k + 2].p;
        V3 n = Cross(Sub(b, a), Sub(c, a));
        if (k % 2) n = V3{-n.x, -n.y, -n.z};
        const float side = Dot(n, facing);
        if (side != 0) {
            swap = side < 0;
            break;
        }
    }
    for (size_t k = 0; k < pairs.size(); ++k) {
        size_t j = swap ? (k ^ 1u) : k;
        if (j >= pairs.size()) j = k;  // an odd last vertex stays
        out.Put(pairs[j].p, pairs[j].n, pairs[j].u, pairs[j].v);
    }
}

void MirrorPairs(MeshWriter& out, std::span<const CabVertex> pairs, V3 facing)
{
    std::vector<CabVertex> mirrored(pairs.begin(), pairs.end());
    for (CabVertex& v : mirrored) {
        v.p.x = -v.p.x;
        v.n.x = -v.n.x;
    }
    FacingPairs(out, mirrored, V3{-facing.x, facing.y, facing.z});
}

void Quad4(MeshWriter& out, V3 a, V3 b, V3 c, V3 d, V3 normal, float ua, float va, float ub, float vb, float uc,
           float vc, float ud, float vd)
{
    out.Put(a, normal, ua, va);
    out.Put(b, normal, ub, vb);
    out.Put(c, normal, uc, vc);
    out.Put(d, normal, ud, vd);
}
