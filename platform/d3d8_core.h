// The device part shared by both back ends: reference counts, the state
// tables, vertex buffers and textures held in memory, the lost-device and
// failure hooks.  The OpenGL device (d3d8_gl.cpp) and the recording device
// (d3d8_record.cpp) derive from CoreDevice and supply the back-end hooks.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/d3d8.h"
#include "platform/test_hooks.h"

class CoreDevice;

// Vertex data in memory, zero-filled at creation.  Holds a count on its
// device while it lives.  A lock hands out the memory copy, which keeps
// what was written before (the program rewrites single fields); the back
// end takes the bytes written since it last took them, at the last Unlock
// or at a draw, whichever comes first.
class CoreVertexBuffer final : public IDirect3DVertexBuffer8 {
public:
    CoreVertexBuffer(CoreDevice* device, UINT length);
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) override;
    HRESULT Unlock() override;
    UINT GetLength() const override;

    const BYTE* Data() const { return bytes.data(); }
    void RefuseLocks() { refuseLocks = true; }
    bool Locked() const { return locks > 0; }
    // Bytes [first, end) not yet taken by the back end; empty when first == end.
    UINT PendingFirst() const { return pendingFirst; }
    UINT PendingEnd() const { return pendingEnd; }
    void TakePending() { pendingFirst = pendingEnd = 0; }
    void MarkAllPending() { pendingFirst = 0, pendingEnd = static_cast<UINT>(bytes.size()); }

    unsigned backEndName = 0;   // the back end's buffer object holding it, 0 for none yet
    UINT backEndOffset = 0;     // bytes: where in that object it starts
    bool backEndQueued = false; // a draw from it waits in the back end

private:
    ~CoreVertexBuffer() override = default;
    CoreDevice* device;       // holds one count on it
    ULONG refs = 1;           // references held by callers
    std::vector<BYTE> bytes;  // the vertices; never reallocated after creation
    bool refuseLocks = false; // test hook: every Lock fails
    int locks = 0;            // Locks not yet matched by an Unlock
    UINT pendingFirst = 0, pendingEnd = 0;  // bytes; the whole buffer at creation
};

// One mip level: A8R8G8B8 texels, bytes B, G, R, A, top row first.  A
// level is zero until written.  The memory copy is made at a lock; a back
// end that holds the texels itself may drop it once they are uploaded.
struct TextureLevel {
    UINT width, height;           // texels
    std::vector<uint32_t> texels; // width * height, 0xAARRGGBB; empty while not in memory
    bool backEndFilled = false;   // the back end holds this level's texels
};

// Sampler settings last applied to a back-end texture object, so that only
// changed ones are sent again.
struct AppliedSampler {
    int minFilter = -1, magFilter = -1, wrapS = -1, wrapT = -1;
    DWORD border = 0xFFFFFFFFu;  // ARGB; a value no state can hold until first set
    bool borderSet = false;
};

class CoreTexture final : public IDirect3DTexture8 {
public:
    CoreTexture(CoreDevice* device, UINT width, UINT height, UINT levels);
    ULONG AddRef() override;
    ULONG Release() override;
    DWORD GetLevelCount() override;
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;
    // Writes a whole level, width * height texels top row first, without a
    // lock: a back end may then keep no memory copy.
    HRESULT FillLevel(UINT level, const uint32_t* texels);

    std::vector<TextureLevel> levels;
    unsigned backEndName = 0;      // the back end's texture object, 0 for none
    bool backEndComplete = false;  // every level's texels are in the back end
    AppliedSampler sampler;

private:
    ~CoreTexture() override = default;
    CoreDevice* device;  // holds one count on it
    ULONG refs = 1;
};

// Back buffer 0: only its description is available.
class CoreSurface final : public IDirect3DSurface8 {
public:
    CoreSurface(CoreDevice* device, const D3DSURFACE_DESC& desc);
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;

private:
    ~CoreSurface() override = default;
    CoreDevice* device;
    D3DSURFACE_DESC desc;
    ULONG refs = 1;
};

// Bits of CoreDevice::dirty: which groups of state changed since the back
// end last applied them.
enum DirtyState : uint32_t {
    DIRTY_RENDER_STATES = 1u << 0,
    DIRTY_STAGE_STATES = 1u << 1,
    DIRTY_WORLD_VIEW = 1u << 2,  // world or view matrix
    DIRTY_PROJECTION = 1u << 3,
    DIRTY_LIGHTS = 1u << 4,      // a light, its switch, or the view it is placed with
    DIRTY_MATERIAL = 1u << 5,
    DIRTY_TEXTURE = 1u << 6,
    DIRTY_STREAM = 1u << 7,
    DIRTY_ALL = 0xFFu,
};

constexpr DWORD MAX_LIGHTS = 8;
constexpr DWORD MAX_STAGES = 8;

struct DeviceStates {
    DWORD render[D3DRS_STATE_COUNT];               // by D3DRENDERSTATETYPE
    DWORD stage[MAX_STAGES][D3DTSS_STATE_COUNT];   // by stage, D3DTEXTURESTAGESTATETYPE
    D3DMATRIX world, view, projection;             // row-vector, left-handed
    D3DLIGHT8 lights[MAX_LIGHTS];
    BOOL lightEnabled[MAX_LIGHTS];
    D3DMATERIAL8 material;
    CoreTexture* textures[MAX_STAGES];             // not counted: unbound when released
    CoreVertexBuffer* stream;                      // stream 0, not counted either
    UINT streamStride;                             // bytes per vertex
    DWORD vertexShader;                            // FVF code
};

// Caps of the hardware device, the only device type either back end has.
void FillHardwareCaps(UINT adapter, D3DCAPS8* caps);
// Vertices that a primitive count of `type` covers, 0 for an unknown type.
UINT VerticesOfPrimitives(D3DPRIMITIVETYPE type, UINT primitiveCount);

// The Direct3D object part both back ends share: the reference count and
// the format, depth, multisample and caps answers of a hardware-only
// adapter.  A back end supplies the adapters, their modes and CreateDevice.
class CoreDirect3D : public IDirect3D8 {
public:
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat, D3DFORMAT backBufferFormat,
                            BOOL windowed) override;
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) override;
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) override;
    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat, BOOL windowed,
                                       D3DMULTISAMPLE_TYPE multiSampleType) override;
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) override;

protected:
    // D3D_OK for the hardware device of an existing adapter, else why not.
    HRESULT CheckDevice(UINT adapter, D3DDEVTYPE type);

private:
    ULONG refs = 1;
};

class CoreDevice : public IDirect3DDevice8 {
public:
    CoreDevice(IDirect3D8* owner, const D3DPRESENT_PARAMETERS& params);

    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* params) override;
    HRESULT Present(const RECT* source, const RECT* dest, HWND overrideWindow, const void* dirtyRegion) override;
    HRESULT GetDeviceCaps(D3DCAPS8* caps) override;
    HRESULT GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8** surface) override;
    void SetGammaRamp(DWORD flags, const D3DGAMMARAMP* ramp) override;
    void GetGammaRamp(D3DGAMMARAMP* ramp) override;
    void SetCursorPosition(int x, int y, DWORD flags) override;

    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer8** buffer) override;
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture8** texture) override;

    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
    HRESULT SetMaterial(const D3DMATERIAL8* material) override;
    HRESULT SetLight(DWORD index, const D3DLIGHT8* light) override;
    HRESULT LightEnable(DWORD index, BOOL enable) override;
    HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture) override;
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) override;
    HRESULT SetVertexShader(DWORD fvf) override;

    HRESULT Clear(DWORD count, const void* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;

    // Test hooks (platform/test_hooks.h).
    void SimulateLost(bool resettable);
    void FailNextReset() { failNextReset = true; }
    void FailBufferCreations(int count) { failBufferCreations = count; }
    void FailBufferLocks(int creationsAhead) { lockFailCountdown = creationsAhead; }
    virtual const std::vector<RecordedCall>* Recorded() { return nullptr; }
    virtual void ClearRecorded() {}
    virtual bool ReadFrame(int*, int*, std::vector<uint32_t>*) { return false; }
    virtual bool ReadDepth(int*, int*, std::vector<float>*) { return false; }
    virtual void CaptureFrames(bool) {}
    bool LightState(DWORD index, D3DLIGHT8* light, BOOL* enabled) const
    {
        if (index >= MAX_LIGHTS) return false;
        if (light) *light = states.lights[index];
        if (enabled) *enabled = states.lightEnabled[index];
        return true;
    }
    bool MaterialState(D3DMATERIAL8* material) const
    {
        if (material) *material = states.material;
        return material != nullptr;
    }
    IDirect3DTexture8* TextureState(DWORD stage) const { return stage < MAX_STAGES ? states.textures[stage] : nullptr; }

    // Called by the resources.
    virtual void TextureCreated(CoreTexture*) {}
    virtual void TextureLevelUnlocked(CoreTexture*, UINT) {}
    // Before a lock: brings a level the back end holds back into memory.
    virtual void TextureLevelLocking(CoreTexture*, UINT) {}
    // True when the back end took the texels and keeps them itself.
    virtual bool TextureLevelFilled(CoreTexture*, UINT, const uint32_t*) { return false; }
    void TextureDestroyed(CoreTexture* texture);
    virtual void BufferUnlocked(CoreVertexBuffer* buffer) { buffer->TakePending(); }
    void BufferDestroyed(CoreVertexBuffer* buffer);
    // The parameters as the back end completed them at creation.
    void KeepParameters(const D3DPRESENT_PARAMETERS& params) { present = params; }

protected:
    ~CoreDevice() override;

    // Back-end hooks.  Reset and Present run only while the device is not lost.
    virtual HRESULT ResetBackEnd(D3DPRESENT_PARAMETERS& params) = 0;  // may fill in a zero size
    virtual HRESULT PresentBackEnd() = 0;
    virtual void ClearBackEnd(DWORD flags, D3DCOLOR color, float z) = 0;
    virtual void DrawBackEnd(D3DPRIMITIVETYPE type, UINT startVertex, UINT vertexCount) = 0;
    virtual void SceneBegins() {}
    virtual void ApplyGamma(const D3DGAMMARAMP&) {}
    virtual void ReleaseTextureName(CoreTexture*) {}
    virtual void ReleaseBufferName(CoreVertexBuffer*) {}
    virtual void SceneEnds() {}
    // Every call, with its arguments as numbers (the recording device keeps them).
    virtual void Note(const char*, std::initializer_list<uint64_t>) {}

    void SetDefaultStates();

    // Stores a state and marks its group dirty only when it changes, so
    // that a caller setting the same value again costs the back end nothing.
    template <typename T>
    void Change(T* state, const T& value, uint32_t group)
    {
        if (std::memcmp(state, &value, sizeof value) == 0) return;
        *state = value;
        dirty |= group;
    }

    IDirect3D8* owner;               // holds one count on it
    D3DPRESENT_PARAMETERS present;   // as last created or reset
    DeviceStates states;
    D3DGAMMARAMP gamma;
    uint32_t dirty = DIRTY_ALL;      // DirtyState bits

private:
    enum class Lost { No, Lost, LostThenResettable, NotReset };
    ULONG refs = 1;                  // callers' references plus one per live resource
    Lost lost = Lost::No;
    bool failNextReset = false;
    int failBufferCreations = 0;
    int lockFailCountdown = -1;     // creations until the one whose buffer refuses locks
    bool inScene = false;
};
