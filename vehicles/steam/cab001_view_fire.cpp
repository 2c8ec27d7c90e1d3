// The firebox seen through the firehole: the fire quad flickers between four
// pictures about every 0.1 s of frame time, never showing one twice in a
// row, and the glow quad in front of it pulses through the glow ramp of
// cabgen2 once every 6.283185 s.  Both advance only on frames that draw
// the cab.
#include <cmath>

#include "core/random.h"
#include "vehicles/steam/cab001_view_state.h"

void AdvanceCab001Fire(float frameTime)
{
    cab001Statics.fireTimer += frameTime;
    if (!(cab001Statics.fireTimer > CAB001_FIRE_PERIOD)) return;
    cab001Statics.fireTimer = 0;
    int k = NextRandom() % CAB001_FIRE_FRAMES;
    if (k == cab001Statics.fireFrame) k = (k + 1) % CAB001_FIRE_FRAMES;
    // Vertices 0 and 1 are the quad's left edge, 2 and 3 its right edge.
    const float left = CAB001_FIRE_FRAME_WIDTH * static_cast<float>(k);
    RewriteCab001Slot(CAB_INSTRUMENTS, CAB001_FIRE_SLOT, [&](SceneVertex* v, int n) {
        for (int i = 0; i < n; ++i) v[i].u = i < 2 ? left : left + CAB001_FIRE_FRAME_WIDTH;
    });
    cab001Statics.fireFrame = k;
}

void AdvanceCab001Glow(float frameTime)
{
    // One wrap step: a phase of exactly the period stays.
    cab001Statics.glowPhase += frameTime;
    if (cab001Statics.glowPhase > CAB001_GLOW_PERIOD) cab001Statics.glowPhase -= CAB001_GLOW_PERIOD;
    const float u = 0.5f + 0.5f * std::cos(cab001Statics.glowPhase);
    RewriteCab001Slot(CAB_INSTRUMENTS, CAB001_GLOW_SLOT, [&](SceneVertex* v, int n) {
        for (int i = 0; i < n; ++i) v[i].u = u;
    });
}
