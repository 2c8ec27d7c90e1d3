// Until the rolling-stock models are built: builders and releases that hold
// nothing, a straight lay-out of each type's length, and empty sound and
// drawing.  One scheme, seven sets of constants.
#include "vehicles/stock/stock.h"

#include "vehicles/straight_layout.h"

namespace {

// Per type: pool and the distances, in sections, from the head coupling end
// through the seven placement points to the tail coupling end.
struct StockConstants {
    int pool;
    float spacing[8];
};
const StockConstants kStock[7] = {
    {STOCK001_POOL, {0.1619f, 0.0958f, 0.0958f, 0.3042f, 0.3042f, 0.0958f, 0.0958f, 0.1619f}},
    {STOCK002_POOL, {0.1111f, 0.0958f, 0.0958f, 0.4042f, 0.4042f, 0.0958f, 0.0958f, 0.1111f}},
    {STOCK003_POOL, {0.1111f, 0.0958f, 0.0958f, 0.4042f, 0.4042f, 0.0958f, 0.0958f, 0.1111f}},
    {STOCK004_POOL, {0.1448f, 0.0958f, 0.0958f, 0.3713f, 0.3713f, 0.0958f, 0.0958f, 0.1448f}},
    {STOCK005_POOL, {0.1281f, 0.0958f, 0.0958f, 0.4042f, 0.4042f, 0.0958f, 0.0958f, 0.1281f}},
    {STOCK006_POOL, {0.2068f, 0.1f, 0.1f, 0.6917f, 0.6917f, 0.1f, 0.1f, 0.2068f}},
    {STOCK007_POOL, {0.2068f, 0.1f, 0.1f, 0.6917f, 0.6917f, 0.1f, 0.1f, 0.2068f}},
};

// Lays a vehicle of type index t (0 for type 1001) as a straight body; its
// reference pose is placement point 3, mid-body.
VehicleState LayStock(int t, TrainState train, VehicleState vehicle, float timeStep)
{
    const StockConstants& c = kStock[t];
    if (vehicle.instance < 0 || vehicle.instance >= c.pool) return vehicle;
    float length = 0.0f;
    for (float s : c.spacing) length += s;
    float reference = 0.0f;
    for (int k = 0; k <= 3; ++k) reference += c.spacing[k];
    return LayStraightVehicle(train, vehicle, timeStep, length, reference);
}

}  // namespace

HRESULT BuildStock001(IDirect3DDevice8*, IDirectSound8*) { return S_OK; }
void ReleaseStock001() {}
VehicleState LayStock001OnTrack(TrainState train, VehicleState vehicle, float timeStep)
{
    return LayStock(0, train, vehicle, timeStep);
}
int32_t CheckStock001BufferStop(int32_t) { return BUFFER_STOP_NONE; }
void UpdateStock001Sound(int32_t, TrainState, VehicleState, DWORD, SoundListener) {}
void RenderStock001(IDirect3DDevice8*, D3DMATRIX, ViewState, VehicleState, float) {}

HRESULT BuildStock002(IDirect3DDevice8*, IDirectSound8*) { return S_OK; }
void ReleaseStock002() {}
VehicleState LayStock002OnTrack(TrainState train, VehicleState vehicle, float timeStep)
{
    return LayStock(1, train, vehicle, timeStep);
}
int32_t CheckStock002BufferStop(int32_t) { return BUFFER_STOP_NONE; }
void UpdateStock002Sound(int32_t, TrainState, VehicleState, DWORD, SoundListener) {}
void RenderStock002(IDirect3DDevice8*, D3DMATRIX, ViewState, VehicleState, float) {}

HRESULT BuildStock003(IDirect3DDevice8*, IDirectSound8*) { return S_OK; }
void ReleaseStock003() {}
VehicleState LayStock003OnTrack(TrainState train, VehicleState vehicle, float timeStep)
{
    return LayStock(2, train, vehicle, timeStep);
}
int32_t CheckStock003BufferStop(int32_t) { return BUFFER_STOP_NONE; }
void UpdateStock003Sound(int32_t, TrainState, VehicleState, DWORD, SoundListener) {}
void RenderStock003(IDirect3DDevice8*, D3DMATRIX, ViewState, VehicleState, float) {}

HRESULT BuildStock004(IDirect3DDevice8*, IDirectSound8*) { return S_OK; }
void ReleaseStock004() {}
VehicleState LayStock004OnTrack(TrainState train, VehicleState vehicle, float timeStep)
{
    return LayStock(3, train, vehicle, timeStep);
}
int32_t CheckStock004BufferStop(int32_t) { return BUFFER_STOP_NONE; }
void UpdateStock004Sound(int32_t, TrainState, VehicleState, DWORD, SoundListener) {}
void RenderStock004(IDirect3DDevice8*, D3DMATRIX, ViewState, VehicleState, float) {}

HRESULT BuildStock005(IDirect3DDevice8*, IDirectSound8*) { return S_OK; }
void ReleaseStock005() {}
VehicleState LayStock005OnTrack(TrainState train, VehicleState vehicle, float timeStep)
{
    return LayStock(4, train, vehicle, timeStep);
}
int32_t CheckStock005BufferStop(int32_t) { return BUFFER_STOP_NONE; }
void UpdateStock005Sound(int32_t, TrainState, VehicleState, DWORD, SoundListener) {}
void RenderStock005(IDirect3DDevice8*, D3DMATRIX, ViewState, VehicleState, float) {}

HRESULT BuildStock006(IDirect3DDevice8*, IDirectSound8*) { return S_OK; }
void ReleaseStock006() {}
VehicleState LayStock006OnTrack(TrainState train, VehicleState vehicle, float timeStep)
{
    return LayStock(5, train, vehicle, timeStep);
}
int32_t CheckStock006BufferStop(int32_t) { return BUFFER_STOP_NONE; }
void UpdateStock006Sound(int32_t, TrainState, VehicleState, DWORD, SoundListener) {}
void RenderStock006(IDirect3DDevice8*, D3DMATRIX, ViewState, VehicleState, float) {}

HRESULT BuildStock007(IDirect3DDevice8*, IDirectSound8*) { return S_OK; }
void ReleaseStock007() {}
VehicleState LayStock007OnTrack(TrainState train, VehicleState vehicle, float timeStep)
{
    return LayStock(6, train, vehicle, timeStep);
}
int32_t CheckStock007BufferStop(int32_t) { return BUFFER_STOP_NONE; }
void UpdateStock007Sound(int32_t, TrainState, VehicleState, DWORD, SoundListener) {}
void RenderStock007(IDirect3DDevice8*, D3DMATRIX, ViewState, VehicleState, float) {}
