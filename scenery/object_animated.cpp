// The object types rebuilt at every draw: raised strips laid section by
// section along a band of the camera window, wind pumps with a swinging
// vane and a turning rotor, tree shadows laid on the terrain grid, and tree
// billboards sized from their record.
#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "route/camera_window.h"
#include "route/route_objects.h"
#include "route/track_pose.h"
#include "scenery/object_draw.h"
#include "scenery/object_meshes.h"
#include "scenery/terrain_samplers.h"

namespace scenery {

namespace {

// --- raised strip (type 101) ----------------------------------------------------------

constexpr float LIP_SHARE = 0.15f;  // the lip reaches 0.15 of the band's width past each edge

// One cross-section point: where it lies as a multiple of the lip vector
// from its corner (a for points 0..5, b for 6..11), and its height above it.
struct ProfilePoint {
    float lip;
    float height;
};
constexpr ProfilePoint FULL_PROFILE[STRIP_PROFILE_POINTS] = {
    {-0.5f, 0.00f}, {-0.5f, 0.09f}, {-1.0f, 0.09f}, {-1.0f, 0.10f}, {-1.0f, 0.10f}, {0.0f, 0.10f},   // a side
    {0.0f, 0.10f},  {1.0f, 0.10f},  {1.0f, 0.10f},  {1.0f, 0.09f},  {0.5f, 0.09f},  {0.5f, 0.00f},   // b side
};
// At a ramp end the top falls to the ground and the lip's underside ends
// 0.01 below it.
constexpr ProfilePoint RAMP_PROFILE[STRIP_PROFILE_POINTS] = {
    {-0.5f, 0.00f}, {-0.5f, 0.00f}, {-0.5f, -0.01f}, {-0.5f, 0.00f}, {-0.5f, 0.00f}, {0.5f, 0.00f},  // a side
    {-0.5f, 0.00f}, {0.5f, 0.00f},  {0.5f, 0.00f},   {0.5f, -0.01f}, {0.5f, 0.00f},  {0.5f, 0.00f},  // b side
};

// Writes the profile of one end into every second vertex from `first`.
void WriteEnd(SceneVertex* v, int first, const ProfilePoint* profile, const D3DXVECTOR3& a, const D3DXVECTOR3& b,
              float dx, float dz)
{
    for (int k = 0; k < STRIP_PROFILE_POINTS; ++k) {
        const D3DXVECTOR3& corner = k < 6 ? a : b;
        SceneVertex& out = v[2 * k + first];
        out.x = corner.x + profile[k].lip * dx;
        out.y = corner.y + profile[k].height;
        out.z = corner.z + profile[k].lip * dz;
    }
}

void DrawStripSection(const ObjectDrawContext& c, const ObjectRecord& r, int32_t section)
{
    const ObjectStorage& s = objectStorage;
    QuadCorners q = SampleTrackBandQuad(r.X, WindowColumn(c, section));
    int slot = A_STRIP_MIDDLE;
    const ProfilePoint* end0 = FULL_PROFILE;
    const ProfilePoint* end1 = FULL_PROFILE;
    if (section == static_cast<int64_t>(r.Z) - r.Size) {
        slot = A_STRIP_FIRST;  // the second half of the quad, with the ramp at its middle
        q.c0 = Mid(q.c0, q.c1);
        q.c2 = Mid(q.c2, q.c3);
        end0 = RAMP_PROFILE;
    } else if (section == static_cast<int64_t>(r.Z) + r.Size) {
        slot = A_STRIP_LAST;
        q.c1 = Mid(q.c0, q.c1);
        q.c3 = Mid(q.c2, q.c3);
        end1 = RAMP_PROFILE;
    }
    IDirect3DVertexBuffer8* buffer = s.objectMeshesA[slot];
    SceneVertex* v = LockSceneVertices(buffer, STRIP_PIECE_VERTICES);
    if (v == nullptr) return;
    WriteEnd(v, 0, end0, q.c0, q.c2, LIP_SHARE * (q.c2.x - q.c0.x), LIP_SHARE * (q.c2.z - q.c0.z));
    WriteEnd(v, 1, end1, q.c1, q.c3, LIP_SHARE * (q.c3.x - q.c1.x), LIP_SHARE * (q.c3.z - q.c1.z));
    buffer->Unlock();
    c.device->SetTransform(D3DTS_WORLD, &c.world);
    c.device->SetTexture(0, s.objects1Texture);
    DrawWholeBuffer(c.device, buffer, D3DPT_TRIANGLESTRIP);
}

// --- wind pump (types 104 to 106) ------------------------------------------------------

constexpr float SWING_RATE = 0.5f;            // radians of swing phase per second
constexpr float ROTOR_RATE = 2.0f;            // radians per second with head and vane aligned
constexpr float HEAD_ANGLE_SCALE = 0.01f;     // Size is the head's angle off the vane in 0.01 rad
constexpr float APEX_Y = 0.8f, APEX_Z = 0.5f; // the head frame's origin in the object frame
constexpr float BAND_BLADE_V = 0.002f, BAND_BLADE_STEP = 0.0059f;
constexpr int BLADE_BANDS = 6;

void SetBladeV(IDirect3DVertexBuffer8* blade, float v)
{
    if (SceneVertex* vertices = LockSceneVertices(blade, BLADE_VERTICES)) {
        for (int i = 0; i < BLADE_VERTICES; ++i) vertices[i].v = v;
        blade->Unlock();
    }
}

}  // namespace

void DrawRaisedStrip(const ObjectDrawContext& c, const ObjectRecord& r)
{
    // Only the sections strictly inside the window; 64-bit bounds, so that
    // any Size from the file walks no further than the window.
    const int64_t first = std::max<int64_t>(static_cast<int64_t>(r.Z) - r.Size, c.cameraSection - c.drawDistance + 1);
    const int64_t last = std::min<int64_t>(static_cast<int64_t>(r.Z) + r.Size, c.cameraSection + c.drawDistance - 1);
    for (int64_t i = first; i <= last; ++i) DrawStripSection(c, r, static_cast<int32_t>(i));
}

ObjectRecord DrawWindPump(const ObjectDrawContext& c, ObjectRecord r, const D3DXMATRIX& placement)
{
    const ObjectStorage& s = objectStorage;
    IDirect3DVertexBuffer8* const* b = s.objectMeshesB;
    IDirect3DDevice8* d = c.device;
    d->SetTexture(0, s.objects2Texture);
    d->SetRenderState(D3DRS_ALPHAREF, CUTOUT_ALPHA_REF);

    // Standing parts: pad, tower, platform, bearers, ladder, tank, pipes, cap.
    constexpr int STANDING[] = {0, 1, 2, 3, 4, 5, 6, 7, B_PUMP_LADDER, 8, 9, 10, 11, 12};
    for (int slot : STANDING) DrawWholeBuffer(d, b[slot], D3DPT_TRIANGLESTRIP);
    DrawWholeBuffer(d, b[13], D3DPT_TRIANGLEFAN);
    for (int slot = 14; slot <= B_PUMP_ROD; ++slot) DrawWholeBuffer(d, b[slot], D3DPT_TRIANGLESTRIP);
    DrawWholeBuffer(d, b[B_OUTLET_CAP], D3DPT_TRIANGLEFAN);

    // The vane swings about the tower with a fresh amplitude at every wrap.
    r.swingPhase += SWING_RATE * c.frameTime;
    if (r.swingPhase > HALF_TURN) {
        r.swingPhase -= FULL_TURN;
        r.swingAmplitude =
            static_cast<float>(SWING_AMPLITUDE_MIDDLE - NextRandom() % SWING_AMPLITUDE_STEPS) * SWING_AMPLITUDE_STEP;
    }
    r.swingAngle = std::sin(r.swingPhase) * r.swingAmplitude;
    const D3DXMATRIX apex = Transform().Move(0, APEX_Y, APEX_Z).Then(placement);
    const float vaneYaw = r.swingAngle + r.Orientation - EIGHTH_TURN;
    const D3DXMATRIX vane = Transform().RotY(vaneYaw).Then(apex);
    d->SetTransform(D3DTS_WORLD, &vane);
    DrawWholeBuffer(d, b[B_VANE_BOOM], D3DPT_TRIANGLESTRIP);
    DrawWholeBuffer(d, b[B_VANE_FIN], D3DPT_TRIANGLESTRIP);

    const float headYaw = vaneYaw + HEAD_ANGLE_SCALE * static_cast<float>(r.Size);
    const D3DXMATRIX head = Transform().RotY(headYaw).Then(apex);
    d->SetTransform(D3DTS_WORLD, &head);
    DrawWholeBuffer(d, b[B_HEAD_FRONT], D3DPT_TRIANGLEFAN);
    DrawWholeBuffer(d, b[B_HEAD_BACK], D3DPT_TRIANGLEFAN);
    DrawWholeBuffer(d, b[B_HEAD_SIDES], D3DPT_TRIANGLESTRIP);

    // The rotor turns slower the further the head is turned off the wind.
    r.rotorAngle += ROTOR_RATE * c.frameTime * std::cos(HEAD_ANGLE_SCALE * static_cast<float>(r.Size));
    if (r.rotorAngle > HALF_TURN) r.rotorAngle -= FULL_TURN;
    const D3DXMATRIX rotor = Transform().RotZ(r.rotorAngle).Then(head);
    d->SetTransform(D3DTS_WORLD, &rotor);
    const int firstBlade = r.Type == OBJECT_WIND_PUMP_SHORT ? 1 : 0;
    for (int k = firstBlade; k < WIND_PUMP_BLADES; ++k) {
        const float v = r.Type == OBJECT_WIND_PUMP_COLOURED ? BAND_BLADE_V + BAND_BLADE_STEP * static_cast<float>(k % BLADE_BANDS)
                                                            : PLAIN_BLADE_V;
        SetBladeV(b[B_BLADE_FIRST + k], v);
        DrawWholeBuffer(d, b[B_BLADE_FIRST + k], D3DPT_TRIANGLESTRIP);
    }
    for (int slot = B_RING_FIRST; slot <= B_AXLE; ++slot) DrawWholeBuffer(d, b[slot], D3DPT_TRIANGLESTRIP);
    d->SetRenderState(D3DRS_ALPHAREF, STANDING_ALPHA_REF);
    return r;
}

void DrawTreeShadow(const ObjectDrawContext& c, const ObjectRecord& r)
{
    if (r.Size == 0) return;  // an image of no size: nothing to lay
    const ObjectStorage& s = objectStorage;
    const float size = static_cast<float>(r.Size);
    const float mid = HeadingAt(r.Z).mid;
    const float k = (25.0f / size) * c.sunShadowFactor * r.Y;
    const float sx = std::sin(mid) * k, sz = std::cos(mid) * k;
    const PatchPoints3x3 patch = SampleTerrainPatch3x3(r.X, WindowColumn(c, r.Z));
    constexpr int STRIP_ORDER[TREE_SHADOW_VERTICES] = {0, 1, 3, 4, 6, 7, 8, 7, 5, 4, 2, 1};
    IDirect3DVertexBuffer8* buffer = s.objectMeshesA[A_TREE_SHADOW];
    SceneVertex* v = LockSceneVertices(buffer, TREE_SHADOW_VERTICES);
    if (v == nullptr) return;
    for (int i = 0; i < TREE_SHADOW_VERTICES; ++i) {
        const int point = STRIP_ORDER[i], row = point / 3, column = point % 3;
        const D3DXVECTOR3& p = patch.p[point];
        v[i].x = p.x, v[i].y = p.y, v[i].z = p.z;
        v[i].u = 0.5f + static_cast<float>(row - 1) * 50.0f / size + sx;
        v[i].v = 0.5f - static_cast<float>(column - 1) * 50.0f / size - sz;
    }
    buffer->Unlock();
    c.device->SetTransform(D3DTS_WORLD, &c.world);
    c.device->SetTexture(0, s.treeShadowTexture);
    // Outside the image the border (transparent black) fails the alpha test.
    c.device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_BORDER);
    c.device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_BORDER);
    DrawWholeBuffer(c.device, buffer, D3DPT_TRIANGLESTRIP);
    c.device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_MIRROR);
    c.device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_MIRROR);
}

void DrawTree(const ObjectDrawContext& c, const ObjectRecord& r)
{
    constexpr float BROAD_HALF = 0.025f;                   // broad: 0.05 Size wide, 0.025 Size high
    constexpr float TALL_HALF = 0.0125f, TALL_HEIGHT = 0.05f, TALL_SINK = 0.05f;
    constexpr DWORD TALL_EVEN_ALPHA_REF = 144;
    const ObjectStorage& s = objectStorage;
    const bool mirrored = (r.Type % 2) != 0;
    const bool tall = r.Type >= OBJECT_TREE_TALL_FIRST;
    IDirect3DVertexBuffer8* buffer = s.objectMeshesA[mirrored ? A_TREE_MIRRORED : A_TREE];
    const float size = static_cast<float>(r.Size);
    const float w = (tall ? TALL_HALF : BROAD_HALF) * size;
    const float foot = tall ? -TALL_SINK : 0.0f, top = tall ? TALL_HEIGHT * size : w;
    if (SceneVertex* v = LockSceneVertices(buffer, TREE_VERTICES)) {
        const float xy[TREE_VERTICES][2] = {{-w, foot}, {-w, top}, {w, foot}, {w, top}};
        for (int i = 0; i < TREE_VERTICES; ++i) v[i].x = xy[i][0], v[i].y = xy[i][1], v[i].z = 0;
        buffer->Unlock();
    }
    c.device->SetRenderState(D3DRS_ALPHAREF, tall && !mirrored ? TALL_EVEN_ALPHA_REF : CUTOUT_ALPHA_REF);
    c.device->SetTexture(0, s.treeTextures[(r.Type - 200) / 2]);
    DrawWholeBuffer(c.device, buffer, D3DPT_TRIANGLESTRIP);
    c.device->SetRenderState(D3DRS_ALPHAREF, STANDING_ALPHA_REF);
}

}  // namespace scenery
