// DrawTrackFittings: the marker plate of turnout tiles (lane codes 38 to
// 41) and the buffer stop of track ends (48 and 49), placed on the tile's
// ground quad and turned onto the track by the section's mid heading.
#include <cmath>

#include "route/camera_window.h"
#include "route/track_drawing.h"
#include "scenery/object_meshes.h"
#include "scenery/objects.h"

using namespace scenery;

namespace {

constexpr float MARKER_ALONG = 0.375f;   // from the tile's end, along the track
constexpr float MARKER_ACROSS = 0.0366f; // from the lane's edge, inward

struct FittingAnchor {
    D3DXVECTOR3 point;
    float yaw;
};

// d = (-s, k) runs along the track toward higher sections, r = (k, s)
// across it toward the higher window rows.
bool AnchorFor(int32_t code, const QuadCorners& q, float heading, FittingAnchor* out)
{
    const float s = std::sin(heading), k = std::cos(heading);
    const float turned = HALF_TURN - heading, straight = -heading;
    switch (code) {
    case 38:  // near q2: the higher-row edge at the tile's start
        *out = {D3DXVECTOR3(q.c2.x - MARKER_ALONG * s - MARKER_ACROSS * k, q.c2.y + MARKER_ALONG * (q.c3.y - q.c2.y),
                            q.c2.z + MARKER_ALONG * k - MARKER_ACROSS * s),
                turned};
        return true;
    case 39:  // near q3: that edge at the tile's end
        *out = {D3DXVECTOR3(q.c3.x + MARKER_ALONG * s - MARKER_ACROSS * k, q.c3.y - MARKER_ALONG * (q.c3.y - q.c2.y),
                            q.c3.z - MARKER_ALONG * k - MARKER_ACROSS * s),
                turned};
        return true;
    case 40:  // near q0: the lower-row edge at the tile's start
        *out = {D3DXVECTOR3(q.c0.x - MARKER_ALONG * s + MARKER_ACROSS * k, q.c0.y + MARKER_ALONG * (q.c1.y - q.c0.y),
                            q.c0.z + MARKER_ALONG * k + MARKER_ACROSS * s),
                straight};
        return true;
    case 41:  // near q1: that edge at the tile's end
        *out = {D3DXVECTOR3(q.c1.x + MARKER_ALONG * s + MARKER_ACROSS * k, q.c1.y - MARKER_ALONG * (q.c1.y - q.c0.y),
                            q.c1.z - MARKER_ALONG * k + MARKER_ACROSS * s),
                straight};
        return true;
    case LANE_END_PUSH_UP:    // the stop runs from the tile's middle toward its end
    case LANE_END_PUSH_DOWN:  // toward its start
        *out = {Mid(q.c0, q.c3),
                code == LANE_END_PUSH_UP ? straight : turned};
        return true;
    default:
        return false;  // no fitting
    }
}

}  // namespace

void DrawTrackFittings(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, int32_t laneCode,
                       int32_t lane, int32_t section, float sectionMidHeading, int32_t drawDistance)
{
    const int32_t n = WindowDrawDistance(drawDistance);
    const int32_t column = section - (camera.section - n);
    // Only whole tiles of this frame's window carry fittings.
    if (device == nullptr || lane < 0 || lane >= TRACK_LANES || column < 0 || column >= 2 * n) return;
    FittingAnchor anchor;
    if (!AnchorFor(laneCode, SampleTrackTileQuad(lane, column), sectionMidHeading, &anchor)) return;

    const ObjectStorage& s = objectStorage;
    IDirect3DVertexBuffer8* const* a = s.objectMeshesA;
    const D3DXMATRIX world(worldMatrix);
    const D3DXMATRIX fitting = Transform().RotY(anchor.yaw).Move(anchor.point.x, anchor.point.y, anchor.point.z).Then(world);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetTransform(D3DTS_WORLD, &fitting);
    device->SetTexture(0, s.objects1Texture);
    if (laneCode == LANE_END_PUSH_UP || laneCode == LANE_END_PUSH_DOWN) {
        constexpr int OPEN_SLOTS[] = {A_STOP_RAIL_FIRST, A_STOP_RAIL_FIRST + 1, A_STOP_RAIL_FIRST + 2,
                                      A_STOP_RAIL_FIRST + 3, A_STOP_BEAM_LOW, A_STOP_BEAM_HIGH};
        for (int slot : OPEN_SLOTS) DrawWholeBuffer(device, a[slot], D3DPT_TRIANGLESTRIP);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
        for (int slot = A_STOP_STRUT_UPPER_1; slot <= A_STOP_BEAM_BACK; ++slot)
            DrawWholeBuffer(device, a[slot], D3DPT_TRIANGLESTRIP);
    } else {
        for (int slot = A_MARKER_FRONT; slot <= A_MARKER_DISC_BACK; ++slot)
            DrawWholeBuffer(device, a[slot], D3DPT_TRIANGLESTRIP);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    }
    device->SetTransform(D3DTS_WORLD, &world);
}
