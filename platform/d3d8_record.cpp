// The state-keeping device both back ends share, the headless recording back
// end for unit tests, the graphics test hooks and Direct3DCreate8.
#include <algorithm>
#include <cstring>

#include "platform/d3d8_core.h"

// Factory for the OpenGL back end. Direct3DCreate8 uses it whenever the recording back end is not
// the selected one.
IDirect3D8* CreateOpenGLDirect3D();  // d3d8_gl.cpp

namespace {

// Process-wide choice that Direct3DCreate8 reads on each call. SelectDeviceBackEnd changes it, so
// a switch only affects Direct3D objects created after it.
DeviceBackEnd selectedBackEnd = DeviceBackEnd::OpenGL;

// The sixteen floats are in memory order _11 to _44, with ones on the diagonal. SetDefaultStates
// gives this value to the world, view and projection transforms.
constexpr D3DMATRIX IDENTITY_MATRIX = {{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}};

// Short form used to turn float arguments into the integer argument lists that Note takes.
uint64_t Bits(float value) { return FloatToStateBits(value); }

// The only depth formats that CheckDeviceFormat (with depth-stencil usage) and
// CheckDepthStencilMatch accept.
bool IsAcceptedDepthFormat(D3DFORMAT format)
{
    return format == D3DFMT_D16 || format == D3DFMT_D24X8 || format == D3DFMT_D24S8;
}

// CheckDeviceType tests both the display format and the back-buffer format against this list
// separately. A 16-bit R5G6B5 display with an X8R8G8B8 back buffer therefore passes.
bool IsAcceptedDisplayFormat(D3DFORMAT format)
{
    return format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared helpers
void FillHardwareCaps(UINT adapter, D3DCAPS8* caps)
{
    *caps = D3DCAPS8{};
    // Every field not set here stays zero from the reset above, so any capability not listed reads
    // as unsupported. The 4096 texture limits below are what CreateTexture checks sizes against.
    caps->DeviceType = D3DDEVTYPE_HAL;
    caps->AdapterOrdinal = adapter;
    caps->Caps2 = D3DCAPS2_CANRENDERWINDOWED | D3DCAPS2_FULLSCREENGAMMA;
    caps->DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    caps->TextureCaps = D3DPTEXTURECAPS_ALPHA;
    caps->MaxTextureWidth = 4096;
    caps->MaxTextureHeight = 4096;
    // Matches the index bound that SetLight and LightEnable enforce.
    caps->MaxActiveLights = MAX_LIGHTS;
    caps->MaxPrimitiveCount = 0xFFFFF;
    // A single stream, in line with SetStreamSource rejecting any stream other than 0.
    caps->MaxStreams = 1;
}

// Converts a primitive count to a vertex count. Example: 4 triangles in a list give 12 vertices,
// while 4 triangles in a strip or fan give 6.
UINT VerticesOfPrimitives(D3DPRIMITIVETYPE type, UINT primitiveCount)
{
    switch (type) {
    case D3DPT_TRIANGLELIST: return primitiveCount * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return primitiveCount + 2;
    }
    // Reached for points, lines and every other type. DrawPrimitive treats the zero as an invalid
    // draw.
    return 0;
}

// ---------------------------------------------------------------------------
// Direct3D object
ULONG CoreDirect3D::AddRef() { return ++refs; }

// When the count reaches zero the object deletes itself and returns 0, so it must not be touched
// after that.
ULONG CoreDirect3D::Release()
{
    if (--refs > 0) return refs;
    delete this;
    return 0;
}

// Shared gate for every Check* method and for CreateDevice. An adapter index at or past
// GetAdapterCount gives INVALIDCALL; any device type other than HAL gives NOTAVAILABLE.
HRESULT CoreDirect3D::CheckDevice(UINT adapter, D3DDEVTYPE type)
{
    if (adapter >= GetAdapterCount()) return D3DERR_INVALIDCALL;
    return type == D3DDEVTYPE_HAL ? D3D_OK : D3DERR_NOTAVAILABLE;
}

// The windowed flag is ignored. Once the adapter passes, the call succeeds only when both formats
// are in the accepted display list.
HRESULT CoreDirect3D::CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat,
                                      D3DFORMAT backBufferFormat, BOOL)
{
    const HRESULT available = CheckDevice(adapter, type);
    if (FAILED(available)) return available;
    const bool ok = IsAcceptedDisplayFormat(displayFormat) && IsAcceptedDisplayFormat(backBufferFormat);
    return ok ? D3D_OK : D3DERR_NOTAVAILABLE;
}

// The adapter format and the resource type are ignored. Only a request with depth-stencil usage is
// tested against the depth list; any other usage and format succeeds.
HRESULT CoreDirect3D::CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT, DWORD usage, D3DRESOURCETYPE,
                                        D3DFORMAT checkFormat)
{
    const HRESULT available = CheckDevice(adapter, type);
    if (FAILED(available)) return available;
    if (usage & D3DUSAGE_DEPTHSTENCIL) return IsAcceptedDepthFormat(checkFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
    return D3D_OK;
}

// Only the depth-stencil format decides the result; the adapter and render-target formats are
// ignored.
HRESULT CoreDirect3D::CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT, D3DFORMAT,
                                             D3DFORMAT depthStencilFormat)
{
    const HRESULT available = CheckDevice(adapter, type);
    if (FAILED(available)) return available;
    return IsAcceptedDepthFormat(depthStencilFormat) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

// Only single-sampled back buffers: the context is made before the mode is known.
HRESULT CoreDirect3D::CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT, BOOL,
                                                 D3DMULTISAMPLE_TYPE multiSampleType)
{
    // The adapter and device type are checked first, so a bad adapter reports INVALIDCALL rather
    // than NOTAVAILABLE.
    const HRESULT available = CheckDevice(adapter, type);
    if (FAILED(available)) return available;
    return multiSampleType == D3DMULTISAMPLE_NONE ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT CoreDirect3D::GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps)
{
    if (caps == nullptr) return D3DERR_INVALIDCALL;
    *caps = D3DCAPS8{};
    // The caps structure was zeroed before this check, so a caller whose adapter or type is
    // refused still gets a zeroed structure back, not its old contents.
    const HRESULT available = CheckDevice(adapter, type);
    if (FAILED(available)) return available;
    FillHardwareCaps(adapter, caps);
    return D3D_OK;
}

// ---------------------------------------------------------------------------
// Vertex buffers
CoreVertexBuffer::CoreVertexBuffer(CoreDevice* owner, UINT length)
    : device(owner), bytes(length, 0), pendingEnd(length)
{
    // Each buffer holds a reference on its device. The device therefore lives until its last
    // buffer is released.
    device->AddRef();
}

ULONG CoreVertexBuffer::AddRef() { return ++refs; }

// The order matters. The device is told first, while it can still clear its stream binding and
// back-end name for this buffer. The owner pointer is kept in a local because the member is gone
// after delete. The device is released last, and that release may delete the device itself.
ULONG CoreVertexBuffer::Release()
{
    if (--refs > 0) return refs;
    CoreDevice* owner = device;
    owner->BufferDestroyed(this);
    delete this;
    owner->Release();
    return 0;
}

// Returns a pointer into the buffer's own bytes. It also widens the pending range to cover every
// region locked since the last notice. Example: on a 128-byte buffer, Lock(0,32) then Lock(64,32)
// leaves the pending range at [0,96). Locks nest; only the matching final Unlock reports to the
// device.
HRESULT CoreVertexBuffer::Lock(UINT offset, UINT size, BYTE** data, DWORD)
{
    if (data == nullptr) return D3DERR_INVALIDCALL;
    *data = nullptr;
    // Set through RefuseLocks when this buffer was the creation picked by the lock-failure
    // countdown. The caller's pointer has already been nulled.
    if (refuseLocks) return D3DERR_INVALIDCALL;
    // Offset is checked first so the subtraction cannot wrap. Comparing against size() minus
    // offset avoids overflowing offset plus size. Offset equal to the length with size 0 is
    // accepted and yields an empty range.
    if (offset > bytes.size() || size > bytes.size() - offset) return D3DERR_INVALIDCALL;
    *data = bytes.data() + offset;
    const UINT end = size == 0 ? static_cast<UINT>(bytes.size()) : offset + size;  // size 0: to the end
    // Equal bounds mean nothing is pending, so the new range replaces the old one instead of being
    // merged with it.
    if (pendingFirst == pendingEnd) {
        pendingFirst = offset, pendingEnd = end;
    } else {
        pendingFirst = std::min(pendingFirst, offset), pendingEnd = std::max(pendingEnd, end);
    }
    ++locks;
    return D3D_OK;
}

HRESULT CoreVertexBuffer::Unlock()
{
    // An Unlock with no outstanding lock is ignored and still returns D3D_OK. The device is
    // notified only when the nesting count drops to zero and some range is pending.
    if (locks > 0 && --locks == 0 && pendingFirst != pendingEnd) device->BufferUnlocked(this);
    return D3D_OK;
}

UINT CoreVertexBuffer::GetLength() const { return static_cast<UINT>(bytes.size()); }

// ---------------------------------------------------------------------------
// Textures
CoreTexture::CoreTexture(CoreDevice* owner, UINT width, UINT height, UINT levelCount) : device(owner)
{
    levels.resize(levelCount);
    // Each level halves both sides of the previous one, clamped at 1. Example: 256 x 64 with 9
    // levels gives 4 x 1 at level 6 and 1 x 1 at level 8.
    for (UINT i = 0; i < levelCount; ++i) {
        TextureLevel& level = levels[i];
        level.width = width >> i ? width >> i : 1;
        level.height = height >> i ? height >> i : 1;
    }
    // The texture holds a device reference, which is dropped in Release after the delete.
    device->AddRef();
}

ULONG CoreTexture::AddRef() { return ++refs; }

// Same order as the vertex buffer: notify the device, delete, then release the device through the
// saved pointer.
ULONG CoreTexture::Release()
{
    if (--refs > 0) return refs;
    CoreDevice* owner = device;
    owner->TextureDestroyed(this);
    delete this;
    owner->Release();
    return 0;
}

DWORD CoreTexture::GetLevelCount() { return static_cast<DWORD>(levels.size()); }

// Every level reports A8R8G8B8 in the managed pool whatever format was requested, with 4 bytes per
// texel. Example: a 64 x 32 level reports a Size of 8192.
HRESULT CoreTexture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc)
{
    if (level >= levels.size() || desc == nullptr) return D3DERR_INVALIDCALL;
    const TextureLevel& l = levels[level];
    *desc = D3DSURFACE_DESC{};
    desc->Format = D3DFMT_A8R8G8B8;
    desc->Type = D3DRTYPE_SURFACE;
    desc->Pool = D3DPOOL_MANAGED;
    desc->Size = l.width * l.height * 4;
    desc->Width = l.width;
    desc->Height = l.height;
    return D3D_OK;
}

// The device is told about the lock before anything else, even when the rectangle is later
// refused. Texel storage is made lazily and zero-filled on the first lock. Right and bottom are
// exclusive, and the area must be non-empty.
HRESULT CoreTexture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD)
{
    if (level >= levels.size() || locked == nullptr) return D3DERR_INVALIDCALL;
    TextureLevel& l = levels[level];
    device->TextureLevelLocking(this, level);
    if (l.texels.empty()) l.texels.assign(static_cast<size_t>(l.width) * l.height, 0);
    size_t first = 0;
    if (rect) {
        const bool inside = rect->left >= 0 && rect->top >= 0 && rect->left < rect->right &&
                            rect->top < rect->bottom && static_cast<UINT>(rect->right) <= l.width &&
                            static_cast<UINT>(rect->bottom) <= l.height;
        if (!inside) return D3DERR_INVALIDCALL;
        // This offset counts texels, not bytes. Example: width 64 with left 8 and top 2 gives 136
        // texels, so pBits lands 544 bytes into the level. Pitch is always a full row, width times
        // 4.
        first = static_cast<size_t>(rect->top) * l.width + static_cast<size_t>(rect->left);
    }
    locked->Pitch = static_cast<int>(l.width * 4);
    locked->pBits = l.texels.data() + first;
    return D3D_OK;
}

HRESULT CoreTexture::UnlockRect(UINT level)
{
    if (level >= levels.size()) return D3DERR_INVALIDCALL;
    // The call does not check that the level was locked; the device is notified on every valid
    // level index.
    device->TextureLevelUnlocked(this, level);
    return D3D_OK;
}

HRESULT CoreTexture::FillLevel(UINT level, const uint32_t* texels)
{
    if (level >= levels.size() || texels == nullptr) return D3DERR_INVALIDCALL;
    TextureLevel& l = levels[level];
    // The device gets the first chance to take the data. Only when it returns false does the level
    // keep its own copy, reading exactly width times height texels from the caller.
    if (!device->TextureLevelFilled(this, level, texels))
        l.texels.assign(texels, texels + static_cast<size_t>(l.width) * l.height);
    return D3D_OK;
}

// ---------------------------------------------------------------------------
// Back-buffer surface
CoreSurface::CoreSurface(CoreDevice* owner, const D3DSURFACE_DESC& d) : device(owner), desc(d)
{
    // Holds a device reference. Unlike buffers and textures, release does not notify the device.
    device->AddRef();
}

ULONG CoreSurface::AddRef() { return ++refs; }

ULONG CoreSurface::Release()
{
    if (--refs > 0) return refs;
    CoreDevice* owner = device;
    delete this;
    owner->Release();
    return 0;
}

HRESULT CoreSurface::GetDesc(D3DSURFACE_DESC* out)
{
    if (out == nullptr) return D3DERR_INVALIDCALL;
    *out = desc;
    return D3D_OK;
}

// ---------------------------------------------------------------------------
// Device
CoreDevice::CoreDevice(IDirect3D8* d3d, const D3DPRESENT_PARAMETERS& params) : owner(d3d), present(params)
{
    // The device keeps its Direct3D object alive; the reference is dropped in the destructor.
    owner->AddRef();
    for (int i = 0; i < 256; ++i) {
        // Entry i is i times 256, giving 0 to 65280. Example: entry 128 holds 32768. All three
        // channels get the same ramp.
        const WORD level = static_cast<WORD>(i * 256);  // the straight ramp
        gamma.red[i] = gamma.green[i] = gamma.blue[i] = level;
    }
    SetDefaultStates();
}

CoreDevice::~CoreDevice() { owner->Release(); }

// The states a new or reset device starts with.
void CoreDevice::SetDefaultStates()
{
    DeviceStates& s = states;
    // The memset also clears every texture binding and the stream binding. A Reset therefore
    // leaves nothing bound.
    std::memset(&s, 0, sizeof s);
    // Depth testing starts on only when the present parameters asked for an automatic
    // depth-stencil buffer.
    s.render[D3DRS_ZENABLE] = present.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    s.render[D3DRS_ZWRITEENABLE] = TRUE;
    s.render[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    s.render[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    s.render[D3DRS_CULLMODE] = D3DCULL_CCW;
    s.render[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    s.render[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    // Float render states are kept as their bit patterns in the integer slots.
    s.render[D3DRS_FOGEND] = FloatToStateBits(1.0f);
    s.render[D3DRS_FOGDENSITY] = FloatToStateBits(1.0f);
    s.render[D3DRS_LIGHTING] = TRUE;
    for (DWORD stage = 0; stage < MAX_STAGES; ++stage) {
        DWORD* t = s.stage[stage];
        // Stage 0 modulates the texture colour with the current colour and passes texture alpha
        // through. Every later stage starts disabled.
        t[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        t[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        t[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        t[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        t[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        t[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        t[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
        t[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
        t[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
        t[D3DTSS_MINFILTER] = D3DTEXF_POINT;
        t[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
    }
    s.world = s.view = s.projection = IDENTITY_MATRIX;
    for (D3DLIGHT8& light : s.lights) {
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {1, 1, 1, 0};
        light.Direction = {0, 0, 1};
    }
    // Marks every group dirty so that the back end sends the whole state again after creation or
    // Reset.
    dirty = DIRTY_ALL;
}

ULONG CoreDevice::AddRef() { return ++refs; }

ULONG CoreDevice::Release()
{
    if (--refs > 0) return refs;
    delete this;
    return 0;
}

HRESULT CoreDevice::TestCooperativeLevel()
{
    // A resettable loss reports DEVICELOST once and then moves to NotReset. Example: after
    // SimulateLost(true), the first call returns DEVICELOST, the second returns DEVICENOTRESET,
    // and Reset is accepted from then on. A plain Lost state never changes here.
    switch (lost) {
    case Lost::No: return D3D_OK;
    case Lost::Lost: return D3DERR_DEVICELOST;
    case Lost::LostThenResettable: lost = Lost::NotReset; return D3DERR_DEVICELOST;
    case Lost::NotReset: return D3DERR_DEVICENOTRESET;
    }
    return D3D_OK;
}

void CoreDevice::SimulateLost(bool resettable) { lost = resettable ? Lost::LostThenResettable : Lost::Lost; }

HRESULT CoreDevice::Reset(D3DPRESENT_PARAMETERS* params)
{
    // Noted before any check, so even a rejected Reset appears in the recording.
    Note("Reset", {});
    if (params == nullptr) return D3DERR_INVALIDCALL;
    // Reset is refused while the device is still lost, including the resettable loss that has not
    // yet been reported once through TestCooperativeLevel.
    if (lost == Lost::Lost || lost == Lost::LostThenResettable) return D3DERR_DEVICELOST;
    D3DPRESENT_PARAMETERS completed = *params;
    HRESULT result = D3DERR_INVALIDCALL;
    // An injected failure is used up here and leaves the result at INVALIDCALL. The back end is
    // not called in that case.
    if (failNextReset) {
        failNextReset = false;
    } else {
        // The back end works on a copy it may complete. The caller's parameters and the stored
        // ones are updated only after success.
        result = ResetBackEnd(completed);
    }
    if (FAILED(result)) {
        lost = Lost::NotReset;  // a failed reset leaves the device waiting for another
        return result;
    }
    *params = completed;
    present = completed;
    lost = Lost::No;
    inScene = false;
    // A successful reset also ends any open scene and restores every default state.
    SetDefaultStates();
    return D3D_OK;
}

HRESULT CoreDevice::Present(const RECT*, const RECT*, HWND, const void*)
{
    Note("Present", {});
    // Every state other than No is reported as DEVICELOST here, including NotReset.
    if (lost != Lost::No) return D3DERR_DEVICELOST;
    return PresentBackEnd();
}

HRESULT CoreDevice::GetDeviceCaps(D3DCAPS8* caps)
{
    if (caps == nullptr) return D3DERR_INVALIDCALL;
    // Device caps always describe adapter 0.
    FillHardwareCaps(0, caps);
    return D3D_OK;
}

// Each call makes a new surface that holds a device reference and must be released by the caller.
// The description comes from the current present parameters, and Size assumes 4 bytes per pixel.
// Example: 800 x 600 gives 1,920,000.
HRESULT CoreDevice::GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE, IDirect3DSurface8** surface)
{
    if (surface == nullptr) return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (index != 0) return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC desc{};
    desc.Format = present.BackBufferFormat;
    desc.Type = D3DRTYPE_SURFACE;
    desc.Pool = D3DPOOL_DEFAULT;
    desc.Size = present.BackBufferWidth * present.BackBufferHeight * 4;
    desc.MultiSampleType = present.MultiSampleType;
    desc.Width = present.BackBufferWidth;
    desc.Height = present.BackBufferHeight;
    *surface = new CoreSurface(this, desc);
    return D3D_OK;
}

void CoreDevice::SetGammaRamp(DWORD flags, const D3DGAMMARAMP* ramp)
{
    // The flags are only recorded. A null ramp is noted and then ignored, keeping the previous
    // ramp.
    Note("SetGammaRamp", {flags});
    if (ramp == nullptr) return;
    gamma = *ramp;
    ApplyGamma(gamma);
}

void CoreDevice::GetGammaRamp(D3DGAMMARAMP* ramp)
{
    if (ramp) *ramp = gamma;
}

void CoreDevice::SetCursorPosition(int x, int y, DWORD flags)
{
    // Coordinates are only recorded. A negative value such as -1 is stored as its 64-bit
    // two's-complement pattern.
    Note("SetCursorPosition", {static_cast<uint64_t>(x), static_cast<uint64_t>(y), flags});
}

HRESULT CoreDevice::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                       IDirect3DVertexBuffer8** buffer)
{
    Note("CreateVertexBuffer", {length, usage, fvf, pool});
    if (buffer == nullptr) return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    // Injected failures are checked before the length, so they are consumed even by calls that
    // would otherwise be invalid.
    if (failBufferCreations > 0) {
        --failBufferCreations;
        return E_OUTOFMEMORY;
    }
    if (length == 0) return D3DERR_INVALIDCALL;
    CoreVertexBuffer* made = new CoreVertexBuffer(this, length);
    // A countdown of 0 picks this creation to refuse locks. Negative values mean off. Example: a
    // countdown of 2 lets two buffers through, makes the third refuse locks, and then stops at -1.
    if (lockFailCountdown == 0) made->RefuseLocks();
    if (lockFailCountdown >= 0) --lockFailCountdown;
    *buffer = made;
    return D3D_OK;
}

HRESULT CoreDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                  D3DPOOL pool, IDirect3DTexture8** texture)
{
    Note("CreateTexture", {width, height, levels, usage, format, pool});
    if (texture == nullptr) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    D3DCAPS8 caps;
    FillHardwareCaps(0, &caps);
    if (width == 0 || height == 0 || width > caps.MaxTextureWidth || height > caps.MaxTextureHeight)
        return D3DERR_INVALIDCALL;
    // Counts levels until both sides have shifted to zero. Example: 256 x 64 stops at 9, since
    // shifting by 9 zeroes both sides. A levels value of 0, or more than this, becomes the full
    // chain.
    UINT fullChain = 1;
    while ((width >> fullChain) > 0 || (height >> fullChain) > 0) ++fullChain;
    if (levels == 0 || levels > fullChain) levels = fullChain;
    CoreTexture* made = new CoreTexture(this, width, height, levels);
    TextureCreated(made);
    *texture = made;
    return D3D_OK;
}

// Clears the texture from every stage it is bound to, so no binding keeps pointing at freed
// memory.
void CoreDevice::TextureDestroyed(CoreTexture* texture)
{
    for (CoreTexture*& bound : states.textures) {
        if (bound == texture) {
            bound = nullptr;
            dirty |= DIRTY_TEXTURE;
        }
    }
    ReleaseTextureName(texture);
}

void CoreDevice::BufferDestroyed(CoreVertexBuffer* buffer)
{
    // Unbinds the stream if it used this buffer, and marks it dirty so that the back end drops it
    // too.
    if (states.stream == buffer) {
        states.stream = nullptr;
        dirty |= DIRTY_STREAM;
    }
    ReleaseBufferName(buffer);
}

HRESULT CoreDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    // Every call is recorded, even invalid or redundant ones. The dirty flag is raised only when
    // the stored value really changes.
    Note("SetRenderState", {state, value});
    if (state >= D3DRS_STATE_COUNT) return D3DERR_INVALIDCALL;
    if (states.render[state] != value) {
        states.render[state] = value;
        dirty |= DIRTY_RENDER_STATES;
    }
    return D3D_OK;
}

HRESULT CoreDevice::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value)
{
    if (state >= D3DRS_STATE_COUNT || value == nullptr) return D3DERR_INVALIDCALL;
    *value = states.render[state];
    return D3D_OK;
}

HRESULT CoreDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    // Same rule as render states: everything is noted, but only a real change marks the stage
    // states dirty.
    Note("SetTextureStageState", {stage, type, value});
    if (stage >= MAX_STAGES || type >= D3DTSS_STATE_COUNT) return D3DERR_INVALIDCALL;
    if (states.stage[stage][type] != value) {
        states.stage[stage][type] = value;
        dirty |= DIRTY_STAGE_STATES;
    }
    return D3D_OK;
}

HRESULT CoreDevice::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value)
{
    if (stage >= MAX_STAGES || type >= D3DTSS_STATE_COUNT || value == nullptr) return D3DERR_INVALIDCALL;
    *value = states.stage[stage][type];
    return D3D_OK;
}

HRESULT CoreDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    if (matrix == nullptr) return D3DERR_INVALIDCALL;
    const float* m = &matrix->_11;
    // All sixteen floats are noted in memory order as bit patterns, followed by the transform
    // type.
    Note("SetTransform", {state, Bits(m[0]), Bits(m[1]), Bits(m[2]), Bits(m[3]), Bits(m[4]), Bits(m[5]),
                          Bits(m[6]), Bits(m[7]), Bits(m[8]), Bits(m[9]), Bits(m[10]), Bits(m[11]), Bits(m[12]),
                          Bits(m[13]), Bits(m[14]), Bits(m[15])});
    switch (state) {
    case D3DTS_WORLD: Change(&states.world, *matrix, DIRTY_WORLD_VIEW); return D3D_OK;
    // Changing the view also marks the lights dirty, besides the world-view group.
    case D3DTS_VIEW: Change(&states.view, *matrix, DIRTY_WORLD_VIEW | DIRTY_LIGHTS); return D3D_OK;
    case D3DTS_PROJECTION: Change(&states.projection, *matrix, DIRTY_PROJECTION); return D3D_OK;
    }
    // Any other transform type is rejected after being noted.
    return D3DERR_INVALIDCALL;
}

HRESULT CoreDevice::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix)
{
    if (matrix == nullptr) return D3DERR_INVALIDCALL;
    switch (state) {
    case D3DTS_WORLD: *matrix = states.world; return D3D_OK;
    case D3DTS_VIEW: *matrix = states.view; return D3D_OK;
    case D3DTS_PROJECTION: *matrix = states.projection; return D3D_OK;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT CoreDevice::SetMaterial(const D3DMATERIAL8* material)
{
    if (material == nullptr) return D3DERR_INVALIDCALL;
    const D3DMATERIAL8& m = *material;
    // Only the diffuse and ambient colours are recorded, but the whole material is stored.
    Note("SetMaterial", {Bits(m.Diffuse.r), Bits(m.Diffuse.g), Bits(m.Diffuse.b), Bits(m.Diffuse.a),
                         Bits(m.Ambient.r), Bits(m.Ambient.g), Bits(m.Ambient.b), Bits(m.Ambient.a)});
    Change(&states.material, m, DIRTY_MATERIAL);
    return D3D_OK;
}

HRESULT CoreDevice::SetLight(DWORD index, const D3DLIGHT8* light)
{
    if (light == nullptr) return D3DERR_INVALIDCALL;
    const D3DLIGHT8& l = *light;
    // The light is noted before its index is checked, so out-of-range indices still show up in the
    // recording.
    Note("SetLight", {index, l.Type, Bits(l.Direction.x), Bits(l.Direction.y), Bits(l.Direction.z),
                      Bits(l.Diffuse.r), Bits(l.Diffuse.g), Bits(l.Diffuse.b)});
    if (index >= MAX_LIGHTS) return D3DERR_INVALIDCALL;
    Change(&states.lights[index], l, DIRTY_LIGHTS);
    return D3D_OK;
}

HRESULT CoreDevice::LightEnable(DWORD index, BOOL enable)
{
    Note("LightEnable", {index, static_cast<uint64_t>(enable)});
    if (index >= MAX_LIGHTS) return D3DERR_INVALIDCALL;
    // Any non-zero BOOL is stored as TRUE. Example: enable values 1 and 5 both store the same
    // state.
    Change(&states.lightEnabled[index], enable ? TRUE : FALSE, DIRTY_LIGHTS);
    return D3D_OK;
}

HRESULT CoreDevice::SetTexture(DWORD stage, IDirect3DTexture8* texture)
{
    Note("SetTexture", {stage, reinterpret_cast<uintptr_t>(texture)});
    if (stage >= MAX_STAGES) return D3DERR_INVALIDCALL;
    // No reference is taken on the texture. The binding is cleared by TextureDestroyed when the
    // texture goes away.
    CoreTexture* t = static_cast<CoreTexture*>(texture);
    if (states.textures[stage] != t) {
        states.textures[stage] = t;
        dirty |= DIRTY_TEXTURE;
    }
    return D3D_OK;
}

HRESULT CoreDevice::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride)
{
    Note("SetStreamSource", {stream, reinterpret_cast<uintptr_t>(buffer), stride});
    // Only stream 0 exists. A change of stride alone, with the same buffer, still marks the stream
    // dirty.
    if (stream != 0) return D3DERR_INVALIDCALL;
    CoreVertexBuffer* b = static_cast<CoreVertexBuffer*>(buffer);
    if (states.stream != b || states.streamStride != stride) {
        states.stream = b;
        states.streamStride = stride;
        dirty |= DIRTY_STREAM;
    }
    return D3D_OK;
}

HRESULT CoreDevice::SetVertexShader(DWORD fvf)
{
    Note("SetVertexShader", {fvf});
    // Stored without validation and without a dirty flag.
    states.vertexShader = fvf;
    return D3D_OK;
}

HRESULT CoreDevice::Clear(DWORD count, const void*, DWORD flags, D3DCOLOR color, float z, DWORD stencil)
{
    // The rectangles and the stencil value are not applied, only recorded. The call always
    // succeeds, inside a scene or not.
    Note("Clear", {count, flags, color, Bits(z), stencil});
    ClearBackEnd(flags, color, z);
    return D3D_OK;
}

HRESULT CoreDevice::BeginScene()
{
    Note("BeginScene", {});
    // Scenes do not nest. A second BeginScene fails and leaves the first scene open.
    if (inScene) return D3DERR_INVALIDCALL;
    inScene = true;
    SceneBegins();
    return D3D_OK;
}

HRESULT CoreDevice::EndScene()
{
    Note("EndScene", {});
    if (!inScene) return D3DERR_INVALIDCALL;
    inScene = false;
    SceneEnds();
    return D3D_OK;
}

// A draw must stay inside the bound buffer: the vertex layout is 32 bytes
// (3 + 3 + 2 floats), so the stride must hold at least that.
HRESULT CoreDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount)
{
    const UINT vertexCount = VerticesOfPrimitives(type, primitiveCount);
    const CoreVertexBuffer* buffer = states.stream;
    const uint64_t stride = states.streamStride;
    // The test uses 64-bit arithmetic so it cannot overflow. Example: stride 32, start vertex 10
    // and 3 list triangles (9 vertices) put the last vertex at 18, needing 18*32+32 = 608 bytes. A
    // zero vertex count from an unsupported type also fails.
    const bool inside = buffer != nullptr && stride >= 32 && vertexCount > 0 &&
                        (static_cast<uint64_t>(startVertex) + vertexCount - 1) * stride + 32 <= buffer->GetLength();
    if (!inside) {
        // Only a refused draw is noted here. An accepted draw is noted by the back end's
        // DrawBackEnd.
        Note("DrawPrimitive", {type, startVertex, primitiveCount});
        return D3DERR_INVALIDCALL;
    }
    DrawBackEnd(type, startVertex, vertexCount);
    return D3D_OK;
}

// ---------------------------------------------------------------------------
// Recording back end
namespace {

// Headless back end: it keeps a log of calls in memory and renders nothing.
class RecordingDevice final : public CoreDevice {
public:
    using CoreDevice::CoreDevice;
    const std::vector<RecordedCall>* Recorded() override { return &calls; }
    void ClearRecorded() override { calls.clear(); }

protected:
    // Reset, Present and Clear do nothing in this back end and always succeed.
    HRESULT ResetBackEnd(D3DPRESENT_PARAMETERS&) override { return D3D_OK; }
    HRESULT PresentBackEnd() override { return D3D_OK; }
    void ClearBackEnd(DWORD, D3DCOLOR, float) override {}

    void Note(const char* name, std::initializer_list<uint64_t> args) override
    {
        // Each note adds one entry with the call's name and arguments in order. Draw details are
        // added to this entry afterwards.
        RecordedCall& call = calls.emplace_back();
        call.name = name;
        call.args.assign(args.begin(), args.end());
    }

    // Copies the 8 floats of each vertex as the buffer holds them now.
    void DrawBackEnd(D3DPRIMITIVETYPE type, UINT startVertex, UINT vertexCount) override
    {
        // Turns the vertex count back into the caller's primitive count. Example: 12 list vertices
        // give 4, and 6 strip vertices give 4.
        const UINT primitives = type == D3DPT_TRIANGLELIST ? vertexCount / 3 : vertexCount - 2;
        Note("DrawPrimitive", {type, startVertex, primitives});
        RecordedCall& call = calls.back();
        // Captures the stage 0 texture, the bound stream and the world matrix as they are at the
        // draw.
        call.texture = states.textures[0];
        call.stream = states.stream;
        call.world = states.world;
        call.vertices.resize(static_cast<size_t>(vertexCount) * 8);
        // Only the first 32 bytes of each vertex are copied. Example: with a 40-byte stride, 8
        // bytes of each vertex are skipped.
        const BYTE* first = states.stream->Data() + static_cast<size_t>(startVertex) * states.streamStride;
        for (UINT i = 0; i < vertexCount; ++i)
            std::memcpy(&call.vertices[static_cast<size_t>(i) * 8], first + static_cast<size_t>(i) * states.streamStride,
                        8 * sizeof(float));
    }

private:
    std::vector<RecordedCall> calls;
};

// One adapter with a fixed mode list: two refresh rates of 800 x 600 and a
// mode below 640 x 400, so that enumeration has something to drop.
const D3DDISPLAYMODE RECORDING_MODES[] = {
    {320, 240, 60, D3DFMT_X8R8G8B8},  {640, 480, 60, D3DFMT_R5G6B5},    {640, 480, 60, D3DFMT_X8R8G8B8},
    {800, 600, 60, D3DFMT_R5G6B5},    {800, 600, 60, D3DFMT_X8R8G8B8},  {800, 600, 75, D3DFMT_X8R8G8B8},
    {1024, 768, 60, D3DFMT_R5G6B5},   {1024, 768, 60, D3DFMT_X8R8G8B8}, {1280, 1024, 60, D3DFMT_X8R8G8B8},
};
// The desktop mode, which is also the last entry of the mode list.
const D3DDISPLAYMODE RECORDING_DESKTOP = {1280, 1024, 60, D3DFMT_X8R8G8B8};

class RecordingDirect3D final : public CoreDirect3D {
public:
    UINT GetAdapterCount() override { return 1; }
    HRESULT GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER8* identifier) override
    {
        if (adapter != 0 || identifier == nullptr) return D3DERR_INVALIDCALL;
        *identifier = D3DADAPTER_IDENTIFIER8{};
        std::strcpy(identifier->Driver, "recording");
        std::strcpy(identifier->Description, "Recording device");
        return D3D_OK;
    }
    UINT GetAdapterModeCount(UINT adapter) override
    {
        // Nine modes for adapter 0, and none for any other adapter.
        return adapter == 0 ? sizeof RECORDING_MODES / sizeof RECORDING_MODES[0] : 0;
    }
    HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* displayMode) override
    {
        // For a non-zero adapter the count is 0, so every mode index is refused.
        if (mode >= GetAdapterModeCount(adapter) || displayMode == nullptr) return D3DERR_INVALIDCALL;
        *displayMode = RECORDING_MODES[mode];
        return D3D_OK;
    }
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* displayMode) override
    {
        if (adapter != 0 || displayMode == nullptr) return D3DERR_INVALIDCALL;
        *displayMode = RECORDING_DESKTOP;
        return D3D_OK;
    }
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND, DWORD, D3DPRESENT_PARAMETERS* params,
                         IDirect3DDevice8** device) override
    {
        // The output pointer is nulled before the remaining checks. The window and behaviour flags
        // are ignored.
        if (device == nullptr) return D3DERR_INVALIDCALL;
        *device = nullptr;
        if (params == nullptr) return D3DERR_INVALIDCALL;
        const HRESULT available = CheckDevice(adapter, type);
        if (FAILED(available)) return available;
        *device = new RecordingDevice(this, *params);
        return D3D_OK;
    }
};

// Downcast shared by the test hooks below. No runtime type check is made.
CoreDevice* Core(IDirect3DDevice8* device) { return static_cast<CoreDevice*>(device); }

}  // namespace

IDirect3D8* Direct3DCreate8(UINT sdkVersion)
{
    // A mismatched SDK version gives null. Otherwise the current back-end choice decides which
    // object is made.
    if (sdkVersion != D3D_SDK_VERSION) return nullptr;
    if (selectedBackEnd == DeviceBackEnd::Recording) return new RecordingDirect3D();
    return CreateOpenGLDirect3D();
}

// ---------------------------------------------------------------------------
// Test hooks
void SelectDeviceBackEnd(DeviceBackEnd backEnd) { selectedBackEnd = backEnd; }

const std::vector<RecordedCall>& RecordedCalls(IDirect3DDevice8* device)
{
    // A shared empty list is returned for a null device or one with no recording. Callers can
    // therefore always iterate the result.
    static const std::vector<RecordedCall> none;
    const std::vector<RecordedCall>* calls = device ? Core(device)->Recorded() : nullptr;
    return calls ? *calls : none;
}

void ClearRecordedCalls(IDirect3DDevice8* device)
{
    // A null device is ignored.
    if (device) Core(device)->ClearRecorded();
}

// Precondition: these hooks need a non-null device. Unlike the read-back hooks, they make no
// check.
void SimulateDeviceLost(IDirect3DDevice8* device, bool resettable) { Core(device)->SimulateLost(resettable); }

void FailNextReset(IDirect3DDevice8* device) { Core(device)->FailNextReset(); }

void FailVertexBufferCreations(IDirect3DDevice8* device, int count) { Core(device)->FailBufferCreations(count); }
void FailVertexBufferLocks(IDirect3DDevice8* device, int creationsAhead) { Core(device)->FailBufferLocks(creationsAhead); }

bool ReadBackFrame(IDirect3DDevice8* device, int* width, int* height, std::vector<uint32_t>* texels)
{
    // Returns false for a null device; otherwise it returns the back end's answer.
    return device && Core(device)->ReadFrame(width, height, texels);
}

bool ReadBackDepth(IDirect3DDevice8* device, int* width, int* height, std::vector<float>* depth)
{
    return device && Core(device)->ReadDepth(width, height, depth);
}

void CapturePresentedFrames(IDirect3DDevice8* device, bool capture) { Core(device)->CaptureFrames(capture); }

bool GetDeviceLight(IDirect3DDevice8* device, DWORD index, D3DLIGHT8* light, BOOL* enabled)
{
    // Requires a non-null device, and forwards the index check to the device.
    return Core(device)->LightState(index, light, enabled);
}

bool GetDeviceMaterial(IDirect3DDevice8* device, D3DMATERIAL8* material)
{
    return Core(device)->MaterialState(material);
}

IDirect3DTexture8* GetDeviceTexture(IDirect3DDevice8* device, DWORD stage) { return Core(device)->TextureState(stage); }
