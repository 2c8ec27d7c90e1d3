/*
 * Draws the logo quads over the finished frame, the title logo first and then the quit prompt,
 * each after setting identity view and world transforms. Both share the logo texture and differ
 * only in their vertex buffer.
 */
#include "app/overlays.h"

#include "core/horizon.h"
#include "core/scene_vertex.h"
#include "app/sim_application.h"

namespace {
constexpr UINT LOGO_PRIMITIVES = 2;  // triangle strip of 4 vertices

void DrawLogoQuad(IDirect3DDevice8* device, IDirect3DTexture8* logo, IDirect3DVertexBuffer8* quad)
{
    D3DMATRIX m{};
    // MakeIdentityMatrix ignores its argument, so m just becomes the identity.
    m = MakeIdentityMatrix(m);
    device->SetTransform(D3DTS_VIEW, &m);
    device->SetTransform(D3DTS_WORLD, &m);
    device->SetTexture(0, logo);
    device->SetStreamSource(0, quad, SCENE_VERTEX_STRIDE);
    device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, LOGO_PRIMITIVES);
}
}  // namespace

HRESULT DrawLogoOverlays(IDirect3DDevice8* device, const SceneResources& scene, bool showTitleLogo,
                         bool quitArmed)
{
    if (showTitleLogo) DrawLogoQuad(device, scene.logoTexture, scene.titleLogoBuffer);
    if (quitArmed) DrawLogoQuad(device, scene.logoTexture, scene.quitLogoBuffer);
    // No device call's result is checked; the return is always S_OK.
    return S_OK;
}

HRESULT SimApplication::DrawOverlay(IDirect3DDevice8* device)
{
    return DrawLogoOverlays(device, scene, flags.showTitleLogo != 0, flags.quitArmed != 0);
}
