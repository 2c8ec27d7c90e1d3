// The OpenGL back end: adapters and modes from SDL's displays, a GL 2.1
// compatibility context on the program's SDL window, fixed-function drawing
// from GL buffer objects.
//
// Software rasterisers copy client arrays at every draw, and each draw call
// costs more than its few vertices: the program makes thousands of draws a
// frame from small vertex buffers.  So the vertex buffers are slices of a
// few large buffer objects, written at Unlock; draws from any slice of one
// object share one vertex array setup, and consecutive draws with no state
// changed in between go to GL as one glMultiDrawArrays.
//
// Matrices load into GL unchanged: a row-vector matrix stored row by row is
// the column-vector matrix GL expects, stored column by column.  Only clip
// depth differs (0..1 here, -1..1 in GL), so the projection is followed by
// z' = 2z - w.  The same memory layout keeps the screen orientation, so
// D3D's counter-clockwise culling is GL's clockwise front face with back
// faces culled.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <SDL.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/d3d8_core.h"

namespace {

constexpr int CONTEXT_MAJOR = 2, CONTEXT_MINOR = 1;
constexpr GLuint UNKNOWN_BINDING = 0xFFFFFFFFu;  // binding not known: the next bind is sent
constexpr GLsizeiptr ARENA_BYTES = 4 << 20;  // one buffer object; a larger vertex buffer gets its own
constexpr UINT SLICE_ALIGN = 32;             // bytes: slices start on whole vertices of the 32-byte layout
constexpr UINT MOST_MOVED_BYTES = 16 << 10;  // a buffer rewritten under waiting draws moves up to this size
constexpr int DEFAULT_WINDOW_WIDTH = 640, DEFAULT_WINDOW_HEIGHT = 480;  // own window without a size

// llvmpipe maps and frees large buffers on every draw; with glibc's default
// threshold each of them becomes an mmap/munmap pair (measured 4.5x slower).
constexpr int MMAP_THRESHOLD = 32 << 20;   // bytes
constexpr int TRIM_THRESHOLD = 256 << 20;  // bytes

// The textures and the first frame's bins fill about 100 MB of new heap in
// the first second; on 2 MB pages that takes a small part of the page
// faults it takes on 4 kB pages.  So the heap grows once by this much
// (address space only, kept below TRIM_THRESHOLD so that it stays) and
// asks for large pages there.
constexpr size_t HEAP_RESERVE = 192u << 20;  // bytes
constexpr uintptr_t LARGE_PAGE = 2u << 20;   // bytes
constexpr int DEFAULT_TOP_PAD = 128 << 10;   // bytes: glibc's own

void ReserveLargePageHeap()
{
    static bool reserved = false;
    if (reserved) return;
    reserved = true;
    mallopt(M_TOP_PAD, static_cast<int>(HEAP_RESERVE));
    void* volatile grow = malloc(MMAP_THRESHOLD / 2);  // more than is free this early: the heap grows
    free(grow);
    mallopt(M_TOP_PAD, DEFAULT_TOP_PAD);
    const size_t topBytes = mallinfo2().keepcost;
    if (topBytes < HEAP_RESERVE) return;  // the heap did not grow at its end
    const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
    const uintptr_t first = (end - topBytes + LARGE_PAGE - 1) / LARGE_PAGE * LARGE_PAGE;
    const uintptr_t last = end / LARGE_PAGE * LARGE_PAGE;
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void ColorOf(D3DCOLOR color, GLfloat out[4])
{
    out[0] = ((color >> 16) & 0xFF) / 255.0f;
    out[1] = ((color >> 8) & 0xFF) / 255.0f;
    out[2] = (color & 0xFF) / 255.0f;
    out[3] = ((color >> 24) & 0xFF) / 255.0f;
}

float FloatOf(DWORD bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void Toggle(GLenum capability, bool on)
{
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

GLenum CompareFunction(DWORD func)
{
    switch (func) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
    }
}

GLenum BlendFactor(DWORD blend)
{
    switch (blend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    default: return GL_ONE;
    }
}

GLint Addressing(DWORD address)
{
    switch (address) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
    }
}

GLint MinFilter(DWORD minFilter, DWORD mipFilter)
{
    const bool linear = minFilter == D3DTEXF_LINEAR;
    switch (mipFilter) {
    case D3DTEXF_POINT: return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case D3DTEXF_LINEAR: return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    default: return linear ? GL_LINEAR : GL_NEAREST;
    }
}

GLint CombineSource(DWORD arg) { return arg == D3DTA_TEXTURE ? GL_TEXTURE : GL_PRIMARY_COLOR; }

GLenum PrimitiveMode(D3DPRIMITIVETYPE type)
{
    switch (type) {
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
    }
}

// How one colour or alpha channel of stage 0 combines: a GL combine mode
// and its two sources.
struct Combine {
    GLint mode, source0, source1;
    bool operator==(const Combine&) const = default;
};

Combine CombineOf(DWORD op, DWORD arg1, DWORD arg2)
{
    switch (op) {
    case D3DTOP_MODULATE: return {GL_MODULATE, CombineSource(arg1), CombineSource(arg2)};
    case D3DTOP_SELECTARG1: return {GL_REPLACE, CombineSource(arg1), CombineSource(arg2)};
    case D3DTOP_SELECTARG2: return {GL_REPLACE, CombineSource(arg2), CombineSource(arg1)};
    default: return {GL_REPLACE, GL_PRIMARY_COLOR, GL_PRIMARY_COLOR};  // disabled: the lit colour
    }
}

bool UsesTexture(DWORD op, DWORD arg1, DWORD arg2)
{
    switch (op) {
    case D3DTOP_MODULATE: return arg1 == D3DTA_TEXTURE || arg2 == D3DTA_TEXTURE;
    case D3DTOP_SELECTARG1: return arg1 == D3DTA_TEXTURE;
    case D3DTOP_SELECTARG2: return arg2 == D3DTA_TEXTURE;
    default: return false;
    }
}

// GL reads bottom-up; the readers give the top row first.
template <typename T>
void FlipRows(int width, int height, std::vector<T>* rows)
{
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rows->begin() + static_cast<ptrdiff_t>(y) * width,
                         rows->begin() + static_cast<ptrdiff_t>(y + 1) * width,
                         rows->begin() + static_cast<ptrdiff_t>(height - 1 - y) * width);
}

void ReadColour(int width, int height, std::vector<uint32_t>* texels)
{
    texels->resize(static_cast<size_t>(width) * height);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels->data());
    FlipRows(width, height, texels);
    for (uint32_t& texel : *texels) texel |= 0xFF000000u;  // the back buffer has no alpha of its own
}

void ReadDepthBuffer(int width, int height, std::vector<float>* depth)
{
    depth->resize(static_cast<size_t>(width) * height);
    glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth->data());
    FlipRows(width, height, depth);
}

// Framebuffer objects, multisampled storage and blits: core since GL 3.0
// and in ARB_framebuffer_object under the same names, or the EXT
// extensions' names on an older implementation.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC renderbufferStorageMultisample = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
};

// GL keeps one flag per kind of error; a lost context may keep reporting.
void DiscardErrors()
{
    constexpr int MOST_ERROR_KINDS = 8;
    for (int i = 0; i < MOST_ERROR_KINDS && glGetError() != GL_NO_ERROR; ++i) {}
}

template <typename Function>
bool LoadCall(Function* call, const char* name, const char* suffix)
{
    char full[64];
    SDL_snprintf(full, sizeof full, "%s%s", name, suffix);
    *call = reinterpret_cast<Function>(SDL_GL_GetProcAddress(full));
    return *call != nullptr;
}

// For the current context; false when it has none of the ways.
bool LoadFramebufferCalls(FramebufferCalls* calls)
{
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);  // an error before GL 3.0, leaving 0
    DiscardErrors();
    const char* suffix = nullptr;
    if (major >= 3 || SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object"))
        suffix = "";
    else if (SDL_GL_ExtensionSupported("GL_EXT_framebuffer_object") &&
             SDL_GL_ExtensionSupported("GL_EXT_framebuffer_multisample") &&
             SDL_GL_ExtensionSupported("GL_EXT_framebuffer_blit") &&
             SDL_GL_ExtensionSupported("GL_EXT_packed_depth_stencil"))
        suffix = "EXT";  // same enumerants as the core names
    if (suffix == nullptr) return false;
    return LoadCall(&calls->genFramebuffers, "glGenFramebuffers", suffix) &&
           LoadCall(&calls->deleteFramebuffers, "glDeleteFramebuffers", suffix) &&
           LoadCall(&calls->bindFramebuffer, "glBindFramebuffer", suffix) &&
           LoadCall(&calls->framebufferRenderbuffer, "glFramebufferRenderbuffer", suffix) &&
           LoadCall(&calls->checkFramebufferStatus, "glCheckFramebufferStatus", suffix) &&
           LoadCall(&calls->genRenderbuffers, "glGenRenderbuffers", suffix) &&
           LoadCall(&calls->deleteRenderbuffers, "glDeleteRenderbuffers", suffix) &&
           LoadCall(&calls->bindRenderbuffer, "glBindRenderbuffer", suffix) &&
           LoadCall(&calls->renderbufferStorageMultisample, "glRenderbufferStorageMultisample", suffix) &&
           LoadCall(&calls->blitFramebuffer, "glBlitFramebuffer", suffix);
}

// Most samples the current context gives a colour or depth-stencil
// renderbuffer; 0 without multisampled framebuffer objects.  GL gives at
// least the count asked for, so every count from 2 up to this one works
// (llvmpipe has 4 only, and gives it for 2 and 3 as well).
int ReadMaxSamples()
{
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    DiscardErrors();
    return samples;
}

int MaxSamplesOfCurrentContext()
{
    FramebufferCalls calls;
    return LoadFramebufferCalls(&calls) ? ReadMaxSamples() : 0;
}

// Direct3D's rules on a multisampled back buffer that this layer keeps:
// types 0 and 2 to 16, and samples only with the discarding swap effect.
HRESULT CheckMultisampleParameters(const D3DPRESENT_PARAMETERS& params)
{
    constexpr DWORD MOST_SAMPLES = 16;
    const DWORD type = params.MultiSampleType;
    if (type == D3DMULTISAMPLE_NONE) return D3D_OK;
    if (type < 2 || type > MOST_SAMPLES) return D3DERR_INVALIDCALL;
    return params.SwapEffect == D3DSWAPEFFECT_DISCARD ? D3D_OK : D3DERR_INVALIDCALL;
}

// The back buffer of a multisampled device: colour and depth-stencil
// renderbuffers with `samples` samples each, drawn into, and their
// one-sample copy, which Present shows and the read-backs read.  Both
// colour buffers are RGBA8 and both depth buffers DEPTH24_STENCIL8, since
// a resolving blit needs identical formats; the window's own format may
// differ, so it is filled from the copy.
struct MultisampleTarget {
    GLuint framebuffer = 0, colour = 0, depth = 0;                // multisampled; 0 for none
    GLuint resolvedFramebuffer = 0, resolvedColour = 0, resolvedDepth = 0;  // one sample
    int width = 0, height = 0;                                    // pixels
};

template <typename T>
bool Same(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The transforms, lights and material as last sent to GL, so that a value
// set again is not sent again; nothing is valid after other users of the
// context may have changed it.
struct AppliedFixedFunction {
    D3DMATRIX projection{}, modelview{}, lightView{};
    D3DMATERIAL8 material{};
    D3DLIGHT8 lights[MAX_LIGHTS]{};
    bool lightEnabled[MAX_LIGHTS]{};
    bool lightPlaced[MAX_LIGHTS]{};  // lights[i] sent while the modelview held lightView
    bool projectionValid = false, modelviewValid = false, materialValid = false, lightsValid = false;
};

// Positions to clip coordinates, row vectors, and the transforms it was
// made from.
struct ClipMatrix {
    D3DMATRIX world{}, view{}, projection{};
    double m[4][4] = {};
    bool valid = false;
};

// One buffer object and its free byte ranges.
struct Arena {
    GLuint name = 0;
    UINT size = 0;                               // bytes
    std::vector<std::pair<UINT, UINT>> free;     // offset, bytes; by offset, never touching
};

bool TakeSlice(Arena* arena, UINT bytes, UINT* offset)
{
    for (auto it = arena->free.begin(); it != arena->free.end(); ++it) {
        if (it->second < bytes) continue;
        *offset = it->first;
        it->first += bytes;
        it->second -= bytes;
        if (it->second == 0) arena->free.erase(it);
        return true;
    }
    return false;
}

void ReturnSlice(Arena* arena, UINT offset, UINT bytes)
{
    auto& free = arena->free;
    auto next = std::lower_bound(free.begin(), free.end(), std::make_pair(offset, 0u));
    next = free.insert(next, {offset, bytes});
    if (next + 1 != free.end() && next->first + next->second == (next + 1)->first) {
        next->second += (next + 1)->second;
        free.erase(next + 1);
    }
    if (next != free.begin() && (next - 1)->first + (next - 1)->second == next->first) {
        (next - 1)->second += next->second;
        free.erase(next);
    }
}

// A slice a vertex buffer has left; its draws still wait.
struct RetiredSlice {
    GLuint name;
    UINT offset, bytes;
};

// The vertex array setup: the buffer object, the stride and where vertex 0
// of the object lies.  Slices of one object with the same stride and start
// phase share it.
struct StreamLayout {
    GLuint name = 0;
    UINT stride = 0, base = 0;  // bytes
    bool operator==(const StreamLayout&) const = default;
};

class GLDevice;
GLDevice* currentDevice = nullptr;  // whose context is current

class GLDevice final : public CoreDevice {
public:
    GLDevice(IDirect3D8* owner, const D3DPRESENT_PARAMETERS& params, int display, SDL_Window* window,
             bool ownsWindow, SDL_GLContext context)
        : CoreDevice(owner, params), display(display), window(window), ownsWindow(ownsWindow), context(context)
    {
        currentDevice = this;
        InitialiseContext();
    }

    // Display state: full screen in the back buffer's mode, or a window of
    // the back buffer's size after leaving full screen.
    HRESULT ApplyDisplayState(D3DPRESENT_PARAMETERS& params)
    {
        if (!params.Windowed) {
            if (SDL_GetWindowDisplayIndex(window) != display)  // full screen on the adapter's own display
                SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                      SDL_WINDOWPOS_CENTERED_DISPLAY(display));
            SDL_DisplayMode mode{};
            mode.format = params.BackBufferFormat == D3DFMT_R5G6B5 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
            mode.w = static_cast<int>(params.BackBufferWidth);
            mode.h = static_cast<int>(params.BackBufferHeight);
            if (SDL_SetWindowDisplayMode(window, &mode) != 0) return D3DERR_INVALIDCALL;
            if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) return D3DERR_INVALIDCALL;
            fullScreen = true;
            ApplyGamma(gamma);
        } else if (fullScreen) {
            RestoreStraightGamma();
            SDL_SetWindowFullscreen(window, 0);
            fullScreen = false;
            // SDL keeps reporting the screen's size until the window is sized again.
            if (params.BackBufferWidth > 0 && params.BackBufferHeight > 0)
                SDL_SetWindowSize(window, static_cast<int>(params.BackBufferWidth),
                                  static_cast<int>(params.BackBufferHeight));
        }
        if (params.BackBufferWidth == 0 || params.BackBufferHeight == 0) {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(window, &w, &h);
            params.BackBufferWidth = static_cast<UINT>(w);
            params.BackBufferHeight = static_cast<UINT>(h);
        }
        SDL_GL_SetSwapInterval(params.Windowed ? 0 : 1);
        UpdateViewport();
        return D3D_OK;
    }

    bool ReadFrame(int* width, int* height, std::vector<uint32_t>* texels) override
    {
        SendDraws();
        if (capture) {
            if (capturedColour.empty()) return false;
            *width = capturedWidth, *height = capturedHeight, *texels = capturedColour;
            return true;
        }
        MakeCurrent();
        *width = viewportWidth, *height = viewportHeight;
        if (target.framebuffer != 0) Resolve(GL_COLOR_BUFFER_BIT);
        ReadColour(viewportWidth, viewportHeight, texels);
        if (target.framebuffer != 0) UnbindTarget();
        return viewportWidth > 0 && viewportHeight > 0;
    }

    bool ReadDepth(int* width, int* height, std::vector<float>* depth) override
    {
        SendDraws();
        if (capture) {
            if (capturedDepth.empty()) return false;
            *width = capturedWidth, *height = capturedHeight, *depth = capturedDepth;
            return true;
        }
        MakeCurrent();
        *width = viewportWidth, *height = viewportHeight;
        if (target.framebuffer != 0) Resolve(GL_DEPTH_BUFFER_BIT);
        ReadDepthBuffer(viewportWidth, viewportHeight, depth);
        if (target.framebuffer != 0) UnbindTarget();
        return viewportWidth > 0 && viewportHeight > 0;
    }

    void CaptureFrames(bool on) override
    {
        capture = on;
        capturedColour.clear();
        capturedDepth.clear();
    }

    // Draws into a multisampled back buffer of the drawable's size, or
    // straight into the window for D3DMULTISAMPLE_NONE.  Runs once the
    // display state is applied, so that the drawable has its final size,
    // on a device without a target (new, or freed by the reset).
    HRESULT UseMultisampling(D3DMULTISAMPLE_TYPE type)
    {
        if (type == D3DMULTISAMPLE_NONE) return D3D_OK;
        MakeCurrent();
        if (!LoadFramebufferCalls(&fb) || static_cast<int>(type) > ReadMaxSamples()) return D3DERR_NOTAVAILABLE;
        samples = static_cast<int>(type);
        return BuildTarget() ? D3D_OK : D3DERR_NOTAVAILABLE;
    }

    void TextureCreated(CoreTexture* texture) override
    {
        SendDraws();
        MakeCurrent();
        GLuint name = 0;
        glGenTextures(1, &name);
        texture->backEndName = name;
        BindTexture(name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(texture->levels.size()) - 1);
        // Storage only: the levels are written next, and one never written
        // gets its zeros before the texture is first drawn with.
        for (size_t i = 0; i < texture->levels.size(); ++i) {
            const TextureLevel& level = texture->levels[i];
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8, static_cast<GLsizei>(level.width),
                         static_cast<GLsizei>(level.height), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        }
    }

    // Waiting draws read the buffer as it was: a small one rewritten while
    // they wait (the program writes some buffers once per object drawn)
    // moves to a fresh slice of its buffer object and leaves them the old
    // one, so that they still join the draws that follow.
    void BufferUnlocked(CoreVertexBuffer* buffer) override
    {
        MakeCurrent();
        if (buffer->backEndQueued && !MoveToFreshSlice(buffer)) SendDraws();
        Upload(buffer);
    }

    // GL keeps the texels, so the memory copy goes once they are uploaded;
    // a later lock reads them back.
    void TextureLevelUnlocked(CoreTexture* texture, UINT index) override
    {
        TextureLevel& level = texture->levels[index];
        UploadLevel(texture, index, level.texels.data());
        std::vector<uint32_t>().swap(level.texels);
    }

    bool TextureLevelFilled(CoreTexture* texture, UINT index, const uint32_t* texels) override
    {
        UploadLevel(texture, index, texels);
        std::vector<uint32_t>().swap(texture->levels[index].texels);
        return true;
    }

    void TextureLevelLocking(CoreTexture* texture, UINT index) override
    {
        TextureLevel& level = texture->levels[index];
        if (!level.texels.empty() || !level.backEndFilled) return;
        SendDraws();
        MakeCurrent();
        BindTexture(texture->backEndName);
        level.texels.resize(static_cast<size_t>(level.width) * level.height);
        glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(index), GL_BGRA, GL_UNSIGNED_BYTE, level.texels.data());
    }

protected:
    ~GLDevice() override
    {
        FreeTarget();
        if (fullScreen) {
            RestoreStraightGamma();
            SDL_SetWindowFullscreen(window, 0);
        }
        if (currentDevice == this) {  // another device's current context stays current
            SDL_GL_MakeCurrent(window, nullptr);
            currentDevice = nullptr;
        }
        SDL_GL_DeleteContext(context);
        if (ownsWindow) SDL_DestroyWindow(window);
    }

    HRESULT ResetBackEnd(D3DPRESENT_PARAMETERS& params) override
    {
        const HRESULT allowed = CheckMultisampleParameters(params);
        if (FAILED(allowed)) return allowed;
        SendDraws();
        MakeCurrent();
        FreeTarget();
        HRESULT result = ApplyDisplayState(params);
        renderApplied = false;
        fixed = AppliedFixedFunction{};
        combineApplied = false;
        if (SUCCEEDED(result)) result = UseMultisampling(params.MultiSampleType);
        return result;
    }

    HRESULT PresentBackEnd() override
    {
        SendDraws();
        MakeCurrent();
        if (target.framebuffer != 0) Resolve(capture ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
        if (capture) {
            capturedWidth = viewportWidth;
            capturedHeight = viewportHeight;
            ReadColour(viewportWidth, viewportHeight, &capturedColour);
            ReadDepthBuffer(viewportWidth, viewportHeight, &capturedDepth);
        }
        if (target.framebuffer != 0) ShowResolved();
        SDL_GL_SwapWindow(window);
        return D3D_OK;
    }

    void ClearBackEnd(DWORD flags, D3DCOLOR color, float z) override
    {
        SendDraws();
        MakeCurrent();
        UpdateViewport();
        BindTarget();
        GLbitfield mask = 0;
        if (flags & D3DCLEAR_TARGET) {
            GLfloat c[4];
            ColorOf(color, c);
            glClearColor(c[0], c[1], c[2], c[3]);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        if (flags & D3DCLEAR_ZBUFFER) {
            glClearDepth(z);
            mask |= GL_DEPTH_BUFFER_BIT;
        }
        // GL clears only what its write masks allow; D3D's clear ignores them.
        const bool depthMasked = renderApplied && !appliedRender[D3DRS_ZWRITEENABLE];
        if (depthMasked) glDepthMask(GL_TRUE);
        if (mask) glClear(mask);
        if (depthMasked) glDepthMask(GL_FALSE);
    }

    // Other users of the context between frames (the settings dialog draws
    // with it) leave GL's state as they like: once a frame everything is
    // sent again.
    void SceneBegins() override
    {
        SendDraws();
        MakeCurrent();
        InitialiseContext();
        renderApplied = false;
        fixed = AppliedFixedFunction{};
        combineApplied = false;
        boundTexture = UNKNOWN_BINDING;
        boundArrayBuffer = UNKNOWN_BINDING;
        streamApplied = false;
        viewportWidth = viewportHeight = -1;
        UpdateViewport();
        targetBound = false;
        BindTarget();
        dirty = DIRTY_ALL;
    }

    // Other users of the context (the settings dialog) draw from client
    // arrays, which a bound buffer object would turn into offsets.
    void SceneEnds() override
    {
        SendDraws();
        MakeCurrent();
        BindArrayBuffer(0);
        streamApplied = false;
        dirty |= DIRTY_STREAM;
    }

    // A draw waits to join the next ones while nothing it depends on
    // changes: the states are applied lazily, and whatever would change GL
    // (a state, an upload into a slice drawn from, a clear) sends the
    // waiting draws first.  Strips and lists wait together; fans go alone.
    void DrawBackEnd(D3DPRIMITIVETYPE type, UINT startVertex, UINT vertexCount) override
    {
        CoreVertexBuffer* stream = states.stream;
        VisibleRuns(type, startVertex, vertexCount);
        if (runs.empty()) return;
        const GLenum mode = PrimitiveMode(type);
        if (mode != batch.mode && (mode == GL_TRIANGLE_FAN || batch.mode == GL_TRIANGLE_FAN)) SendDraws();
        MakeCurrent();
        BindTarget();
        if (stream->PendingFirst() != stream->PendingEnd()) {  // still locked, or never written
            if (stream->backEndQueued) SendDraws();
            Upload(stream);
        }
        if (dirty) ApplyStates();
        batch.mode = batch.firsts.empty() || mode == batch.mode ? mode : GL_TRIANGLES;
        for (const auto& [first, count] : runs) {
            batch.firsts.push_back(static_cast<GLint>(stream->backEndOffset / states.streamStride + first));
            batch.counts.push_back(static_cast<GLsizei>(count));
            batch.modes.push_back(mode);
        }
        if (!stream->backEndQueued) batch.buffers.push_back(stream);
        stream->backEndQueued = true;
    }

    // The waiting draws, as one call.
    void SendDraws()
    {
        if (batch.firsts.empty()) return;
        MakeCurrent();
        const GLsizei n = static_cast<GLsizei>(batch.firsts.size());
        if (n == 1)
            glDrawArrays(batch.mode, batch.firsts[0], batch.counts[0]);
        else if (batch.mode == GL_TRIANGLE_FAN)
            glMultiDrawArrays(batch.mode, batch.firsts.data(), batch.counts.data(), n);
        else
            DrawJoined();
        batch.firsts.clear();
        batch.counts.clear();
        batch.modes.clear();
        for (CoreVertexBuffer* buffer : batch.buffers) buffer->backEndQueued = false;
        batch.buffers.clear();
        for (const RetiredSlice& slice : batch.retired) ReturnSlice(ArenaNamed(slice.name), slice.offset, slice.bytes);
        batch.retired.clear();
        // llvmpipe rasterises a frame only once it is flushed; handed over in
        // parts, its threads draw the first parts while this thread prepares
        // the rest, and each part's binned data stays small enough for the
        // caches.
        if (++drawsSinceFlush == DRAWS_PER_FLUSH) {
            glFlush();
            drawsSinceFlush = 0;
        }
    }

    // Several strips or lists as one indexed draw: llvmpipe runs its vertex
    // pipeline once per draw, whatever the draw call.  Lists follow one
    // another; strips alone are joined by repeating the last vertex of one
    // and the first of the next, which makes triangles of no area that
    // nothing rasterises, so that each strip starts at an even vertex and
    // its triangles keep their corners' order.  Among lists a strip becomes
    // its triangles, each with the corners in the order GL gives them in a
    // strip: the winding and the last (provoking) corner stay the same.
    void DrawJoined()
    {
        std::vector<GLuint>& indices = batch.indices;
        indices.clear();
        const bool strips = batch.mode == GL_TRIANGLE_STRIP;
        GLuint lowest = 0xFFFFFFFFu, highest = 0;
        for (size_t i = 0; i < batch.firsts.size(); ++i) {
            const GLuint first = static_cast<GLuint>(batch.firsts[i]);
            const GLuint end = first + static_cast<GLuint>(batch.counts[i]);
            if (strips && !indices.empty()) {
                const GLuint last = indices.back();
                if (indices.size() % 2 != 0) indices.push_back(last);
                indices.push_back(last);
                indices.push_back(first);
            }
            if (batch.mode == GL_TRIANGLES && batch.modes[i] == GL_TRIANGLE_STRIP) {
                for (GLuint v = first; v + 2 < end; ++v) {
                    const GLuint odd = (v - first) % 2;
                    indices.insert(indices.end(), {v + odd, v + 1 - odd, v + 2});
                }
            } else {
                for (GLuint v = first; v < end; ++v) indices.push_back(v);
            }
            lowest = std::min(lowest, first);
            highest = std::max(highest, end - 1);
        }
        glDrawRangeElements(batch.mode, lowest, highest, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                            indices.data());
    }

    // A ramp is a full-screen setting: in a window it is kept for the next
    // switch to full screen and leaves the desktop alone.  Displays that
    // refuse ramps are not an error.
    void ApplyGamma(const D3DGAMMARAMP& ramp) override
    {
        if (!fullScreen) return;
        SDL_SetWindowGammaRamp(window, ramp.red, ramp.green, ramp.blue);
        gammaApplied = true;
    }

    void RestoreStraightGamma()
    {
        if (!gammaApplied) return;
        Uint16 straight[256];
        for (int i = 0; i < 256; ++i) straight[i] = static_cast<Uint16>(i * 257);  // 0 .. 65535
        SDL_SetWindowGammaRamp(window, straight, straight, straight);
        gammaApplied = false;
    }

    void ReleaseTextureName(CoreTexture* texture) override
    {
        SendDraws();
        MakeCurrent();
        GLuint name = texture->backEndName;
        glDeleteTextures(1, &name);
        if (boundTexture == name) boundTexture = 0;
    }

    void ReleaseBufferName(CoreVertexBuffer* buffer) override
    {
        if (buffer->backEndQueued) SendDraws();
        if (buffer->backEndName == 0) return;
        ReturnSlice(ArenaNamed(buffer->backEndName), buffer->backEndOffset, SliceBytes(buffer));
        buffer->backEndName = 0;
    }

private:
    void MakeCurrent()
    {
        if (currentDevice == this) return;
        SDL_GL_MakeCurrent(window, context);
        currentDevice = this;
    }

    void InitialiseContext()
    {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);  // joined draws read their indices from memory
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glCullFace(GL_BACK);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);  // the unlit colour of a vertex without one
        glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
        const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);  // no specular highlights
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisable(GL_COLOR_MATERIAL);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glShadeModel(GL_SMOOTH);
        glMatrixMode(GL_MODELVIEW);
    }

    void UpdateViewport()
    {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        if (w == viewportWidth && h == viewportHeight) return;
        viewportWidth = w;
        viewportHeight = h;
        glViewport(0, 0, w, h);  // the back buffer stretches over the whole window
        // A window resized without a Reset: the samples follow its size, or
        // drawing goes straight to the window if they cannot.
        if (target.framebuffer != 0 && (target.width != w || target.height != h)) BuildTarget();
    }

    // One framebuffer of the drawable's size: its colour and depth-stencil
    // renderbuffers, with `sampleCount` samples (0 for one).  False if GL
    // cannot complete it.
    bool MakeFramebuffer(int sampleCount, GLuint* framebuffer, GLuint* colour, GLuint* depth)
    {
        fb.genFramebuffers(1, framebuffer);
        fb.genRenderbuffers(1, colour);
        fb.genRenderbuffers(1, depth);
        fb.bindFramebuffer(GL_FRAMEBUFFER, *framebuffer);
        const GLuint buffers[2] = {*colour, *depth};
        const GLenum formats[2] = {GL_RGBA8, GL_DEPTH24_STENCIL8};
        const GLenum attachments[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
        for (int i = 0; i < 2; ++i) {
            fb.bindRenderbuffer(GL_RENDERBUFFER, buffers[i]);
            fb.renderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, formats[i], target.width, target.height);
            fb.framebufferRenderbuffer(GL_FRAMEBUFFER, attachments[i], GL_RENDERBUFFER, buffers[i]);
        }
        fb.bindRenderbuffer(GL_RENDERBUFFER, 0);
        return fb.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    // The multisampled buffers and their copy at the drawable's size.
    bool BuildTarget()
    {
        FreeTarget();
        target.width = viewportWidth;
        target.height = viewportHeight;
        const bool made =
            target.width > 0 && target.height > 0 &&
            MakeFramebuffer(samples, &target.framebuffer, &target.colour, &target.depth) &&
            MakeFramebuffer(0, &target.resolvedFramebuffer, &target.resolvedColour, &target.resolvedDepth);
        fb.bindFramebuffer(GL_FRAMEBUFFER, 0);
        DiscardErrors();  // an allocation that failed shows as incomplete
        if (!made) FreeTarget();
        return made;
    }

    void FreeTarget()
    {
        if (target.framebuffer == 0 && target.resolvedFramebuffer == 0) return;
        MakeCurrent();
        const GLuint framebuffers[2] = {target.framebuffer, target.resolvedFramebuffer};
        const GLuint renderbuffers[4] = {target.colour, target.depth, target.resolvedColour, target.resolvedDepth};
        fb.deleteFramebuffers(2, framebuffers);  // a bound one leaves the window's bound
        fb.deleteRenderbuffers(4, renderbuffers);
        target = MultisampleTarget{};
        targetBound = false;
    }

    // Drawing and clearing go to the samples; between frames the window's
    // framebuffer stays bound for other users of the context (the dialog).
    void BindTarget()
    {
        if (target.framebuffer == 0 || targetBound) return;
        fb.bindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        targetBound = true;
    }

    void UnbindTarget()
    {
        fb.bindFramebuffer(GL_FRAMEBUFFER, 0);
        targetBound = false;
    }

    // Averages the samples of `buffers` into the copy and leaves the copy
    // bound for reading.  Depth takes one sample per pixel.
    void Resolve(GLbitfield buffers)
    {
        const GLint w = target.width, h = target.height;
        fb.bindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
        fb.bindFramebuffer(GL_DRAW_FRAMEBUFFER, target.resolvedFramebuffer);
        fb.blitFramebuffer(0, 0, w, h, 0, 0, w, h, buffers, GL_NEAREST);
        fb.bindFramebuffer(GL_READ_FRAMEBUFFER, target.resolvedFramebuffer);
        targetBound = false;
    }

    // The resolved colour into the window's back buffer, ready to swap.
    void ShowResolved()
    {
        const GLint w = target.width, h = target.height;
        fb.bindFramebuffer(GL_READ_FRAMEBUFFER, target.resolvedFramebuffer);
        fb.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        fb.blitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        UnbindTarget();
    }

    static UINT SliceBytes(const CoreVertexBuffer* buffer)
    {
        return (buffer->GetLength() + SLICE_ALIGN - 1) / SLICE_ALIGN * SLICE_ALIGN;
    }

    // A slice for a buffer about to be written first: in the first arena
    // with room, else in a new one.
    void PlaceSlice(CoreVertexBuffer* buffer)
    {
        const UINT bytes = SliceBytes(buffer);
        for (Arena& arena : arenas) {
            if (TakeSlice(&arena, bytes, &buffer->backEndOffset)) {
                buffer->backEndName = arena.name;
                return;
            }
        }
        Arena& arena = arenas.emplace_back();
        arena.size = std::max<UINT>(bytes, ARENA_BYTES);
        arena.free.push_back({0, arena.size});
        glGenBuffers(1, &arena.name);
        BindArrayBuffer(arena.name);
        glBufferData(GL_ARRAY_BUFFER, arena.size, nullptr, GL_DYNAMIC_DRAW);
        TakeSlice(&arena, bytes, &buffer->backEndOffset);
        buffer->backEndName = arena.name;
    }

    // A new slice in the same buffer object, holding the whole buffer; the
    // old one stays as it is until the waiting draws are sent.  False for a
    // large buffer, or when the object has no room.
    bool MoveToFreshSlice(CoreVertexBuffer* buffer)
    {
        const UINT bytes = SliceBytes(buffer);
        UINT offset = 0;
        if (bytes > MOST_MOVED_BYTES || !TakeSlice(ArenaNamed(buffer->backEndName), bytes, &offset)) return false;
        batch.retired.push_back({buffer->backEndName, buffer->backEndOffset, bytes});
        buffer->backEndOffset = offset;
        buffer->MarkAllPending();
        if (states.stream == buffer) dirty |= DIRTY_STREAM;
        return true;
    }

    // The arena of a buffer object: every buffer object of vertex slices is one.
    Arena* ArenaNamed(GLuint name)
    {
        for (Arena& arena : arenas) {
            if (arena.name == name) return &arena;
        }
        return nullptr;
    }

    // The bytes written since the last upload.  llvmpipe reads vertices
    // when the draw is made, so a slice rewritten between draws (every
    // frame, or once per object drawn) never waits for the rasteriser.
    void Upload(CoreVertexBuffer* buffer)
    {
        if (buffer->backEndName == 0) PlaceSlice(buffer);
        BindArrayBuffer(buffer->backEndName);
        const UINT first = buffer->PendingFirst(), end = buffer->PendingEnd();
        glBufferSubData(GL_ARRAY_BUFFER, buffer->backEndOffset + first, end - first, buffer->Data() + first);
        if (!buffer->Locked()) buffer->TakePending();  // a locked one may still be written
    }

    // The vertex pointers keep the buffer bound when they were set, so
    // binding another one for an upload leaves the stream as it was.
    void BindArrayBuffer(GLuint name)
    {
        if (boundArrayBuffer == name) return;
        glBindBuffer(GL_ARRAY_BUFFER, name);
        boundArrayBuffer = name;
    }

    void UploadLevel(CoreTexture* texture, UINT index, const uint32_t* texels)
    {
        SendDraws();
        MakeCurrent();
        BindTexture(texture->backEndName);
        TextureLevel& level = texture->levels[index];
        glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(index), 0, 0, static_cast<GLsizei>(level.width),
                        static_cast<GLsizei>(level.height), GL_BGRA, GL_UNSIGNED_BYTE, texels);
        level.backEndFilled = true;
    }

    // Zeros into the levels never written, before the first draw with them.
    void CompleteTexture(CoreTexture* texture)
    {
        for (UINT i = 0; i < texture->levels.size(); ++i) {
            const TextureLevel& level = texture->levels[i];
            if (level.backEndFilled) continue;
            const std::vector<uint32_t> zeros(static_cast<size_t>(level.width) * level.height, 0);
            UploadLevel(texture, i, zeros.data());
        }
        texture->backEndComplete = true;
    }

    // Uploads bind too, so a changed binding makes the next draw bind its own.
    void BindTexture(GLuint name)
    {
        if (boundTexture == name) return;
        SendDraws();
        glBindTexture(GL_TEXTURE_2D, name);
        boundTexture = name;
        dirty |= DIRTY_TEXTURE;
    }

    void ApplyStates()
    {
        if (dirty & DIRTY_RENDER_STATES) ApplyRenderStates();
        if (dirty & DIRTY_PROJECTION) ApplyProjection();
        if (dirty & DIRTY_LIGHTS) ApplyLights();
        if (dirty & DIRTY_WORLD_VIEW) ApplyWorldView();
        if (dirty & DIRTY_MATERIAL) ApplyMaterial();
        if (dirty & (DIRTY_STAGE_STATES | DIRTY_TEXTURE)) ApplyStage();
        if (dirty & DIRTY_STREAM) ApplyStream();
        dirty = 0;
    }

    void ApplyRenderStates()
    {
        const DWORD* r = states.render;
        const DWORD* a = appliedRender;
        const bool all = !renderApplied;
        // Waiting draws are sent only for a state that GL has and that
        // changed: many are set and set back between two draws.
        auto changed = [&](D3DRENDERSTATETYPE s) {
            if (!all && a[s] == r[s]) return false;
            SendDraws();
            return true;
        };
        if (changed(D3DRS_ZENABLE)) Toggle(GL_DEPTH_TEST, r[D3DRS_ZENABLE] != D3DZB_FALSE);
        if (changed(D3DRS_ZWRITEENABLE)) glDepthMask(r[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
        if (changed(D3DRS_ZFUNC)) glDepthFunc(CompareFunction(r[D3DRS_ZFUNC]));
        if (changed(D3DRS_ALPHATESTENABLE)) Toggle(GL_ALPHA_TEST, r[D3DRS_ALPHATESTENABLE] != 0);
        if (changed(D3DRS_ALPHAFUNC) || changed(D3DRS_ALPHAREF))
            glAlphaFunc(CompareFunction(r[D3DRS_ALPHAFUNC]), (r[D3DRS_ALPHAREF] & 0xFF) / 255.0f);
        if (changed(D3DRS_ALPHABLENDENABLE)) Toggle(GL_BLEND, r[D3DRS_ALPHABLENDENABLE] != 0);
        if (changed(D3DRS_SRCBLEND) || changed(D3DRS_DESTBLEND))
            glBlendFunc(BlendFactor(r[D3DRS_SRCBLEND]), BlendFactor(r[D3DRS_DESTBLEND]));
        if (changed(D3DRS_CULLMODE)) {
            Toggle(GL_CULL_FACE, r[D3DRS_CULLMODE] != D3DCULL_NONE);
            glFrontFace(r[D3DRS_CULLMODE] == D3DCULL_CW ? GL_CCW : GL_CW);
        }
        if (changed(D3DRS_DITHERENABLE)) Toggle(GL_DITHER, r[D3DRS_DITHERENABLE] != 0);
        if (changed(D3DRS_LIGHTING)) Toggle(GL_LIGHTING, r[D3DRS_LIGHTING] != 0);
        if (changed(D3DRS_AMBIENT)) {
            GLfloat c[4];
            ColorOf(r[D3DRS_AMBIENT], c);
            glLightModelfv(GL_LIGHT_MODEL_AMBIENT, c);
        }
        if (changed(D3DRS_FOGENABLE)) Toggle(GL_FOG, r[D3DRS_FOGENABLE] != 0);
        if (changed(D3DRS_FOGCOLOR)) {
            GLfloat c[4];
            ColorOf(r[D3DRS_FOGCOLOR], c);
            glFogfv(GL_FOG_COLOR, c);
        }
        if (changed(D3DRS_FOGSTART)) glFogf(GL_FOG_START, FloatOf(r[D3DRS_FOGSTART]));
        if (changed(D3DRS_FOGEND)) glFogf(GL_FOG_END, FloatOf(r[D3DRS_FOGEND]));
        std::memcpy(appliedRender, states.render, sizeof appliedRender);
        renderApplied = true;
    }

    // A draw whose vertices all lie beyond one plane of the view volume
    // draws nothing, yet llvmpipe would transform, light and clip each of
    // them on the main thread; half of the camera window lies behind the
    // camera.  The test takes the box around the draw's positions into clip
    // space, and counts a corner beyond a plane only by a margin far above
    // float rounding, so a draw that might touch the volume is always made.
    bool OutsideView(const BYTE* first, UINT vertexCount)
    {
        const UINT stride = states.streamStride;
        float p[3];
        std::memcpy(p, first, sizeof p);
        float loX = p[0], loY = p[1], loZ = p[2], hiX = p[0], hiY = p[1], hiZ = p[2];  // in registers
        for (const BYTE *v = first + stride, *end = first + static_cast<size_t>(vertexCount) * stride; v != end;
             v += stride) {
            std::memcpy(p, v, sizeof p);
            loX = std::min(loX, p[0]), loY = std::min(loY, p[1]), loZ = std::min(loZ, p[2]);
            hiX = std::max(hiX, p[0]), hiY = std::max(hiY, p[1]), hiZ = std::max(hiZ, p[2]);
        }
        const float lo[3] = {loX, loY, loZ}, hi[3] = {hiX, hiY, hiZ};
        for (int k = 0; k < 3; ++k)
            if (!std::isfinite(lo[k]) || !std::isfinite(hi[k])) return false;
        const ClipMatrix& m = ClipTransform();
        constexpr double MARGIN = 1e-4;  // relative to the coordinates compared
        unsigned beyondAll = 0x3F;       // planes every corner so far lies beyond
        for (int corner = 0; corner < 8 && beyondAll; ++corner) {
            const double v[3] = {corner & 1 ? hi[0] : lo[0], corner & 2 ? hi[1] : lo[1], corner & 4 ? hi[2] : lo[2]};
            double c[4];
            for (int j = 0; j < 4; ++j) c[j] = v[0] * m.m[0][j] + v[1] * m.m[1][j] + v[2] * m.m[2][j] + m.m[3][j];
            const double w = c[3];
            unsigned beyond = 0;
            for (int axis = 0; axis < 3; ++axis) {
                const double margin = MARGIN * (std::fabs(c[axis]) + std::fabs(w));
                if (c[axis] - w > margin) beyond |= 1u << (2 * axis);
                if (-c[axis] - w > margin) beyond |= 2u << (2 * axis);
            }
            beyondAll &= beyond;
        }
        return beyondAll != 0;
    }

    // The parts of a draw that may be seen, as runs of vertices: a long
    // strip or list is tested in parts of PART_TRIANGLES triangles, a part
    // of a strip starting an even number of vertices in so that its
    // triangles keep their winding, and neighbouring parts that may be seen
    // join into one run.  The triangles drawn, and their order, are those
    // of the whole draw less parts that cannot reach the view.
    void VisibleRuns(D3DPRIMITIVETYPE type, UINT startVertex, UINT vertexCount)
    {
        constexpr UINT PART_TRIANGLES = 16;  // even
        const BYTE* base = states.stream->Data();
        const size_t stride = states.streamStride;
        runs.clear();
        // Vertices a part of n triangles spans, and how far the next starts.
        const bool strip = type == D3DPT_TRIANGLESTRIP, list = type == D3DPT_TRIANGLELIST;
        const UINT step = strip ? PART_TRIANGLES : list ? 3 * PART_TRIANGLES : vertexCount;
        const UINT overlap = strip ? 2 : 0;
        for (UINT first = startVertex; first + overlap < startVertex + vertexCount; first += step) {
            const UINT count = std::min(step + overlap, startVertex + vertexCount - first);
            if (OutsideView(base + first * stride, count)) continue;
            if (!runs.empty() && runs.back().first + runs.back().second >= first + overlap)
                runs.back().second = first + count - runs.back().first;
            else
                runs.push_back({first, count});
        }
    }

    // World, view and the projection as GL is given it, in one matrix from
    // positions to clip coordinates.
    const ClipMatrix& ClipTransform()
    {
        if (clip.valid && Same(clip.world, states.world) && Same(clip.view, states.view) &&
            Same(clip.projection, states.projection))
            return clip;
        clip.world = states.world, clip.view = states.view, clip.projection = states.projection;
        const D3DMATRIX projection = GLProjection(states.projection);
        double worldView[4][4];
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                worldView[i][j] = 0;
                for (int k = 0; k < 4; ++k) worldView[i][j] += double{states.world.m[i][k]} * states.view.m[k][j];
            }
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                clip.m[i][j] = 0;
                for (int k = 0; k < 4; ++k) clip.m[i][j] += worldView[i][k] * projection.m[k][j];
            }
        clip.valid = true;
        return clip;
    }

    // The projection followed by z' = 2z - w: depth 0..1 becomes GL's -1..1.
    // Evaluated per vertex in floats, the folded row can put a point that
    // lies on the far plane (the sky's rim: 8999 units, far plane 9000) one
    // float step beyond w, where GL clips it and Direct3D does not; so the
    // range is pulled in by FAR_PLANE_KEEP, which moves depth by under 1e-6.
    static D3DMATRIX GLProjection(D3DMATRIX m)
    {
        constexpr float FAR_PLANE_KEEP = 1.0f - 1.0f / 1048576.0f;  // 1 - 2^-20
        for (int row = 0; row < 4; ++row) m.m[row][2] = (2.0f * m.m[row][2] - m.m[row][3]) * FAR_PLANE_KEEP;
        return m;
    }

    void ApplyProjection()
    {
        if (fixed.projectionValid && Same(fixed.projection, states.projection)) return;
        SendDraws();
        fixed.projection = states.projection;
        fixed.projectionValid = true;
        const D3DMATRIX m = GLProjection(states.projection);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(&m._11);
        glMatrixMode(GL_MODELVIEW);
    }

    // Lights are in world space: GL places them through the modelview in
    // force, so they are given while it holds the view alone.  A light is
    // sent again only when it, its switch or the view changed.
    void ApplyLights()
    {
        if (!fixed.lightsValid || !Same(fixed.lightView, states.view)) {
            for (bool& placed : fixed.lightPlaced) placed = false;
            fixed.lightView = states.view;
        }
        bool viewLoaded = false;
        for (DWORD i = 0; i < MAX_LIGHTS; ++i) {
            const GLenum id = GL_LIGHT0 + i;
            const bool enabled = states.lightEnabled[i] != 0;
            if (!fixed.lightsValid || enabled != fixed.lightEnabled[i]) {
                SendDraws();
                Toggle(id, enabled);
            }
            fixed.lightEnabled[i] = enabled;
            if (!enabled) continue;
            const D3DLIGHT8& l = states.lights[i];
            if (fixed.lightPlaced[i] && Same(fixed.lights[i], l)) continue;
            fixed.lights[i] = l;
            fixed.lightPlaced[i] = true;
            SendDraws();
            if (!viewLoaded) glLoadMatrixf(&states.view._11);
            viewLoaded = true;
            const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            glLightfv(id, GL_AMBIENT, &l.Ambient.r);
            glLightfv(id, GL_DIFFUSE, &l.Diffuse.r);
            glLightfv(id, GL_SPECULAR, black);
            if (l.Type == D3DLIGHT_DIRECTIONAL) {
                const GLfloat towardsLight[4] = {-l.Direction.x, -l.Direction.y, -l.Direction.z, 0.0f};
                glLightfv(id, GL_POSITION, towardsLight);
                glLightf(id, GL_CONSTANT_ATTENUATION, 1.0f);
                glLightf(id, GL_LINEAR_ATTENUATION, 0.0f);
                glLightf(id, GL_QUADRATIC_ATTENUATION, 0.0f);
            } else {
                const GLfloat position[4] = {l.Position.x, l.Position.y, l.Position.z, 1.0f};
                glLightfv(id, GL_POSITION, position);
                glLightf(id, GL_CONSTANT_ATTENUATION, l.Attenuation0);
                glLightf(id, GL_LINEAR_ATTENUATION, l.Attenuation1);
                glLightf(id, GL_QUADRATIC_ATTENUATION, l.Attenuation2);
            }
        }
        fixed.lightsValid = true;
        if (!viewLoaded) return;
        fixed.modelviewValid = false;  // the modelview holds the view alone now
        dirty |= DIRTY_WORLD_VIEW;
    }

    void ApplyWorldView()
    {
        D3DMATRIX worldView;
        const D3DMATRIX& a = states.world;
        const D3DMATRIX& b = states.view;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                worldView.m[i][j] =
                    a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
        if (fixed.modelviewValid && Same(fixed.modelview, worldView)) return;
        SendDraws();
        fixed.modelview = worldView;
        fixed.modelviewValid = true;
        glLoadMatrixf(&worldView._11);
    }

    void ApplyMaterial()
    {
        const D3DMATERIAL8& m = states.material;
        if (fixed.materialValid && Same(fixed.material, m)) return;
        SendDraws();
        fixed.material = m;
        fixed.materialValid = true;
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &m.Ambient.r);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &m.Diffuse.r);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &m.Emissive.r);
    }

    // Stage 0: texture on or off, its combine of texture and lit colour,
    // and the texture's sampling, which GL keeps with the texture.
    void ApplyStage()
    {
        const DWORD* t = states.stage[0];
        CoreTexture* texture = states.textures[0];
        const bool textured =
            texture != nullptr && (UsesTexture(t[D3DTSS_COLOROP], t[D3DTSS_COLORARG1], t[D3DTSS_COLORARG2]) ||
                                   UsesTexture(t[D3DTSS_ALPHAOP], t[D3DTSS_ALPHAARG1], t[D3DTSS_ALPHAARG2]));
        if (!combineApplied || textured != textureEnabled) {
            SendDraws();
            Toggle(GL_TEXTURE_2D, textured);
        }
        textureEnabled = textured;
        if (!textured) {
            combineApplied = true;
            return;
        }
        const Combine colour = CombineOf(t[D3DTSS_COLOROP], t[D3DTSS_COLORARG1], t[D3DTSS_COLORARG2]);
        const Combine alpha = CombineOf(t[D3DTSS_ALPHAOP], t[D3DTSS_ALPHAARG1], t[D3DTSS_ALPHAARG2]);
        if (!combineApplied || !(colour == appliedColour)) {
            SendDraws();
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, colour.mode);
            glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, colour.source0);
            glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, colour.source1);
            appliedColour = colour;
        }
        if (!combineApplied || !(alpha == appliedAlpha)) {
            SendDraws();
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, alpha.mode);
            glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, alpha.source0);
            glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, alpha.source1);
            appliedAlpha = alpha;
        }
        combineApplied = true;
        if (!texture->backEndComplete) CompleteTexture(texture);
        BindTexture(texture->backEndName);
        ApplySampler(texture, t);
    }

    void ApplySampler(CoreTexture* texture, const DWORD* t)
    {
        AppliedSampler& s = texture->sampler;
        const GLint minFilter = MinFilter(t[D3DTSS_MINFILTER], t[D3DTSS_MIPFILTER]);
        const GLint magFilter = t[D3DTSS_MAGFILTER] == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
        const GLint wrapS = Addressing(t[D3DTSS_ADDRESSU]);
        const GLint wrapT = Addressing(t[D3DTSS_ADDRESSV]);
        const bool bordered = wrapS == GL_CLAMP_TO_BORDER || wrapT == GL_CLAMP_TO_BORDER;
        const bool borderChanged = bordered && (!s.borderSet || s.border != t[D3DTSS_BORDERCOLOR]);
        if (s.minFilter == minFilter && s.magFilter == magFilter && s.wrapS == wrapS && s.wrapT == wrapT &&
            !borderChanged)
            return;
        SendDraws();  // waiting draws may sample this texture
        if (s.minFilter != minFilter) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, s.minFilter = minFilter);
        if (s.magFilter != magFilter) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, s.magFilter = magFilter);
        if (s.wrapS != wrapS) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, s.wrapS = wrapS);
        if (s.wrapT != wrapT) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, s.wrapT = wrapT);
        if (borderChanged) {
            GLfloat c[4];
            ColorOf(t[D3DTSS_BORDERCOLOR], c);
            glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, c);
            s.border = t[D3DTSS_BORDERCOLOR];
            s.borderSet = true;
        }
    }

    // Offsets into the stream's buffer object; draws then choose their
    // first vertex, counted from the object's vertex 0.
    void ApplyStream()
    {
        const CoreVertexBuffer* stream = states.stream;
        if (stream == nullptr) return;
        const UINT stride = states.streamStride;
        const StreamLayout layout{stream->backEndName, stride, stream->backEndOffset % stride};
        if (streamApplied && layout == appliedStream) return;
        SendDraws();
        BindArrayBuffer(layout.name);
        const auto offset = [&](UINT bytes) { return reinterpret_cast<const void*>(uintptr_t{layout.base + bytes}); };
        glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(stride), offset(0));
        glNormalPointer(GL_FLOAT, static_cast<GLsizei>(stride), offset(12));
        glTexCoordPointer(2, GL_FLOAT, static_cast<GLsizei>(stride), offset(24));
        appliedStream = layout;
        streamApplied = true;
    }

    int display;                // SDL display of the adapter
    SDL_Window* window;
    bool ownsWindow;            // made by the device for a caller without a window
    SDL_GLContext context;
    bool fullScreen = false;    // the window is in full-screen mode
    bool gammaApplied = false;  // a ramp of ours is on the display
    int viewportWidth = 0, viewportHeight = 0;  // drawable pixels

    FramebufferCalls fb;          // loaded when multisampling is first used
    int samples = 0;              // per pixel of the target
    MultisampleTarget target;     // none while drawing straight into the window
    bool targetBound = false;     // the target is GL's framebuffer now

    DWORD appliedRender[D3DRS_STATE_COUNT] = {};  // render states as last sent to GL
    bool renderApplied = false;                   // appliedRender is valid
    bool combineApplied = false;                  // texture switch and combines are valid
    AppliedFixedFunction fixed;                   // matrices, lights and material as last sent
    ClipMatrix clip;                              // for the view test of each draw
    std::vector<std::pair<UINT, UINT>> runs;      // first vertex, vertices: the visible parts of a draw
    bool textureEnabled = false;
    Combine appliedColour{}, appliedAlpha{};
    GLuint boundTexture = 0;
    GLuint boundArrayBuffer = 0;  // GL_ARRAY_BUFFER
    std::vector<Arena> arenas;    // every slice of every vertex buffer
    StreamLayout appliedStream;
    bool streamApplied = false;   // appliedStream is GL's
    struct {
        GLenum mode = GL_TRIANGLES;   // of the call: GL_TRIANGLES too for strips among lists
        std::vector<GLint> firsts;    // vertex of the buffer object
        std::vector<GLsizei> counts;  // vertices
        std::vector<GLenum> modes;    // of each run
        std::vector<CoreVertexBuffer*> buffers;  // drawn from, each once
        std::vector<GLuint> indices;  // of a joined draw
        std::vector<RetiredSlice> retired;  // slices left to waiting draws by buffers moved on
    } batch;                          // draws not yet sent
    static constexpr int DRAWS_PER_FLUSH = 128;
    int drawsSinceFlush = 0;          // GL draws since the last glFlush

    bool capture = false;  // keep each presented frame
    int capturedWidth = 0, capturedHeight = 0;
    std::vector<uint32_t> capturedColour;  // 0xAARRGGBB, top row first
    std::vector<float> capturedDepth;      // 0..1, top row first
};

D3DFORMAT FormatOfMode(const SDL_DisplayMode& mode)
{
    return SDL_BITSPERPIXEL(mode.format) <= 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
}

class GLDirect3D final : public CoreDirect3D {
public:
    UINT GetAdapterCount() override
    {
        const int count = SDL_GetNumVideoDisplays();
        return count > 0 ? static_cast<UINT>(count) : 0;
    }

    HRESULT GetAdapterIdentifier(UINT adapter, DWORD, D3DADAPTER_IDENTIFIER8* identifier) override
    {
        if (adapter >= GetAdapterCount() || identifier == nullptr) return D3DERR_INVALIDCALL;
        *identifier = D3DADAPTER_IDENTIFIER8{};
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* display = SDL_GetDisplayName(static_cast<int>(adapter));
        SDL_snprintf(identifier->Driver, sizeof identifier->Driver, "%s", driver ? driver : "");
        SDL_snprintf(identifier->Description, sizeof identifier->Description, "OpenGL on %s",
                     display ? display : "display");
        return D3D_OK;
    }

    UINT GetAdapterModeCount(UINT adapter) override
    {
        if (adapter >= GetAdapterCount()) return 0;
        const int count = SDL_GetNumDisplayModes(static_cast<int>(adapter));
        return count > 0 ? static_cast<UINT>(count) : 0;
    }

    HRESULT EnumAdapterModes(UINT adapter, UINT index, D3DDISPLAYMODE* displayMode) override
    {
        SDL_DisplayMode mode;
        if (displayMode == nullptr || index >= GetAdapterModeCount(adapter) ||
            SDL_GetDisplayMode(static_cast<int>(adapter), static_cast<int>(index), &mode) != 0)
            return D3DERR_INVALIDCALL;
        *displayMode = {static_cast<UINT>(mode.w), static_cast<UINT>(mode.h), static_cast<UINT>(mode.refresh_rate),
                        FormatOfMode(mode)};
        return D3D_OK;
    }

    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* displayMode) override
    {
        SDL_DisplayMode mode;
        if (displayMode == nullptr || adapter >= GetAdapterCount() ||
            SDL_GetDesktopDisplayMode(static_cast<int>(adapter), &mode) != 0)
            return D3DERR_INVALIDCALL;
        *displayMode = {static_cast<UINT>(mode.w), static_cast<UINT>(mode.h), static_cast<UINT>(mode.refresh_rate),
                        FormatOfMode(mode)};
        return D3D_OK;
    }

    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD, D3DPRESENT_PARAMETERS* params,
                         IDirect3DDevice8** device) override
    {
        if (device == nullptr) return D3DERR_INVALIDCALL;
        *device = nullptr;
        if (params == nullptr) return D3DERR_INVALIDCALL;
        const HRESULT available = CheckDevice(adapter, type);
        if (FAILED(available)) return available;
        const HRESULT allowed = CheckMultisampleParameters(*params);
        if (FAILED(allowed)) return allowed;

        const HWND handle = params->hDeviceWindow ? params->hDeviceWindow : focusWindow;
        SDL_Window* window = nullptr;
        const bool ownsWindow = handle == nullptr;
        if (ownsWindow) {
            const int w = params->BackBufferWidth ? static_cast<int>(params->BackBufferWidth) : DEFAULT_WINDOW_WIDTH;
            const int h = params->BackBufferHeight ? static_cast<int>(params->BackBufferHeight) : DEFAULT_WINDOW_HEIGHT;
            window = SDL_CreateWindow("Varnhold", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        } else {
            window = static_cast<SDL_Window*>(GetNativeWindow(handle));
        }
        if (window == nullptr) return D3DERR_INVALIDCALL;

        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            if (ownsWindow) SDL_DestroyWindow(window);
            return D3DERR_NOTAVAILABLE;
        }
        GLDevice* made = new GLDevice(this, *params, static_cast<int>(adapter), window, ownsWindow, context);
        if (FAILED(made->ApplyDisplayState(*params))) {
            made->Release();
            return D3DERR_INVALIDCALL;
        }
        const HRESULT sampled = made->UseMultisampling(params->MultiSampleType);
        if (FAILED(sampled)) {
            made->Release();
            return sampled;
        }
        made->KeepParameters(*params);
        *device = made;
        return D3D_OK;
    }

    // Any type from 2 up to the most samples the implementation gives.
    HRESULT CheckDeviceMultiSampleType(UINT adapter, D3DDEVTYPE type, D3DFORMAT, BOOL,
                                       D3DMULTISAMPLE_TYPE multiSampleType) override
    {
        const HRESULT available = CheckDevice(adapter, type);
        if (FAILED(available)) return available;
        if (multiSampleType == D3DMULTISAMPLE_NONE) return D3D_OK;
        if (maxSamples < 0) maxSamples = SDL_GL_GetCurrentContext() ? MaxSamplesOfCurrentContext() : ProbeMaxSamples();
        const bool offered = multiSampleType >= 2 && static_cast<int>(multiSampleType) <= maxSamples;
        return offered ? D3D_OK : D3DERR_NOTAVAILABLE;
    }

private:
    ~GLDirect3D() override = default;

    // Before any device, a hidden window's context answers for the
    // implementation; no context is current before or after.
    static int ProbeMaxSamples()
    {
        SDL_Window* probe = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                             SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (probe == nullptr) return 0;
        int most = 0;
        if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
            most = MaxSamplesOfCurrentContext();
            SDL_GL_MakeCurrent(probe, nullptr);
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(probe);
        return most;
    }

    int maxSamples = -1;  // samples per pixel at most; -1 until first asked
};

}  // namespace

// Video is started here when the window layer has not started it yet, and
// stays up for the process: the window layer shares it, and the program
// releases the Direct3D object before it destroys its window.  The context
// attributes are set before the window layer creates an OpenGL window,
// since X11 picks the window's visual from them.
IDirect3D8* CreateOpenGLDirect3D()
{
    mallopt(M_MMAP_THRESHOLD, MMAP_THRESHOLD);
    mallopt(M_TRIM_THRESHOLD, TRIM_THRESHOLD);
    ReserveLargePageHeap();
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, CONTEXT_MAJOR);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, CONTEXT_MINOR);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    return new GLDirect3D();
}
