// Texture creation from image files, from the program's bitmap resources and
// from memory: the image is decoded by its content (platform/image.h) into
// an A8R8G8B8 texture whose smaller mip levels are made here.
//
// Only what the program asks for is supported: the size is always the
// image's own, the format always A8R8G8B8, and every mip level is a 2 x 2
// average of the one above (the triangle filter with mirrored edges).  A
// colour key, image information and palette are not supported (the program
// passes 0 and null).
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/d3d8_core.h"
#include "platform/d3dx8.h"
#include "platform/image.h"
#include "platform/resources.h"
#include "platform/texture_prefetch.h"

namespace {

UINT FullChainLevels(UINT width, UINT height)
{
    UINT levels = 1;
    for (UINT side = width > height ? width : height; side > 1; side /= 2) ++levels;
    return levels;
}

// A texel index reflected at the edge: n -> n - 1, n + 1 -> n - 2.  Only
// reached on an odd side or a side of 1.
int MirrorIndex(int i, int n) { return i < n ? i : 2 * n - 1 - i; }

// The next mip level: each texel the rounded mean of a 2 x 2 square of the
// level above, per 8-bit channel.
DecodedImage HalveImage(const DecodedImage& src)
{
    DecodedImage dst;
    dst.width = src.width > 1 ? src.width / 2 : 1;
    dst.height = src.height > 1 ? src.height / 2 : 1;
    dst.texels.resize(size_t(dst.width) * dst.height);
    for (int y = 0; y < dst.height; ++y) {
        const int y0 = MirrorIndex(2 * y, src.height), y1 = MirrorIndex(2 * y + 1, src.height);
        for (int x = 0; x < dst.width; ++x) {
            const int x0 = MirrorIndex(2 * x, src.width), x1 = MirrorIndex(2 * x + 1, src.width);
            const uint32_t quad[4] = {src.texels[size_t(y0) * src.width + x0], src.texels[size_t(y0) * src.width + x1],
                                      src.texels[size_t(y1) * src.width + x0], src.texels[size_t(y1) * src.width + x1]};
            uint32_t texel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 2;  // rounds the mean to nearest
                for (uint32_t t : quad) sum += (t >> shift) & 0xFF;
                texel |= (sum / 4) << shift;
            }
            dst.texels[size_t(y) * dst.width + x] = texel;
        }
    }
    return dst;
}

// The device's own textures take a whole level without a lock, and then
// keep no copy of it in memory.
HRESULT CopyLevel(IDirect3DTexture8* texture, UINT level, const DecodedImage& image)
{
    D3DSURFACE_DESC desc{};
    if (auto* own = dynamic_cast<CoreTexture*>(texture);
        own && SUCCEEDED(own->GetLevelDesc(level, &desc)) && desc.Width == UINT(image.width) &&
        desc.Height == UINT(image.height))
        return own->FillLevel(level, image.texels.data());
    D3DLOCKED_RECT locked{};
    const HRESULT hr = texture->LockRect(level, &locked, nullptr, 0);
    if (FAILED(hr)) return hr;
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(static_cast<BYTE*>(locked.pBits) + size_t(y) * locked.Pitch, &image.texels[size_t(y) * image.width],
                    size_t(image.width) * 4);
    }
    return texture->UnlockRect(level);
}

HRESULT CreateTextureFromImage(IDirect3DDevice8* device, DecodedImage image, UINT width, UINT height,
                               UINT mipLevels, D3DPOOL pool, IDirect3DTexture8** texture)
{
    const bool sizeOwn = (width == 0 || width == D3DX_DEFAULT || width == UINT(image.width)) &&
                         (height == 0 || height == D3DX_DEFAULT || height == UINT(image.height));
    if (!sizeOwn) return D3DERR_INVALIDCALL;  // no resampling to another size
    const UINT fullChain = FullChainLevels(image.width, image.height);
    const UINT levels = (mipLevels == 0 || mipLevels == D3DX_DEFAULT || mipLevels > fullChain) ? fullChain : mipLevels;

    IDirect3DTexture8* created = nullptr;
    HRESULT hr = device->CreateTexture(image.width, image.height, levels, 0, D3DFMT_A8R8G8B8, pool, &created);
    if (FAILED(hr)) return hr;
    for (UINT level = 0; level < levels; ++level) {
        if (level > 0) image = HalveImage(image);
        hr = CopyLevel(created, level, image);
        if (FAILED(hr)) {
            created->Release();
            return hr;
        }
    }
    *texture = created;
    return D3D_OK;
}

}  // namespace

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, const void* data, UINT size, UINT width,
                                            UINT height, UINT mipLevels, DWORD /*usage*/, D3DFORMAT /*format*/,
                                            D3DPOOL pool, DWORD /*filter*/, DWORD /*mipFilter*/,
                                            D3DCOLOR /*colorKey*/, void* /*imageInfo*/, void* /*palette*/,
                                            IDirect3DTexture8** texture)
{
    if (texture == nullptr) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (device == nullptr || data == nullptr) return D3DERR_INVALIDCALL;
    DecodedImage image;
    if (!DecodeImage(static_cast<const uint8_t*>(data), size, &image, nullptr)) return D3DERR_INVALIDCALL;
    return CreateTextureFromImage(device, std::move(image), width, height, mipLevels, pool, texture);
}

HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice8* device, const char* path, UINT width, UINT height,
                                     UINT mipLevels, DWORD /*usage*/, D3DFORMAT /*format*/, D3DPOOL pool,
                                     DWORD /*filter*/, DWORD /*mipFilter*/, D3DCOLOR /*colorKey*/,
                                     void* /*imageInfo*/, void* /*palette*/, IDirect3DTexture8** texture)
{
    if (texture == nullptr) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    DecodedImage image;
    if (path == nullptr || !TakeTextureFileImage(path, &image) || device == nullptr) return D3DERR_INVALIDCALL;
    return CreateTextureFromImage(device, std::move(image), width, height, mipLevels, pool, texture);
}

HRESULT D3DXCreateTextureFromResourceExA(IDirect3DDevice8* device, HMODULE /*module*/, const char* resourceName,
                                         UINT width, UINT height, UINT mipLevels, DWORD /*usage*/,
                                         D3DFORMAT /*format*/, D3DPOOL pool, DWORD /*filter*/, DWORD /*mipFilter*/,
                                         D3DCOLOR /*colorKey*/, void* /*imageInfo*/, void* /*palette*/,
                                         IDirect3DTexture8** texture)
{
    if (texture == nullptr) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    DecodedImage image;
    if (!TakeTextureResourceImage(resourceName, &image) || device == nullptr) return D3DERR_INVALIDCALL;
    return CreateTextureFromImage(device, std::move(image), width, height, mipLevels, pool, texture);
}
