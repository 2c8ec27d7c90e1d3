// The steam locomotive's smoke and vapour, in their least form until the
// particle emitters are built: the emitters change nothing and the drawing
// draws nothing.
#include "vehicles/steam/loco001.h"
#include "vehicles/steam/loco001_state.h"

void UpdateLoco001Smoke(ViewState, float, float) {}
void UpdateLoco001ReleaseVapour(ViewState, float, float) {}
void UpdateLoco001FrontVapourA(ViewState, float, float) {}
void UpdateLoco001FrontVapourB(ViewState, float, float) {}
void UpdateLoco001RearVapourA(ViewState, float, float) {}
void UpdateLoco001RearVapourB(ViewState, float, float) {}

// A draw entry may name an instance outside the pool (the drawing returns
// one for such a vehicle): it draws nothing and reads no instance state.
void RenderLoco001Particles(IDirect3DDevice8*, D3DMATRIX, ViewState, IDirect3DTexture8*, IDirect3DTexture8*, int32_t,
                            int32_t instance)
{
    if (!IsLoco001Instance(instance)) return;
}
