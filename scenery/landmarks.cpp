// Building, releasing and drawing the landmarks.  A landmark record places
// its model at its plan X, Z and height Y, reaching the camera-relative
// origin of the terrain window through the plan position at the end of the
// camera section; type 1 moves the horizon instead of drawing.
#include "scenery/landmarks.h"

#include <cmath>

#include "core/horizon.h"
#include "core/loaders.h"
#include "core/result_codes.h"
#include "scenery/landmark_meshes.h"

using namespace scenery;

LandmarkStorage scenery::landmarkStorage;
const char* const scenery::LANDMARK_GROUND_RESOURCES[LANDMARK_ATLAS] = {"landmarka", "landmarkb", "landmarkc",
                                                                        "landmarkd"};
const char* const scenery::LANDMARK_ATLAS_NAME = "landmarke";

namespace {

constexpr UINT LANDMARK_MIP_LEVELS = 3;
constexpr UINT ATLAS_MIP_LEVELS = 2;

// The viewpoint's offset from the route point at the end of the camera
// section, in plan: across the track to the camera's lane and back along
// the rest of the section.  The trackside camera takes only its lane, along
// plan x.
void ViewpointOffset(const ViewState& view, float heading, float* ox, float* oz)
{
    const float across = (2.5f - static_cast<float>(view.lane)) * 0.5f;
    if (view.mode == VIEW_TRACKSIDE) {
        *ox = across;
        *oz = 0.0f;
        return;
    }
    const float a = across - view.lateralOffset;
    const float b = 1.0f - view.fraction;
    const float r = std::sqrt(a * a + b * b);
    const float g = std::atan2(b, a) + heading;
    *ox = r * std::cos(g);
    *oz = r * std::sin(g);
}

struct Drawer {
    IDirect3DDevice8* device;
    void Texture(int t) const { device->SetTexture(0, landmarkStorage.landmarkTextures[t]); }
    void Slot(int slot, D3DPRIMITIVETYPE type = D3DPT_TRIANGLESTRIP) const
    {
        DrawWholeBuffer(device, landmarkStorage.landmarkMeshes[slot], type);
    }
};

// Types 101..106: flanks in ground a, b or c, then the ridged top (odd
// types) or the level top (even types) in rock.
void DrawLargeHill(const Drawer& d, int32_t type)
{
    const int k = type - LANDMARK_LARGE_HILL_FIRST;
    d.Texture(LANDMARK_GROUND_A + k / 2);
    d.Slot(HILL_FOOT_BAND);
    d.Slot(HILL_LOWER_FLANK);
    d.Slot(HILL_UPPER_FLANK);
    d.Texture(LANDMARK_ROCK);
    if (k % 2 == 0) {
        d.Slot(HILL_SUMMIT_RIDGE);
        d.Slot(HILL_SUMMIT_BOWL, D3DPT_TRIANGLEFAN);
    } else {
        d.Slot(HILL_SADDLE_WALL_PLUS_Z);
        d.Slot(HILL_SADDLE_WALL_MINUS_Z);
    }
}

// Types 107..110: ground b for 107 and 108, c for 109 and 110; the even
// types add the rock band.
void DrawSmallHill(const Drawer& d, int32_t type)
{
    d.Texture(type <= 108 ? LANDMARK_GROUND_B : LANDMARK_GROUND_C);
    d.Slot(SMALL_HILL_LOWER);
    d.Slot(SMALL_HILL_MIDDLE);
    d.Slot(SMALL_HILL_UPPER);
    if (type % 2 == 0) {
        d.Texture(LANDMARK_ROCK);
        d.Slot(SMALL_HILL_ROCK);
    }
}

// Walls and apron seen from both sides, cut out where the atlas is clear.
void DrawEnclosure(const Drawer& d)
{
    d.device->SetRenderState(D3DRS_ALPHAREF, CUTOUT_ALPHA_REF);
    d.device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d.Texture(LANDMARK_ATLAS);
    d.Slot(ENCLOSURE_INNER_WALLS);
    d.Slot(ENCLOSURE_WALL);
    d.Texture(LANDMARK_GROUND_B);
    d.Slot(ENCLOSURE_APRON);
    d.device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    d.device->SetRenderState(D3DRS_ALPHAREF, STANDING_ALPHA_REF);
}

void DrawBoard(const Drawer& d, int32_t type)
{
    d.device->SetRenderState(D3DRS_ALPHAREF, CUTOUT_ALPHA_REF);
    d.Texture(LANDMARK_ATLAS);
    d.Slot(BOARD_FIRST + (type - LANDMARK_BOARD_FIRST));
    d.device->SetRenderState(D3DRS_ALPHAREF, STANDING_ALPHA_REF);
}

}  // namespace

HRESULT BuildLandmarkMeshes(IDirect3DDevice8* device)
{
    LandmarkStorage& s = landmarkStorage;
    for (int t = LANDMARK_GROUND_A; t <= LANDMARK_ROCK; ++t)
        if (FAILED(LoadTextureResource(device, LANDMARK_GROUND_RESOURCES[t], &s.landmarkTextures[t],
                                       LANDMARK_MIP_LEVELS, D3DFMT_UNKNOWN)))
            return ERR_MEDIA_LOAD;
    HRESULT hr;
    if (FAILED(hr = LoadTextureTexOrDds(device, LANDMARK_ATLAS_NAME, ATLAS_MIP_LEVELS,
                                        &s.landmarkTextures[LANDMARK_ATLAS])))
        return hr;
    for (const MeshSlot& slot : LandmarkHillTable())
        if (FAILED(hr = BuildMeshSlot(device, slot, &s.landmarkMeshes[slot.slot]))) return hr;
    for (const MeshSlot& slot : LandmarkStructureTable())
        if (FAILED(hr = BuildMeshSlot(device, slot, &s.landmarkMeshes[slot.slot]))) return hr;
    return S_OK;
}

void ReleaseLandmarkMeshes()
{
    for (IDirect3DTexture8*& texture : landmarkStorage.landmarkTextures) ReleaseOnce(texture);
    for (IDirect3DVertexBuffer8*& buffer : landmarkStorage.landmarkMeshes) ReleaseOnce(buffer);
}

void DrawLandmark(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, PlanPosition cameraPlan,
                  LandmarkRecord landmark, float sectionStartHeading, float cameraYaw,
                  IDirect3DVertexBuffer8* horizonFan)
{
    if (device == nullptr) return;
    if (landmark.Type == LANDMARK_HORIZON) {
        SetHorizonHeight(horizonFan, landmark.Y);
        return;
    }
    float ox, oz;
    ViewpointOffset(camera, sectionStartHeading, &ox, &oz);
    // Whole units come off the record's coordinates first, so the model
    // lands at (X, Z) less the viewpoint with full float precision.
    const float yaw = landmark.Billboard ? HALF_TURN - cameraYaw : -landmark.Orientation;
    const D3DXMATRIX world = Transform()
                                 .RotY(yaw)
                                 .Move(ox - cameraPlan.xFraction, 0, oz - cameraPlan.zFraction)
                                 .Move(landmark.X - static_cast<float>(cameraPlan.x), landmark.Y,
                                       landmark.Z - static_cast<float>(cameraPlan.z))
                                 .Then(D3DXMATRIX(worldMatrix));
    device->SetTransform(D3DTS_WORLD, &world);

    const Drawer d{device};
    const int32_t type = landmark.Type;
    if (type >= LANDMARK_LARGE_HILL_FIRST && type <= LANDMARK_LARGE_HILL_LAST) {
        DrawLargeHill(d, type);
    } else if (type >= LANDMARK_SMALL_HILL_FIRST && type <= LANDMARK_SMALL_HILL_LAST) {
        DrawSmallHill(d, type);
    } else if (type == LANDMARK_MAST) {
        d.Texture(LANDMARK_ATLAS);
        d.Slot(MAST);
    } else if (type == LANDMARK_ENCLOSURE) {
        DrawEnclosure(d);
    } else if (type == LANDMARK_PANEL) {
        d.Texture(LANDMARK_ATLAS);
        d.Slot(TALL_PANEL);
    } else if (type >= LANDMARK_BOARD_FIRST && type <= LANDMARK_BOARD_LAST) {
        DrawBoard(d, type);
    }
    // Any other type draws nothing; its transform is set all the same.
}
