/*
 * Orders and draws locomotive particles. Entries gathered into a fixed 25-slot list are
 * exchange-sorted by section, then by lane within a section, in a direction set by the view
 * quadrant. ParticleDrawOrder then gives an index walk, forward or reversed by quadrant, and
 * DrawParticles renders each entry by its locomotive type in that order.
 */
#include "app/particle_order.h"

#include <utility>

#include "app/sim_application.h"
#include "vehicles/diesel/loco101.h"
#include "vehicles/steam/loco001.h"

namespace {
// Quadrants 0 and 1 look toward lane 0's side first, 2 and 3 toward lane 5's.
bool LanesAscending(int32_t viewQuadrant) { return viewQuadrant == 0 || viewQuadrant == 1; }
// Quadrants 0 and 3 look toward lower sections, so the far ones come last.
bool WalkForward(int32_t viewQuadrant) { return viewQuadrant == 0 || viewQuadrant == 3; }
}  // namespace

void AppendParticleDraw(ParticleDrawList* list, ParticleDrawEntry entry)
{
    // A full list ignores the entry; count never exceeds capacity.
    if (list->count >= PARTICLE_DRAW_CAPACITY) return;
    list->entries[list->count++] = entry;
}

void SortParticleDraws(ParticleDrawList* list, int32_t viewQuadrant)
{
    if (list->count < 2) return;
    const bool ascending = LanesAscending(viewQuadrant);
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int32_t i = 0; i + 1 < list->count; ++i) {
            ParticleDrawEntry& a = list->entries[i];
            ParticleDrawEntry& b = list->entries[i + 1];
            // Within one section, lanes ascend for quadrants 0 and 1 and descend otherwise. After
            // this swap the sections are still equal, so the next test cannot swap the pair back.
            if (a.section == b.section && (ascending ? a.lane > b.lane : a.lane < b.lane)) {
                std::swap(a, b);
                exchanged = true;
            }
            // Example: sections 12, 7 are swapped to 7, 12; passes repeat until one pass swaps
            // nothing.
            if (a.section > b.section) {
                std::swap(a, b);
                exchanged = true;
            }
        }
    }
}

int32_t ParticleDrawOrder(const ParticleDrawList& list, int32_t viewQuadrant,
                          int32_t order[PARTICLE_DRAW_CAPACITY])
{
    const bool forward = WalkForward(viewQuadrant);
    for (int32_t i = 0; i < list.count; ++i) {
        // Quadrants 1 and 2 walk the sorted list from its last entry back to its first.
        order[i] = forward ? i : list.count - 1 - i;
    }
    return list.count;
}

void DrawParticles(SimApplication& app, ParticleDrawList* list)
{
    const int32_t quadrant = app.camera.viewQuadrant;
    SortParticleDraws(list, quadrant);
    int32_t order[PARTICLE_DRAW_CAPACITY];
    const int32_t count = ParticleDrawOrder(*list, quadrant, order);
    IDirect3DTexture8* smoke = app.scene.smokeTexture;
    IDirect3DTexture8* vapour = app.scene.vapourTexture;
    const ParticleSettings settings{app.config.drawDistance, app.config.smokeParticles, app.config.vapourParticles};
    for (int32_t i = 0; i < count; ++i) {
        const ParticleDrawEntry& entry = list->entries[order[i]];
        // Entries of any other type are skipped.
        if (entry.type == VEHICLE_LOCO001) {
            RenderLoco001Particles(app.device, app.frame.worldMatrix, app.camera.view, smoke, vapour, quadrant,
                                   entry.instance, settings);
        } else if (entry.type == VEHICLE_LOCO101) {
            RenderLoco101Particles(app.device, app.frame.worldMatrix, app.camera.view, smoke, vapour, quadrant,
                                   entry.instance, settings);
        }
    }
}
