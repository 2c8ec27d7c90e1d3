// The scene resources.  Until their textures, buffers and sounds are built,
// the scene builder loads the route and nothing else, and the release frees
// whatever exists.
#include "app/result_codes.h"
#include "app/sim_application.h"
#include "route/route_files.h"

namespace {
void ReleaseBuffer(IDirectSoundBuffer8*& buffer)
{
    if (buffer != nullptr) buffer->Release();
    buffer = nullptr;
}
}  // namespace

HRESULT SimApplication::CreateSceneObjects()
{
    // Every build reads the route files and regenerates the terrain.
    if (FAILED(LoadRoute(route, ""))) return ERR_FILE_NOT_FOUND;
    return S_OK;
}

HRESULT SimApplication::ReleaseSceneObjects()
{
    ReleaseBuffer(scene.windSound);
    ReleaseBuffer(scene.click1Sound);
    ReleaseBuffer(scene.click2Sound);
    for (int t = 0; t < TRAIN_COUNT; ++t) {
        for (int k = 0; k < SOUND_ROW_COUNT; ++k) ReleaseBuffer(scene.trainSounds[k][t]);
    }
    return S_OK;
}
