// A recording device over the demo data set (its texture files in a fresh
// working folder, its bitmaps as the program's resources), a bound route
// and camera window, and readers of what the device recorded, for the
// lineside-object and landmark tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/d3d8.h"
#include "platform/test_hooks.h"
#include "route/camera_window.h"
#include "route/route_model.h"
#include "route/track_pose.h"
#include "scenery/landmark_meshes.h"
#include "scenery/landmarks.h"
#include "scenery/object_meshes.h"
#include "scenery/objects.h"
#include "scenery/terrain_samplers.h"
#include "tests/common/demo_data.h"
#include "tests/common/recording_device.h"
#include "tests/platform/d3d8_test_support.h"

using namespace scenery;

constexpr int32_t TEST_CAMERA_SECTION = 1000;
constexpr int32_t TEST_DRAW_DISTANCE = 77;
constexpr float TEST_SHADOW_FACTOR = 0.41421f;

// Grid point of row q at window column c: x across (q - 10), z along
// (c - N), and a height that differs by row and column.
inline D3DXVECTOR3 TestGridPoint(int32_t q, int32_t c)
{
    return D3DXVECTOR3(static_cast<float>(q - 10), 0.5f + 0.125f * q + 0.0625f * c, static_cast<float>(c - TEST_DRAW_DISTANCE));
}

// Each coordinate within `tolerance` (metres).
inline void ExpectNear(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float tolerance = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Scene vertices a mesh slot holds; 0 for an empty slot.
inline int VertexCount(IDirect3DVertexBuffer8* b)
{
    return b ? static_cast<int>(b->GetLength() / sizeof(SceneVertex)) : 0;
}

class SceneryDevice : public ::testing::Test {
protected:
    explicit SceneryDevice(std::set<std::string> leaveOut = {}) : folder_(leaveOut) {}

    void SetUp() override
    {
        recording_.emplace(WindowParameters(640, 480), D3DCREATE_SOFTWARE_VERTEXPROCESSING);
        ASSERT_NE(recording_->d3d, nullptr);
        ASSERT_EQ(recording_->created, S_OK);
        device = recording_->device;
        for (int32_t q = 0; q < WINDOW_ROWS; ++q)
            for (int32_t c = 0; c < WINDOW_ENTRIES; ++c) window->windowGrid[q][c] = TestGridPoint(q, c);
        for (int32_t t = 0; t < WINDOW_TRACKBED_ROWS; ++t)
            for (int32_t c = 0; c < WINDOW_ENTRIES; ++c) window->windowTrackbed[t][c] = 2.0f + t + 0.5f * c;
        BindTrackTables(route.get(), window.get());
        D3DXMatrixIdentity(&world);
        camera.mode = VIEW_OUTSIDE;
        camera.lane = 2;
        camera.section = TEST_CAMERA_SECTION;
    }
    void TearDown() override
    {
        ReleaseObjectMeshes();
        ReleaseLandmarkMeshes();
        BindTrackTables(nullptr, nullptr);
        recording_.reset();
    }

    // "A13", "B22", "L4" for the buffer of a draw, "?" for another.
    static std::string SlotName(const RecordedCall& c)
    {
        for (int s = 0; s < OBJECT_MESH_SLOTS; ++s) {
            if (objectStorage.objectMeshesA[s] && objectStorage.objectMeshesA[s] == c.stream) return "A" + std::to_string(s);
            if (objectStorage.objectMeshesB[s] && objectStorage.objectMeshesB[s] == c.stream) return "B" + std::to_string(s);
        }
        for (int s = 0; s < LANDMARK_MESH_SLOTS; ++s)
            if (landmarkStorage.landmarkMeshes[s] && landmarkStorage.landmarkMeshes[s] == c.stream)
                return "L" + std::to_string(s);
        return "?";
    }
    std::vector<std::string> DrawnSlots() const
    {
        std::vector<std::string> out;
        for (const RecordedCall* c : CallsNamed(device, "DrawPrimitive")) out.push_back(SlotName(*c));
        return out;
    }
    const RecordedCall* DrawOf(const std::string& slot) const
    {
        for (const RecordedCall* c : CallsNamed(device, "DrawPrimitive"))
            if (SlotName(*c) == slot) return c;
        return nullptr;
    }
    // The value a render state was last set to, if it was set.
    std::optional<DWORD> LastState(D3DRENDERSTATETYPE state) const
    {
        std::optional<DWORD> value;
        for (const RecordedCall* c : CallsNamed(device, "SetRenderState"))
            if (c->args[0] == state) value = static_cast<DWORD>(c->args[1]);
        return value;
    }
    // Every value a render state was set to, in order.
    std::vector<DWORD> StateHistory(D3DRENDERSTATETYPE state) const
    {
        std::vector<DWORD> out;
        for (const RecordedCall* c : CallsNamed(device, "SetRenderState"))
            if (c->args[0] == state) out.push_back(static_cast<DWORD>(c->args[1]));
        return out;
    }
    static std::vector<SceneVertex> Vertices(IDirect3DVertexBuffer8* b) { return RecordingDevice::Vertices(b); }
    // The vertex `i` of a recorded draw, as drawn.
    static SceneVertex DrawnVertex(const RecordedCall& c, size_t i)
    {
        SceneVertex v;
        std::memcpy(&v, &c.vertices[i * 8], sizeof v);
        return v;
    }
    // Where the world transform of a draw puts a model point.
    static D3DXVECTOR3 Place(const RecordedCall& c, D3DXVECTOR3 p)
    {
        D3DXVECTOR3 out;
        const D3DXMATRIX m(c.world);
        D3DXVec3TransformCoord(&out, &p, &m);
        return out;
    }

    DemoResources resources_;
    DemoWorkingFolder folder_;
    std::optional<RecordingDevice> recording_;
    IDirect3DDevice8* device = nullptr;  // recording_'s
    std::unique_ptr<RouteModel> route = std::make_unique<RouteModel>();
    std::unique_ptr<CameraWindow> window = std::make_unique<CameraWindow>();
    D3DXMATRIX world;
    ViewState camera{};
};
