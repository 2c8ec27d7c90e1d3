// Drawing through the OpenGL device into a small window, read back from
// the frame.  Needs a display (Xvfb) or runs on SDL's
// offscreen driver when there is none.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/d3dx8.h"
#include "platform/test_hooks.h"
#include "platform/win32.h"
#include "tests/platform/d3d8_test_support.h"

namespace {

constexpr UINT WINDOW_SIZE = 64;  // pixels, square: aspect 1
constexpr int COLOUR_TOLERANCE = 3;  // 8-bit steps: llvmpipe's rounding of lighting, fog and filtering
constexpr float DEPTH_TOLERANCE = 1e-5f;
constexpr D3DCOLOR BLACK = 0xFF000000u;
constexpr D3DCOLOR WHITE = 0xFFFFFFFFu;
constexpr D3DCOLOR FOG_COLOUR = 0x007992B3u;  // red 121, green 146, blue 179

struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
static_assert(sizeof(Vertex) == 32);

int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

void ExpectColourNear(uint32_t actual, int r, int g, int b, const char* what)
{
    EXPECT_NEAR(Channel(actual, 16), r, COLOUR_TOLERANCE) << what;
    EXPECT_NEAR(Channel(actual, 8), g, COLOUR_TOLERANCE) << what;
    EXPECT_NEAR(Channel(actual, 0), b, COLOUR_TOLERANCE) << what;
}


// A strip of four corners: bottom-left, top-left, bottom-right, top-right
// appears clockwise on screen when seen from the front.
void QuadCorners(float left, float bottom, float right, float top, float z, bool clockwise, Vertex out[4])
{
    const Vertex bl = {left, bottom, z, 0, 0, -1, 0, 1}, tl = {left, top, z, 0, 0, -1, 0, 0};
    const Vertex br = {right, bottom, z, 0, 0, -1, 1, 1}, tr = {right, top, z, 0, 0, -1, 1, 0};
    out[0] = bl;
    out[1] = clockwise ? tl : br;
    out[2] = clockwise ? br : tl;
    out[3] = tr;
}

class GLDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SelectDeviceBackEnd(DeviceBackEnd::OpenGL);
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        D3DPRESENT_PARAMETERS p = WindowParameters(WINDOW_SIZE, WINDOW_SIZE, D3DFMT_D24S8);
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device),
                  D3D_OK);
        ASSERT_EQ(device->CreateVertexBuffer(8 * sizeof(Vertex), 0, SCENE_FVF, D3DPOOL_DEFAULT, &buffer), D3D_OK);
        device->SetStreamSource(0, buffer, sizeof(Vertex));
        device->SetVertexShader(SCENE_FVF);
    }
    void TearDown() override
    {
        if (texture) texture->Release();
        if (buffer) buffer->Release();
        if (device) {
            EXPECT_EQ(device->Release(), 0u);
        }
        if (d3d) {
            EXPECT_EQ(d3d->Release(), 0u);
        }
    }

    void Fill(const Vertex* vertices, UINT count, UINT first = 0)
    {
        BYTE* data = nullptr;
        ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
        std::memcpy(data + first * sizeof(Vertex), vertices, count * sizeof(Vertex));
        buffer->Unlock();
    }

    // A texture whose every level holds the texels `at` gives for (x, y) in level 0's units.
    template <typename TexelAt>
    void MakeTexture(UINT width, UINT height, UINT levels, TexelAt at)
    {
        ASSERT_EQ(device->CreateTexture(width, height, levels, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
        for (UINT level = 0; level < texture->GetLevelCount(); ++level) {
            D3DSURFACE_DESC desc{};
            texture->GetLevelDesc(level, &desc);
            D3DLOCKED_RECT locked{};
            ASSERT_EQ(texture->LockRect(level, &locked, nullptr, 0), D3D_OK);
            for (UINT y = 0; y < desc.Height; ++y) {
                uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
                for (UINT x = 0; x < desc.Width; ++x) row[x] = at(x << level, y << level);
            }
            texture->UnlockRect(level);
        }
    }

    // Identity transforms, unlit white, no texture, no culling of either kind of state.
    void UseClipSpace()
    {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        device->SetTransform(D3DTS_WORLD, &identity);
        device->SetTransform(D3DTS_VIEW, &identity);
        device->SetTransform(D3DTS_PROJECTION, &identity);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
    }

    // Light 0: white, from the given direction, on.
    void UseDirectionalLight(const D3DVECTOR& direction)
    {
        D3DLIGHT8 light{};
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {1, 1, 1, 1};
        light.Direction = direction;
        device->SetLight(0, &light);
        device->LightEnable(0, TRUE);
    }

    // Clears and draws two-triangle strips starting at the given vertices.
    void DrawStrips(std::initializer_list<UINT> firsts, D3DCOLOR background = BLACK)
    {
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, background, 1.0f, 0);
        device->BeginScene();
        for (UINT first : firsts) device->DrawPrimitive(D3DPT_TRIANGLESTRIP, first, 2);
        device->EndScene();
    }

    std::vector<uint32_t> Frame()
    {
        int width = 0, height = 0;
        std::vector<uint32_t> texels;
        EXPECT_TRUE(ReadBackFrame(device, &width, &height, &texels));
        EXPECT_EQ(width, static_cast<int>(WINDOW_SIZE));
        EXPECT_EQ(height, static_cast<int>(WINDOW_SIZE));
        return texels;
    }

    static uint32_t At(const std::vector<uint32_t>& frame, int x, int y) { return frame[y * WINDOW_SIZE + x]; }

    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* device = nullptr;
    IDirect3DVertexBuffer8* buffer = nullptr;
    IDirect3DTexture8* texture = nullptr;
};

}  // namespace

// Both triangles of a strip share the strip's winding: the lower-left one
// and the upper-right one are kept or culled together.
TEST_F(GLDeviceTest, CullingKeepsOrDropsAStripAsCounterClockwiseCullingDoes)
{
    struct Case {
        D3DCULL cull;
        bool clockwise;  // as seen on screen
        bool drawn;
    };
    const Case cases[] = {
        {D3DCULL_CCW, true, true}, {D3DCULL_CCW, false, false}, {D3DCULL_CW, true, false},
        {D3DCULL_CW, false, true}, {D3DCULL_NONE, true, true},  {D3DCULL_NONE, false, true},
    };
    UseClipSpace();
    for (const Case& c : cases) {
        Vertex quad[4];
        QuadCorners(-0.5f, -0.5f, 0.5f, 0.5f, 0.5f, c.clockwise, quad);
        Fill(quad, 4);
        device->SetRenderState(D3DRS_CULLMODE, c.cull);
        DrawStrips({0});
        const std::vector<uint32_t> frame = Frame();
        const D3DCOLOR expected = c.drawn ? WHITE : BLACK;
        EXPECT_EQ(At(frame, 20, 44), expected) << "lower-left triangle, cull " << c.cull << " cw " << c.clockwise;
        EXPECT_EQ(At(frame, 44, 20), expected) << "upper-right triangle, cull " << c.cull << " cw " << c.clockwise;
        EXPECT_EQ(At(frame, 4, 4), BLACK);
    }
}

// Texel alpha 64 fails "greater than 64"; 65 passes.  Left half of the
// texture has alpha 64, right half 65; v = 0 is the top row.
TEST_F(GLDeviceTest, AlphaTestAtReference64RejectsTexelAlpha64AndKeeps65)
{
    UseClipSpace();
    MakeTexture(4, 4, 1, [](UINT x, UINT y) { return (x < 2 ? 64u : 65u) << 24 | (y < 2 ? 0xFFFFFFu : 0x00FF00u); });
    device->SetTexture(0, texture);
    for (D3DTEXTURESTAGESTATETYPE filter : {D3DTSS_MINFILTER, D3DTSS_MAGFILTER})
        device->SetTextureStageState(0, filter, D3DTEXF_POINT);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAREF, 0x40);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    Vertex quad[4];
    QuadCorners(-1, -1, 1, 1, 0.5f, true, quad);
    Fill(quad, 4);

    DrawStrips({0});
    const std::vector<uint32_t> frame = Frame();
    EXPECT_EQ(At(frame, 8, 8), BLACK) << "alpha 64";
    EXPECT_EQ(At(frame, 8, 56), BLACK) << "alpha 64";
    EXPECT_EQ(At(frame, 56, 8), WHITE) << "alpha 65, top row";
    EXPECT_EQ(At(frame, 56, 56), 0xFF00FF00u) << "alpha 65, bottom row";
}

// A first pass with blend (zero, one) and the alpha test "at least 255"
// writes the depth of fully opaque texels alone and no colour: what lies
// behind them afterwards is not drawn, what lies behind the others is.
// Drawing the same quad again in full then gives the picture of the plain
// order, texel alpha 255, 254, 128 and 0 alike.
TEST_F(GLDeviceTest, OpaqueDepthFirstPassKeepsThePictureOfThePlainOrder)
{
    UseClipSpace();
    const uint32_t alphas[4] = {255, 254, 128, 0};
    MakeTexture(4, 1, 1, [&](UINT x, UINT) { return alphas[x] << 24 | 0xC02010u; });
    for (D3DTEXTURESTAGESTATETYPE filter : {D3DTSS_MINFILTER, D3DTSS_MAGFILTER})
        device->SetTextureStageState(0, filter, D3DTEXF_POINT);
    Vertex quads[8];
    QuadCorners(-1, -1, 1, 1, 0.3f, true, quads);      // near, textured
    QuadCorners(-1, -1, 1, 1, 0.7f, true, quads + 4);  // far, untextured white
    Fill(quads, 8);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    const auto frameStates = [&] {
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
        device->SetRenderState(D3DRS_ALPHAREF, 0x40);
    };
    const auto near = [&] {
        device->SetTexture(0, texture);
        device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    };
    const auto far = [&] {
        device->SetTexture(0, nullptr);
        device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2);
    };
    const auto depthFirst = [&] {
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
        device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        device->SetRenderState(D3DRS_ALPHAREF, 0xFF);
        near();
        frameStates();
    };
    const auto frame = [&](std::initializer_list<std::function<void()>> passes) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLACK, 1.0f, 0);
        device->BeginScene();
        frameStates();
        for (const auto& pass : passes) pass();
        device->EndScene();
        return Frame();
    };

    const std::vector<uint32_t> hidden = frame({depthFirst, far});
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(At(hidden, column * 16 + 8, 32), column == 0 ? BLACK : WHITE) << "texel alpha " << alphas[column];
    const std::vector<uint32_t> plain = frame({far, near});
    EXPECT_EQ(frame({depthFirst, far, near}), plain);
    EXPECT_NE(At(plain, 24, 32), At(plain, 8, 32)) << "alpha 254 is blended, not replaced";
}

// Making and filling another texture between two draws leaves the draws
// with the texture set on the stage.
TEST_F(GLDeviceTest, UploadingAnotherTextureKeepsTheStagesTexture)
{
    UseClipSpace();
    MakeTexture(2, 2, 0, [](UINT, UINT) { return 0xFFFF0000u; });
    device->SetTexture(0, texture);
    Vertex quads[8];
    QuadCorners(-1, -1, 0, 1, 0.5f, true, quads);
    QuadCorners(0, -1, 1, 1, 0.5f, true, quads + 4);
    Fill(quads, 8);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLACK, 1.0f, 0);
    device->BeginScene();
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    IDirect3DTexture8* other = nullptr;
    ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &other), D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(other->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (int i = 0; i < 4; ++i) static_cast<uint32_t*>(locked.pBits)[i] = 0xFF00FF00u;
    other->UnlockRect(0);
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2);
    device->EndScene();
    const std::vector<uint32_t> frame = Frame();
    EXPECT_EQ(At(frame, 16, 32), 0xFFFF0000u);
    EXPECT_EQ(At(frame, 48, 32), 0xFFFF0000u);
    other->Release();
}

// A two-texel texture, red then green, across u = -1 .. 1 with point
// sampling: the left half of the quad samples outside 0 .. 1.  The border
// is transparent, so the blue background shows through.
TEST_F(GLDeviceTest, AddressingModesRepeatMirrorClampOrShowTheTransparentBorder)
{
    constexpr D3DCOLOR RED = 0xFFFF0000u, GREEN = 0xFF00FF00u, BLUE = 0xFF0000FFu;
    struct Case {
        D3DTEXTUREADDRESS address;
        D3DCOLOR atMinus075, atMinus025;  // u at pixel columns 8 and 24
    };
    const Case cases[] = {
        {D3DTADDRESS_WRAP, RED, GREEN},
        {D3DTADDRESS_MIRROR, GREEN, RED},
        {D3DTADDRESS_CLAMP, RED, RED},
        {D3DTADDRESS_BORDER, BLUE, BLUE},
    };
    UseClipSpace();
    MakeTexture(2, 1, 1, [](UINT x, UINT) { return x == 0 ? RED : GREEN; });
    device->SetTexture(0, texture);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    Vertex quad[4];
    QuadCorners(-1, -1, 1, 1, 0.5f, true, quad);
    for (Vertex& v : quad) v.u = v.u * 2.0f - 1.0f;
    Fill(quad, 4);
    for (const Case& c : cases) {
        device->SetTextureStageState(0, D3DTSS_ADDRESSU, c.address);
        DrawStrips({0}, BLUE);
        const std::vector<uint32_t> frame = Frame();
        EXPECT_EQ(At(frame, 8, 32), c.atMinus075) << "address " << c.address;
        EXPECT_EQ(At(frame, 24, 32), c.atMinus025) << "address " << c.address;
        EXPECT_EQ(At(frame, 40, 32), RED) << "address " << c.address;
        EXPECT_EQ(At(frame, 56, 32), GREEN) << "address " << c.address;
    }
}

// Linear vertex fog over view-space depth: the fog colour alone at the fog
// end, half and half midway.
TEST_F(GLDeviceTest, FogGivesTheFogColourAtTheFogEnd)
{
    UseClipSpace();
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, 1.5707964f, 1.0f, 1.0f, 100.0f);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    device->SetRenderState(D3DRS_FOGCOLOR, FOG_COLOUR);
    device->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    device->SetRenderState(D3DRS_FOGSTART, FloatToStateBits(0.0f));
    device->SetRenderState(D3DRS_FOGEND, FloatToStateBits(10.0f));
    Vertex quads[8];
    QuadCorners(-10, -10, 0, 10, 10.0f, true, quads);     // left half, at the fog end
    QuadCorners(0, -5, 5, 5, 5.0f, true, quads + 4);      // right half, midway
    Fill(quads, 8);

    for (bool fog : {false, true}) {
        device->SetRenderState(D3DRS_FOGENABLE, fog);
        DrawStrips({0, 4});
        const std::vector<uint32_t> frame = Frame();
        if (!fog) {
            EXPECT_EQ(At(frame, 16, 32), WHITE) << "fog is on only through its switch";
            continue;
        }
        ExpectColourNear(At(frame, 16, 32), 121, 146, 179, "at the fog end");
        ExpectColourNear(At(frame, 48, 32), (255 + 121) / 2, (255 + 146) / 2, (255 + 179) / 2, "midway");
    }
}

// The whole pipeline: a textured quad turned to face a camera that looks
// along +x, lit by a world-space sun along +x with normals of length 0.5
// (not renormalised), ambient, and fog halfway; blended by the texture's
// alpha alone.
TEST_F(GLDeviceTest, TexturedFoggedLitStripLandsWhereTheTransformsPutIt)
{
    constexpr float DISTANCE = 10.0f;          // camera to quad, view-space z
    constexpr int TEXEL_R = 200, TEXEL_G = 100, TEXEL_B = 50;
    constexpr float MATERIAL_DIFFUSE = 0.5f;
    constexpr float AMBIENT = 64.0f / 255.0f;  // render state 0x404040, material ambient 1
    constexpr float NORMAL_LENGTH = 0.5f;

    D3DXMATRIX turn, move, world, view, projection;
    D3DXMatrixRotationY(&turn, 1.5707964f);    // local -z (the quad's front) to world -x
    D3DXMatrixTranslation(&move, 0.0f, 1.0f, -2.0f);
    D3DXMatrixMultiply(&world, &turn, &move);
    const D3DXVECTOR3 eye(-DISTANCE, 0, 0), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, 0.7853982f, 1.0f, 0.03f, 9000.0f);

    UseDirectionalLight({1, 0, 0});
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetTransform(D3DTS_VIEW, &view);   // after the light: the light stays in world space
    device->SetTransform(D3DTS_PROJECTION, &projection);
    D3DMATERIAL8 material{};
    material.Diffuse = {MATERIAL_DIFFUSE, MATERIAL_DIFFUSE, MATERIAL_DIFFUSE, 0.5f};  // alpha: the texture's alone
    material.Ambient = {1, 1, 1, 1};
    device->SetMaterial(&material);
    device->SetRenderState(D3DRS_AMBIENT, 0x00404040);
    device->SetRenderState(D3DRS_FOGCOLOR, FOG_COLOUR);
    device->SetRenderState(D3DRS_FOGSTART, FloatToStateBits(0.0f));
    device->SetRenderState(D3DRS_FOGEND, FloatToStateBits(2 * DISTANCE));
    device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_MIRROR);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_MIRROR);
    MakeTexture(8, 8, 0, [](UINT, UINT) { return D3DCOLOR_ARGB(255, TEXEL_R, TEXEL_G, TEXEL_B); });
    device->SetTexture(0, texture);

    Vertex quad[4];
    QuadCorners(-1, -1, 1, 1, 0, true, quad);
    for (Vertex& v : quad) v.nz *= NORMAL_LENGTH;
    Fill(quad, 4);
    DrawStrips({0});
    const std::vector<uint32_t> frame = Frame();

    D3DXMATRIX worldView, all;
    D3DXMatrixMultiply(&worldView, &world, &view);
    D3DXMatrixMultiply(&all, &worldView, &projection);
    const D3DXVECTOR3 centre(0, 0, 0);
    D3DXVECTOR3 clip;
    D3DXVec3TransformCoord(&clip, &centre, &all);
    const int px = static_cast<int>((clip.x + 1.0f) / 2.0f * WINDOW_SIZE);
    const int py = static_cast<int>((1.0f - clip.y) / 2.0f * WINDOW_SIZE);
    ASSERT_GT(px, 40);  // right of centre and above it: the quad sits at +2 right, +1 up
    ASSERT_LT(py, 32);

    const float lit = AMBIENT + MATERIAL_DIFFUSE * NORMAL_LENGTH;  // N.L = 0.5 with the unnormalised normal
    auto fogged = [&](int texel, int fog) { return static_cast<int>(std::lround(0.5f * texel * lit + 0.5f * fog)); };
    ExpectColourNear(At(frame, px, py), fogged(TEXEL_R, 121), fogged(TEXEL_G, 146), fogged(TEXEL_B, 179), "quad");
    EXPECT_EQ(At(frame, 8, 56), BLACK) << "outside the quad";
}

// Depth read back is the projection's z / w, 0 at the near plane.
TEST_F(GLDeviceTest, DepthReadBackMatchesTheProjectionsZOverW)
{
    UseClipSpace();
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, 0.7853982f, 1.0f, 0.03f, 9000.0f);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    Vertex quads[8];
    QuadCorners(-100, -100, 0, 100, 50.0f, true, quads);   // left half, 50 units away
    QuadCorners(0, -0.1f, 1, 0.1f, 0.5f, true, quads + 4);  // right half, middle rows, half a unit away
    Fill(quads, 8);
    DrawStrips({0, 4});

    int width = 0, height = 0;
    std::vector<float> depth;
    ASSERT_TRUE(ReadBackDepth(device, &width, &height, &depth));
    ASSERT_EQ(width, static_cast<int>(WINDOW_SIZE));
    for (float z : {50.0f, 0.5f}) {
        const D3DXVECTOR3 point(0, 0, z);
        D3DXVECTOR3 clip;
        D3DXVec3TransformCoord(&clip, &point, &projection);
        const int x = z > 1.0f ? 16 : 48;
        EXPECT_NEAR(depth[32 * WINDOW_SIZE + x], clip.z, DEPTH_TOLERANCE) << "z " << z;
    }
    const int qx = 48, qy = 2;  // above the near quad: cleared
    EXPECT_EQ(depth[qy * WINDOW_SIZE + qx], 1.0f);
}

// A presented frame is kept while capture is on; without it the readers see
// the frame being drawn.
TEST_F(GLDeviceTest, CaptureKeepsThePresentedFrame)
{
    CapturePresentedFrames(device, true);
    int width = 0, height = 0;
    std::vector<uint32_t> texels;
    EXPECT_FALSE(ReadBackFrame(device, &width, &height, &texels));
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    EXPECT_EQ(Frame()[0], 0xFFFF0000u);
    CapturePresentedFrames(device, false);
    EXPECT_EQ(Frame()[0], 0xFF0000FFu);
}

// Reset to another back-buffer size, to full screen and back to the window.
TEST_F(GLDeviceTest, ResetChangesTheBackBufferAndSwitchesFullScreenAndBack)
{
    auto backBufferSize = [&](UINT* w, UINT* h) {
        IDirect3DSurface8* surface = nullptr;
        ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &surface), D3D_OK);
        D3DSURFACE_DESC desc{};
        surface->GetDesc(&desc);
        surface->Release();
        *w = desc.Width, *h = desc.Height;
    };
    UINT w = 0, h = 0;
    D3DPRESENT_PARAMETERS p = WindowParameters(48, 32);
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    backBufferSize(&w, &h);
    EXPECT_EQ(w, 48u);
    EXPECT_EQ(h, 32u);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);

    D3DDISPLAYMODE desktop{};
    ASSERT_EQ(d3d->GetAdapterDisplayMode(0, &desktop), D3D_OK);
    p = WindowParameters(desktop.Width, desktop.Height);
    p.Windowed = FALSE;
    p.BackBufferFormat = desktop.Format;
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
    int fw = 0, fh = 0;
    std::vector<uint32_t> texels;
    ASSERT_TRUE(ReadBackFrame(device, &fw, &fh, &texels));
    EXPECT_EQ(fw, static_cast<int>(desktop.Width));
    EXPECT_EQ(fh, static_cast<int>(desktop.Height));
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    D3DGAMMARAMP ramp{};
    for (int i = 0; i < 256; ++i) ramp.red[i] = ramp.green[i] = ramp.blue[i] = static_cast<WORD>(i * 256);
    device->SetGammaRamp(0, &ramp);  // refused by some displays; never an error

    p = WindowParameters(WINDOW_SIZE, WINDOW_SIZE, D3DFMT_D24S8);
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
    EXPECT_EQ(Frame()[0], 0xFF00FF00u);  // back to the window's own size
}

// Each device draws with its own context, whichever was used last, and
// releasing one leaves the other drawing.
TEST_F(GLDeviceTest, TwoDevicesEachDrawIntoTheirOwnWindow)
{
    D3DPRESENT_PARAMETERS p = WindowParameters(WINDOW_SIZE, WINDOW_SIZE);
    IDirect3DDevice8* other = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &other), D3D_OK);
    other->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
    int width = 0, height = 0;
    std::vector<uint32_t> texels;
    ASSERT_TRUE(ReadBackFrame(other, &width, &height, &texels));
    EXPECT_EQ(texels[0], 0xFFFF0000u);
    EXPECT_EQ(Frame()[0], 0xFF00FF00u);
    EXPECT_EQ(other->Release(), 0u);  // not the device used last
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    EXPECT_EQ(Frame()[0], 0xFF0000FFu);
}

// Two draws of a quad, the first meant for the left half of the window and
// the second for the right half, with a change between them.  Draws wait
// to be sent together; each must still see the vertices, texture and
// transforms as they were when it was made.
TEST_F(GLDeviceTest, EachDrawSeesTheBuffersTexturesAndTransformsOfItsOwnTime)
{
    constexpr D3DCOLOR RED = 0xFFFF0000u, GREEN = 0xFF00FF00u;
    Vertex left[4], right[4];
    QuadCorners(-1, -1, 0, 1, 0.5f, true, left);
    QuadCorners(0, -1, 1, 1, 0.5f, true, right);
    struct Case {
        const char* between;
        D3DCOLOR leftColour, rightColour;
    };
    const Case cases[] = {
        {"nothing: the second quad drawn from vertex 4", RED, RED},
        {"the buffer's first quad rewritten as the right one", RED, RED},
        {"vertices 4 to 7 written through a lock of them alone", RED, RED},
        {"the right quad written into a buffer still locked at the draw", RED, RED},
        {"another buffer holding the right quad, released before the frame ends", RED, RED},
        {"another texture", RED, GREEN},
        {"the world moved one unit right", RED, RED},
    };
    UseClipSpace();
    MakeTexture(2, 2, 1, [](UINT, UINT) { return RED; });
    IDirect3DTexture8* red = texture;
    MakeTexture(2, 2, 1, [](UINT, UINT) { return GREEN; });
    IDirect3DTexture8* green = texture;
    texture = nullptr;
    D3DXMATRIX identity, moved;
    D3DXMatrixIdentity(&identity);
    D3DXMatrixTranslation(&moved, 1, 0, 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Fill(left, 4);
        Fill(right, 4, 4);
        device->SetTexture(0, red);
        device->SetTransform(D3DTS_WORLD, &identity);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLACK, 1.0f, 0);
        device->BeginScene();
        device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
        UINT second = 0;
        IDirect3DVertexBuffer8* other = nullptr;
        BYTE* data = nullptr;
        switch (i) {
        case 0: second = 4; break;
        case 1: Fill(right, 4); break;
        case 2:
            Fill(left, 4, 4);  // the right quad moves out of vertices 4 to 7 ...
            ASSERT_EQ(buffer->Lock(4 * sizeof(Vertex), 4 * sizeof(Vertex), &data, 0), D3D_OK);
            std::memcpy(data, right, sizeof right);  // ... and back in
            buffer->Unlock();
            second = 4;
            break;
        case 3: ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK); std::memcpy(data, right, sizeof right); break;
        case 4:
            ASSERT_EQ(device->CreateVertexBuffer(sizeof right, 0, SCENE_FVF, D3DPOOL_DEFAULT, &other), D3D_OK);
            ASSERT_EQ(other->Lock(0, 0, &data, 0), D3D_OK);
            std::memcpy(data, right, sizeof right);
            other->Unlock();
            device->SetStreamSource(0, other, sizeof(Vertex));
            break;
        case 5: device->SetTexture(0, green), second = 4; break;
        case 6: device->SetTransform(D3DTS_WORLD, &moved); break;
        }
        device->DrawPrimitive(D3DPT_TRIANGLESTRIP, second, 2);
        if (i == 3) buffer->Unlock();
        if (other) {
            device->SetStreamSource(0, buffer, sizeof(Vertex));
            other->Release();
        }
        device->EndScene();
        const std::vector<uint32_t> frame = Frame();
        EXPECT_EQ(At(frame, 16, 32), c.leftColour) << "left quad; between the draws: " << c.between;
        EXPECT_EQ(At(frame, 48, 32), c.rightColour) << "right quad; between the draws: " << c.between;
    }
    red->Release();
    green->Release();
}

// Draws wholly outside the view volume are left out before GL sees them;
// a draw that reaches into it, however far its box spans beyond the
// planes, is still made.
TEST_F(GLDeviceTest, DrawsReachingIntoTheViewAreMadeWhateverLiesBeyondIt)
{
    struct Case {
        float left, bottom, right, top;  // clip space, identity transforms
        bool drawn;                      // pixel (63, 32) at the right edge
    };
    const Case cases[] = {
        {-3.0f, -3.0f, 3.0f, 3.0f, true},   // beyond every side plane, covering the window
        {0.97f, -0.5f, 3.0f, 0.5f, true},   // reaching one column in from the right
        {-3.0f, -0.5f, 0.97f, 0.5f, false}, // stopping one column short of it
    };
    UseClipSpace();
    for (const Case& c : cases) {
        Vertex quad[4];
        QuadCorners(c.left, c.bottom, c.right, c.top, 0.5f, true, quad);
        Fill(quad, 4);
        DrawStrips({0});
        EXPECT_EQ(At(Frame(), 63, 32), c.drawn ? WHITE : BLACK) << c.left << " .. " << c.right;
    }
}

// A long strip from far left of the view to its right edge: its first
// triangles lie wholly outside and are left out, and the rest keep the
// winding they have in the whole strip, so culling keeps them.
TEST_F(GLDeviceTest, ALongStripPartlyOutsideTheViewKeepsTheWindingOfItsTriangles)
{
    constexpr int COLUMNS = 21;  // 42 vertices, 40 triangles
    std::vector<Vertex> strip;
    for (int i = 0; i < COLUMNS; ++i) {
        const float x = -9.0f + 0.6f * i;  // -9 .. 3
        strip.push_back({x, -0.5f, 0.5f, 0, 0, -1, 0, 1});
        strip.push_back({x, 0.5f, 0.5f, 0, 0, -1, 0, 0});
    }
    IDirect3DVertexBuffer8* longBuffer = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(UINT(strip.size() * sizeof(Vertex)), 0, SCENE_FVF, D3DPOOL_DEFAULT,
                                         &longBuffer),
              D3D_OK);
    BYTE* data = nullptr;
    ASSERT_EQ(longBuffer->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, strip.data(), strip.size() * sizeof(Vertex));
    longBuffer->Unlock();
    UseClipSpace();
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetStreamSource(0, longBuffer, sizeof(Vertex));
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLACK, 1.0f, 0);
    device->BeginScene();
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2 * COLUMNS - 2);
    device->EndScene();
    const std::vector<uint32_t> frame = Frame();
    for (int x : {2, 32, 61}) EXPECT_EQ(At(frame, x, 32), WHITE) << "column " << x;
    device->SetStreamSource(0, buffer, sizeof(Vertex));
    longBuffer->Release();
}

// Strips drawn one after another with nothing changed between them go to
// GL together; each keeps the winding of its own triangles whatever the
// length of the strip before it, so counter-clockwise culling keeps the
// clockwise shapes and drops the counter-clockwise one.
TEST_F(GLDeviceTest, StripsDrawnTogetherKeepTheWindingOfTheirOwnTriangles)
{
    struct Shape {
        UINT vertices;   // 3: the lower-left triangle alone, 4: the quad
        bool clockwise;  // as seen on screen
    };
    struct Case {
        Shape shapes[3];  // bottom, middle and top band, drawn in this order
    };
    const Case cases[] = {
        {{{3, true}, {4, true}, {4, false}}},
        {{{4, true}, {3, true}, {4, false}}},
        {{{3, true}, {3, true}, {3, false}}},
        {{{4, false}, {4, true}, {3, true}}},
    };
    const float bottoms[3] = {-0.9f, -0.25f, 0.4f};
    const int lowerRows[3] = {50, 30, 16};  // pixel rows in each band's lower-left triangle at column 20
    const int upperRows[3] = {47, 26, 5};   // and in its upper-right one at column 44
    IDirect3DVertexBuffer8* shapes = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(12 * sizeof(Vertex), 0, SCENE_FVF, D3DPOOL_DEFAULT, &shapes), D3D_OK);
    UseClipSpace();
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetStreamSource(0, shapes, sizeof(Vertex));
    for (const Case& c : cases) {
        BYTE* data = nullptr;
        ASSERT_EQ(shapes->Lock(0, 0, &data, 0), D3D_OK);
        UINT firsts[3], next = 0;
        for (int band = 0; band < 3; ++band) {
            Vertex quad[4];
            QuadCorners(-0.5f, bottoms[band], 0.5f, bottoms[band] + 0.5f, 0.5f, c.shapes[band].clockwise, quad);
            firsts[band] = next;
            std::memcpy(data + next * sizeof(Vertex), quad, c.shapes[band].vertices * sizeof(Vertex));
            next += c.shapes[band].vertices;
        }
        shapes->Unlock();
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLACK, 1.0f, 0);
        device->BeginScene();
        for (int band = 0; band < 3; ++band)
            device->DrawPrimitive(D3DPT_TRIANGLESTRIP, firsts[band], c.shapes[band].vertices - 2);
        device->EndScene();
        const std::vector<uint32_t> frame = Frame();
        for (int band = 0; band < 3; ++band) {
            const Shape& shape = c.shapes[band];
            EXPECT_EQ(At(frame, 20, lowerRows[band]), shape.clockwise ? WHITE : BLACK)
                << "band " << band << " of " << shape.vertices << " vertices, after " << c.shapes[0].vertices;
            if (shape.vertices == 4) {
                EXPECT_EQ(At(frame, 44, upperRows[band]), shape.clockwise ? WHITE : BLACK) << "band " << band;
            }
        }
    }
    device->SetStreamSource(0, buffer, sizeof(Vertex));
    shapes->Release();
}

// Strips and lists drawn one after another with nothing changed between
// them go to GL together, the strips as their triangles.  The pixels are
// those of each draw sent alone (a state that draws the same forced
// between them), whatever the kinds and lengths before: counter-clockwise
// culling drops only the counter-clockwise shapes, and the normals, which
// differ from corner to corner, shade each triangle as GL shades it in a
// strip.
TEST_F(GLDeviceTest, StripsAndListsDrawnTogetherGiveThePixelsOfEachDrawnAlone)
{
    constexpr D3DPRIMITIVETYPE STRIP = D3DPT_TRIANGLESTRIP, LIST = D3DPT_TRIANGLELIST;
    struct Shape {
        D3DPRIMITIVETYPE type;
        UINT triangles;  // those of a strip across the band's columns, left to right
        bool clockwise;  // as seen on screen
    };
    struct Case {
        Shape shapes[3];  // bottom, middle and top band, drawn in this order
    };
    const Case cases[] = {
        {{{LIST, 1, true}, {STRIP, 3, true}, {LIST, 2, true}}},
        {{{STRIP, 3, true}, {LIST, 2, false}, {STRIP, 2, true}}},
        {{{LIST, 2, true}, {STRIP, 1, true}, {STRIP, 3, false}}},
        {{{STRIP, 2, false}, {LIST, 3, true}, {STRIP, 3, true}}},
    };
    const float bottoms[3] = {-0.9f, -0.25f, 0.4f};
    const int firstTriangleRows[3] = {53, 31, 11};  // at column 10, inside each band's first triangle
    const float normals[3][3] = {{0, 0, -1}, {0.6f, 0, -0.8f}, {0, 0.8f, -0.6f}};
    IDirect3DVertexBuffer8* shapes = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(32 * sizeof(Vertex), 0, SCENE_FVF, D3DPOOL_DEFAULT, &shapes), D3D_OK);
    UseClipSpace();
    UseDirectionalLight({0, 0, 1});
    D3DMATERIAL8 material{};
    material.Diffuse = {1, 1, 1, 1};
    device->SetMaterial(&material);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetStreamSource(0, shapes, sizeof(Vertex));
    for (const Case& c : cases) {
        // Corner k of a band's strip: bottom and top by turns (top first
        // when counter-clockwise), half a unit apart across.
        std::vector<Vertex> vertices;
        UINT firsts[3];
        for (int band = 0; band < 3; ++band) {
            const Shape& shape = c.shapes[band];
            std::vector<Vertex> strip;
            for (UINT k = 0; k < shape.triangles + 2; ++k) {
                const bool top = (k % 2 != 0) == shape.clockwise;
                const float* n = normals[k % 3];
                strip.push_back({-0.75f + 0.5f * float(k / 2), bottoms[band] + (top ? 0.5f : 0.0f), 0.5f, n[0], n[1],
                                 n[2], 0, 0});
            }
            firsts[band] = UINT(vertices.size());
            if (shape.type == STRIP) {
                vertices.insert(vertices.end(), strip.begin(), strip.end());
                continue;
            }
            for (UINT t = 0; t < shape.triangles; ++t) {
                const UINT odd = t % 2;
                for (UINT k : {t + odd, t + 1 - odd, t + 2}) vertices.push_back(strip[k]);
            }
        }
        BYTE* data = nullptr;
        ASSERT_EQ(shapes->Lock(0, 0, &data, 0), D3D_OK);
        std::memcpy(data, vertices.data(), vertices.size() * sizeof(Vertex));
        shapes->Unlock();
        std::vector<uint32_t> frames[2];  // drawn together, drawn alone
        for (int alone = 0; alone < 2; ++alone) {
            device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLACK, 1.0f, 0);
            device->BeginScene();
            for (int band = 0; band < 3; ++band) {
                // Either depth test passes for every pixel of the shapes.
                if (alone) device->SetRenderState(D3DRS_ZFUNC, band % 2 ? D3DCMP_LESS : D3DCMP_LESSEQUAL);
                const Shape& shape = c.shapes[band];
                device->DrawPrimitive(shape.type, firsts[band], shape.triangles);
            }
            device->EndScene();
            frames[alone] = Frame();
        }
        const char* kinds[3];
        for (int band = 0; band < 3; ++band) kinds[band] = c.shapes[band].type == STRIP ? "strip" : "list";
        EXPECT_EQ(frames[0], frames[1]) << kinds[0] << ", " << kinds[1] << ", " << kinds[2];
        for (int band = 0; band < 3; ++band) {
            EXPECT_EQ(At(frames[0], 10, firstTriangleRows[band]) == BLACK, !c.shapes[band].clockwise)
                << "band " << band << ", a " << kinds[band] << " of " << c.shapes[band].triangles << " triangles";
        }
    }
    device->SetStreamSource(0, buffer, sizeof(Vertex));
    shapes->Release();
}

// A texture may outlive its device's last caller reference; the device
// stays until the texture goes.
TEST_F(GLDeviceTest, ReleaseLeavesTheDeviceToTheTexturesStillHoldingIt)
{
    MakeTexture(2, 2, 1, [](UINT, UINT) { return WHITE; });
    buffer->Release();
    buffer = nullptr;
    EXPECT_EQ(device->Release(), 1u);
    device = nullptr;
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
    EXPECT_EQ(texture->Release(), 0u);
    texture = nullptr;
}

// The program's way: the Direct3D object first (it sets the context
// attributes), then the window layer's window, then a device on that window.
// The nearer quad, drawn first, must hide the farther one: the window's
// visual has a depth buffer.
TEST(OpenGLCreateDevice, DrawsIntoTheWindowLayersWindowWithADepthBuffer)
{
    if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SelectDeviceBackEnd(DeviceBackEnd::OpenGL);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    HWND window = MakeDeviceWindow(WINDOW_SIZE, WINDOW_SIZE);
    ASSERT_NE(window, nullptr);
    D3DPRESENT_PARAMETERS p = WindowParameters(WINDOW_SIZE, WINDOW_SIZE);
    p.hDeviceWindow = window;
    IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device), D3D_OK);

    IDirect3DVertexBuffer8* buffer = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(8 * sizeof(Vertex), 0, SCENE_FVF, D3DPOOL_DEFAULT, &buffer), D3D_OK);
    Vertex quads[8];
    QuadCorners(-0.5f, -0.5f, 0.5f, 0.5f, 0.25f, true, quads);  // near, drawn first
    QuadCorners(-1, -1, 1, 1, 0.75f, true, quads + 4);           // far, everywhere
    for (int i = 0; i < 4; ++i) quads[i].u = quads[i].v = 0;
    BYTE* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    std::memcpy(data, quads, sizeof quads);
    buffer->Unlock();
    device->SetStreamSource(0, buffer, sizeof(Vertex));
    device->SetRenderState(D3DRS_LIGHTING, TRUE);  // no light enabled: ambient only, which is black
    device->SetRenderState(D3DRS_AMBIENT, 0);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FFu, 1.0f, 0);
    device->BeginScene();
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);  // white
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2);
    device->EndScene();

    int width = 0, height = 0;
    std::vector<uint32_t> frame;
    ASSERT_TRUE(ReadBackFrame(device, &width, &height, &frame));
    ASSERT_EQ(width, static_cast<int>(WINDOW_SIZE));
    EXPECT_EQ(frame[32 * WINDOW_SIZE + 32], BLACK) << "the near quad stays in front";
    EXPECT_EQ(frame[4 * WINDOW_SIZE + 4], WHITE) << "the far quad around it";
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    buffer->Release();
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(d3d->Release(), 0u);
    DestroyWindow(window);
}
