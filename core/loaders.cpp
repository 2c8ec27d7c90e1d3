#include "core/loaders.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/resources.h"

namespace {

// Every texture is sampled down its mip chain with the triangle filter,
// mirrored at the edges (0x70004).
constexpr DWORD TEXTURE_FILTER = D3DX_FILTER_TRIANGLE | D3DX_FILTER_MIRROR;

// Static, with frequency, pan and volume control and the accurate play
// cursor (0x100E2).
constexpr DWORD WAVE_BUFFER_FLAGS =
    DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_GETCURRENTPOSITION2;

constexpr DWORD RIFF_HEADER_BYTES = 12;   // "RIFF", size, "WAVE"
constexpr DWORD CHUNK_HEADER_BYTES = 8;   // identifier, size
constexpr DWORD MIN_FORMAT_BYTES = 14;    // the format record up to nBlockAlign
// The sound layer reads the format record through wBitsPerSample.
constexpr DWORD FORMAT_READ_BYTES = offsetof(WAVEFORMATEX, wBitsPerSample) + sizeof(WORD);

struct LoaderState {
    // The media folder followed by a separator.  Always empty: there is no
    // registry on this platform, so no media folder exists, and a texture
    // file is looked for in the working directory alone.
    char mediaFolder[MEDIA_PATH_SIZE];
};
LoaderState loaders;

uint32_t ReadLe32(const BYTE* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Opened and closed only: nothing is read.
bool CanOpenForReading(const char* path)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

}  // namespace

HRESULT LoadTextureFile(IDirect3DDevice8* device, const char* fileName, IDirect3DTexture8** texture,
                        UINT mipLevels, D3DFORMAT format)
{
    char path[MEDIA_PATH_SIZE] = "";
    // A file found nowhere goes on under its plain name, and the creation
    // below fails on it.
    LocateMediaFile(path, fileName);
    return D3DXCreateTextureFromFileExA(device, path, D3DX_DEFAULT, D3DX_DEFAULT, mipLevels, 0, format,
                                        D3DPOOL_MANAGED, TEXTURE_FILTER, TEXTURE_FILTER, 0, nullptr, nullptr,
                                        texture);
}

HRESULT LoadTextureResource(IDirect3DDevice8* device, const char* resourceName, IDirect3DTexture8** texture,
                            UINT mipLevels, D3DFORMAT format)
{
    return D3DXCreateTextureFromResourceExA(device, nullptr, resourceName, D3DX_DEFAULT, D3DX_DEFAULT, mipLevels, 0,
                                            format, D3DPOOL_MANAGED, TEXTURE_FILTER, TEXTURE_FILTER, 0, nullptr,
                                            nullptr, texture);
}

TextureImageSource TextureFileSource(const char* name)
{
    TextureImageSource source;
    for (const char* extension : TEXTURE_FILE_EXTENSIONS) {
        const std::string fileName = std::string(name) + extension;
        char path[MEDIA_PATH_SIZE] = "";
        LocateMediaFile(path, fileName.c_str());
        source.names.emplace_back(path);
    }
    return source;
}

HRESULT LocateMediaFile(char* path, const char* fileName)
{
    if (path == nullptr || fileName == nullptr) return E_INVALIDARG;
    const size_t nameLength = std::strlen(fileName);
    if (nameLength >= MEDIA_PATH_SIZE) {
        path[0] = '\0';  // no file of that name can be held, let alone opened
        return E_FAIL;
    }
    std::memcpy(path, fileName, nameLength + 1);
    if (CanOpenForReading(path)) return S_OK;

    const char* folder = GetMediaFolder();
    const size_t folderLength = std::strlen(folder);
    if (folderLength + nameLength < MEDIA_PATH_SIZE) {
        std::memcpy(path, folder, folderLength);
        std::memcpy(path + folderLength, fileName, nameLength + 1);
        if (CanOpenForReading(path)) return S_OK;
    }
    std::memcpy(path, fileName, nameLength + 1);
    return E_FAIL;
}

const char* GetMediaFolder()
{
    loaders.mediaFolder[0] = '\0';
    return loaders.mediaFolder;
}

IDirectSoundBuffer8* LoadWaveBuffer(IDirectSound8* directSound, const char* resourceName)
{
    DSBUFFERDESC desc{};
    const WAVEFORMATEX* format = nullptr;
    const BYTE* data = nullptr;
    DWORD dataSize = 0;
    if (directSound == nullptr || !FindWaveResource(nullptr, resourceName, &format, &data, &dataSize)) {
        return nullptr;
    }
    desc.dwSize = sizeof desc;
    desc.dwFlags = WAVE_BUFFER_FLAGS;
    desc.dwBufferBytes = dataSize;
    desc.lpwfxFormat = format;
    desc.guid3DAlgorithm = GUID_NULL;
    IDirectSoundBuffer8* buffer = nullptr;
    if (FAILED(directSound->CreateSoundBuffer(&desc, &buffer, nullptr)) || buffer == nullptr) return nullptr;
    if (!FillWaveBuffer(buffer, data, dataSize)) {
        buffer->Release();
        return nullptr;
    }
    return buffer;
}

BOOL FindWaveResource(HMODULE /*module*/, const char* resourceName, const WAVEFORMATEX** format, const BYTE** data,
                      DWORD* dataSize)
{
    const ResourceEntry* resource = FindProgramResource("WAVE", resourceName);
    if (resource == nullptr || resource->size > 0xFFFFFFFFu) return FALSE;
    return ParseWaveImage(resource->data, DWORD(resource->size), format, data, dataSize);
}

BOOL ParseWaveImage(const BYTE* image, DWORD imageSize, const WAVEFORMATEX** format, const BYTE** data,
                    DWORD* dataSize)
{
    if (format) *format = nullptr;
    if (data) *data = nullptr;
    if (dataSize) *dataSize = 0;
    if (image == nullptr || imageSize < RIFF_HEADER_BYTES) return FALSE;
    if (std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0) return FALSE;

    const bool wantFormat = format != nullptr;
    const bool wantData = data != nullptr || dataSize != nullptr;
    bool formatFound = false, dataFound = false;
    const uint64_t riffEnd = 8 + uint64_t{ReadLe32(image + 4)};
    uint64_t pos = RIFF_HEADER_BYTES;
    while (pos < riffEnd) {
        if (pos + CHUNK_HEADER_BYTES > imageSize) return FALSE;
        const BYTE* chunk = image + pos;
        const uint32_t chunkSize = ReadLe32(chunk + 4);
        const uint64_t body = pos + CHUNK_HEADER_BYTES;
        if (body + chunkSize > imageSize) return FALSE;  // runs past the image

        if (wantFormat && !formatFound && std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < MIN_FORMAT_BYTES || body + FORMAT_READ_BYTES > imageSize) return FALSE;
            *format = reinterpret_cast<const WAVEFORMATEX*>(image + body);
            formatFound = true;
            if (!wantData || dataFound) return TRUE;
        } else if (wantData && !dataFound && std::memcmp(chunk, "data", 4) == 0) {
            if (data) *data = image + body;
            if (dataSize) *dataSize = chunkSize;
            dataFound = true;
            if (!wantFormat || formatFound) return TRUE;
        }
        pos = body + chunkSize + (chunkSize & 1);  // bodies are padded to even length
    }
    return FALSE;
}

BOOL FillWaveBuffer(IDirectSoundBuffer8* buffer, const BYTE* data, DWORD dataSize)
{
    if (buffer == nullptr || data == nullptr || dataSize == 0) return FALSE;
    void* part1 = nullptr;
    void* part2 = nullptr;
    DWORD bytes1 = 0, bytes2 = 0;
    if (FAILED(buffer->Lock(0, dataSize, &part1, &bytes1, &part2, &bytes2, 0))) return FALSE;
    // Never copy more than the wave holds, whatever the lock gave.
    if (bytes1 > dataSize) bytes1 = dataSize;
    if (bytes2 > dataSize - bytes1) bytes2 = dataSize - bytes1;
    if (part1) std::memcpy(part1, data, bytes1);
    if (part2) std::memcpy(part2, data + bytes1, bytes2);
    buffer->Unlock(part1, bytes1, part2, bytes2);
    return TRUE;
}
