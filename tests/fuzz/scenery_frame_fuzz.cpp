// Fuzz target: arbitrary object ("4.dtb") and landmark ("5.dtb") files
// loaded into a small fixed route and drawn, without trains, from a
// trackside camera at a section the input chooses, on the recording device.
// The device, the scene and the meshes are built once; each input reloads
// the two files, places the camera and runs the frame's object and landmark
// passes, the only draws these files feed (terrain, track, sky and cab do
// not read them).  Besides what the sanitizers catch, every draw must have
// a finite world transform and finite vertices.
//
// Input: uint16 camera section (taken modulo the route's length), uint16
// length of "4.dtb" (cut short at the end of the input), its bytes, then
// the bytes of "5.dtb".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/frame_render.h"
#include "app/frame_update.h"
#include "app/object_selection.h"
#include "app/sim_application.h"
#include "app/views_cameras.h"
#include "platform/test_hooks.h"
#include "route/camera_window.h"
#include "route/route_files.h"
#include "scenery/landmarks.h"
#include "scenery/objects.h"
#include "tests/common/demo_data.h"
#include "tests/fuzz/checked_in_full.h"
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
        // Two frames at a fixed section leave the frame state (frame time,
        // sun, transforms) the way an input's camera placement expects it.
        ResetFrameClock();
        ResetCameraRig();
        app->camera.view.mode = VIEW_TRACKSIDE;
        app->camera.view.section = 1000;
        for (DWORD now : {5000u, 5000u + FRAME_MS}) {
            SetClockOverride(true, now);
            app->UpdateFrame();
        }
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
        for (const auto& row : call.world.m)
            for (float m : row) if (!std::isfinite(m)) Fail("a draw with a non-finite world transform");
        for (float v : call.vertices) if (!std::isfinite(v)) Fail("a draw with a non-finite vertex");
    }
}

// What the previous input changed in the bare route: its objects and
// landmarks, the only slots of their tables it filled (the load stores in
// order, the draws write back occupied slots only), and the terrain its
// objects flattened, rows 0..20 under a raised strip over Z - Size ..
// Z + Size and under a grid object over Z - 1 .. Z + 1.
void RestoreRoute(RouteModel& route, const RouteModel& bare)
{
    for (int32_t k = 0; k < route.objectCount; ++k) {
        const ObjectRecord& object = route.objects[k];
        const int64_t reach = std::abs(static_cast<int64_t>(object.Size)) + 1;
        const int64_t first = std::max<int64_t>(object.Z - reach, 0);
        const int64_t last = std::min<int64_t>(object.Z + reach, ROUTE_SECTIONS - 1);
        if (first > last) continue;
        for (int r = 0; r < CROSS_SECTION_ROWS; ++r)
            std::memcpy(&route.terrainHeights[r][first], &bare.terrainHeights[r][first],
                        static_cast<size_t>(last - first + 1) * sizeof(float));
    }
    std::memset(route.objects, 0, sizeof(ObjectRecord) * route.objectCount);
    std::memset(route.landmarks, 0, sizeof(LandmarkRecord) * route.landmarkCount);
    route.objectCount = route.landmarkCount = 0;
}

// The camera step of the frame update for a trackside camera at `section`:
// the window laid around it and the yaw.  With no train in view the
// camera's heading stays 0, so the stage's transforms hold; the window's
// vertex buffers, the clock, trains, emitters and sound feed no scenery
// draw.
void PlaceTracksideCamera(SimApplication& app, int32_t section)
{
    ResetCameraRig();
    app.camera.view.mode = VIEW_TRACKSIDE;
    app.camera.view.section = section;
    LayCameraWindow(app.camera.view, app.config.drawDistance);
    StoreCameraYaw(app, ComputeCameraYaw(app, CameraPose{}));
}

// Steps 6 and 7 of the load, "4.dtb" and "5.dtb", into the emptied tables.
HRESULT LoadObjectsAndLandmarks(RouteModel& route, const RouteFileImages& images)
{
    const RouteFileOpener openImage = OpenRouteImages(images);
    RouteLoadReport report{};
    const HRESULT hr = ReadRouteFileStep(route, OBJECT_FILE, openImage, report);
    return FAILED(hr) ? hr : ReadRouteFileStep(route, LANDMARK_FILE, openImage, report);
}

// The frame render's passes that draw what the two files hold, with the
// render states the frame sets before them.
void DrawScenery(SimApplication& app)
{
    SetFrameRenderStates(app);
    DrawLinesideObjects(app);
    app.device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    DrawLandmarks(app);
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

    RestoreRoute(app.route, *stage->bare);
    // One input in 64 also checks that the route came back whole.
    if (CheckedInFull(data, size, 64) && std::memcmp(&app.route, stage->bare.get(), sizeof app.route) != 0)
        Fail("the route of the previous input was not restored");
    if (FAILED(LoadObjectsAndLandmarks(app.route, images))) Fail("the files cannot be read");

    PlaceTracksideCamera(app, section);
    ClearRecordedCalls(app.device);
    DrawScenery(app);
    CheckDraws(app.device);
    return 0;
}
