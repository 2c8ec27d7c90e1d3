// The vertex of every model and particle buffer: position, normal and one
// texture coordinate pair, 32 bytes, vertex format XYZ | NORMAL | TEX1.
// Buffers hold only these records and are drawn with a stream stride of 32.
#pragma once

#include "platform/d3d8.h"

struct SceneVertex {
    float x, y, z;    // model frame, sections
    float nx, ny, nz; // stored as built, never normalised
    float u, v;       // texture coordinates, v = 0 at the top row
};
static_assert(sizeof(SceneVertex) == 32);

constexpr DWORD SCENE_VERTEX_FVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;  // 0x112
constexpr UINT SCENE_VERTEX_STRIDE = sizeof(SceneVertex);
