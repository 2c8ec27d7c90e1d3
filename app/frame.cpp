// The frame: the simulation step and the draw, called back to back by the
// message loop while the window has the focus.
#include "app/sim_application.h"


HRESULT SimApplication::RenderFrame()
{
    if (flags.frozen) return S_OK;  // the last presented frame stays on screen
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, D3DCOLOR_XRGB(0, 0, 0), 1.0f, 0);
    if (FAILED(device->BeginScene())) {
        device->Present(nullptr, nullptr, nullptr, nullptr);
        return S_OK;
    }
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    return S_OK;
}
