// DrawObject: places one lineside object record by its category, draws the
// meshes of its type and returns it, the wind pump's animation advanced.
// Render states it changes go back to the standing ones (ALPHAREF 64,
// CULLMODE counter-clockwise, stage-0 addressing MIRROR) within the type's
// own draws; the world transform, texture and stream stay as the last draw
// left them.
#include <cmath>

#include "route/camera_window.h"
#include "route/track_pose.h"
#include "scenery/object_draw.h"
#include "scenery/object_meshes.h"
#include "scenery/objects.h"
#include "scenery/terrain_samplers.h"

using namespace scenery;

namespace {

constexpr float GRID_LIFT = 0.001f;            // grid objects stand just above the terrain
constexpr float CORNER_RAISE = 0.1f;           // a corner piece stands on a raised strip
constexpr float SHAFT_SHADOW_LIFT = 0.0015f;

// The placement of Categories 1 and 2 (false for any other category, which
// places nothing).
bool PlaceRecord(const ObjectDrawContext& c, const ObjectRecord& r, float cameraYaw, D3DXMATRIX* placement)
{
    const int32_t column = WindowColumn(c, r.Z);
    if (r.Category == CATEGORY_GRID_POINT) {
        const D3DXVECTOR3 p = GetTerrainVertex(r.X, column);
        Transform t;
        if (r.Billboard) {
            t.RotY(SCENERY_PI - cameraYaw);
        } else {
            t.RotZ(-r.Gradient).RotY(-r.Orientation);
        }
        *placement = t.Move(p.x, p.y + GRID_LIFT, p.z).Then(c.world);
        return true;
    }
    if (r.Category == CATEGORY_TRACK_OFFSET) {
        const D3DXVECTOR3 p = GetTerrainVertex(WINDOW_CENTRE_ROW, column);
        const float h = HeadingAt(r.Z).start;
        const float x = static_cast<float>(r.X);
        // A billboard tilts about x after its offset, any other object about
        // z before its turn.
        Transform t;
        if (r.Billboard) {
            t.RotY(SCENERY_PI - cameraYaw + h).Move(x, r.Y, 0).RotX(-r.Gradient);
        } else {
            t.RotZ(-r.Gradient).RotY(-r.Orientation).Move(x, r.Y, 0);
        }
        *placement = t.RotY(-h).Move(p.x, p.y, p.z).Then(c.world);
        return true;
    }
    return false;
}

// Whether the window holds the place the record's X names: a grid row
// (Category 1), a band (raised strip and corner piece) or a patch's middle
// row (tree shadow).  Beside the track (Category 2) X is an offset in units
// and any value is placed.
bool LiesInTheWindow(const ObjectRecord& r)
{
    if (r.Category == CATEGORY_GRID_POINT) return IsRowInWindow(r.X);
    if (r.Category != CATEGORY_BY_TYPE) return true;
    if (r.Type == OBJECT_RAISED_STRIP || r.Type == OBJECT_CORNER) return IsBandInWindow(r.X);
    if (r.Type == OBJECT_TREE_SHADOW) return IsPatchRowInWindow(r.X);
    return true;
}

// Ground offset, in model coordinates, of the sun shadow of a point at
// height h; after the turn by -Orientation it points along -z.
Vec3 ShadowOffset(const ObjectDrawContext& c, const ObjectRecord& r, float h)
{
    const float k = h * c.sunShadowFactor;
    return Vec3{-std::sin(r.Orientation) * k, 0, -std::cos(r.Orientation) * k};
}

void Draw(const ObjectDrawContext& c, IDirect3DVertexBuffer8* buffer, D3DPRIMITIVETYPE type = D3DPT_TRIANGLESTRIP)
{
    DrawWholeBuffer(c.device, buffer, type);
}
void Cull(const ObjectDrawContext& c, D3DCULL mode) { c.device->SetRenderState(D3DRS_CULLMODE, mode); }
void AlphaRef(const ObjectDrawContext& c, DWORD ref) { c.device->SetRenderState(D3DRS_ALPHAREF, ref); }

// Type 102: two walls meeting at the origin on band X of section Z.
void DrawCornerPiece(const ObjectDrawContext& c, const ObjectRecord& r)
{
    if (!(c.cameraSection - c.drawDistance < r.Z && r.Z < c.cameraSection + c.drawDistance)) return;
    const ObjectStorage& s = objectStorage;
    const QuadCorners q = SampleTrackBandQuad(r.X, WindowColumn(c, r.Z));
    const D3DXVECTOR3 m = Mid(q.c0, q.c3);
    const D3DXMATRIX world = Transform().RotY(-r.Orientation).Move(m.x, m.y + CORNER_RAISE, m.z).Then(c.world);
    c.device->SetTransform(D3DTS_WORLD, &world);
    if (SceneVertex* v = LockSceneVertices(s.objectMeshesA[A_CORNER_SHADOW], 6)) {
        const Vec3 o = ShadowOffset(c, r, CORNER_HEIGHT);
        for (int k = 1; k < 6; k += 2) {
            v[k].x = v[k - 1].x + o.x;
            v[k].y = v[k - 1].y;
            v[k].z = v[k - 1].z + o.z;
        }
        s.objectMeshesA[A_CORNER_SHADOW]->Unlock();
    }
    c.device->SetTexture(0, s.objects1Texture);
    Cull(c, D3DCULL_NONE);
    Draw(c, s.objectMeshesA[A_CORNER_SHADOW]);
    Cull(c, D3DCULL_CCW);
    Draw(c, s.objectMeshesA[A_CORNER_WALL_1]);
    Draw(c, s.objectMeshesA[A_CORNER_WALL_2]);
}

void Set(SceneVertex& v, Vec3 p, Vec3 offset)
{
    v.x = p.x + offset.x;
    v.y = p.y;
    v.z = p.z + offset.z;
}

// The tower's shadows on the ground: the band between the shadows of the
// box's lower and upper outline, the box top, and the shaft.
void WriteTowerShadows(const ObjectDrawContext& c, const ObjectRecord& r)
{
    const ObjectStorage& s = objectStorage;
    const Vec3 s1 = ShadowOffset(c, r, TOWER_SHAFT_TOP), s2 = ShadowOffset(c, r, TOWER_BOX_TOP);
    if (SceneVertex* v = LockSceneVertices(s.objectMeshesA[A_TOWER_WALL_SHADOW], 10)) {
        for (int j = 0; j < 5; ++j) {
            Set(v[2 * j], RingCorner(j, TOWER_BOX_HALF, SHADOW_LIFT), s1);
            Set(v[2 * j + 1], RingCorner(j, TOWER_BOX_HALF, SHADOW_LIFT), s2);
        }
        s.objectMeshesA[A_TOWER_WALL_SHADOW]->Unlock();
    }
    if (SceneVertex* v = LockSceneVertices(s.objectMeshesA[A_TOWER_ROOF_SHADOW], 4)) {
        constexpr int ROOF_ORDER[4] = {1, 0, 2, 3};  // (-,+), (+,+), (-,-), (+,-)
        for (int i = 0; i < 4; ++i) Set(v[i], RingCorner(ROOF_ORDER[i], TOWER_BOX_HALF, SHADOW_LIFT), s2);
        s.objectMeshesA[A_TOWER_ROOF_SHADOW]->Unlock();
    }
    if (SceneVertex* v = LockSceneVertices(s.objectMeshesA[A_TOWER_SHAFT_SHADOW], 10)) {
        for (int j = 0; j < 5; ++j) Set(v[2 * j + 1], RingCorner(j, TOWER_SHAFT_HALF, SHAFT_SHADOW_LIFT), s1);
        s.objectMeshesA[A_TOWER_SHAFT_SHADOW]->Unlock();
    }
}

void DrawTower(const ObjectDrawContext& c, const ObjectRecord& r)
{
    const ObjectStorage& s = objectStorage;
    c.device->SetTexture(0, s.objects1Texture);
    WriteTowerShadows(c, r);
    Draw(c, s.objectMeshesA[A_TOWER_WALL_SHADOW]);
    Draw(c, s.objectMeshesA[A_TOWER_ROOF_SHADOW]);
    Cull(c, D3DCULL_NONE);
    Draw(c, s.objectMeshesA[A_TOWER_SHAFT_SHADOW]);
    Cull(c, D3DCULL_CCW);
    AlphaRef(c, CUTOUT_ALPHA_REF);
    for (int slot = A_TOWER_FLOOR; slot <= A_TOWER_PIPE; ++slot) Draw(c, s.objectMeshesA[slot]);
    AlphaRef(c, STANDING_ALPHA_REF);
}

void DrawPond(const ObjectDrawContext& c)
{
    const ObjectStorage& s = objectStorage;
    c.device->SetTexture(0, s.objects2Texture);
    Draw(c, s.objectMeshesB[B_POND_OUTER_BANK]);
    Draw(c, s.objectMeshesB[B_POND_CREST]);
    Draw(c, s.objectMeshesB[B_POND_INNER_BANK]);
    Draw(c, s.objectMeshesB[B_POND_WATER], D3DPT_TRIANGLEFAN);
}

void DrawHut(const ObjectDrawContext& c, const ObjectRecord& r)
{
    const ObjectStorage& s = objectStorage;
    c.device->SetTexture(0, s.objects1Texture);
    Draw(c, s.objectMeshesB[B_HUT_WALLS]);
    Draw(c, s.objectMeshesB[B_HUT_ROOF_FIRST + (r.Type - OBJECT_HUT_FIRST)]);
}

void DrawFlora(const ObjectDrawContext& c, int texture, int slot)
{
    const ObjectStorage& s = objectStorage;
    c.device->SetTexture(0, s.floraTextures[texture]);
    AlphaRef(c, CUTOUT_ALPHA_REF);
    Cull(c, D3DCULL_NONE);
    Draw(c, s.objectMeshesA[slot]);
    Cull(c, D3DCULL_CCW);
    AlphaRef(c, STANDING_ALPHA_REF);
}

}  // namespace

ObjectRecord DrawObject(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, PlanPosition,
                        ObjectRecord object, float frameTime, float, float cameraYaw, int32_t drawDistance,
                        float sunShadowFactor)
{
    // Off the window the record would be drawn at its edge: it is skipped.
    if (device == nullptr || !LiesInTheWindow(object)) return object;
    const ObjectDrawContext c{device,    D3DXMATRIX(worldMatrix), camera.section, WindowDrawDistance(drawDistance),
                              frameTime, sunShadowFactor};
    D3DXMATRIX placement;
    const bool placed = PlaceRecord(c, object, cameraYaw, &placement);
    if (placed) {
        device->SetTransform(D3DTS_WORLD, &placement);
    } else {
        // Unplaced records draw under the transform the last draw left.
        device->GetTransform(D3DTS_WORLD, &placement);
    }
    const bool byType = object.Category == CATEGORY_BY_TYPE;
    switch (object.Type) {
    case OBJECT_RAISED_STRIP:
        if (byType) DrawRaisedStrip(c, object);
        break;
    case OBJECT_CORNER:
        if (byType) DrawCornerPiece(c, object);
        break;
    case OBJECT_TOWER:
        DrawTower(c, object);
        break;
    case OBJECT_WIND_PUMP_PLAIN:
    case OBJECT_WIND_PUMP_SHORT:
    case OBJECT_WIND_PUMP_COLOURED:
        return DrawWindPump(c, object, placement);
    case OBJECT_POND:
        DrawPond(c);
        break;
    case OBJECT_TREE_SHADOW:
        if (byType) DrawTreeShadow(c, object);
        break;
    case OBJECT_FLORA_SMALL:
        DrawFlora(c, 1, A_FLORA_SMALL);
        break;
    case OBJECT_FLORA_LARGE:
        DrawFlora(c, 2, A_FLORA_LARGE);
        break;
    default:
        if (object.Type >= OBJECT_HUT_FIRST && object.Type <= OBJECT_HUT_LAST) DrawHut(c, object);
        else if (object.Type >= OBJECT_TREE_FIRST && object.Type <= OBJECT_TREE_LAST) DrawTree(c, object);
        break;  // every other type draws nothing
    }
    return object;
}
