// Until the cab is built: nothing to build, release or draw.
#include "vehicles/steam/cab001_view.h"

HRESULT BuildCab001View(IDirect3DDevice8*, IDirectSound8*) { return S_OK; }
void ReleaseCab001View() {}
void RenderCab001View(IDirect3DDevice8*, D3DMATRIX, ViewState, IDirect3DTexture8*, IDirect3DTexture8*, TrainState,
                      VehicleState, float)
{
}
