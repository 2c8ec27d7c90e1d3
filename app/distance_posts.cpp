/*
 * Draws the numbered distance posts near the camera. DrawDistancePosts finds the post section
 * within reach of the camera, and DrawDistancePost places that post from the camera window's grid
 * and draws the nine buffers all posts share, footing first and cap last. The board band and
 * number buffers are locked and their texture coordinates rewritten for this post just before each
 * is drawn, so the write has to come before the draw. LabelDistancePost turns the section into the
 * number and band those rewrites use.
 */
#include "app/distance_posts.h"

#include <algorithm>

#include "app/sim_application.h"
#include "platform/d3dx8.h"
#include "route/camera_window.h"
#include "route/track_pose.h"

namespace {
// Digit d covers u from d/16 to (d+1)/16; digit 7, for example, spans 0.4375 to 0.5.
constexpr float DIGIT_CELL = 1.0f / 16.0f;  // width of one digit in the texture, u

// v of the second edge's lower and upper vertex of each face.
constexpr float HALF_BAND_LOWER_V = 0.5f;
constexpr float HALF_BAND_UPPER_V = 0.5039f;
constexpr float WHOLE_BAND_LOWER_V = 0.6914f;
constexpr float WHOLE_BAND_UPPER_V = 0.6875f;
constexpr int32_t BAND_FACE_VERTICES = 4;
// Each face of the band has four vertices, two edges; the second edge starts at index 2, so face
// 2's rewritten vertices are 10 and 11.
constexpr int32_t SECOND_EDGE_LOWER = 2;   // within a face; the upper one follows

// Primitives each buffer entry is drawn with.
struct PostPartDraw {
    D3DPRIMITIVETYPE type;
    UINT primitives;
};
// Indexed by DistancePostPart. Each strip's count is its vertex count less two: the 12, 24 and 36
// vertices of the number buffers give 10, 22 and 34 triangles, so each number is one strip across
// all three faces.
constexpr PostPartDraw postPartDraws[DISTANCE_POST_BUFFERS] = {
    {D3DPT_TRIANGLEFAN, 4},     // footing
    {D3DPT_TRIANGLESTRIP, 6},   // pole faces
    {D3DPT_TRIANGLESTRIP, 6},
    {D3DPT_TRIANGLESTRIP, 6},
    {D3DPT_TRIANGLESTRIP, 10},  // board band
    {D3DPT_TRIANGLESTRIP, 10},  // number, one digit
    {D3DPT_TRIANGLESTRIP, 22},  // two digits
    {D3DPT_TRIANGLESTRIP, 34},  // three digits
    {D3DPT_TRIANGLEFAN, 1},     // cap
};
// The post stands a quarter row beyond row 11, away from row 12.
constexpr int32_t POST_ROW = 11;
constexpr int32_t POST_FAR_ROW = 12;
// x = (5 * row11 - row12) / 4 = row11 + (row11 - row12) / 4; with row 11 at 4 and row 12 at 8 the
// post stands at 3.
constexpr float POST_ROW_WEIGHT = 5.0f;
constexpr float POST_ROW_SCALE = 0.25f;

void WriteDigit(SceneVertex* run, int32_t digit)
{
    // The lower vertex takes the cell's right edge and the upper its left: digit 3 gives 0.25 and
    // 0.1875.
    const float lowerU = static_cast<float>(digit + 1) * DIGIT_CELL;
    const float upperU = static_cast<float>(digit) * DIGIT_CELL;
    run[0].u = lowerU;
    run[1].u = upperU;
    run[2].u = lowerU;
    run[3].u = upperU;
}

int32_t DigitCount(int32_t number)
{
    if (number < 10) return 1;
    if (number < 100) return 2;
    return 3;
}
}  // namespace

DistancePostLabel LabelDistancePost(int32_t section)
{
    // E.g. section 220 gives n = 1: kilometre 0 with a half-kilometre band.
    const int32_t n = section / POST_SPACING - 3;  // section 165 starts kilometre 0
    return {n / 2, (n & 1) != 0};
}

void WriteBoardBand(SceneVertex vertices[12], bool halfKilometre)
{
    for (int32_t face = 0; face < POST_FACES; ++face) {
        SceneVertex* edge = vertices + face * BAND_FACE_VERTICES + SECOND_EDGE_LOWER;
        edge[0].v = halfKilometre ? HALF_BAND_LOWER_V : WHOLE_BAND_LOWER_V;
        edge[1].v = halfKilometre ? HALF_BAND_UPPER_V : WHOLE_BAND_UPPER_V;
    }
}

int32_t NumberBandEntry(int32_t number)
{
    return POST_NUMBER_ONE + DigitCount(number) - 1;
}

void WriteNumberBand(SceneVertex* vertices, int32_t number)
{
    const int32_t digits = DigitCount(number);
    // Most significant digit first; a negative number is one "digit" of
    // its own value, as the post's count gives it before kilometre 0.
    int32_t digit[3] = {number, 0, 0};
    // E.g. 407 gives digits 4, 0 and 7; 25 gives 2 and 5.
    if (digits == 2) {
        digit[0] = number / 10;
        digit[1] = number % 10;
    } else if (digits == 3) {
        digit[0] = number / 100;
        digit[1] = number % 100 / 10;
        digit[2] = number % 10;
    }
    for (int32_t face = 0; face < POST_FACES; ++face) {
        SceneVertex* faceRun = vertices + face * digits * POST_DIGIT_VERTICES;
        for (int32_t d = 0; d < digits; ++d) WriteDigit(faceRun + d * POST_DIGIT_VERTICES, digit[d]);
    }
}

namespace {
void DrawPostPart(IDirect3DDevice8* device, IDirect3DVertexBuffer8* const buffers[], int32_t part)
{
    if (buffers[part] == nullptr) return;
    device->SetStreamSource(0, buffers[part], SCENE_VERTEX_STRIDE);
    device->DrawPrimitive(postPartDraws[part].type, 0, postPartDraws[part].primitives);
}

// Locks a band's buffer, lets `write` fill it and draws it; nothing is
// written or drawn when the lock fails.
template <typename Write>
void RewriteAndDraw(IDirect3DDevice8* device, IDirect3DVertexBuffer8* const buffers[], int32_t part, Write write)
{
    BYTE* data = nullptr;
    // Sizes of 0 lock the whole buffer; it must be unlocked before it is drawn.
    if (buffers[part] == nullptr || FAILED(buffers[part]->Lock(0, 0, &data, 0))) return;
    write(reinterpret_cast<SceneVertex*>(data));
    buffers[part]->Unlock();
    DrawPostPart(device, buffers, part);
}
}  // namespace

void DrawDistancePost(SimApplication& app, int32_t offset, int32_t cameraSection)
{
    const int32_t p = cameraSection + offset;
    if (LaneCodeAt(POST_LANE, p) != LANE_NONE) return;
    const DistancePostLabel label = LabelDistancePost(p);
    const int32_t n = WindowDrawDistance(app.config.drawDistance);
    const CameraWindow* window = BoundCameraWindow();
    if (window == nullptr) return;
    const int32_t c = n + offset;
    const auto& g = window->windowGrid;
    const float x = (POST_ROW_WEIGHT * g[POST_ROW][c].x - g[POST_FAR_ROW][c].x) * POST_ROW_SCALE;
    const float y = g[WINDOW_CENTRE_ROW][c].y;
    const float z = (POST_ROW_WEIGHT * g[POST_ROW][c].z - g[POST_FAR_ROW][c].z) * POST_ROW_SCALE;
    D3DXMATRIX turn, move, placed, world;
    // Turns the post to the negated heading at the start of its section, then moves it to x, y, z;
    // with D3DX's row vectors turn * move rotates first, and the frame's world matrix is applied
    // last.
    D3DXMatrixRotationY(&turn, -HeadingAt(p).start);
    D3DXMatrixTranslation(&move, x, y, z);
    D3DXMatrixMultiply(&placed, &turn, &move);
    const D3DXMATRIX frameWorld(app.frame.worldMatrix);
    D3DXMatrixMultiply(&world, &placed, &frameWorld);

    IDirect3DDevice8* device = app.device;
    IDirect3DVertexBuffer8* const* buffers = app.scene.distancePostBuffers;
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetTexture(0, app.scene.tracksideTexture);
    DrawPostPart(device, buffers, POST_FOOTING);
    // The footing, the three pole faces, both rewritten bands and the cap all use the trackside
    // texture set here.
    for (int32_t face = 0; face < POST_FACES; ++face) DrawPostPart(device, buffers, POST_POLE_FIRST + face);
    RewriteAndDraw(device, buffers, POST_BOARD_BAND,
                   [&](SceneVertex* v) { WriteBoardBand(v, label.halfKilometre); });
    RewriteAndDraw(device, buffers, NumberBandEntry(label.number),
                   [&](SceneVertex* v) { WriteNumberBand(v, label.number); });
    DrawPostPart(device, buffers, POST_CAP);
}

void DrawDistancePosts(SimApplication& app)
{
    const int32_t s = app.camera.view.section;
    for (int32_t i = -POST_REACH_BELOW; i <= POST_REACH_ABOVE; ++i) {
        // The reach spans 50 sections, fewer than the 55 between posts, so at most one post is
        // drawn per frame; sections below zero also match on exact multiples of 55, as % leaves 0
        // there.
        if ((s + i) % POST_SPACING == 0) DrawDistancePost(app, i, s);
    }
}
