// Multisampled back buffers on the OpenGL device: the types offered, a
// slanted edge drawn with and without samples, a reset to another size,
// the refusals, and the whole program started with samples chosen.  Needs
// a display (Xvfb) or runs on SDL's offscreen driver when there is none;
// the program run needs an X server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/config.h"
#include "platform/image.h"
#include "platform/test_hooks.h"
#include "platform/win32.h"
#include "tests/platform/d3d8_test_support.h"

namespace {

constexpr UINT WINDOW_SIZE = 64;  // pixels
constexpr D3DCOLOR BLACK = 0xFF000000u;
constexpr D3DCOLOR WHITE = 0xFFFFFFFFu;
constexpr DWORD MOST_TYPES = 16;  // D3DMULTISAMPLE_16_SAMPLES
constexpr float DEPTH_TOLERANCE = 1e-5f;

struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
static_assert(sizeof(Vertex) == 32);

// A white triangle in clip space filling the lower left of the picture up
// to a slanted edge from the top-left corner to 80% of the way along the
// bottom.  In pixels of a w x h picture the edge runs from (0, 0) to
// (EDGE_END_X * w, h).
constexpr float EDGE_END_X = 0.8f;
const Vertex TRIANGLE[3] = {
    {-1.0f, -1.0f, 0.5f, 0, 0, -1, 0, 0},
    {-1.0f, +1.0f, 0.5f, 0, 0, -1, 0, 0},
    {2.0f * EDGE_END_X - 1.0f, -1.0f, 0.5f, 0, 0, -1, 0, 0},
};

// Signed distance in pixels from the centre of pixel (x, y) to the edge,
// negative inside the triangle.
double EdgeDistance(int x, int y, int width, int height)
{
    const double dx = EDGE_END_X * width, dy = height;
    return (dy * (x + 0.5) - dx * (y + 0.5)) / std::hypot(dx, dy);
}

// What a picture of the triangle holds: texels blended between the two
// colours, and texels away from the edge (more than a pixel: no sample of
// theirs can lie across it) that are not their side's exact colour.
struct EdgeCount {
    int blended = 0;
    int blendedAwayFromEdge = 0;
    int wrongAwayFromEdge = 0;
};

EdgeCount CountEdge(const std::vector<uint32_t>& frame, int width, int height)
{
    EdgeCount count;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t texel = frame[static_cast<size_t>(y) * width + x];
            const double d = EdgeDistance(x, y, width, height);
            const bool blended = texel != WHITE && texel != BLACK;
            count.blended += blended;
            if (std::fabs(d) <= 1.0) continue;
            count.blendedAwayFromEdge += blended;
            count.wrongAwayFromEdge += texel != (d < 0.0 ? WHITE : BLACK);
        }
    }
    return count;
}

void UseOpenGL()
{
    if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SelectDeviceBackEnd(DeviceBackEnd::OpenGL);
}

// The most samples the device offers, 0 for none.
DWORD MostOfferedType(IDirect3D8* d3d)
{
    DWORD most = 0;
    for (DWORD t = 2; t <= MOST_TYPES; ++t) {
        const auto type = static_cast<D3DMULTISAMPLE_TYPE>(t);
        if (d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE, type) == D3D_OK) most = t;
    }
    return most;
}

D3DPRESENT_PARAMETERS SampledParameters(UINT width, UINT height, DWORD type)
{
    D3DPRESENT_PARAMETERS p = WindowParameters(width, height, D3DFMT_D24S8);
    p.MultiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(type);
    return p;
}

// An OpenGL device drawing the triangle unlit, untextured and unculled.
class MultisampleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseOpenGL();
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        mostType = MostOfferedType(d3d);
        ASSERT_GE(mostType, 4u) << "GL 3.0 gives multisampled framebuffers at least 4 samples";
    }
    void TearDown() override
    {
        if (buffer) buffer->Release();
        if (device) {
            EXPECT_EQ(device->Release(), 0u);
        }
        if (d3d) {
            EXPECT_EQ(d3d->Release(), 0u);
        }
    }

    void CreateDevice(D3DPRESENT_PARAMETERS p)
    {
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, p.hDeviceWindow, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p,
                                    &device),
                  D3D_OK);
        ASSERT_EQ(device->CreateVertexBuffer(sizeof TRIANGLE, 0, SCENE_FVF, D3DPOOL_DEFAULT, &buffer), D3D_OK);
        BYTE* data = nullptr;
        ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
        std::memcpy(data, TRIANGLE, sizeof TRIANGLE);
        buffer->Unlock();
    }

    // States go back to their defaults at a reset, so they are set each time.
    void DrawTriangle()
    {
        device->SetStreamSource(0, buffer, sizeof(Vertex));
        device->SetVertexShader(SCENE_FVF);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLACK, 1.0f, 0);
        device->BeginScene();
        device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 1);
        device->EndScene();
    }

    std::vector<uint32_t> Frame(int expectedWidth, int expectedHeight)
    {
        int width = 0, height = 0;
        std::vector<uint32_t> texels;
        EXPECT_TRUE(ReadBackFrame(device, &width, &height, &texels));
        EXPECT_EQ(width, expectedWidth);
        EXPECT_EQ(height, expectedHeight);
        return texels;
    }

    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* device = nullptr;
    IDirect3DVertexBuffer8* buffer = nullptr;
    DWORD mostType = 0;
};

}  // namespace

// Asked before any device exists and again with one drawing, the answers
// agree: none, and every type from 2 up to the most samples; never type 1,
// which Direct3D 8 does not have.
TEST(OpenGLCheckDeviceMultiSampleType, OffersNoneAndEveryTypeUpToTheMostSamples)
{
    UseOpenGL();
    IDirect3D8* before = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(before, nullptr);
    auto answers = [](IDirect3D8* d3d) {
        std::vector<HRESULT> results;
        for (DWORD t = 0; t <= MOST_TYPES + 1; ++t)
            results.push_back(d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE,
                                                              static_cast<D3DMULTISAMPLE_TYPE>(t)));
        return results;
    };
    const std::vector<HRESULT> first = answers(before);
    const DWORD most = MostOfferedType(before);
    EXPECT_GE(most, 4u) << "GL 3.0 gives multisampled framebuffers at least 4 samples";
    for (DWORD t = 0; t < first.size(); ++t) {
        const bool offered = t == 0 || (t >= 2 && t <= most);
        EXPECT_EQ(first[t], offered ? D3D_OK : D3DERR_NOTAVAILABLE) << "type " << t;
    }
    EXPECT_EQ(before->CheckDeviceMultiSampleType(0, D3DDEVTYPE_REF, D3DFMT_X8R8G8B8, TRUE, D3DMULTISAMPLE_NONE),
              D3DERR_NOTAVAILABLE);

    D3DPRESENT_PARAMETERS p = SampledParameters(WINDOW_SIZE, WINDOW_SIZE, most);
    IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(before->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device),
              D3D_OK);
    IDirect3D8* after = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(answers(after), first);
    EXPECT_EQ(after->Release(), 0u);
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(before->Release(), 0u);
}

// Without samples the edge leaves only the two colours; with the most
// samples, texels along it are blended and only there.  Every read-back
// (the frame being drawn, the captured presented frame, depth) sees the
// resolved picture.
TEST_F(MultisampleTest, SlantedEdgeIsBlendedOnlyWithSamples)
{
    for (const DWORD type : {DWORD{0}, mostType}) {
        SCOPED_TRACE("type " + std::to_string(type));
        CreateDevice(SampledParameters(WINDOW_SIZE, WINDOW_SIZE, type));
        DrawTriangle();
        const std::vector<uint32_t> frame = Frame(WINDOW_SIZE, WINDOW_SIZE);
        const EdgeCount count = CountEdge(frame, WINDOW_SIZE, WINDOW_SIZE);
        EXPECT_EQ(count.wrongAwayFromEdge, 0);
        EXPECT_EQ(count.blendedAwayFromEdge, 0);
        if (type == 0)
            EXPECT_EQ(count.blended, 0);
        else
            EXPECT_GE(count.blended, static_cast<int>(WINDOW_SIZE) / 2) << "the edge crosses every row";

        int width = 0, height = 0;
        std::vector<float> depth;
        ASSERT_TRUE(ReadBackDepth(device, &width, &height, &depth));
        EXPECT_NEAR(depth[(WINDOW_SIZE - 4) * WINDOW_SIZE + 4], 0.5f, DEPTH_TOLERANCE) << "inside, lower left";
        EXPECT_EQ(depth[4 * WINDOW_SIZE + WINDOW_SIZE - 4], 1.0f) << "cleared, upper right";

        CapturePresentedFrames(device, true);
        EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        EXPECT_EQ(Frame(WINDOW_SIZE, WINDOW_SIZE), frame);
        CapturePresentedFrames(device, false);

        buffer->Release();
        buffer = nullptr;
        EXPECT_EQ(device->Release(), 0u);
        device = nullptr;
    }
}

// The program's resize: the window layer's window is sized, then the
// device reset to the new client size with the same samples; a later
// reset without samples, back at the first size, draws straight into the
// window again.
TEST_F(MultisampleTest, ResetToAnotherSizeKeepsTheSamples)
{
    HWND window = MakeDeviceWindow(WINDOW_SIZE, WINDOW_SIZE);
    ASSERT_NE(window, nullptr);
    D3DPRESENT_PARAMETERS p = SampledParameters(WINDOW_SIZE, WINDOW_SIZE, mostType);
    p.hDeviceWindow = window;
    CreateDevice(p);

    constexpr int WIDER = 96, LOWER = 80;  // pixels
    SetWindowPos(window, nullptr, 0, 0, WIDER, LOWER, SWP_NOMOVE);
    p.BackBufferWidth = WIDER;
    p.BackBufferHeight = LOWER;
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    DrawTriangle();
    EdgeCount count = CountEdge(Frame(WIDER, LOWER), WIDER, LOWER);
    EXPECT_EQ(count.wrongAwayFromEdge, 0);
    EXPECT_EQ(count.blendedAwayFromEdge, 0);
    EXPECT_GE(count.blended, LOWER / 2);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    // Back at the first size, which SDL's offscreen driver can draw
    // straight into (its surface keeps the size it was made with).
    SetWindowPos(window, nullptr, 0, 0, WINDOW_SIZE, WINDOW_SIZE, SWP_NOMOVE);
    p = SampledParameters(WINDOW_SIZE, WINDOW_SIZE, D3DMULTISAMPLE_NONE);
    p.hDeviceWindow = window;
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    DrawTriangle();
    count = CountEdge(Frame(WINDOW_SIZE, WINDOW_SIZE), WINDOW_SIZE, WINDOW_SIZE);
    EXPECT_EQ(count.wrongAwayFromEdge, 0);
    EXPECT_EQ(count.blended, 0);

    buffer->Release();
    buffer = nullptr;
    EXPECT_EQ(device->Release(), 0u);
    device = nullptr;
    DestroyWindow(window);
}

// Types Direct3D 8 does not have, more samples than offered, and samples
// with a swap effect that keeps the back buffer: refused by CreateDevice
// and by Reset, which then takes good parameters again.
TEST_F(MultisampleTest, UnsupportedTypesAndKeptBackBuffersAreRefused)
{
    struct Case {
        DWORD type;
        D3DSWAPEFFECT swapEffect;
        HRESULT expected;
    };
    std::vector<Case> cases = {
        {1, D3DSWAPEFFECT_DISCARD, D3DERR_INVALIDCALL},
        {MOST_TYPES + 1, D3DSWAPEFFECT_DISCARD, D3DERR_INVALIDCALL},
        {4, D3DSWAPEFFECT_FLIP, D3DERR_INVALIDCALL},
        {4, D3DSWAPEFFECT_COPY, D3DERR_INVALIDCALL},
    };
    if (mostType < MOST_TYPES) cases.push_back({mostType + 1, D3DSWAPEFFECT_DISCARD, D3DERR_NOTAVAILABLE});

    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", swap effect " + std::to_string(c.swapEffect));
        D3DPRESENT_PARAMETERS p = SampledParameters(WINDOW_SIZE, WINDOW_SIZE, c.type);
        p.SwapEffect = c.swapEffect;
        IDirect3DDevice8* refused = reinterpret_cast<IDirect3DDevice8*>(1);
        EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &refused),
                  c.expected);
        EXPECT_EQ(refused, nullptr);
    }

    CreateDevice(SampledParameters(WINDOW_SIZE, WINDOW_SIZE, D3DMULTISAMPLE_NONE));
    for (const Case& c : cases) {
        SCOPED_TRACE("reset to type " + std::to_string(c.type));
        D3DPRESENT_PARAMETERS p = SampledParameters(WINDOW_SIZE, WINDOW_SIZE, c.type);
        p.SwapEffect = c.swapEffect;
        EXPECT_EQ(device->Reset(&p), c.expected);
    }
    D3DPRESENT_PARAMETERS p = SampledParameters(WINDOW_SIZE, WINDOW_SIZE, mostType);
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    DrawTriangle();
    EXPECT_GE(CountEdge(Frame(WINDOW_SIZE, WINDOW_SIZE), WINDOW_SIZE, WINDOW_SIZE).blended,
              static_cast<int>(WINDOW_SIZE) / 2);
}

namespace {

// Runs the scenario tool on `script` in a folder of its own holding the run
// folder's files and `config` as the settings file, and decodes the shot
// `name`.  False if the program fails or leaves no shot.
bool RunProgramWithConfig(const ConfigRecord& config, const std::string& script, const std::string& name,
                          DecodedImage* shot)
{
    namespace fs = std::filesystem;
    char dir[] = "/tmp/varnhold-samples-XXXXXX";
    if (mkdtemp(dir) == nullptr) return false;
    const fs::path top = dir;
    const std::string binaryDir = VARNHOLD_BINARY_DIR;
    for (const fs::directory_entry& entry : fs::directory_iterator(binaryDir + "/run"))
        if (entry.path().filename() != kConfigFileName) fs::create_symlink(entry.path(), top / entry.path().filename());
    WriteConfigFile((top / kConfigFileName).c_str(), config);
    std::ofstream(top / "script.txt") << script;
    const std::string command =
        "cd '" + top.string() + "' && '" + binaryDir + "/tools/scenario/scenario' script.txt out";
    bool ok = std::system(command.c_str()) == 0;
    std::ifstream file(top / "out" / (name + ".png"), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    ok = ok && DecodeImage(bytes.data(), bytes.size(), shot, &error);
    std::error_code ignored;
    fs::remove_all(top, ignored);
    return ok;
}

}  // namespace

// The settings file asks for a window and the most samples in the
// desktop's mode, which enumeration preselects: the program starts on a
// multisampled device and draws the same first view as without samples,
// except along the edges of what it draws.
TEST(MultisampleProgramRun, StartsAndDrawsWithSamplesChosen)
{
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X server";
    SelectDeviceBackEnd(DeviceBackEnd::OpenGL);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DDISPLAYMODE desktop{};
    ASSERT_EQ(d3d->GetAdapterDisplayMode(0, &desktop), D3D_OK);
    const DWORD most = MostOfferedType(d3d);
    ASSERT_GE(most, 2u);
    EXPECT_EQ(d3d->Release(), 0u);

    ConfigRecord config{kConfigMarker, 1, desktop.Width, desktop.Height, static_cast<int32_t>(desktop.Format),
                        0, kDefaultGammaLevel, kDefaultDrawDistance, kDefaultSmokeParticles,
                        kDefaultVapourParticles};
    const std::string script = "frames 6\nshot 5 view\n";
    DecodedImage plain, sampled;
    ASSERT_TRUE(RunProgramWithConfig(config, script, "view", &plain));
    config.multiSampleType = static_cast<int32_t>(most);
    ASSERT_TRUE(RunProgramWithConfig(config, script, "view", &sampled));

    ASSERT_GT(sampled.width, 0);
    ASSERT_EQ(sampled.width, plain.width);
    ASSERT_EQ(sampled.height, plain.height);
    size_t differing = 0;
    double difference = 0.0;  // summed over the channels, 0..255 each
    for (size_t i = 0; i < plain.texels.size(); ++i) {
        differing += plain.texels[i] != sampled.texels[i];
        for (int shift : {0, 8, 16})
            difference += std::abs(static_cast<int>((plain.texels[i] >> shift) & 0xFF) -
                                   static_cast<int>((sampled.texels[i] >> shift) & 0xFF));
    }
    const double meanDifference = difference / (3.0 * static_cast<double>(plain.texels.size()));
    EXPECT_GT(differing, plain.texels.size() / 1000) << "edges are smoothed";
    EXPECT_LT(meanDifference, 2.0) << "the same view";
}
