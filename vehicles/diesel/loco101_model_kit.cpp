/*
 * Makes the changed copies the part builders compose and writes composed vertex lists into
 * buffers. Each transform takes its mesh by value and returns the altered copy, so calls chain.
 * Both mirrors share one helper that negates an axis and then reorders vertices.
 */
#include "vehicles/diesel/loco101_model_kit.h"

#include <algorithm>
#include <utility>

namespace {

// Axis 0 negates x; any other value negates z.
Mesh Mirrored(Mesh mesh, int axis, MirrorOrder order)
{
    for (SceneVertex& v : mesh) {
        if (axis == 0) {
            v.x = -v.x;
            v.nx = -v.nx;
        } else {
            v.z = -v.z;
            v.nz = -v.nz;
        }
    }
    switch (order) {
    case MirrorOrder::SwapPairVertices:
        // With an odd count the last vertex stays in place.
        for (size_t i = 0; i + 1 < mesh.size(); i += 2) std::swap(mesh[i], mesh[i + 1]);
        break;
    case MirrorOrder::SwapQuadPairs:
        for (size_t i = 0; i + 3 < mesh.size(); i += 4) {
            std::swap(mesh[i], mesh[i + 2]);
            std::swap(mesh[i + 1], mesh[i + 3]);
        }
        break;
    case MirrorOrder::ReverseFanRim:
        // The centre stays first: centre C with rim A, B, D becomes C, D, B, A.
        if (!mesh.empty()) std::reverse(mesh.begin() + 1, mesh.end());
        break;
    }
    return mesh;
}

}  // namespace

void Emit(MeshWriter& out, const Mesh& mesh)
{
    for (const SceneVertex& v : mesh) out.Put(V3{v.x, v.y, v.z}, V3{v.nx, v.ny, v.nz}, v.u, v.v);
}

Mesh Turned(Mesh mesh)
{
    for (SceneVertex& v : mesh) {
        v.x = -v.x;
        v.z = -v.z;
        v.nx = -v.nx;
        v.nz = -v.nz;
    }
    return mesh;
}

Mesh MovedX(Mesh mesh, float dx)
{
    for (SceneVertex& v : mesh) v.x += dx;
    return mesh;
}

Mesh MirroredX(Mesh mesh, MirrorOrder order) { return Mirrored(std::move(mesh), 0, order); }
Mesh MirroredZ(Mesh mesh, MirrorOrder order) { return Mirrored(std::move(mesh), 2, order); }
