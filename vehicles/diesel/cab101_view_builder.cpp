// Building and releasing the diesel cab's device objects: the texture
// "cab101a", then the 141 model buffers, shell C0..C63, control stand
// A0..A59 and furniture B0..B16, in that order.
#include <array>
#include <span>

#include "vehicles/diesel/cab101_view.h"
#include "vehicles/diesel/cab101_view_parts.h"
#include "core/device_objects.h"

Cab101Statics cab101Statics;
const char* const CAB101_TEXTURE_NAME = "cab101a";

namespace {

// Create, lock whole, fill, unlock.  A failed creation leaves the slot as
// the device left it; a failed lock leaves the created, unfilled buffer.
HRESULT BuildPart(IDirect3DDevice8* device, const Cab101Part& part, IDirect3DVertexBuffer8** buffer)
{
    return FillNewSceneBuffer(device, part.vertices, buffer, [&](SceneVertex* first) {
        MeshWriter writer(first, part.vertices);
        part.build(writer);
    });
}

HRESULT BuildParts(IDirect3DDevice8* device, std::span<const Cab101Part> parts, IDirect3DVertexBuffer8** slots)
{
    HRESULT hr;
    for (const Cab101Part& part : parts)
        if (FAILED(hr = BuildPart(device, part, &slots[part.slot]))) return hr;
    return S_OK;
}

}  // namespace

IDirect3DVertexBuffer8** Cab101Buffers(int array)
{
    switch (array) {
    case CAB101_SHELL: return cab101Statics.cab101ShellBuffers;
    case CAB101_CONTROLS: return cab101Statics.cab101ControlBuffers;
    case CAB101_FURNITURE: return cab101Statics.cab101FurnitureBuffers;
    default: return nullptr;
    }
}

namespace {

// The part tables of one array, in lookup order.
std::array<std::span<const Cab101Part>, 2> Cab101Tables(int array)
{
    switch (array) {
    case CAB101_SHELL: return {Cab101ShellParts(), Cab101FittingParts()};
    case CAB101_CONTROLS: return {Cab101ControlParts(), {}};
    case CAB101_FURNITURE: return {Cab101FurnitureParts(), {}};
    default: return {};
    }
}

}  // namespace

const Cab101Part* FindCab101Part(int array, int slot)
{
    // Indexed by array and slot and filled on first use: every draw looks its
    // part up.  The first table entry of a slot wins.
    using Slots = std::array<const Cab101Part*, CAB101_SLOTS>;
    static const std::array<Slots, CAB101_ARRAYS> bySlot = [] {
        std::array<Slots, CAB101_ARRAYS> table{};
        for (int a = 0; a < CAB101_ARRAYS; ++a)
            for (std::span<const Cab101Part> parts : Cab101Tables(a))
                for (const Cab101Part& part : parts)
                    if (part.slot >= 0 && part.slot < CAB101_SLOTS && !table[a][part.slot]) table[a][part.slot] = &part;
        return table;
    }();
    if (array < 0 || array >= CAB101_ARRAYS || slot < 0 || slot >= CAB101_SLOTS) return nullptr;
    return bySlot[array][slot];
}

HRESULT BuildCab101View(IDirect3DDevice8* device, IDirectSound8*)
{
    HRESULT hr;
    // One mip level, the file's format.
    if (FAILED(hr = LoadTextureTexOrDds(device, CAB101_TEXTURE_NAME, 1, &cab101Statics.cab101Texture))) return hr;
    if (FAILED(hr = BuildParts(device, Cab101ShellParts(), cab101Statics.cab101ShellBuffers))) return hr;
    if (FAILED(hr = BuildParts(device, Cab101FittingParts(), cab101Statics.cab101ShellBuffers))) return hr;
    if (FAILED(hr = BuildParts(device, Cab101ControlParts(), cab101Statics.cab101ControlBuffers))) return hr;
    return BuildParts(device, Cab101FurnitureParts(), cab101Statics.cab101FurnitureBuffers);
}

void ReleaseCab101View()
{
    ReleaseOnce(cab101Statics.cab101Texture);
    for (int i = 0; i < CAB101_SLOTS; ++i) {
        ReleaseOnce(cab101Statics.cab101ShellBuffers[i]);
        ReleaseOnce(cab101Statics.cab101ControlBuffers[i]);
        ReleaseOnce(cab101Statics.cab101FurnitureBuffers[i]);
    }
}
