// The logo overlays laid over the finished frame: the title logo until the
// first key, and the quit prompt strip after a first Escape.  Both are cut
// from the "logo" bitmap and lie at z = 1 in view space, so with the
// scene's projection they keep a fixed share of the screen height.
#pragma once

#include "app/scene_resources.h"
#include "platform/d3d8.h"

// Draws the title logo when showTitleLogo is set and then the quit prompt
// when quitArmed is set, each after setting the view and world transforms
// to the identity (the frame update sets the view again).  Draws with the
// states the frame render leaves (depth test off).  Always 0.
HRESULT DrawLogoOverlays(IDirect3DDevice8* device, const SceneResources& scene, bool showTitleLogo,
                         bool quitArmed);
