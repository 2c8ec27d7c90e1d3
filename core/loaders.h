// The texture and sound loaders that every builder of device objects uses:
// textures from files (working directory, then the media folder) and from
// the program's bitmap resources, and static sound buffers filled from the
// program's wave resources.
#pragma once

#include "platform/d3dx8.h"
#include "platform/dsound.h"
#include "platform/texture_prefetch.h"

// Characters in a located path, the terminating zero included.
constexpr size_t MEDIA_PATH_SIZE = 260;

// A texture from the file `fileName`, found by LocateMediaFile; mip levels
// as given, managed pool.  Returns the creation's result (0 or more is
// success); on failure *texture is null.
HRESULT LoadTextureFile(IDirect3DDevice8* device, const char* fileName, IDirect3DTexture8** texture,
                        UINT mipLevels, D3DFORMAT format);
// The same from a bitmap resource of the program.
HRESULT LoadTextureResource(IDirect3DDevice8* device, const char* resourceName, IDirect3DTexture8** texture,
                            UINT mipLevels, D3DFORMAT format);
// The extensions a texture file is tried under, in turn: the next only when
// the one before does not load.
constexpr const char* TEXTURE_FILE_EXTENSIONS[] = {".tex", ".dds"};
// What LoadTextureFile reads for `name` under each of those extensions in
// turn, for a texture prefetch.
TextureImageSource TextureFileSource(const char* name);

// Fills path (MEDIA_PATH_SIZE characters) with fileName when that file can
// be opened, else with the media folder followed by fileName when that one
// can.  Returns 0 when found, E_FAIL when not (path then holds fileName, or
// is empty when fileName itself does not fit), E_INVALIDARG for a missing
// argument.
HRESULT LocateMediaFile(char* path, const char* fileName);
// The media folder, ending in a separator, or an empty text.
const char* GetMediaFolder();

// A stopped static buffer with the wave resource's format and samples, or
// null on any failure.
IDirectSoundBuffer8* LoadWaveBuffer(IDirectSound8* directSound, const char* resourceName);
// Finds the wave resource (type "WAVE") and parses it.  The outputs point
// into the resource image, valid for the whole run.  `module` is unused:
// there is only the program's own.
BOOL FindWaveResource(HMODULE module, const char* resourceName, const WAVEFORMATEX** format, const BYTE** data,
                      DWORD* dataSize);
// Reads a RIFF WAVE file image of imageSize bytes: the body of its "fmt "
// chunk (at least 14 bytes) and of its "data" chunk, in either order.  Each
// output may be null.  A chunk that runs past the image refuses it.
BOOL ParseWaveImage(const BYTE* image, DWORD imageSize, const WAVEFORMATEX** format, const BYTE** data,
                    DWORD* dataSize);
// Copies dataSize bytes into the buffer from its start.
BOOL FillWaveBuffer(IDirectSoundBuffer8* buffer, const BYTE* data, DWORD dataSize);
