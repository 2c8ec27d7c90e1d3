// Fuzz target: arbitrary object ("4.dtb") and landmark ("5.dtb") files
// loaded into a small fixed route and drawn for one frame, without trains,
// from a trackside camera at a section the input chooses, on the recording
// device.  The device, the scene and the meshes are built once; each input
// reloads the two files only.  Besides what the sanitizers catch, every
// draw must have a finite world transform and finite vertices.
//
// Input: uint16 camera section (taken modulo the route's length), uint16
// length of "4.dtb" (cut short at the end of the input), its bytes, then
// the bytes of "5.dtb".
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/frame_update.h"
#include "app/sim_application.h"
#include "app/views_cameras.h"
#include "platform/test_hooks.h"
#include "route/route_files.h"
#include "scenery/landmarks.h"
#include "scenery/objects.h"
#include "tests/common/demo_data.h"
#include "tests/route/route_test_files.h"
#include "tests/scene/scene_rig.h"

namespace {

constexpr size_t HEADER_BYTES = 4;
constexpr int OBJECT_FILE = 3, LANDMARK_FILE = 4;  // "4.dtb", "5.dtb" in RouteFileImages
constexpr DWORD FRAME_MS = 40;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "scenery frame fuzz: %s\n", what.c_str());
    std::abort();
}

void WriteFile(const char* name, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(name, "wb");
    if (file == nullptr || (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()))
        Fail(std::string("cannot write ") + name);
    std::fclose(file);
}

// The demo data set, the sample route's curves, gradients and edits
// without objects or landmarks, and the application with its scene and the
// object and landmark meshes built on a recording device.  The working
// folder is left once all is loaded: libFuzzer reads its corpus by
// relative paths.
struct Stage {
    const std::filesystem::path home = std::filesystem::current_path();
    DemoData data{{}, {}, true};
    SceneRig rig;
    std::unique_ptr<SimApplication> app = std::make_unique<SimApplication>();
    std::unique_ptr<RouteModel> bare = std::make_unique<RouteModel>();

    Stage()
    {
        const RouteFiles route = SampleRouteFiles();
        for (int k = 0; k < 3; ++k) WriteFile(ROUTE_FILE_NAMES[k], *route.images[k]);
        if (!rig.Ready()) Fail("no recording device");
        app->device = rig.device;
        app->sound.directSound = rig.directSound;
        app->config.drawDistance = 77;
        if (FAILED(app->CreateSceneObjects())) Fail("the scene cannot be built");
        if (FAILED(BuildObjectMeshes(rig.device)) || FAILED(BuildLandmarkMeshes(rig.device)))
            Fail("the meshes cannot be built");
        // No trains: nothing to follow, and the frame is the scenery's.
        for (auto& train : app->vehicles)
            for (VehicleState& vehicle : train) vehicle.type = VEHICLE_NONE;
        *bare = app->route;  // objects flatten the terrain: each input starts from this
        std::filesystem::current_path(home);
    }
    ~Stage()
    {
        ReleaseObjectMeshes();
        ReleaseLandmarkMeshes();
        app->ReleaseSceneObjects();
        app->device = nullptr;
        app->sound.directSound = nullptr;
        SetClockOverride(false, 0);
    }
};

void CheckDraws(IDirect3DDevice8* device)
{
    for (const RecordedCall& call : RecordedCalls(device)) {
        if (call.name != "DrawPrimitive") continue;
        for (float m : call.world.m[0]) if (!std::isfinite(m)) Fail("a draw with a non-finite world transform");
        for (const float* row : {call.world.m[1], call.world.m[2], call.world.m[3]})
            for (int k = 0; k < 4; ++k) if (!std::isfinite(row[k])) Fail("a draw with a non-finite world transform");
        for (float v : call.vertices) if (!std::isfinite(v)) Fail("a draw with a non-finite vertex");
    }
}

Stage* stage = nullptr;

}  // namespace

// The stage is built before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static Stage built;
    stage = &built;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SimApplication& app = *stage->app;
    if (size < HEADER_BYTES) return 0;
    const int32_t section = (data[0] | data[1] << 8) % ROUTE_SECTIONS;
    const size_t objectBytes = std::min<size_t>(data[2] | data[3] << 8, size - HEADER_BYTES);
    RouteFileImages images;
    images[OBJECT_FILE].emplace(data + HEADER_BYTES, data + HEADER_BYTES + objectBytes);
    images[LANDMARK_FILE].emplace(data + HEADER_BYTES + objectBytes, data + size);

    std::memcpy(app.route.terrainHeights, stage->bare->terrainHeights, sizeof app.route.terrainHeights);
    if (FAILED(ReadObjectAndLandmarkFiles(app.route, OpenRouteImages(images)))) Fail("the files cannot be read");

    ResetFrameClock();
    ResetCameraRig();
    app.camera.view.mode = VIEW_TRACKSIDE;
    app.camera.view.section = section;
    for (DWORD now : {5000u, 5000u + FRAME_MS}) {
        SetClockOverride(true, now);
        app.UpdateFrame();
    }
    ClearRecordedCalls(app.device);
    app.RenderFrame();
    CheckDraws(app.device);
    return 0;
}
