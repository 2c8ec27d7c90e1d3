// The application object's side of the scene: the build of the device
// objects stopping at a failing builder and the release freeing all of it,
// the start-up's prefetch list naming every texture that build creates, the
// route read first by the scene builder, and the overlays following the
// title and quit flags that the keys set.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/result_codes.h"
#include "app/sim_application.h"
#include "scene_rig.h"

namespace {

constexpr LPARAM ESCAPE_COMMAND = 0;  // the Escape accelerator reaches OnKeyDown with no scan code

LPARAM KeyParam(int scanCode)
{
    return static_cast<LPARAM>(scanCode) << 16;
}

// The vertex buffers the overlay pass drew from.
std::vector<const IDirect3DVertexBuffer8*> OverlayDraws(SimApplication& app)
{
    ClearRecordedCalls(app.device);
    app.DrawOverlay(app.device);
    std::vector<const IDirect3DVertexBuffer8*> drawn;
    for (const RecordedCall& call : RecordedCalls(app.device)) {
        if (call.name == "DrawPrimitive") drawn.push_back(call.stream);
    }
    return drawn;
}

// Resources the device holds besides the one count its owner keeps.
ULONG LiveDeviceResources(IDirect3DDevice8* device)
{
    device->AddRef();
    return device->Release() - 1;
}

// An application object on the rig's devices, ready to build its device
// objects; OffRig hands the devices back to the rig.
std::unique_ptr<SimApplication> OnRig(const SceneRig& rig)
{
    auto app = std::make_unique<SimApplication>();
    app->device = rig.device;
    app->sound.directSound = rig.directSound;
    app->backBufferDesc.Width = 800;
    app->backBufferDesc.Height = 600;
    return app;
}
void OffRig(SimApplication& app)
{
    app.ReleaseDeviceObjects();
    app.device = nullptr;
    app.sound.directSound = nullptr;
}

}  // namespace

TEST(BuildDeviceObjects, FailingBuilderStopsTheBuildAndTheReleaseFreesEverything)
{
    // What the scene builder alone leaves on a device.
    ULONG sceneResources = 0;
    {
        DemoSceneRig rig;
        ASSERT_TRUE(rig.Ready());
        ASSERT_EQ(CreateSceneResources(rig.scene, rig.device, rig.directSound), S_OK);
        sceneResources = LiveDeviceResources(rig.device);
        ASSERT_GT(sceneResources, 0u);
    }
    enum Held { NOTHING, SCENE_ONLY, MORE_THAN_SCENE };
    struct Case {
        const char* what;
        std::set<std::string> resourcesLeftOut, filesLeftOut;
        HRESULT code;
        Held held;  // on the device when the build stopped
    };
    const Case cases[] = {
        {"scene builder: wave wind", {"wind"}, {}, E_FAIL, NOTHING},
        {"spoken words: word nine", {"nine"}, {}, E_FAIL, SCENE_ONLY},
        {"steam locomotive: texture loco001b", {}, {"loco001b.tex"}, ERR_MEDIA_LOAD, MORE_THAN_SCENE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoSceneRig rig(c.resourcesLeftOut, c.filesLeftOut);
        ASSERT_TRUE(rig.Ready());
        auto app = OnRig(rig);
        EXPECT_EQ(app->BuildDeviceObjects(), c.code);
        const ULONG held = LiveDeviceResources(rig.device);
        switch (c.held) {
        case NOTHING: EXPECT_EQ(held, 0u); break;
        case SCENE_ONLY: EXPECT_EQ(held, sceneResources); break;  // no later builder ran
        case MORE_THAN_SCENE: EXPECT_GT(held, sceneResources); break;
        }
        OffRig(*app);
        EXPECT_EQ(LiveDeviceResources(rig.device), 0u);
        EXPECT_EQ(PlayingVoiceCount(), 0);  // the looping sounds went with their buffers
    }
}

// A texture the list leaves out is only decoded late, on the main thread:
// with every demo texture file and bitmap the list does not name taken
// away, the whole build still succeeds.
TEST(StartUpTextureSources, NamesEveryTextureTheBuildCreates)
{
    std::set<std::string> listedFiles, listedResources;
    for (const TextureImageSource& source : StartUpTextureSources()) {
        for (const std::string& name : source.names) {
            (source.resource ? listedResources : listedFiles).insert(std::filesystem::path(name).filename().string());
        }
    }
    std::set<std::string> filesLeftOut, resourcesLeftOut;
    for (const auto& entry : std::filesystem::directory_iterator(DemoRunFolder())) {
        const std::filesystem::path& path = entry.path();
        const bool texture = path.extension() == ".tex" || path.extension() == ".dds";
        if (texture && !listedFiles.count(path.filename().string())) filesLeftOut.insert(path.filename().string());
    }
    for (const auto& entry : std::filesystem::directory_iterator(DemoResourceFolder())) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() == ".bmp" && !listedResources.count(path.stem().string()))
            resourcesLeftOut.insert(path.stem().string());
    }
    DemoSceneRig rig(resourcesLeftOut, filesLeftOut);
    ASSERT_TRUE(rig.Ready());
    auto app = OnRig(rig);
    EXPECT_EQ(app->BuildDeviceObjects(), S_OK);
    OffRig(*app);
}

TEST(CreateSceneObjects, MissingRouteFileFailsBeforeAnySound)
{
    DemoSceneRig rig({}, {}, false);
    ASSERT_TRUE(rig.Ready());
    auto app = std::make_unique<SimApplication>();
    app->device = rig.device;
    app->sound.directSound = rig.directSound;
    const HRESULT code = app->CreateSceneObjects();
    EXPECT_EQ(code, ERR_FILE_NOT_FOUND);
    EXPECT_STREQ(ErrorMessageText(code), "A required file was not found.");
    EXPECT_EQ(app->scene.windSound, nullptr);
    app->ReleaseSceneObjects();
    app->device = nullptr;
    app->sound.directSound = nullptr;
}

TEST(DrawOverlay, TitleLogoUntilTheFirstKeyQuitPromptAfterEscape)
{
    DemoSceneRig rig;
    ASSERT_TRUE(rig.Ready());
    auto app = std::make_unique<SimApplication>();
    app->device = rig.device;
    app->sound.directSound = rig.directSound;
    ASSERT_EQ(app->CreateSceneObjects(), S_OK);
    using Draws = std::vector<const IDirect3DVertexBuffer8*>;
    const Draws title = {app->scene.titleLogoBuffer}, quit = {app->scene.quitLogoBuffer};

    EXPECT_EQ(OverlayDraws(*app), title);  // at start, before any input
    EXPECT_EQ(OverlayDraws(*app), title);
    app->OnKeyDown(KeyParam(30));
    EXPECT_EQ(OverlayDraws(*app), Draws{});  // gone from the next frame on
    app->OnKeyDown(ESCAPE_COMMAND);
    EXPECT_EQ(OverlayDraws(*app), quit);
    app->OnKeyDown(KeyParam(30));
    EXPECT_EQ(OverlayDraws(*app), Draws{});

    // A rebuild of the device objects does not bring the title back.
    app->ReleaseSceneObjects();
    ASSERT_EQ(app->CreateSceneObjects(), S_OK);
    EXPECT_EQ(OverlayDraws(*app), Draws{});

    app->ReleaseSceneObjects();
    app->device = nullptr;
    app->sound.directSound = nullptr;
}
