// What is seen and heard of the scene with the demo data set: the sky
// panorama, the horizon and the title logo drawn on the OpenGL device
// (under Xvfb, or SDL's offscreen driver without a display), and the
// recorded view names, asked for with F2 and F3 through the frame update,
// played through the loopback sound device.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/frame_render.h"
#include "app/overlays.h"
#include "app/sim_application.h"
#include "core/speech.h"
#include "core/speech_buffers.h"
#include "tests/common/demo_data.h"
#include "platform/d3dx8.h"
#include "scene_rig.h"
#include "tests/frame/frame_rig.h"

namespace {

constexpr UINT WIDTH = 320, HEIGHT = 240;           // pixels
constexpr D3DCOLOR UNDRAWN = 0xFFFF00FFu;           // cleared to magenta: no scene colour
constexpr float FIELD_OF_VIEW = 0.7853982f;         // radians, pi / 4
constexpr float EYE_HEIGHT = 1.0f;                  // world units above the horizon disc

struct Rgb {
    double r, g, b;
};

Rgb Mean(const std::vector<uint32_t>& texels, int x0, int y0, int x1, int y1)
{
    Rgb sum{0, 0, 0};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint32_t t = texels[y * WIDTH + x];
            sum.r += (t >> 16) & 0xFF;
            sum.g += (t >> 8) & 0xFF;
            sum.b += t & 0xFF;
        }
    }
    const double n = double(x1 - x0) * (y1 - y0);
    return {sum.r / n, sum.g / n, sum.b / n};
}

class ScenePicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.Ready());
        ASSERT_EQ(CreateSceneResources(rig.scene, rig.device, rig.directSound), S_OK);
        CapturePresentedFrames(rig.device, true);
    }

    // One frame from a camera EYE_HEIGHT above the centre, looking along -z.
    // (Toward +z lies the seam where the sky ring, summed in floats, closes
    // about 0.01 units short: a pixel there may stay undrawn.)
    std::vector<uint32_t> Draw(bool showTitleLogo)
    {
        IDirect3DDevice8* d = rig.device;
        D3DXMATRIX projection, view, world;
        D3DXMatrixPerspectiveFovLH(&projection, FIELD_OF_VIEW, float(WIDTH) / float(HEIGHT), 0.03f, 9000.0f);
        const D3DXVECTOR3 eye(0, EYE_HEIGHT, 0), at(0, EYE_HEIGHT, -1), up(0, 1, 0);
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixIdentity(&world);
        d->SetTransform(D3DTS_PROJECTION, &projection);
        d->SetTransform(D3DTS_VIEW, &view);
        d->SetTransform(D3DTS_WORLD, &world);
        d->SetRenderState(D3DRS_LIGHTING, FALSE);  // unlit: the images' own colours
        d->SetVertexShader(SCENE_VERTEX_FVF);
        d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, UNDRAWN, 1.0f, 0);
        d->BeginScene();
        d->SetRenderState(D3DRS_ZENABLE, TRUE);
        app->device = d;
        app->scene = rig.scene;
        DrawSkyAndHorizon(*app);
        d->SetRenderState(D3DRS_ZENABLE, FALSE);
        DrawLogoOverlays(d, rig.scene, showTitleLogo, false);
        d->EndScene();
        d->Present(nullptr, nullptr, nullptr, nullptr);
        int w = 0, h = 0;
        std::vector<uint32_t> texels;
        EXPECT_TRUE(ReadBackFrame(d, &w, &h, &texels));
        EXPECT_EQ(w, int(WIDTH));
        EXPECT_EQ(h, int(HEIGHT));
        return texels;
    }

    DemoResources resources;
    DemoWorkingFolder folder;
    SceneRig rig{DeviceBackEnd::OpenGL, WIDTH, HEIGHT};
    std::unique_ptr<SimApplication> app = std::make_unique<SimApplication>();  // the frame render's sky pass reads it
};

}  // namespace

TEST_F(ScenePicture, FirstFrameShowsSkyHorizonAndTitleLogo)
{
    const std::vector<uint32_t> withLogo = Draw(true);
    const std::vector<uint32_t> withoutLogo = Draw(false);
    ASSERT_EQ(withLogo.size(), size_t(WIDTH * HEIGHT));
    // The sky and the horizon disc cover the whole screen.
    for (size_t i = 0; i < withoutLogo.size(); ++i) {
        EXPECT_NE(withoutLogo[i] | 0xFF000000u, UNDRAWN) << "pixel " << i % WIDTH << "," << i / WIDTH;
    }

    // Above: the sky images' blue; below: the land at the foot of the
    // horizon texture, green under little haze.
    const Rgb sky = Mean(withoutLogo, 0, 0, WIDTH, HEIGHT / 8);
    EXPECT_GT(sky.b, sky.r + 20) << sky.r << " " << sky.g << " " << sky.b;
    const Rgb land = Mean(withoutLogo, 0, HEIGHT - HEIGHT / 8, WIDTH, HEIGHT);
    EXPECT_GT(land.g, land.b + 20) << land.r << " " << land.g << " " << land.b;

    // The title logo: a quad at z = 1, 0.4 x 0.1196, centred.  At a vertical
    // field of view of pi / 4 it covers 0.1196 / (2 tan(pi / 8)) of the
    // height, about 14.4 %.
    const double cot = 1.0 / std::tan(FIELD_OF_VIEW / 2);
    const int halfW = int(0.2 * cot / (double(WIDTH) / HEIGHT) * WIDTH / 2);
    const int halfH = int(0.0598 * cot * HEIGHT / 2);
    const int cx = WIDTH / 2, cy = HEIGHT / 2, margin = 2;
    const Rgb logo = Mean(withLogo, cx - halfW + margin, cy - halfH + margin, cx + halfW - margin, cy + halfH - margin);
    const Rgb under = Mean(withoutLogo, cx - halfW + margin, cy - halfH + margin, cx + halfW - margin, cy + halfH - margin);
    EXPECT_LT(logo.r + logo.g + logo.b, 0.6 * (under.r + under.g + under.b));  // the dark logo panel
    // Outside its quad the logo changes nothing.
    for (int y = 0; y < int(HEIGHT); ++y) {
        for (int x = 0; x < int(WIDTH); ++x) {
            const bool outside = x < cx - halfW - margin || x >= cx + halfW + margin || y < cy - halfH - margin ||
                                 y >= cy + halfH + margin;
            if (outside) {
                ASSERT_EQ(withLogo[y * WIDTH + x], withoutLogo[y * WIDTH + x]) << x << "," << y;
            }
        }
    }
}

TEST(SpokenViewNames, F2AndF3AreHeardOneAfterTheOther)
{
    constexpr DWORD FRAME_MS = 20;
    constexpr int FRAME_SAMPLES = 441;    // 20 ms at 22,050 Hz
    constexpr int FRAMES = 250;           // 5 s
    constexpr int QUIET_FRAMES = 10;      // before the keys
    constexpr double VOICED_RMS = 300.0;  // 16-bit sample units
    DemoResources resources;
    FrameRig rig;
    rig.MakeTrain(0, VEHICLE_LOCO001, 1, 3000);
    rig.app->flags.speechOn = 1;
    SelectSoundBackEnd(SoundBackEnd::Loopback);
    IDirectSound8* sound = nullptr;
    ASSERT_EQ(DirectSoundCreate8(nullptr, &sound, nullptr), DS_OK);
    ASSERT_EQ(LoadSpeechWords(sound), S_OK);

    // The program's own frame update takes the keys and plays the queue;
    // the loopback mix is rendered for each frame's 20 ms.
    std::vector<bool> voiced;
    for (int f = 0; f < FRAMES; ++f) {
        const int32_t key = f == QUIET_FRAMES ? KEY_F2 : f == QUIET_FRAMES + 1 ? KEY_F3 : 0;
        rig.Frame(FRAME_MS, key);
        EXPECT_LE(PlayingVoiceCount(), 1) << f;  // words never overlap
        std::vector<int16_t> mix;
        ASSERT_TRUE(RenderSoundMix(FRAME_SAMPLES, &mix));
        double sum = 0;
        for (int16_t s : mix) sum += double(s) * s;
        voiced.push_back(std::sqrt(sum / mix.size()) > VOICED_RMS);
    }
    EXPECT_EQ(rig.app->camera.view.mode, VIEW_TRACKSIDE);
    // Silence until F2, a voice from its frame on, two words' worth of
    // voice in at least two stretches, and silence once both are said.
    int runs = 0, voicedFrames = 0;
    for (int f = 0; f < FRAMES; ++f) {
        if (voiced[f] && (f == 0 || !voiced[f - 1])) ++runs;
        voicedFrames += voiced[f];
    }
    for (int f = 0; f < QUIET_FRAMES; ++f) EXPECT_FALSE(voiced[f]) << f;
    EXPECT_TRUE(voiced[QUIET_FRAMES]);
    EXPECT_GE(runs, 2);  // a word's own pauses may split it further
    EXPECT_GE(voicedFrames, 25);
    EXPECT_FALSE(voiced[FRAMES - 1]);
    EXPECT_EQ(TakeQueuedWords(), std::vector<int32_t>{});  // both played

    ReleaseSpeechWords();
    sound->Release();
    SelectSoundBackEnd(SoundBackEnd::Default);
}
