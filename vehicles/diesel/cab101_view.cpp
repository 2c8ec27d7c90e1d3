// Until the cab is built: nothing to build, release or draw.
#include "vehicles/diesel/cab101_view.h"

HRESULT BuildCab101View(IDirect3DDevice8*, IDirectSound8*) { return S_OK; }
void ReleaseCab101View() {}
void RenderCab101View(IDirect3DDevice8*, D3DMATRIX, ViewState, IDirect3DTexture8*, IDirect3DTexture8*,
                      IDirect3DTexture8*, TrainState, VehicleState, float)
{
}
