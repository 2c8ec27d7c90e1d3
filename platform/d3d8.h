// The rendering device the program draws with: adapter and mode enumeration,
// device creation, reset and presentation, vertex buffers of 32-byte
// vertices, textures, render and texture-stage states, transforms, one light,
// one material and non-indexed strips and fans.
//
// Conventions kept from the program's original platform: row-vector,
// left-handed matrices (v' = v * M), clip depth 0..1, counter-clockwise
// triangles culled by D3DCULL_CCW, linear vertex fog, textures addressed with
// v = 0 at the top row.
//
// Two back ends: OpenGL fixed function (platform/d3d8_gl.cpp) and a headless
// recording device for unit tests (platform/d3d8_record.cpp, see
// platform/test_hooks.h).
#pragma once

#include "platform/win32.h"

// ---------------------------------------------------------------------------
// Basic records
using D3DCOLOR = DWORD;  // 0xAARRGGBB

// Each channel is masked to its low 8 bits before it is shifted, so a value out of range cannot
// spill into its neighbour: D3DCOLOR_ARGB(0x1FF, 0x12, 0x34, 0x56) gives 0xFF123456.
constexpr D3DCOLOR D3DCOLOR_ARGB(DWORD a, DWORD r, DWORD g, DWORD b)
{
    return ((a & 0xFF) << 24) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}
// Alpha is fixed at 0xFF (opaque), so D3DCOLOR_XRGB(0, 128, 255) is 0xFF0080FF.
constexpr D3DCOLOR D3DCOLOR_XRGB(DWORD r, DWORD g, DWORD b) { return D3DCOLOR_ARGB(0xFF, r, g, b); }

struct D3DVECTOR {
    float x, y, z;
};
struct D3DCOLORVALUE {
    float r, g, b, a;
};
// The _rc names and m[r][c] share the same 16 floats in row-major order. Under the row-vector
// convention, the translation sits in _41, _42 and _43 (m[3][0..2]).
struct D3DMATRIX {
    union {
        struct {
            float _11, _12, _13, _14;
            float _21, _22, _23, _24;
            float _31, _32, _33, _34;
            float _41, _42, _43, _44;
        };
        float m[4][4];
    };
};

// Codes 20..26 are colour formats and 71..80 are depth or depth-stencil formats. The enumeration,
// check and creation calls exchange these values.
enum D3DFORMAT : DWORD {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_R8G8B8 = 20,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_R5G6B5 = 23,
    D3DFMT_X1R5G5B5 = 24,
    D3DFMT_A1R5G5B5 = 25,
    D3DFMT_A4R4G4B4 = 26,
    D3DFMT_D32 = 71,
    D3DFMT_D15S1 = 73,
    D3DFMT_D24S8 = 75,
    D3DFMT_D24X8 = 77,
    D3DFMT_D24X4S4 = 79,
    D3DFMT_D16 = 80,
};

enum D3DDEVTYPE : DWORD {
    D3DDEVTYPE_HAL = 1,
    D3DDEVTYPE_REF = 2,
};

enum D3DMULTISAMPLE_TYPE : DWORD {
    D3DMULTISAMPLE_NONE = 0,
    D3DMULTISAMPLE_2_SAMPLES = 2,
    D3DMULTISAMPLE_4_SAMPLES = 4,
};

enum D3DPOOL : DWORD {
    D3DPOOL_DEFAULT = 0,
    D3DPOOL_MANAGED = 1,
    D3DPOOL_SYSTEMMEM = 2,
};

enum D3DRESOURCETYPE : DWORD {
    D3DRTYPE_SURFACE = 1,
    D3DRTYPE_TEXTURE = 3,
    D3DRTYPE_VERTEXBUFFER = 6,
};

enum D3DSWAPEFFECT : DWORD {
    D3DSWAPEFFECT_DISCARD = 1,
    D3DSWAPEFFECT_FLIP = 2,
    D3DSWAPEFFECT_COPY = 3,
};

enum D3DBACKBUFFER_TYPE : DWORD {
    D3DBACKBUFFER_TYPE_MONO = 0,
};

constexpr DWORD D3DUSAGE_DEPTHSTENCIL = 0x2;

// Behaviour flags of CreateDevice
constexpr DWORD D3DCREATE_PUREDEVICE = 0x10;
// The three vertex-processing flags are separate bits. A behaviour word ORs one of them,
// optionally with D3DCREATE_PUREDEVICE.
constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;
constexpr DWORD D3DCREATE_MIXED_VERTEXPROCESSING = 0x80;

// Capability bits
constexpr DWORD D3DDEVCAPS_HWTRANSFORMANDLIGHT = 0x10000;
// The D3DDEVCAPS bits are tested against D3DCAPS8::DevCaps, the D3DCAPS2 bits against Caps2 and
// the D3DPTEXTURECAPS bits against TextureCaps.
constexpr DWORD D3DDEVCAPS_PUREDEVICE = 0x100000;
constexpr DWORD D3DCAPS2_FULLSCREENGAMMA = 0x20000;
constexpr DWORD D3DCAPS2_CANRENDERWINDOWED = 0x80000;
constexpr DWORD D3DPTEXTURECAPS_ALPHA = 0x4;
constexpr DWORD D3DPTEXTURECAPS_ALPHAPALETTE = 0x80;

// Vertex format of every buffer: position, normal, one texture coordinate.
constexpr DWORD D3DFVF_XYZ = 0x002;
// ORed with D3DFVF_XYZ and D3DFVF_TEX1 these give 0x112, the format of every buffer. Its records
// take 12 + 12 + 8 = 32 bytes.
constexpr DWORD D3DFVF_NORMAL = 0x010;
constexpr DWORD D3DFVF_TEX1 = 0x100;

// Result codes
constexpr HRESULT D3D_OK = 0;
// Each code has the top bit set, so FAILED holds for it. Of these, only D3DERR_INVALIDCALL,
// D3DERR_INVALIDDEVICE and D3DERR_OUTOFVIDEOMEMORY have their own text in ErrorMessageText.
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
constexpr HRESULT D3DERR_INVALIDDEVICE = static_cast<HRESULT>(0x8876086Bu);
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);

constexpr UINT D3D_SDK_VERSION = 220;
constexpr UINT D3DADAPTER_DEFAULT = 0;

// One display mode, as listed by EnumAdapterModes or read by GetAdapterDisplayMode.
struct D3DDISPLAYMODE {
    UINT Width;
    UINT Height;
    UINT RefreshRate;
    D3DFORMAT Format;
};

struct D3DADAPTER_IDENTIFIER8 {
    char Driver[512];
    char Description[512];
    DWORD VendorId, DeviceId, SubSysId, Revision;
};

// The capability record that both GetDeviceCaps calls fill. The capability bits above are tested
// against DevCaps, Caps2 and TextureCaps.
struct D3DCAPS8 {
    D3DDEVTYPE DeviceType;
    UINT AdapterOrdinal;
    DWORD Caps;
    DWORD Caps2;
    DWORD Caps3;
    DWORD PresentationIntervals;
    DWORD CursorCaps;
    DWORD DevCaps;
    DWORD PrimitiveMiscCaps;
    DWORD RasterCaps;
    DWORD ZCmpCaps;
    DWORD SrcBlendCaps;
    DWORD DestBlendCaps;
    DWORD AlphaCmpCaps;
    DWORD ShadeCaps;
    DWORD TextureCaps;
    DWORD TextureFilterCaps;
    DWORD TextureAddressCaps;
    DWORD MaxTextureWidth, MaxTextureHeight;
    DWORD MaxActiveLights;
    DWORD MaxPrimitiveCount;
    DWORD MaxStreams;
};

// The record taken by CreateDevice and Reset; both get it through a non-const pointer.
struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth;
    UINT BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    UINT BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    BOOL Windowed;
    BOOL EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    DWORD Flags;
    UINT FullScreen_RefreshRateInHz;
    UINT FullScreen_PresentationInterval;
};

struct D3DSURFACE_DESC {
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Size;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    UINT Width;
    UINT Height;
};

// Texel (x, y) of a locked level lies at (BYTE*)pBits + y × Pitch + x × 4, with bytes B, G, R, A.
// Step from row to row by Pitch, not by width × 4.
struct D3DLOCKED_RECT {
    int Pitch;   // bytes from one row to the next
    void* pBits; // first byte of the top row
};

// Each channel has 256 16-bit output levels, one for each 8-bit input level.
struct D3DGAMMARAMP {
    WORD red[256];
    WORD green[256];
    WORD blue[256];
};

// The device offers one light, filled by SetLight and switched on or off by LightEnable.
enum D3DLIGHTTYPE : DWORD {
    D3DLIGHT_POINT = 1,
    D3DLIGHT_SPOT = 2,
    D3DLIGHT_DIRECTIONAL = 3,
};

struct D3DLIGHT8 {
    D3DLIGHTTYPE Type;
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Ambient;
    D3DVECTOR Position;
    D3DVECTOR Direction;
    float Range;
    float Falloff;
    float Attenuation0, Attenuation1, Attenuation2;
    float Theta, Phi;
};

struct D3DMATERIAL8 {
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Ambient;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Emissive;
    float Power;
};

// ---------------------------------------------------------------------------
// States
enum D3DTRANSFORMSTATETYPE : DWORD {
    // The values are not contiguous (2, 3, 256). Anything that stores transforms by this value
    // cannot use a small array indexed directly.
    D3DTS_VIEW = 2,
    D3DTS_PROJECTION = 3,
    D3DTS_WORLD = 256,
};

// Every value indexes the device's state table and lies below D3DRS_STATE_COUNT; the largest in
// use is 143.
enum D3DRENDERSTATETYPE : DWORD {
    D3DRS_ZENABLE = 7,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_ALPHATESTENABLE = 15,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ZFUNC = 23,
    D3DRS_ALPHAREF = 24,
    D3DRS_ALPHAFUNC = 25,
    D3DRS_DITHERENABLE = 26,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_FOGENABLE = 28,
    D3DRS_FOGCOLOR = 34,
    D3DRS_FOGTABLEMODE = 35,
    D3DRS_FOGSTART = 36,
    D3DRS_FOGEND = 37,
    D3DRS_FOGDENSITY = 38,
    D3DRS_LIGHTING = 137,
    D3DRS_AMBIENT = 139,
    D3DRS_FOGVERTEXMODE = 140,
    D3DRS_NORMALIZENORMALS = 143,
};
// With 256 slots, any D3DRENDERSTATETYPE value can index the table directly.
constexpr DWORD D3DRS_STATE_COUNT = 256;  // size of the device's state table

enum D3DZBUFFERTYPE : DWORD { D3DZB_FALSE = 0, D3DZB_TRUE = 1 };
// The program culls with D3DCULL_CCW, so only triangles wound clockwise on screen are drawn. A
// face meant to be seen must be wound clockwise from the front.
enum D3DCULL : DWORD { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };
// These serve as values of D3DRS_ZFUNC and D3DRS_ALPHAFUNC; the alpha test compares against
// D3DRS_ALPHAREF.
enum D3DCMPFUNC : DWORD {
    D3DCMP_NEVER = 1,
    D3DCMP_LESS = 2,
    D3DCMP_EQUAL = 3,
    D3DCMP_LESSEQUAL = 4,
    D3DCMP_GREATER = 5,
    D3DCMP_NOTEQUAL = 6,
    D3DCMP_GREATEREQUAL = 7,
    D3DCMP_ALWAYS = 8,
};
// These serve as D3DRS_SRCBLEND and D3DRS_DESTBLEND. SRCALPHA with INVSRCALPHA gives ordinary
// transparency: src × a + dest × (1 − a).
enum D3DBLEND : DWORD {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCCOLOR = 3,
    D3DBLEND_INVSRCCOLOR = 4,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
};
// The program's fog is linear vertex fog: D3DFOG_LINEAR in D3DRS_FOGVERTEXMODE. D3DRS_FOGSTART and
// D3DRS_FOGEND are floats and go through FloatToStateBits.
enum D3DFOGMODE : DWORD { D3DFOG_NONE = 0, D3DFOG_EXP = 1, D3DFOG_EXP2 = 2, D3DFOG_LINEAR = 3 };

// Each value indexes a per-stage table of D3DTSS_STATE_COUNT entries; the largest in use is 18.
enum D3DTEXTURESTAGESTATETYPE : DWORD {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_ADDRESSU = 13,
    D3DTSS_ADDRESSV = 14,
    D3DTSS_BORDERCOLOR = 15,
    D3DTSS_MAGFILTER = 16,
    D3DTSS_MINFILTER = 17,
    D3DTSS_MIPFILTER = 18,
};
constexpr DWORD D3DTSS_STATE_COUNT = 32;

enum D3DTEXTUREOP : DWORD {
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
};
// D3DTA_ values name a stage's arguments. D3DTOP_MODULATE of D3DTA_TEXTURE and D3DTA_DIFFUSE
// multiplies the texel by the lit vertex colour.
constexpr DWORD D3DTA_DIFFUSE = 0;
constexpr DWORD D3DTA_CURRENT = 1;
constexpr DWORD D3DTA_TEXTURE = 2;

// Set per axis through D3DTSS_ADDRESSU and D3DTSS_ADDRESSV. D3DTADDRESS_BORDER pairs with
// D3DTSS_BORDERCOLOR.
enum D3DTEXTUREADDRESS : DWORD {
    D3DTADDRESS_WRAP = 1,
    D3DTADDRESS_MIRROR = 2,
    D3DTADDRESS_CLAMP = 3,
    D3DTADDRESS_BORDER = 4,
};
enum D3DTEXTUREFILTERTYPE : DWORD {
    D3DTEXF_NONE = 0,
    D3DTEXF_POINT = 1,
    D3DTEXF_LINEAR = 2,
};

// DrawPrimitive counts primitives, not vertices. A strip or fan of n triangles reads n + 2
// vertices and a list reads 3n, so the 14-vertex horizon fan is 12 triangles.
enum D3DPRIMITIVETYPE : DWORD {
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

// Bits ORed into Clear's flags; 0x3 clears colour and depth together.
constexpr DWORD D3DCLEAR_TARGET = 0x1;
constexpr DWORD D3DCLEAR_ZBUFFER = 0x2;

// Float render states travel as the bit pattern of the float.
inline DWORD FloatToStateBits(float value)
{
    DWORD bits;
    // A byte copy instead of a pointer cast keeps clear of strict-aliasing rules. For example,
    // 1.0f travels as 0x3F800000.
    __builtin_memcpy(&bits, &value, sizeof bits);
    return bits;
}

// ---------------------------------------------------------------------------
// Interfaces.  Every object is reference counted: Release returns the count
// left, and the object is freed at 0.
class IDirect3DResource8 {
public:
    // Each AddRef is matched by one Release. Once Release returns 0 the object is gone and its
    // pointer must not be used.
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // The destructor is protected, so the object cannot be deleted directly; it is freed only
    // through Release.
    virtual ~IDirect3DResource8() = default;
};

class IDirect3DSurface8 : public IDirect3DResource8 {
public:
    virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
};

// A texture with its mip chain, always held as 32-bit A8R8G8B8 texels
// (bytes B, G, R, A in memory).  LockRect gives level `level`'s texels;
// UnlockRect makes them current for drawing.
class IDirect3DTexture8 : public IDirect3DResource8 {
public:
    // Level 0 is the full-size image and each further level is one mip level; GetLevelCount gives
    // how many there are.
    virtual DWORD GetLevelCount() = 0;
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
    virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect(UINT level) = 0;
};

// Vertex data kept in memory.  A draw reads the buffer as it is at the
// moment of the draw: a buffer rewritten between two draws draws twice with
// different contents.
class IDirect3DVertexBuffer8 : public IDirect3DResource8 {
public:
    // offset 0 and size 0 lock the whole buffer.
    virtual HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) = 0;
    // Every successful Lock needs one Unlock, as in SetHorizonHeight after it writes the fan's
    // heights.
    virtual HRESULT Unlock() = 0;
    // The length is in bytes; divide it by SCENE_VERTEX_STRIDE to get vertices, so 448 bytes hold
    // the 14 horizon vertices.
    virtual UINT GetLength() const = 0;
};

// The device is not an IDirect3DResource8, but it is reference counted in the same way.
class IDirect3DDevice8 {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

    virtual HRESULT TestCooperativeLevel() = 0;
    // Reset takes the same parameter record as CreateDevice.
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* params) = 0;
    virtual HRESULT Present(const RECT* source, const RECT* dest, HWND overrideWindow, const void* dirtyRegion) = 0;
    virtual HRESULT GetDeviceCaps(D3DCAPS8* caps) = 0;
    virtual HRESULT GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8** surface) = 0;
    virtual void SetGammaRamp(DWORD flags, const D3DGAMMARAMP* ramp) = 0;
    virtual void GetGammaRamp(D3DGAMMARAMP* ramp) = 0;
    virtual void SetCursorPosition(int x, int y, DWORD flags) = 0;

    // The length is in bytes. With SCENE_VERTEX_FVF, a buffer of n vertices needs n × 32.
    virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                       IDirect3DVertexBuffer8** buffer) = 0;
    virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                  D3DPOOL pool, IDirect3DTexture8** texture) = 0;

    // Float-valued states are passed as FloatToStateBits of the float.
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) = 0;
    virtual HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
    virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) = 0;
    virtual HRESULT SetMaterial(const D3DMATERIAL8* material) = 0;
    virtual HRESULT SetLight(DWORD index, const D3DLIGHT8* light) = 0;
    virtual HRESULT LightEnable(DWORD index, BOOL enable) = 0;
    virtual HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture) = 0;
    // Before a draw, the buffer is bound here with stride SCENE_VERTEX_STRIDE and the format is
    // set through SetVertexShader(SCENE_VERTEX_FVF), since the buffers hold only 32-byte records.
    virtual HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) = 0;
    virtual HRESULT SetVertexShader(DWORD fvf) = 0;

    // With the 0..1 clip depth, a z of 1.0 is the farthest depth.
    virtual HRESULT Clear(DWORD count, const void* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    // startVertex counts whole vertices from the start of the bound buffer, not bytes.
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) = 0;

protected:
    virtual ~IDirect3DDevice8() = default;
};

// The device factory: it lists adapters and modes, checks format combinations and creates the
// device.
class IDirect3D8 {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

    virtual UINT GetAdapterCount() = 0;
    virtual HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* identifier) = 0;
    // Mode indexes for EnumAdapterModes run from 0 to GetAdapterModeCount(adapter) − 1.
    virtual UINT GetAdapterModeCount(UINT adapter) = 0;
    virtual HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* displayMode) = 0;
    virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* displayMode) = 0;
    // The check calls answer through their result, D3D_OK meaning the combination is supported.
    virtual HRESULT CheckDeviceType(UINT adapter, D3DDEVTYPE type, D3DFORMAT displayFormat,
                                    D3DFORMAT backBufferFormat, BOOL windowed) = 0;
    virtual HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                                      D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) = 0;
    virtual HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                           D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) = 0;
    virtual HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat,
                                               BOOL windowed, D3DMULTISAMPLE_TYPE multiSampleType) = 0;
    virtual HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) = 0;
    // On success, the caller owns one reference to *device and must Release it.
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviourFlags,
                                 D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) = 0;

protected:
    // The destructor is protected, so the object is freed only through Release.
    virtual ~IDirect3D8() = default;
};

// The Direct3D object: null on failure.  Which back end it creates is set
// through platform/test_hooks.h (OpenGL unless a test chose otherwise).
IDirect3D8* Direct3DCreate8(UINT sdkVersion);
