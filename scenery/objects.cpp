// Building and releasing the lineside objects' device objects: the
// object, tree-shadow, tree and flora textures, then the buffers of
// arrays A and B.  A failed step returns at once; the release that follows
// every failed build frees whatever was made.
#include <string>

#include "scenery/object_meshes.h"
#include "scenery/objects.h"

using namespace scenery;

ObjectStorage scenery::objectStorage;

namespace {
constexpr UINT SINGLE_LEVEL = 1;
constexpr UINT TREE_LEVELS = 2;
}  // namespace

HRESULT BuildObjectMeshes(IDirect3DDevice8* device)
{
    ObjectStorage& s = objectStorage;
    HRESULT hr;
    if (FAILED(hr = LoadTextureTexOrDds(device, "objects1", SINGLE_LEVEL, &s.objects1Texture))) return hr;
    if (FAILED(hr = LoadTextureTexOrDds(device, "objects2", SINGLE_LEVEL, &s.objects2Texture))) return hr;
    if (FAILED(hr = LoadTextureTexOrDds(device, "treeshadow", SINGLE_LEVEL, &s.treeShadowTexture))) return hr;
    for (int n = 1; n < TREE_TEXTURE_SLOTS; ++n) {
        const std::string name = "tree" + std::to_string(n);
        if (FAILED(hr = LoadTextureTexOrDds(device, name.c_str(), TREE_LEVELS, &s.treeTextures[n]))) return hr;
    }
    for (int n = 1; n < FLORA_TEXTURE_SLOTS; ++n) {
        const std::string name = "flora" + std::to_string(n);
        if (FAILED(hr = LoadTextureTexOrDds(device, name.c_str(), SINGLE_LEVEL, &s.floraTextures[n]))) return hr;
    }
    for (const MeshSlot& slot : ObjectMeshTableA())
        if (FAILED(hr = BuildMeshSlot(device, slot, &s.objectMeshesA[slot.slot]))) return hr;
    for (const MeshSlot& slot : ObjectMeshTableB())
        if (FAILED(hr = BuildMeshSlot(device, slot, &s.objectMeshesB[slot.slot]))) return hr;
    return S_OK;
}

void ReleaseObjectMeshes()
{
    ObjectStorage& s = objectStorage;
    ReleaseOnce(s.treeShadowTexture);
    ReleaseOnce(s.objects1Texture);
    ReleaseOnce(s.objects2Texture);
    for (IDirect3DTexture8*& texture : s.floraTextures) ReleaseOnce(texture);
    for (IDirect3DTexture8*& texture : s.treeTextures) ReleaseOnce(texture);
    for (int i = 0; i < OBJECT_MESH_SLOTS; ++i) {
        ReleaseOnce(s.objectMeshesA[i]);
        ReleaseOnce(s.objectMeshesB[i]);
    }
}
