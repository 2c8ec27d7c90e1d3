// Loading and release of the scene resources from the demo data set, on the
// recording device and the loopback sound device.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "core/result_codes.h"
#include "app/scene_resources.h"
#include "scene_rig.h"

namespace {

// Compares the whole struct byte for byte with a value-initialized one, so it holds only when
// every member has been put back to its empty state, which is what a release must leave.
bool AllEmpty(const SceneResources& scene)
{
    const SceneResources empty{};
    return std::memcmp(&scene, &empty, sizeof scene) == 0;
}

DWORD Status(IDirectSoundBuffer8* buffer)
{
    // Starts at 0 so a failed GetStatus reads as a stopped buffer rather than as garbage.
    DWORD status = 0;
    buffer->GetStatus(&status);
    return status;
}

LONG Volume(IDirectSoundBuffer8* buffer)
{
    // Starts at 1, above every volume these tests expect (all at or below zero), so a failed
    // GetVolume can never pass as a match.
    LONG volume = 1;
    buffer->GetVolume(&volume);
    return volume;
}

// Tests compare with equality, so a buffer must be playing and looping with no other status bit
// set.
constexpr DWORD LOOPING_PLAY = DSBSTATUS_PLAYING | DSBSTATUS_LOOPING;

}  // namespace

TEST(CreateSceneResources, HoldsEveryResourceTheSceneUses)
{
    DemoSceneRig rig;
    ASSERT_TRUE(rig.Ready());
    // ASSERT rather than EXPECT, because the checks below dereference texture and buffer pointers
    // that only a full build fills.
    ASSERT_EQ(CreateSceneResources(rig.scene, rig.device, rig.directSound), S_OK);
    const SceneResources& s = rig.scene;

    // Wind is started looped at -500, clicks are made but not started at -1500, and each train
    // sound loops at -10000, so it runs silent until its volume is raised.
    EXPECT_EQ(Status(s.windSound), LOOPING_PLAY);
    EXPECT_EQ(Volume(s.windSound), -500);
    for (IDirectSoundBuffer8* click : {s.click1Sound, s.click2Sound}) {
        EXPECT_EQ(Status(click), 0u);
        EXPECT_EQ(Volume(click), -1500);
    }
    for (int row = 0; row < TRAIN_SOUND_ROWS; ++row) {
        for (int t = 0; t < TRAIN_COUNT; ++t) {
            // Checked before Status and Volume, which call through the pointer.
            ASSERT_NE(s.trainSounds[row][t], nullptr) << row << " " << t;
            EXPECT_EQ(Status(s.trainSounds[row][t]), LOOPING_PLAY);
            EXPECT_EQ(Volume(s.trainSounds[row][t]), -10000);
        }
    }

    // Exactly the track texture numbers the track drawing uses; track5C and
    // track15C exist only as ".dds" files.
    for (int n = 0; n < TRACK_TEXTURE_SLOTS; ++n) {
        // Slots with both A and B textures; for example n = 5 gives ab false and c true, so only
        // trackTexturesC[5] is set, and n = 0 gives no texture at all.
        const bool ab = n == 1 || n == 2 || n == 3 || n == 4 || n == 9 || n == 10 || n == 11 || n == 13 ||
                        n == 14 || n == 20;
        const bool c = (n >= 1 && n <= 15) || n == 19 || n == 20;
        EXPECT_EQ(s.trackTexturesA[n] != nullptr, ab) << n;
        EXPECT_EQ(s.trackTexturesB[n] != nullptr, ab) << n;
        EXPECT_EQ(s.trackTexturesC[n] != nullptr, c) << n;
        if (c) {
            // Inside the if, since a slot outside c is null and has no levels to count.
            EXPECT_EQ(s.trackTexturesC[n]->GetLevelCount(), 4u) << n;
        }
    }
    EXPECT_EQ(s.cabgenTextures[2]->GetLevelCount(), 2u);  // unlike the other cab panels
    EXPECT_EQ(s.cabgenTextures[1]->GetLevelCount(), 1u);
    EXPECT_EQ(s.earthTexture->GetLevelCount(), 4u);
    EXPECT_EQ(s.backgroundTextures[11]->GetLevelCount(), 1u);
    // Level 0 holds the full-size image, so its description gives the logo's own width and height.
    D3DSURFACE_DESC logo{};
    s.logoTexture->GetLevelDesc(0, &logo);
    EXPECT_EQ(logo.Width, 512u);
    EXPECT_EQ(logo.Height, 128u);
    // Presence only; their sizes and level counts are not checked.
    for (IDirect3DTexture8* t : {s.blankTexture, s.horizonTexture, s.tracksideTexture, s.smokeTexture,
                                 s.vapourTexture, s.terrainTextures[0], s.terrainTextures[4], s.cabgenTextures[4]}) {
        EXPECT_NE(t, nullptr);
    }
    EXPECT_NE(s.quitLogoBuffer, nullptr);  // the last buffer made

    ReleaseSceneResources(rig.scene);
    // Release must also null each member, not just drop the objects, or AllEmpty would fail here.
    EXPECT_TRUE(AllEmpty(rig.scene));
    ReleaseSceneResources(rig.scene);  // a second release finds nothing to do
    EXPECT_TRUE(AllEmpty(rig.scene));
}

TEST(CreateSceneResources, MissingItemStopsTheBuildWithItsCode)
{
    // Names in resourcesLeftOut are dropped from the demo resources, names in filesLeftOut from
    // the working folder; code and message are the result the build must stop with.
    struct Case {
        const char* what;
        std::set<std::string> resourcesLeftOut;
        std::set<std::string> filesLeftOut;
        HRESULT code;
        const char* message;
        std::function<void(const SceneResources&)> check;  // what the build held when it stopped
    };
    // Each check shows the build stops at the first failure in its order: members made before it
    // are set, those after it stay null.
    const Case cases[] = {
        {"wave diesel3", {"diesel3"}, {}, E_FAIL, "Generic application error.",
         [](const SceneResources& s) {
             EXPECT_NE(s.trainSounds[SOUND_ROW_DIESEL2][0], nullptr);  // train 0 loads diesel3 last
             EXPECT_EQ(s.trainSounds[SOUND_ROW_DIESEL3][0], nullptr);
             EXPECT_EQ(s.trainSounds[SOUND_ROW_STEAM][1], nullptr);
             EXPECT_EQ(s.backgroundTextures[0], nullptr);
         }},
        {"file track5C (.dds only)", {}, {"track5C.dds"}, ERR_MEDIA_LOAD, "Could not load required media.",
         [](const SceneResources& s) {
             EXPECT_NE(s.trainSounds[SOUND_ROW_DIESEL3][4], nullptr);
             EXPECT_NE(s.trackTexturesC[4], nullptr);
             EXPECT_EQ(s.trackTexturesC[5], nullptr);
             EXPECT_EQ(s.trackTexturesA[9], nullptr);
         }},
        {"bitmap horizon (no file fallback)", {"horizon"}, {}, ERR_MEDIA_LOAD, "Could not load required media.",
         [](const SceneResources& s) {
             EXPECT_NE(s.terrainTextures[4], nullptr);
             EXPECT_EQ(s.horizonTexture, nullptr);
             EXPECT_EQ(s.earthTexture, nullptr);
             EXPECT_EQ(s.skyQuadBuffers[0], nullptr);
         }},
        {"file blank", {}, {"blank.tex"}, ERR_MEDIA_LOAD, "Could not load required media.",
         [](const SceneResources& s) {
             EXPECT_NE(s.trackTexturesC[20], nullptr);
             EXPECT_EQ(s.blankTexture, nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh rig per case, so each build starts from an empty scene and its own data set.
        DemoSceneRig rig(c.resourcesLeftOut, c.filesLeftOut);
        ASSERT_TRUE(rig.Ready());
        const HRESULT code = CreateSceneResources(rig.scene, rig.device, rig.directSound);
        EXPECT_EQ(code, c.code);
        EXPECT_STREQ(ErrorMessageText(code), c.message);
        c.check(rig.scene);
        // Release after a partial build must still empty every member, including the ones never
        // reached.
        ReleaseSceneResources(rig.scene);
        EXPECT_TRUE(AllEmpty(rig.scene));
    }
}

TEST(CreateSceneResources, FailedVertexBufferLeavesItsMemberEmpty)
{
    DemoSceneRig rig;
    ASSERT_TRUE(rig.Ready());
    FailVertexBufferCreations(rig.device, 1);  // the first buffer made: sky quad 0
    const HRESULT code = CreateSceneResources(rig.scene, rig.device, rig.directSound);
    EXPECT_EQ(code, E_OUTOFMEMORY);
    EXPECT_STREQ(ErrorMessageText(code), "Not enough memory.");
    EXPECT_EQ(rig.scene.skyQuadBuffers[0], nullptr);
    // Textures are all made before any vertex buffer, so they survive a failure in the first
    // buffer.
    EXPECT_NE(rig.scene.cabgenTextures[4], nullptr);  // every texture came before
}

TEST(ReleaseSceneResources, NeverBuiltReleasesNothing)
{
    // Release on an all-null scene must leave it untouched.
    SceneResources scene{};
    ReleaseSceneResources(scene);
    EXPECT_TRUE(AllEmpty(scene));
}
