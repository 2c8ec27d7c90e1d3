// The steam locomotive's six particle plumes: chimney smoke and a steam
// release plume on the boiler unit, and a cylinder-cock jet on each side of
// both engine units.  Every frame each emitter ages and moves the particles
// of all five instances, emits at most one per instance, and rewrites the
// instance's vertex buffer while its anchor lies in the camera window; the
// drawing places each ring at its anchor after all vehicles.
#include <cmath>

#include "core/angles.h"
#include "core/random.h"
#include "route/camera_window.h"
#include "vehicles/steam/loco001.h"
#include "vehicles/steam/loco001_state.h"
#include "core/matrix_shorthands.h"

namespace {

enum EmitterKind { EMIT_SMOKE, EMIT_RELEASE, EMIT_JET };
enum AnchorPoint : int32_t { FRONT_UNIT = 5, BOILER = 9, REAR_UNIT = 13 };

// One emitter: its ring, its anchor's track point and, for a jet, the signs
// of its first drift along the anchor's yaw and across it.
struct Emitter {
    Loco001ParticleBuffer ring;
    EmitterKind kind;
    AnchorPoint anchor;
    float alongSign;
    float acrossSign;
};
constexpr Emitter SMOKE = {PARTICLES_SMOKE, EMIT_SMOKE, BOILER, 0, 0};
constexpr Emitter RELEASE = {PARTICLES_RELEASE_VAPOUR, EMIT_RELEASE, BOILER, 0, 0};
constexpr Emitter FRONT_A = {PARTICLES_FRONT_VAPOUR_A, EMIT_JET, FRONT_UNIT, +1, +1};
constexpr Emitter FRONT_B = {PARTICLES_FRONT_VAPOUR_B, EMIT_JET, FRONT_UNIT, +1, -1};
constexpr Emitter REAR_A = {PARTICLES_REAR_VAPOUR_A, EMIT_JET, REAR_UNIT, -1, -1};
constexpr Emitter REAR_B = {PARTICLES_REAR_VAPOUR_B, EMIT_JET, REAR_UNIT, -1, +1};

// Atlases, four cells wide.
constexpr int32_t SMOKE_ATLAS_ROWS = 8;
constexpr int32_t VAPOUR_ATLAS_ROWS = 4;
constexpr int32_t ATLAS_COLUMNS = 4;

// Chimney smoke.  A puff leaves every half second and at every exhaust
// beat; beat puffs grow larger and start earlier in the atlas the harder
// the engine works.
constexpr float SMOKE_INTERVAL = 0.5f;               // seconds
constexpr float WIND = 0.1f;                         // sections per second along +x and -z, times age
constexpr float SMOKE_GROWTH_HEIGHT = 0.04f;         // sections per second, after the size target
constexpr float SMOKE_GROWTH_HALF_WIDTH = 0.02f;
constexpr float SMOKE_LIFT_RATE = 0.25f;             // per second, toward SMOKE_LIFT_TARGET
constexpr float SMOKE_LIFT_TARGET = 0.5f;
constexpr float PUFF_HEIGHT = 0.15f, PUFF_HALF_WIDTH = 0.05f;
constexpr float PUFF_SPEED_STEP = 0.00225f;          // sections per second per random step
constexpr int32_t PUFF_DRIFT_STEPS = 21, PUFF_RISE_STEPS = 25, PUFF_STEP_OFFSET = 10;
constexpr int32_t PUFF_CELL = 8;
constexpr float PUFF_CELL_PER_BLOWER = 5, PUFF_CELL_PER_EXHAUST = 4;
constexpr float PUFF_AGE_PER_EXHAUST = 0.35f, PUFF_AGE_PER_BLOWER = 0.25f;
constexpr float BEAT_PUFF_SIZE = 0.55f, TIMED_PUFF_SIZE = 0.25f;

// Vapour: a wisp every 0.075 s from each ring.
constexpr float VAPOUR_INTERVAL = 0.075f;            // seconds
constexpr float DRIFT_DECAY = 0.3f;                  // per second
constexpr int32_t VAPOUR_CELL = 12;
constexpr float VAPOUR_CELL_PER_FLOW = 16;
// Jets: a first drift per frame of 0.01 along the unit and 0.004 across it
// per unit of cock flow; the wisp grows while the cocks blow.
constexpr float JET_DRIFT_ALONG = 0.01f, JET_DRIFT_ACROSS = 0.004f;
constexpr float JET_MAX_HEIGHT = 0.4f, JET_MAX_HALF_WIDTH = 0.2f;
constexpr float JET_GROWTH_HEIGHT = 0.2f, JET_GROWTH_HALF_WIDTH = 0.1f;  // per unit of flow and second
constexpr float VAPOUR_SINK = 0.06f;                 // lower edge, per second (jets: per unit of flow)
constexpr float VAPOUR_SINK_BELOW = 0.4f;            // height under which the lower edge sinks
// Release plume: size only while steam is released; it rises and drifts.
constexpr float RELEASE_RISE = 0.006f;               // first upward drift, sections per frame
constexpr float RELEASE_BIRTH_SIZE = 0.015f;
constexpr float RELEASE_MAX_HEIGHT = 0.5f, RELEASE_MAX_HALF_WIDTH = 0.25f;
constexpr float RELEASE_GROWTH_HEIGHT = 0.3f, RELEASE_GROWTH_HALF_WIDTH = 0.15f;  // per second

// Capacity of an emitter's ring.
int32_t Capacity(Loco001ParticleBuffer ring)
{
    return ring == PARTICLES_SMOKE ? SMOKE_RING_PARTICLES : VAPOUR_RING_PARTICLES;
}

// The ring length in force: the setting, held within the ring (the settings
// dialog and the Config reader keep it there already).
int32_t RingLength(Loco001ParticleBuffer ring, const ParticleSettings& settings)
{
    const int32_t n = ring == PARTICLES_SMOKE ? settings.smokeParticles : settings.vapourParticles;
    if (n < 1) return 1;
    return n > Capacity(ring) ? Capacity(ring) : n;
}

struct RingRef {
    Particle* particles;
    int32_t* head;
    float* emissionTimer;
};
RingRef Ring(Loco001Instance& loco, Loco001ParticleBuffer ring)
{
    if (ring == PARTICLES_SMOKE) return {loco.smokeRing.particles, &loco.smokeRing.head, &loco.smokeRing.emissionTimer};
    auto& vapour = loco.vapourRings[ring - 1];
    return {vapour.particles, &vapour.head, &vapour.emissionTimer};
}

// The anchor's yaw and pitch, once per instance and pass.
struct AnchorFrame {
    float sinYaw, cosYaw;
    float sinPitch;
};

bool InDrawWindow(int32_t section, const ViewState& camera, int32_t drawDistance)
{
    const int32_t entry = section - camera.section + drawDistance;
    return 0 < entry && entry < 2 * drawDistance;
}

void Age(Particle& p, float dt)
{
    if (p.age != 1) {
        p.age += dt;
        if (p.age > 1) p.age = 1;
    }
}

// Puffs stay where they left the chimney while the locomotive moves on, as
// far as their age lets them; then wind, rise and growth.
void MoveSmoke(Particle& p, const Loco001Instance& loco, const AnchorFrame& f, float dt)
{
    const float o = static_cast<float>(loco.locoOrientation);
    const float m = o * loco.locoTravel * p.age;
    p.x -= m * f.sinYaw;
    p.z -= m * f.cosYaw;
    p.y += f.sinPitch * loco.locoTravel;
    const float w = o * dt * p.age;
    p.x += (WIND + p.velocityX) * w;
    p.z -= (WIND + p.velocityZ) * w;
    p.rise += dt * p.velocityY;
    if (p.height < p.maxHeight) p.height += (p.maxHeight - p.height) * dt;
    p.height += SMOKE_GROWTH_HEIGHT * dt;
    if (p.halfWidth < p.maxHeight / 2) p.halfWidth += (0.5f * p.maxHeight - p.halfWidth) * dt;
    p.halfWidth += SMOKE_GROWTH_HALF_WIDTH * dt;
    p.lift += SMOKE_LIFT_RATE * dt * (SMOKE_LIFT_TARGET - p.lift);
}

// Wisps blown out by their drift (sections per frame), growing and sinking
// with the current cock flow.
void MoveJet(Particle& p, const Loco001Instance& loco, const AnchorFrame& f, float dt)
{
    const float m = static_cast<float>(loco.locoOrientation) * loco.locoTravel * p.age;
    p.x = p.x - m * f.sinYaw + p.driftX;
    p.y += f.sinPitch * loco.locoTravel;
    p.z = p.z - m * f.cosYaw + p.driftZ;
    p.driftX *= 1 - DRIFT_DECAY * dt;
    p.driftZ *= 1 - DRIFT_DECAY * dt;
    const float g = dt * loco.locoCylinderCockFlow;
    if (0 <= p.height && p.height < JET_MAX_HEIGHT) p.height += JET_GROWTH_HEIGHT * g;
    if (0 <= p.halfWidth && p.halfWidth < JET_MAX_HALF_WIDTH) p.halfWidth += JET_GROWTH_HALF_WIDTH * g;
    if (p.height < VAPOUR_SINK_BELOW) p.lift -= VAPOUR_SINK * g;
}

void MoveRelease(Particle& p, const Loco001Instance& loco, const AnchorFrame& f, float dt)
{
    const float o = static_cast<float>(loco.locoOrientation);
    const float m = o * loco.locoTravel * p.age;
    p.x -= m * f.sinYaw;
    p.y += f.sinPitch * loco.locoTravel + p.driftY;
    p.z -= m * f.cosYaw;
    p.driftY *= 1 - DRIFT_DECAY * dt;
    p.x += o * dt * p.age * WIND;
    p.z -= o * dt * p.age * WIND;
    if (0 < p.height && p.height < RELEASE_MAX_HEIGHT) p.height += RELEASE_GROWTH_HEIGHT * dt;
    if (0 < p.halfWidth && p.halfWidth < RELEASE_MAX_HALF_WIDTH) p.halfWidth += RELEASE_GROWTH_HALF_WIDTH * dt;
    if (p.height < VAPOUR_SINK_BELOW) p.lift -= VAPOUR_SINK * dt;
}

// A random speed of -10..(steps - 11) steps.
float PuffSpeed(int32_t steps)
{
    return static_cast<float>(NextRandom() % steps - PUFF_STEP_OFFSET) * PUFF_SPEED_STEP;
}

void BirthSmoke(Particle& p, const Loco001Instance& loco, bool beat)
{
    p.rise = 0;
    p.height = PUFF_HEIGHT;
    p.halfWidth = PUFF_HALF_WIDTH;
    p.velocityX = PuffSpeed(PUFF_DRIFT_STEPS);
    p.velocityY = PuffSpeed(PUFF_RISE_STEPS);
    p.velocityZ = PuffSpeed(PUFF_DRIFT_STEPS);
    p.corner = NextRandom() % 8;
    int32_t cell = PUFF_CELL - static_cast<int32_t>(PUFF_CELL_PER_BLOWER * loco.locoBlower);
    if (beat) cell -= static_cast<int32_t>(PUFF_CELL_PER_EXHAUST * loco.exhaustStrength);
    p.cellBase = cell < 0 ? 0 : cell;
    // A puff born young follows the chimney at first (the travel
    // compensation scales with age).
    const float age = 1 - PUFF_AGE_PER_EXHAUST * loco.exhaustStrength - PUFF_AGE_PER_BLOWER * loco.locoBlower;
    p.age = age < 0 ? 0 : age;
    p.maxHeight = beat ? BEAT_PUFF_SIZE : TIMED_PUFF_SIZE;
}

void BirthJet(Particle& p, const Emitter& e, const Loco001Instance& loco, const AnchorFrame& f)
{
    const float flow = loco.locoCylinderCockFlow;
    const float along = e.alongSign * JET_DRIFT_ALONG, across = e.acrossSign * JET_DRIFT_ACROSS;
    p.driftX = (along * f.sinYaw - across * f.cosYaw) * flow;
    p.driftZ = (along * f.cosYaw + across * f.sinYaw) * flow;
    p.height = 0;
    p.halfWidth = 0;
    p.corner = NextRandom() % 8;
    p.age = 0;
    p.cellBase = VAPOUR_CELL - static_cast<int32_t>(VAPOUR_CELL_PER_FLOW * flow);
}

void BirthRelease(Particle& p, const Loco001Instance& loco)
{
    p.driftX = 0;
    p.driftY = RELEASE_RISE;
    p.driftZ = 0;
    const float size = loco.steamReleaseFlag ? RELEASE_BIRTH_SIZE : 0;
    p.height = size;
    p.halfWidth = size;
    p.corner = NextRandom() % 8;
    p.age = 0;
    p.cellBase = VAPOUR_CELL - static_cast<int32_t>(VAPOUR_CELL_PER_FLOW * loco.locoReleaseVapour);
}

// At most one particle per instance and frame, into the slot below the
// head (the oldest).
void Emit(const Emitter& e, Loco001Instance& loco, const AnchorFrame& f, const RingRef& ring, int32_t n, float dt)
{
    *ring.emissionTimer += dt;
    const bool beat = e.kind == EMIT_SMOKE && loco.puffTrigger != 0;
    const float interval = e.kind == EMIT_SMOKE ? SMOKE_INTERVAL : VAPOUR_INTERVAL;
    if (!(*ring.emissionTimer > interval || beat)) return;
    *ring.emissionTimer = 0;
    *ring.head = *ring.head == 0 ? n - 1 : *ring.head - 1;
    Particle& p = ring.particles[*ring.head];
    p.active = 1;
    p.x = p.y = p.z = 0;
    p.lift = 0;
    switch (e.kind) {
    case EMIT_SMOKE: BirthSmoke(p, loco, beat); break;
    case EMIT_JET: BirthJet(p, e, loco, f); break;
    case EMIT_RELEASE: BirthRelease(p, loco); break;
    }
}

void Fill(SceneVertex* vertices, const Emitter& e, const Loco001Instance& loco, const RingRef& ring, int32_t n,
          bool newestFirst, float cosCamera, float sinCamera)
{
    const bool smoke = e.kind == EMIT_SMOKE;
    const int32_t rows = smoke ? SMOKE_ATLAS_ROWS : VAPOUR_ATLAS_ROWS;
    const float o = static_cast<float>(loco.locoOrientation);
    for (int32_t q = 0; q < n; ++q) {
        const Particle& p = ring.particles[ParticleSlot(*ring.head, q, n, newestFirst)];
        ParticleQuad quad;
        quad.x = p.x;
        quad.z = p.z;
        quad.hx = o * p.halfWidth * cosCamera;
        quad.hz = o * p.halfWidth * sinCamera;
        quad.bottom = smoke ? p.y + p.lift + p.rise : p.y + p.lift;
        quad.top = quad.bottom + p.height;
        quad.normalY = smoke ? 0.0f : 1.0f;  // smoke takes no diffuse light
        quad.rows = rows;
        quad.cell = ParticleCell(q, n, p.cellBase, ATLAS_COLUMNS * rows, newestFirst);
        quad.corner = p.corner;
        quad.active = p.active != 0;
        WriteParticleQuad(vertices + VERTICES_PER_PARTICLE * q, quad);
    }
}

// One emitter's pass over the five instances: 0, or E_FAIL at the first
// buffer that cannot be locked (the later instances wait for the next
// frame, and a change of the setting is seen again then).
HRESULT RunEmitter(const Emitter& e, ViewState camera, float dt, float cameraYaw, const ParticleSettings& settings)
{
    const int32_t n = RingLength(e.ring, settings);
    const bool resetRings = loco001Statics.particleLastCount[e.ring] != n;
    const float cosCamera = std::cos(cameraYaw), sinCamera = std::sin(cameraYaw);
    for (Loco001Instance& loco : loco001Statics.instances) {
        const RingRef ring = Ring(loco, e.ring);
        if (resetRings) {
            for (int32_t k = 0; k < n; ++k) ring.particles[k].active = 0;
            *ring.head = 0;
        }
        const VehiclePlacement& anchor = loco.placements[e.anchor];
        const AnchorFrame f{std::sin(anchor.yaw), std::cos(anchor.yaw), std::sin(anchor.pitch)};
        for (int32_t k = 0; k < n; ++k) {
            Particle& p = ring.particles[k];
            Age(p, dt);
            switch (e.kind) {
            case EMIT_SMOKE: MoveSmoke(p, loco, f, dt); break;
            case EMIT_JET: MoveJet(p, loco, f, dt); break;
            case EMIT_RELEASE: MoveRelease(p, loco, f, dt); break;
            }
        }
        Emit(e, loco, f, ring, n, dt);
        const bool newestFirst =
            e.kind != EMIT_SMOKE || PlumeNewestFirst(ring.particles, *ring.head, n, loco.locoOrientation, cameraYaw);

        // A beat makes one puff whether or not the chimney is in view.
        if (!InDrawWindow(anchor.section, camera, settings.drawDistance)) {
            if (e.kind == EMIT_SMOKE) loco.puffTrigger = 0;
            continue;
        }
        IDirect3DVertexBuffer8* buffer = loco.particleBuffers[e.ring];
        BYTE* data = nullptr;
        if (buffer == nullptr || FAILED(buffer->Lock(0, 0, &data, 0))) return E_FAIL;
        Fill(reinterpret_cast<SceneVertex*>(data), e, loco, ring, n, newestFirst, cosCamera, sinCamera);
        buffer->Unlock();
        if (e.kind == EMIT_SMOKE) loco.puffTrigger = 0;
    }
    loco001Statics.particleLastCount[e.ring] = n;
    return S_OK;
}

// ---- drawing ---------------------------------------------------------------

// Where a ring hangs from its unit's lane point: `along` the unit's axis
// and `up`, each a cos p + b sin p of the anchor's pitch p, `across` to the
// side; the offsets are laid out along the yaw turned by `yawTurn`, and the
// ring's own frame is turned by pi on a reversed locomotive.
struct Coefficients {
    float cosPitch, sinPitch;
};
struct RingMount {
    float yawTurn;  // 0 or pi
    Coefficients along, up;
    bool frameTurned;
};

// Cylinders 0.58 out along each engine unit, 0.05 up, 0.1116 to each side.
constexpr float CYLINDER_ACROSS = 0.1116f;
constexpr Coefficients CYLINDER_ALONG = {-0.58f, +0.05f};
constexpr Coefficients CYLINDER_UP = {+0.05f, +0.58f};
constexpr Coefficients CYLINDER_UP_TURNED = {+0.05f, -0.58f};

// The engine units: the offsets run along the yaw turned by pi for the
// front unit of an unreversed locomotive and the rear unit of a reversed one.
RingMount CylinderMount(bool frontUnit, int32_t orientation)
{
    const bool unreversed = orientation == 1;  // any other value counts as reversed here
    const bool yawTurned = frontUnit == unreversed;
    return {yawTurned ? HALF_TURN : 0.0f, CYLINDER_ALONG, yawTurned ? CYLINDER_UP_TURNED : CYLINDER_UP, !unreversed};
}

// The chimney 0.6001 along the boiler unit and 0.42 up; the release plume
// 0.0975 the other way and 0.46 up.
constexpr RingMount SMOKE_MOUNT[2] = {
    {0.0f, {+0.6001f, +0.42f}, {+0.42f, -0.6001f}, false},       // orientation +1
    {HALF_TURN, {+0.6001f, -0.42f}, {+0.42f, +0.6001f}, true},  // orientation -1
};
constexpr RingMount RELEASE_MOUNT[2] = {
    {0.0f, {-0.0975f, +0.46f}, {+0.46f, +0.0975f}, false},
    {HALF_TURN, {-0.0975f, -0.46f}, {+0.46f, -0.0975f}, true},
};

float Evaluate(Coefficients c, float cosPitch, float sinPitch)
{
    return c.cosPitch * cosPitch + c.sinPitch * sinPitch;
}

D3DXMATRIX RingWorld(const RingMount& mount, float across, const VehiclePlacement& anchor, const D3DXVECTOR3& lanePoint,
                     const D3DXMATRIX& world)
{
    const float cp = std::cos(anchor.pitch), sp = std::sin(anchor.pitch);
    const float a = Evaluate(mount.along, cp, sp), u = Evaluate(mount.up, cp, sp);
    const float theta = anchor.yaw + mount.yawTurn;
    const float st = std::sin(theta), ct = std::cos(theta);
    const D3DXMATRIX move =
        Translation(lanePoint.x + a * st + across * ct, lanePoint.y + u, lanePoint.z + a * ct - across * st);
    return mount.frameTurned ? RotationY(HALF_TURN) * move * world : move * world;
}

// The centre of the anchor's lane, or false outside the camera window.
bool AnchorLanePoint(const VehiclePlacement& anchor, const ViewState& camera, int32_t drawDistance,
                     D3DXVECTOR3* point)
{
    if (!InDrawWindow(anchor.section, camera, drawDistance)) return false;
    ViewState q{};
    q.lane = anchor.lane;
    q.section = anchor.section - camera.section + drawDistance;
    q.fraction = anchor.fraction;
    *point = ComputeLanePoint(q);
    return true;
}

struct RingDrawer {
    IDirect3DDevice8* device;
    const Loco001Instance& loco;
    const ParticleSettings& settings;  // the ring lengths drawn

    void World(const D3DXMATRIX& m) const { device->SetTransform(D3DTS_WORLD, &m); }
    void Texture(IDirect3DTexture8* texture) const { device->SetTexture(0, texture); }
    // One strip over the ring's 4n vertices.
    void Strip(Loco001ParticleBuffer ring) const
    {
        IDirect3DVertexBuffer8* buffer = loco.particleBuffers[ring];
        if (buffer == nullptr) return;
        device->SetStreamSource(0, buffer, SCENE_VERTEX_STRIDE);
        device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, VERTICES_PER_PARTICLE * RingLength(ring, settings) - 2);
    }
};

void DrawCylinderJets(const RingDrawer& d, bool frontUnit, const VehiclePlacement& anchor, const D3DXVECTOR3& lanePoint,
                      const D3DXMATRIX& world, IDirect3DTexture8* vapourTexture)
{
    const RingMount mount = CylinderMount(frontUnit, d.loco.locoOrientation);
    d.World(RingWorld(mount, +CYLINDER_ACROSS, anchor, lanePoint, world));
    d.Texture(vapourTexture);
    d.Strip(frontUnit ? PARTICLES_FRONT_VAPOUR_A : PARTICLES_REAR_VAPOUR_A);
    d.World(RingWorld(mount, -CYLINDER_ACROSS, anchor, lanePoint, world));
    d.Strip(frontUnit ? PARTICLES_FRONT_VAPOUR_B : PARTICLES_REAR_VAPOUR_B);
}

// Smoke and release plume, in an order set by the view quadrant and the
// orientation: the release plume first for quadrants 0 and 3 of an
// unreversed locomotive and quadrants 1 and 2 of a reversed one.
void DrawBoilerPlumes(const RingDrawer& d, const VehiclePlacement& anchor, const D3DXVECTOR3& lanePoint,
                      const D3DXMATRIX& world, IDirect3DTexture8* smokeTexture, IDirect3DTexture8* vapourTexture,
                      int32_t viewQuadrant)
{
    const int32_t o = d.loco.locoOrientation;
    if (o != 1 && o != -1) return;
    const int mount = o == 1 ? 0 : 1;
    const bool quadrantAhead = viewQuadrant == 0 || viewQuadrant == 3;
    const bool releaseFirst = quadrantAhead == (o == 1);
    auto smoke = [&] {
        d.World(RingWorld(SMOKE_MOUNT[mount], 0, anchor, lanePoint, world));
        d.Texture(smokeTexture);
        d.Strip(PARTICLES_SMOKE);
    };
    auto release = [&] {
        d.World(RingWorld(RELEASE_MOUNT[mount], 0, anchor, lanePoint, world));
        d.Texture(vapourTexture);
        d.Strip(PARTICLES_RELEASE_VAPOUR);
    };
    if (releaseFirst) {
        release();
        smoke();
    } else {
        smoke();
        release();
    }
}

constexpr DWORD FRAME_ALPHA_REFERENCE = 0x40;

}  // namespace

HRESULT UpdateLoco001Smoke(ViewState camera, float frameTime, float cameraYaw, ParticleSettings settings)
{
    return RunEmitter(SMOKE, camera, frameTime, cameraYaw, settings);
}
HRESULT UpdateLoco001ReleaseVapour(ViewState camera, float frameTime, float cameraYaw, ParticleSettings settings)
{
    return RunEmitter(RELEASE, camera, frameTime, cameraYaw, settings);
}
HRESULT UpdateLoco001FrontVapourA(ViewState camera, float frameTime, float cameraYaw, ParticleSettings settings)
{
    return RunEmitter(FRONT_A, camera, frameTime, cameraYaw, settings);
}
HRESULT UpdateLoco001FrontVapourB(ViewState camera, float frameTime, float cameraYaw, ParticleSettings settings)
{
    return RunEmitter(FRONT_B, camera, frameTime, cameraYaw, settings);
}
HRESULT UpdateLoco001RearVapourA(ViewState camera, float frameTime, float cameraYaw, ParticleSettings settings)
{
    return RunEmitter(REAR_A, camera, frameTime, cameraYaw, settings);
}
HRESULT UpdateLoco001RearVapourB(ViewState camera, float frameTime, float cameraYaw, ParticleSettings settings)
{
    return RunEmitter(REAR_B, camera, frameTime, cameraYaw, settings);
}

// A draw entry may name an instance outside the pool (the drawing returns
// one for such a vehicle): it draws nothing and reads no instance state.
void RenderLoco001Particles(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera,
                            IDirect3DTexture8* smokeTexture, IDirect3DTexture8* vapourTexture, int32_t viewQuadrant,
                            int32_t instance, ParticleSettings settings)
{
    if (!IsLoco001Instance(instance)) return;
    const Loco001Instance& loco = loco001Statics.instances[instance];
    const RingDrawer d{device, loco, settings};
    const int32_t drawDistance = settings.drawDistance;
    const D3DXMATRIX world(worldMatrix);

    // Blended over the scene without writing depth; every texel with any
    // alpha counts.
    device->SetRenderState(D3DRS_ALPHAREF, 0);
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    D3DXVECTOR3 lanePoint;
    const VehiclePlacement& front = loco.placements[FRONT_UNIT];
    if (AnchorLanePoint(front, camera, drawDistance, &lanePoint))
        DrawCylinderJets(d, true, front, lanePoint, world, vapourTexture);
    const VehiclePlacement& rear = loco.placements[REAR_UNIT];
    if (AnchorLanePoint(rear, camera, drawDistance, &lanePoint))
        DrawCylinderJets(d, false, rear, lanePoint, world, vapourTexture);
    const VehiclePlacement& boiler = loco.placements[BOILER];
    if (AnchorLanePoint(boiler, camera, drawDistance, &lanePoint))
        DrawBoilerPlumes(d, boiler, lanePoint, world, smokeTexture, vapourTexture, viewQuadrant);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAREF, FRAME_ALPHA_REFERENCE);
}
