// Building and releasing the lineside objects' device objects: the
// object, tree-shadow, tree and flora textures, then the buffers of
// arrays A and B.  A failed step returns at once; the release that follows
// every failed build frees whatever was made.
#include "scenery/object_meshes.h"
#include "scenery/objects.h"

using namespace scenery;

// The single store filled by BuildObjectMeshes and emptied by ReleaseObjectMeshes; the drawers
// read their textures and buffers from it.
ObjectStorage scenery::objectStorage;
const char* const scenery::OBJECT_TEXTURE_NAMES[OBJECT_TEXTURES] = {"objects1", "objects2", "treeshadow"};
// One name fewer than slots: name n - 1 loads into slot n, so "tree1" goes to treeTextures[1] and
// slot 0 is never loaded here; the flora names follow the same rule.
const char* const scenery::TREE_TEXTURE_NAMES[TREE_TEXTURE_SLOTS - 1] = {
    "tree1", "tree2", "tree3", "tree4", "tree5", "tree6", "tree7", "tree8", "tree9", "tree10", "tree11", "tree12"};
const char* const scenery::FLORA_TEXTURE_NAMES[FLORA_TEXTURE_SLOTS - 1] = {"flora1", "flora2"};

namespace {
// Level counts passed to LoadTextureTexOrDds: the tree textures ask for two, the others for one.
constexpr UINT SINGLE_LEVEL = 1;
constexpr UINT TREE_LEVELS = 2;
}  // namespace

HRESULT BuildObjectMeshes(IDirect3DDevice8* device)
{
    ObjectStorage& s = objectStorage;
    HRESULT hr;
    // In the order of OBJECT_TEXTURE_NAMES, so name i lands in singles[i].
    IDirect3DTexture8** const singles[OBJECT_TEXTURES] = {&s.objects1Texture, &s.objects2Texture, &s.treeShadowTexture};
    for (int i = 0; i < OBJECT_TEXTURES; ++i)
        if (FAILED(hr = LoadTextureTexOrDds(device, OBJECT_TEXTURE_NAMES[i], SINGLE_LEVEL, singles[i]))) return hr;
    for (int n = 1; n < TREE_TEXTURE_SLOTS; ++n)
        if (FAILED(hr = LoadTextureTexOrDds(device, TREE_TEXTURE_NAMES[n - 1], TREE_LEVELS, &s.treeTextures[n])))
            return hr;
    for (int n = 1; n < FLORA_TEXTURE_SLOTS; ++n)
        if (FAILED(hr = LoadTextureTexOrDds(device, FLORA_TEXTURE_NAMES[n - 1], SINGLE_LEVEL, &s.floraTextures[n])))
            return hr;
    // Each entry names its own slot, so the buffer lands at slot.slot whatever the table's order.
    for (const MeshSlot& slot : ObjectMeshTableA())
        if (FAILED(hr = BuildMeshSlot(device, slot, &s.objectMeshesA[slot.slot]))) return hr;
    for (const MeshSlot& slot : ObjectMeshTableB())
        if (FAILED(hr = BuildMeshSlot(device, slot, &s.objectMeshesB[slot.slot]))) return hr;
    return S_OK;
}

void ReleaseObjectMeshes()
{
    ObjectStorage& s = objectStorage;
    // Covers every slot of each array, including slot 0 and slots no table names, whether or not
    // the build reached them.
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
