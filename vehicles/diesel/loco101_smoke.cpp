// The diesel exhaust: a ring of particles per instance that rise from the
// stack, drift, grow and are carried back along the track as the
// locomotive moves, written as camera-facing quads and drawn after every
// vehicle.  The ring frame is the route frame (the lane points' frame,
// before the world matrix) turned by pi for a reversed locomotive, with its
// origin at the stack.
#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/random.h"
#include "platform/d3dx8.h"
#include "route/camera_window.h"
#include "vehicles/diesel/loco101.h"
#include "vehicles/diesel/loco101_state.h"

namespace {

constexpr float EMISSION_INTERVAL = 0.1f;  // seconds at engine level 0
constexpr float WIND = 0.1f;               // steady drift toward +x and -z, sections per second at age 1
constexpr float GROWTH = 0.02f;            // sections per second, height and half width, without end
constexpr float VELOCITY_STEP = 0.00225f;  // sections per second per random step
constexpr float BIRTH_HEIGHT = 0.05f, BIRTH_HALF_WIDTH = 0.025f, BIRTH_MAX_HEIGHT = 0.25f;

// The smoke atlas: 4 columns by 8 rows of cells.
constexpr int ATLAS_CELLS = 32, ATLAS_ROWS = 8;

// The stack in the body frame, from the lane point of point 3 (no bulge,
// no raise of the body).
constexpr float STACK_HEIGHT = 0.415f, STACK_Z = -0.3f;

// Half the smoke setting; a setting outside 2..500 would give no head or a
// ring larger than the buffers.
int RingSize(int32_t smokeParticles)
{
    return std::clamp(smokeParticles, 2, 2 * LOCO101_SMOKE_RING) / 2;
}

bool InWindow(int32_t section, ViewState camera, int drawDistance)
{
    const int32_t entry = section - (camera.section - drawDistance);
    return 0 < entry && entry < 2 * drawDistance;
}

void Advance(Particle& p, float dt, float o, float travel, float sinYaw, float cosYaw, float sinPitch)
{
    if (p.age != 1.0f) p.age = std::min(p.age + dt, 1.0f);
    const float k = o * travel * p.age;  // carry-back: old smoke stays behind in the world
    p.x -= k * sinYaw;
    p.z -= k * cosYaw;
    p.y += sinPitch * travel;
    const float k2 = o * dt * p.age;
    p.x += (WIND + p.velocityX) * k2;
    p.z -= (WIND + p.velocityZ) * k2;
    p.rise += dt * p.velocityY;
    if (p.height < p.maxHeight) p.height += dt * (p.maxHeight - p.height);
    p.height += GROWTH * dt;
    if (p.maxHeight / 2 > p.halfWidth) p.halfWidth += dt * (0.5f * p.maxHeight - p.halfWidth);
    p.halfWidth += GROWTH * dt;
}

float RandomVelocity(int spread)
{
    return static_cast<float>(NextRandom() % spread - 10) * VELOCITY_STEP;
}

void Emit(Particle& p, const Loco101Instance& loco)
{
    p.active = 1;
    p.x = p.y = p.z = 0;
    p.velocityX = RandomVelocity(21);
    p.velocityY = RandomVelocity(25);
    p.velocityZ = RandomVelocity(21);
    p.rise = 0;
    p.height = BIRTH_HEIGHT;
    p.lift = 0;
    p.halfWidth = BIRTH_HALF_WIDTH;
    p.corner = NextRandom() % 8;
    p.cellBase = ATLAS_CELLS - 1 - loco.throttle;
    p.age = std::max(0.1f - 0.01f * loco.engineLevel, 0.0f);
    p.maxHeight = BIRTH_MAX_HEIGHT;
}

void WriteQuads(SceneVertex* out, const Loco101Instance& loco, int n, bool newestFirst, float o, float cameraYaw)
{
    const float cosC = std::cos(cameraYaw), sinC = std::sin(cameraYaw);
    for (int j = 0; j < n; ++j) {
        const Particle& p = loco.smoke[ParticleSlot(loco.smokeHead, j, n, newestFirst)];
        ParticleQuad quad{};
        quad.x = p.x;
        quad.z = p.z;
        quad.hx = o * p.halfWidth * cosC;  // the width runs along the camera yaw, times the orientation
        quad.hz = o * p.halfWidth * sinC;
        quad.bottom = p.y + p.lift + p.rise;
        quad.top = quad.bottom + p.height;
        quad.cell = ParticleCell(j, n, p.cellBase, ATLAS_CELLS, newestFirst);
        quad.rows = ATLAS_ROWS;
        quad.corner = p.corner;
        quad.active = p.active != 0;
        WriteParticleQuad(out + 4 * j, quad);
    }
}

}  // namespace

HRESULT UpdateLoco101Smoke(ViewState camera, float frameTime, float cameraYaw, ParticleSettings settings)
{
    const int n = RingSize(settings.smokeParticles);
    const int drawDistance = settings.drawDistance;
    const float dt = frameTime;
    for (Loco101Instance& loco : loco101Statics.instances) {
        if (n != loco101Statics.smokeCount) {
            for (int i = 0; i < n; ++i) loco.smoke[i].active = 0;
            loco.smokeHead = 0;
        }
        const VehiclePlacement& body = loco.placements[BODY_POINT];
        const float o = static_cast<float>(loco.orientation);
        const float sinYaw = std::sin(body.yaw), cosYaw = std::cos(body.yaw), sinPitch = std::sin(body.pitch);
        for (int i = 0; i < n; ++i) Advance(loco.smoke[i], dt, o, loco.travel, sinYaw, cosYaw, sinPitch);

        // At most one particle a frame, into the oldest slot.
        loco.smokeTimer += (1 + 0.5f * loco.engineLevel) * dt;
        if (loco.smokeTimer > EMISSION_INTERVAL) {
            loco.smokeTimer = 0;
            loco.smokeHead = loco.smokeHead == 0 ? n - 1 : loco.smokeHead - 1;
            Emit(loco.smoke[loco.smokeHead], loco);
        }

        const bool newestFirst = PlumeNewestFirst(loco.smoke, loco.smokeHead, n, loco.orientation, cameraYaw);
        if (!InWindow(body.section, camera, drawDistance) || !loco.smokeBuffer) continue;
        BYTE* data = nullptr;
        if (FAILED(loco.smokeBuffer->Lock(0, 0, &data, 0))) return E_FAIL;
        WriteQuads(reinterpret_cast<SceneVertex*>(data), loco, n, newestFirst, o, cameraYaw);
        loco.smokeBuffer->Unlock();
    }
    loco101Statics.smokeCount = n;
    return S_OK;
}

void RenderLoco101Particles(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera,
                            IDirect3DTexture8* smokeTexture, IDirect3DTexture8*, int32_t, int32_t instance,
                            ParticleSettings settings)
{
    if (!IsLoco101Instance(instance)) return;
    const Loco101Instance& loco = loco101Statics.instances[instance];
    const int drawDistance = settings.drawDistance;
    device->SetRenderState(D3DRS_ALPHAREF, 0);  // every texel with any alpha passes
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);

    const VehiclePlacement& body = loco.placements[BODY_POINT];
    if (InWindow(body.section, camera, drawDistance) && (loco.orientation == 1 || loco.orientation == -1) &&
        loco.smokeBuffer) {
        ViewState q{};
        q.lane = body.lane;
        q.lateralOffset = body.lateralOffset;
        q.section = body.section - (camera.section - drawDistance);
        q.fraction = body.fraction;
        const D3DXVECTOR3 lane = ComputeLanePoint(q);
        device->SetTexture(0, smokeTexture);

        const bool turned = loco.orientation == -1;
        const float yaw = turned ? body.yaw + HALF_TURN : body.yaw;
        const float pitch = turned ? -body.pitch : body.pitch;
        const float h = STACK_HEIGHT * std::cos(pitch) - STACK_Z * std::sin(pitch);
        const float d = STACK_HEIGHT * std::sin(pitch) + STACK_Z * std::cos(pitch);
        D3DXMATRIX turn, origin, ringToRoute, world;
        D3DXMatrixRotationY(&turn, turned ? HALF_TURN : 0.0f);
        D3DXMatrixTranslation(&origin, lane.x + d * std::sin(yaw), lane.y + h, lane.z + d * std::cos(yaw));
        D3DXMatrixMultiply(&ringToRoute, &turn, &origin);
        const D3DXMATRIX base(worldMatrix);
        D3DXMatrixMultiply(&world, &ringToRoute, &base);
        device->SetTransform(D3DTS_WORLD, &world);
        device->SetStreamSource(0, loco.smokeBuffer, SCENE_VERTEX_STRIDE);
        device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, static_cast<UINT>(4 * RingSize(settings.smokeParticles) - 2));
    }

    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAREF, 0x40);
}
