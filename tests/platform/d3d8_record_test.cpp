/*
 * Tests the recording back end of the Direct3D 8 layer, whose objects log their calls for the test
 * hooks to read back through RecordedCalls and the other hook functions. The fixture picks that
 * back end, creates an 800x600 windowed device in SetUp, and puts the OpenGL back end back in
 * TearDown so the choice does not carry into later tests. The tests cover what each draw captures,
 * state kept until Reset, lost-device transitions, injected creation failures, reference counts
 * between the device and its resources, texture mip chains, and the adapter's reported
 * capabilities.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/d3d8.h"
#include "platform/test_hooks.h"
#include "tests/platform/d3d8_test_support.h"

namespace {

// Stride of one SCENE_FVF vertex: position (3 floats), normal (3) and one texture pair (2) make 8
// floats of 4 bytes, which is why recorded vertices are indexed in steps of 8.
constexpr UINT VERTEX_BYTES = 32;


class RecordingDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The back end is picked up when Direct3DCreate8 runs; the adapter test switches back
        // right after creating and still gets a recording object.
        SelectDeviceBackEnd(DeviceBackEnd::Recording);
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        D3DPRESENT_PARAMETERS p = WindowParameters(800, 600);
        // No window is passed; the recording back end accepts a null focus window.
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device),
                  D3D_OK);
    }
    void TearDown() override
    {
        // Tests that release the device or the Direct3D object themselves set the member to
        // nullptr, so nothing is released twice here.
        if (device) device->Release();
        if (d3d) d3d->Release();
        SelectDeviceBackEnd(DeviceBackEnd::OpenGL);
    }

    // Writes `count` vertices whose x is x0, x0 + 1, ...; the rest of each vertex stays as it was.
    static void WriteXs(IDirect3DVertexBuffer8* buffer, UINT count, float x0)
    {
        BYTE* data = nullptr;
        // Offset 0 with size 0 locks the whole buffer; count times VERTEX_BYTES must stay within
        // the buffer's length.
        ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
        for (UINT i = 0; i < count; ++i) {
            const float x = x0 + static_cast<float>(i);
            // Only the first float of each vertex is written: with count 6 and x0 10, the values
            // 10 to 15 go to byte offsets 0, 32, ..., 160.
            std::memcpy(data + i * VERTEX_BYTES, &x, sizeof x);
        }
        buffer->Unlock();
    }

    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* device = nullptr;
};

}  // namespace

TEST_F(RecordingDeviceTest, DrawRecordsTheBufferAsItIsAtTheDraw)
{
    IDirect3DVertexBuffer8* buffer = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(6 * VERTEX_BYTES, 0, SCENE_FVF, D3DPOOL_DEFAULT, &buffer), D3D_OK);
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    D3DMATRIX world{};
    world._11 = world._22 = world._33 = world._44 = 1.0f;
    world._41 = 7.0f;
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetTexture(0, texture);
    device->SetStreamSource(0, buffer, VERTEX_BYTES);
    // This drops the set-up calls from the log but keeps their effect, so the draws below still
    // see the world matrix, texture and stream.
    ClearRecordedCalls(device);

    // The buffer is rewritten between the two draws; the first draw can only report 11 to 14 if it
    // copied the vertices when it was made.
    WriteXs(buffer, 6, 10.0f);
    // A strip of 2 triangles needs 2 + 2 = 4 vertices, here from vertex 1, so x runs 11, 12, 13,
    // 14.
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 1, 2);  // vertices 1 to 4
    WriteXs(buffer, 6, 20.0f);
    device->SetTexture(0, nullptr);
    // A fan of 1 triangle needs 3 vertices from vertex 0, written as 20, 21, 22 by the second
    // WriteXs.
    device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 1);    // vertices 0 to 2

    std::vector<const RecordedCall*> draws;
    for (const RecordedCall& call : RecordedCalls(device))
        if (call.name == "DrawPrimitive") draws.push_back(&call);
    ASSERT_EQ(draws.size(), 2u);

    // Arguments are stored as uint64_t in call order: primitive type, start vertex, primitive
    // count.
    EXPECT_EQ(draws[0]->args, (std::vector<uint64_t>{D3DPT_TRIANGLESTRIP, 1, 2}));
    ASSERT_EQ(draws[0]->vertices.size(), 4u * 8u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(draws[0]->vertices[i * 8], 11.0f + i);
    // Index 1 is the first recorded vertex's y, which WriteXs never touches.
    EXPECT_EQ(draws[0]->vertices[1], 0.0f);  // a new buffer is zero-filled
    // Texture, stream and world matrix are captured with the draw; 7 is the translation set before
    // the log was cleared.
    EXPECT_EQ(draws[0]->texture, texture);
    EXPECT_EQ(draws[0]->stream, buffer);
    EXPECT_EQ(draws[0]->world._41, 7.0f);

    ASSERT_EQ(draws[1]->vertices.size(), 3u * 8u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(draws[1]->vertices[i * 8], 20.0f + i);
    // The texture unbound between the draws shows up only in the second draw.
    EXPECT_EQ(draws[1]->texture, nullptr);

    // A draw past the end of the buffer is refused and copies nothing.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 3, 2), D3DERR_INVALIDCALL);
    // Starting at vertex 3, a 2-triangle strip needs vertices 3 to 6, past the six in the buffer;
    // the refused call is still logged, as back() shows, but with no vertices.
    EXPECT_TRUE(RecordedCalls(device).back().vertices.empty());

    texture->Release();
    buffer->Release();
    ClearRecordedCalls(device);
    EXPECT_TRUE(RecordedCalls(device).empty());
}

TEST_F(RecordingDeviceTest, KeepsStatesUntilResetRestoresTheDefaults)
{
    // Float render states are stored as the float's bits in a DWORD, so the read-back is compared
    // the same way.
    device->SetRenderState(D3DRS_FOGEND, FloatToStateBits(750.0f));
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_MIRROR);
    D3DMATRIX view{};
    view._11 = view._22 = view._33 = view._44 = 2.0f;
    device->SetTransform(D3DTS_VIEW, &view);
    D3DLIGHT8 sun{};
    sun.Type = D3DLIGHT_DIRECTIONAL;
    sun.Direction = {0.0f, -1.0f, 0.5f};
    device->SetLight(0, &sun);
    device->LightEnable(0, TRUE);
    D3DGAMMARAMP ramp{};
    ramp.red[128] = 55108;
    device->SetGammaRamp(0, &ramp);

    DWORD value = 0;
    device->GetRenderState(D3DRS_FOGEND, &value);
    EXPECT_EQ(value, FloatToStateBits(750.0f));
    device->GetRenderState(D3DRS_CULLMODE, &value);
    EXPECT_EQ(value, D3DCULL_NONE);
    device->GetTextureStageState(0, D3DTSS_ADDRESSU, &value);
    EXPECT_EQ(value, D3DTADDRESS_MIRROR);
    D3DMATRIX got{};
    device->GetTransform(D3DTS_VIEW, &got);
    EXPECT_EQ(got._22, 2.0f);
    D3DLIGHT8 light{};
    BOOL enabled = FALSE;
    // GetDeviceLight hands back both the light and its enable flag, and its result says whether
    // light 0 is set.
    ASSERT_TRUE(GetDeviceLight(device, 0, &light, &enabled));
    EXPECT_EQ(light.Direction.z, 0.5f);
    EXPECT_TRUE(enabled);
    D3DGAMMARAMP gotRamp{};
    device->GetGammaRamp(&gotRamp);
    EXPECT_EQ(gotRamp.red[128], 55108);

    D3DPRESENT_PARAMETERS p = WindowParameters(640, 480);
    // Reset puts back the defaults: culling CCW, address mode wrap, identity view, light 0 off;
    // ZENABLE comes back true because WindowParameters asks for an automatic depth buffer.
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    device->GetRenderState(D3DRS_CULLMODE, &value);
    EXPECT_EQ(value, D3DCULL_CCW);
    device->GetRenderState(D3DRS_ZENABLE, &value);
    EXPECT_EQ(value, D3DZB_TRUE);  // with an automatic depth buffer
    device->GetTextureStageState(0, D3DTSS_ADDRESSU, &value);
    EXPECT_EQ(value, D3DTADDRESS_WRAP);
    device->GetTransform(D3DTS_VIEW, &got);
    EXPECT_EQ(got._22, 1.0f);
    GetDeviceLight(device, 0, &light, &enabled);
    EXPECT_FALSE(enabled);

    IDirect3DSurface8* surface = nullptr;
    // After Reset the back buffer takes the new 640x480 size and the X8R8G8B8 format that
    // WindowParameters gives.
    ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &surface), D3D_OK);
    D3DSURFACE_DESC desc{};
    surface->GetDesc(&desc);
    surface->Release();
    EXPECT_EQ(desc.Width, 640u);
    EXPECT_EQ(desc.Height, 480u);
    EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
}

TEST_F(RecordingDeviceTest, LostDeviceWaitsForResetAndAFailedResetLeavesItNotReset)
{
    D3DPRESENT_PARAMETERS p = WindowParameters(800, 600);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);

    // With false the device is lost and cannot yet be reset: repeated polls stay DEVICELOST, and
    // both Present and Reset are refused.
    SimulateDeviceLost(device, false);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(device->Reset(&p), D3DERR_DEVICELOST);

    // With true, one more poll still reports DEVICELOST, and the polls after it report
    // DEVICENOTRESET until a Reset succeeds.
    SimulateDeviceLost(device, true);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->Reset(&p), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    // Only the next Reset fails; the device then waits in DEVICENOTRESET, and the following Reset
    // succeeds normally.
    FailNextReset(device);
    EXPECT_NE(device->Reset(&p), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->Reset(&p), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
}

TEST_F(RecordingDeviceTest, FailedBufferCreationsGiveOutOfMemoryAndNoBuffer)
{
    // The next two vertex-buffer creations fail, and the third succeeds.
    FailVertexBufferCreations(device, 2);
    // A non-null starting value shows that a failed creation writes nullptr to the out pointer.
    IDirect3DVertexBuffer8* buffer = reinterpret_cast<IDirect3DVertexBuffer8*>(1);
    EXPECT_EQ(device->CreateVertexBuffer(64, 0, SCENE_FVF, D3DPOOL_DEFAULT, &buffer), E_OUTOFMEMORY);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(device->CreateVertexBuffer(64, 0, SCENE_FVF, D3DPOOL_DEFAULT, &buffer), E_OUTOFMEMORY);
    ASSERT_EQ(device->CreateVertexBuffer(64, 0, SCENE_FVF, D3DPOOL_DEFAULT, &buffer), D3D_OK);
    EXPECT_EQ(buffer->GetLength(), 64u);
    BYTE* data = nullptr;
    // Offset 0 plus 65 bytes runs one byte past the 64-byte buffer.
    EXPECT_EQ(buffer->Lock(0, 65, &data, 0), D3DERR_INVALIDCALL);
    buffer->Release();
}

// The count a device's Release returns includes every buffer, texture and
// surface still alive: the framework reports a leak when it is not 0.
TEST_F(RecordingDeviceTest, ReleaseCountsTheResourcesStillHoldingTheDevice)
{
    IDirect3DVertexBuffer8* buffer = nullptr;
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(64, 0, SCENE_FVF, D3DPOOL_DEFAULT, &buffer), D3D_OK);
    ASSERT_EQ(device->CreateTexture(8, 8, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    device->SetTexture(0, texture);        // binding holds no count
    device->SetStreamSource(0, buffer, VERTEX_BYTES);

    // Creation gave the texture a count of 1, so AddRef reports 2.
    EXPECT_EQ(texture->AddRef(), 2u);
    EXPECT_EQ(texture->Release(), 1u);
    // The device counts the caller's reference plus the two live resources, 3, so AddRef reports
    // 4.
    EXPECT_EQ(device->AddRef(), 4u);
    EXPECT_EQ(device->Release(), 3u);
    EXPECT_EQ(device->Release(), 2u);      // the caller's reference is gone; two resources remain
    EXPECT_EQ(d3d->AddRef(), 3u);          // the caller's two and the device's
    EXPECT_EQ(d3d->Release(), 2u);
    EXPECT_EQ(buffer->Release(), 0u);
    EXPECT_EQ(texture->Release(), 0u);     // frees the device, which lets go of the Direct3D object
    // The texture's last release freed the device, so the member is cleared to keep TearDown from
    // releasing it.
    device = nullptr;
    // With no device left, this release drops the last count and frees the Direct3D object.
    EXPECT_EQ(d3d->Release(), 0u);
    d3d = nullptr;
}

TEST_F(RecordingDeviceTest, TexturesHoldTheirMipChainAsTopRowFirstTexels)
{
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 2, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    // A level count of 0 asks for the full chain, halving each side and stopping at 1 until both
    // sides are 1.
    ASSERT_EQ(texture->GetLevelCount(), 4u);  // 8x2, 4x1, 2x1, 1x1
    const UINT widths[] = {8, 4, 2, 1}, heights[] = {2, 1, 1, 1};
    for (UINT level = 0; level < 4; ++level) {
        D3DSURFACE_DESC desc{};
        ASSERT_EQ(texture->GetLevelDesc(level, &desc), D3D_OK);
        EXPECT_EQ(desc.Width, widths[level]);
        EXPECT_EQ(desc.Height, heights[level]);
        EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    }
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Pitch is 8 texels times 4 bytes of A8R8G8B8, so 32.
    EXPECT_EQ(locked.Pitch, 32);
    // Texel 15 is the last of the 8x2 level, and a new texture reads zero there.
    EXPECT_EQ(static_cast<const uint32_t*>(locked.pBits)[15], 0u);
    texture->UnlockRect(0);
    // Its right edge, 9, lies beyond the level's width of 8.
    const RECT outside = {6, 0, 9, 2};
    EXPECT_EQ(texture->LockRect(0, &locked, &outside, 0), D3DERR_INVALIDCALL);
    // Only levels 0 to 3 exist.
    EXPECT_EQ(texture->LockRect(4, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    texture->Release();
}

TEST(RecordingDirect3D, OffersOneHardwareAdapterAndNoReferenceRasterizer)
{
    SelectDeviceBackEnd(DeviceBackEnd::Recording);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    // The object created just before stays on the recording back end, so the other tests' OpenGL
    // default is restored at once.
    SelectDeviceBackEnd(DeviceBackEnd::OpenGL);
    ASSERT_NE(d3d, nullptr);
    EXPECT_EQ(d3d->GetAdapterCount(), 1u);
    ASSERT_GT(d3d->GetAdapterModeCount(0), 0u);
    D3DDISPLAYMODE desktop{};
    ASSERT_EQ(d3d->GetAdapterDisplayMode(0, &desktop), D3D_OK);
    EXPECT_EQ(desktop.Format, D3DFMT_X8R8G8B8);

    D3DCAPS8 caps{};
    ASSERT_EQ(d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
    EXPECT_TRUE(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT);
    EXPECT_TRUE(caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED);
    EXPECT_TRUE(caps.Caps2 & D3DCAPS2_FULLSCREENGAMMA);
    EXPECT_TRUE(caps.TextureCaps & D3DPTEXTURECAPS_ALPHA);
    // No reference rasterizer is offered, while a 16-bit HAL mode is accepted.
    EXPECT_EQ(d3d->CheckDeviceType(0, D3DDEVTYPE_REF, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, FALSE), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, FALSE), D3D_OK);

    struct DepthCase {
        D3DFORMAT format;
        bool accepted;
    };
    // Only D16, D24X8 and D24S8 are accepted, and CheckDeviceFormat and CheckDepthStencilMatch
    // must agree for each.
    const DepthCase depths[] = {{D3DFMT_D16, true},    {D3DFMT_D15S1, false},   {D3DFMT_D24X8, true},
                                {D3DFMT_D24S8, true},  {D3DFMT_D24X4S4, false}, {D3DFMT_D32, false}};
    for (const DepthCase& c : depths) {
        const HRESULT format = d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL,
                                                      D3DRTYPE_SURFACE, c.format);
        const HRESULT match =
            d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, c.format);
        // The format's value is printed so a failure names the case.
        EXPECT_EQ(SUCCEEDED(format), c.accepted) << c.format;
        EXPECT_EQ(SUCCEEDED(match), c.accepted) << c.format;
    }
    EXPECT_EQ(d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE, D3DMULTISAMPLE_NONE), D3D_OK);
    // Only the absence of multisampling is accepted.
    EXPECT_NE(d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE, D3DMULTISAMPLE_2_SAMPLES),
              D3D_OK);
    // No device was created, so the first release frees the object.
    EXPECT_EQ(d3d->Release(), 0u);
}
