// Two services of the steam locomotive's drawing: one wheel of a kind from
// the wheel slots of mesh array D, and the rewrite of the three ground
// shadows for the yaw a unit is drawn with and the sun's elevation.
#include <cmath>

#include "vehicles/steam/loco001.h"
#include "vehicles/steam/loco001_state.h"

namespace {

// Slots drawn per wheel kind, in order: outer face, tread, flange, inner face.
constexpr int WHEEL_SLOTS[3][4] = {{0, 2, 3, 4}, {1, 2, 3, 5}, {6, 7, 8, 9}};

// A ground shadow: an inner rectangle cast from height h and the ring
// between it and the outer rectangle cast from 0.0882.
struct ShadowOutline {
    float outerX, outerBottomZ, outerTopZ;  // half width, z range
    float innerX, innerBottomZ, innerTopZ;
    float innerHeight;                      // sections above the rail the inner outline is cast from
};
constexpr float OUTER_CAST_HEIGHT = 0.0882f;
constexpr ShadowOutline BOILER_SHADOW = {0.1585f, -0.7923f, 0.7923f, 0.0885f, -0.5477f, 0.7131f, 0.374f};
constexpr ShadowOutline FRONT_UNIT_SHADOW = {0.1358f, -0.04f, 0.7f, 0.1183f, 0.0992f, 0.3839f, 0.3369f};
constexpr ShadowOutline REAR_UNIT_SHADOW = {0.1358f, -0.04f, 0.7f, 0.1183f, -0.1404f, 0.5f, 0.3369f};
constexpr float BOILER_SHADOW_Y = 0.0015f;
constexpr float UNIT_SHADOW_BOTTOM_Y = 0.003f;  // the unit's -z end

void SetPosition(BYTE* data, int vertex, float x, float y, float z)
{
    SceneVertex* v = reinterpret_cast<SceneVertex*>(data) + vertex;
    v->x = x;
    v->y = y;
    v->z = z;
}

// Casts the outline along the sun: an offset of h x s turned by -yaw, so
// that after the unit's own turn every shadow falls toward -z of the frame
// the units are placed in (s the shadow length per unit of height).
HRESULT RewriteShadow(IDirect3DVertexBuffer8* inner, IDirect3DVertexBuffer8* ring, const ShadowOutline& o, float yaw,
                      float s, float topY, float bottomY)
{
    const float outerDx = OUTER_CAST_HEIGHT * s * std::sin(yaw), outerDz = -OUTER_CAST_HEIGHT * s * std::cos(yaw);
    const float innerDx = o.innerHeight * s * std::sin(yaw), innerDz = -o.innerHeight * s * std::cos(yaw);
    struct Corner {
        float x, y, z;
    };
    const Corner outerLeftTop{-o.outerX + outerDx, topY, o.outerTopZ + outerDz};
    const Corner outerRightTop{o.outerX + outerDx, topY, o.outerTopZ + outerDz};
    const Corner outerLeftBottom{-o.outerX + outerDx, bottomY, o.outerBottomZ + outerDz};
    const Corner outerRightBottom{o.outerX + outerDx, bottomY, o.outerBottomZ + outerDz};
    const Corner innerLeftTop{-o.innerX + innerDx, topY, o.innerTopZ + innerDz};
    const Corner innerRightTop{o.innerX + innerDx, topY, o.innerTopZ + innerDz};
    const Corner innerLeftBottom{-o.innerX + innerDx, bottomY, o.innerBottomZ + innerDz};
    const Corner innerRightBottom{o.innerX + innerDx, bottomY, o.innerBottomZ + innerDz};

    BYTE* data = nullptr;
    if (!inner || !ring) return E_FAIL;  // not built
    if (FAILED(inner->Lock(0, 0, &data, 0))) return E_FAIL;
    const Corner quad[4] = {innerLeftTop, innerRightTop, innerLeftBottom, innerRightBottom};
    for (int k = 0; k < 4; ++k) SetPosition(data, k, quad[k].x, quad[k].y, quad[k].z);
    inner->Unlock();

    if (FAILED(ring->Lock(0, 0, &data, 0))) return E_FAIL;
    const Corner band[10] = {outerLeftTop,     innerLeftTop,     outerLeftBottom, innerLeftBottom, outerRightBottom,
                             innerRightBottom, outerRightTop,    innerRightTop,   outerLeftTop,    innerLeftTop};
    for (int k = 0; k < 10; ++k) SetPosition(data, k, band[k].x, band[k].y, band[k].z);
    ring->Unlock();
    return S_OK;
}

}  // namespace

void DrawLoco001Wheel(IDirect3DDevice8* device, int32_t kind)
{
    if (kind < LOCO001_WHEEL_COUPLED || kind > LOCO001_WHEEL_SMALL) return;
    for (int slot : WHEEL_SLOTS[kind]) {
        IDirect3DVertexBuffer8* buffer = loco001Statics.meshes[MESH_D][slot];
        if (!buffer) continue;
        device->SetStreamSource(0, buffer, SCENE_VERTEX_STRIDE);
        device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, buffer->GetLength() / SCENE_VERTEX_STRIDE - 2);
    }
}

HRESULT UpdateLoco001BoilerShadow(float yaw, float sunShadowFactor)
{
    return RewriteShadow(loco001Statics.meshes[MESH_A][35], loco001Statics.meshes[MESH_A][40], BOILER_SHADOW, yaw,
                         sunShadowFactor, BOILER_SHADOW_Y, BOILER_SHADOW_Y);
}

HRESULT UpdateLoco001FrontShadow(float yaw, float sunShadowFactor)
{
    return RewriteShadow(loco001Statics.meshes[MESH_D][36], loco001Statics.meshes[MESH_D][37], FRONT_UNIT_SHADOW, yaw,
                         sunShadowFactor, loco001Statics.frontShadowHeight, UNIT_SHADOW_BOTTOM_Y);
}

HRESULT UpdateLoco001RearShadow(float yaw, float sunShadowFactor)
{
    return RewriteShadow(loco001Statics.meshes[MESH_D][48], loco001Statics.meshes[MESH_D][49], REAR_UNIT_SHADOW, yaw,
                         sunShadowFactor, loco001Statics.rearShadowHeight, UNIT_SHADOW_BOTTOM_Y);
}
