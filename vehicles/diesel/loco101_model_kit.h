// Shared pieces of the diesel locomotive's model builders: a part's vertex
// list as it is composed, and the copies the model makes of its parts
// (turned half a turn, mirrored, moved).
#pragma once

#include <vector>

#include "vehicles/diesel/loco101_parts.h"

using Mesh = std::vector<SceneVertex>;

inline void Put(Mesh& m, V3 p, V3 n, float u, float v) { m.push_back(SceneVertex{p.x, p.y, p.z, n.x, n.y, n.z, u, v}); }

// Writes a composed part into its buffer.
void Emit(MeshWriter& out, const Mesh& mesh);

// A part's builder from a function that composes its mesh.
template <Mesh (*Make)()>
void Part(MeshWriter& out)
{
    Emit(out, Make());
}

// Half a turn about the vertical: (x, y, z) to (-x, y, -z), the normal
// likewise, the same order, u and v.
Mesh Turned(Mesh mesh);
// Moved along x, nothing else changed.
Mesh MovedX(Mesh mesh, float dx);

// A mirror image negates one axis of every position and normal and changes
// the order so that each face keeps the side from which it is seen.
enum class MirrorOrder {
    SwapPairVertices,  // the two vertices of every pair change places
    SwapQuadPairs,     // the two pairs of every quad (four vertices) change places
    ReverseFanRim,     // a fan keeps its centre first and runs its rim backwards
};
Mesh MirroredX(Mesh mesh, MirrorOrder order);
Mesh MirroredZ(Mesh mesh, MirrorOrder order);

