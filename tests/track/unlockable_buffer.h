// A vertex buffer whose lock always fails, for the track tests.
#pragma once

#include "core/scene_vertex.h"
#include "platform/d3d8.h"

// Stands in for a scene buffer that cannot be locked.
class UnlockableBuffer : public IDirect3DVertexBuffer8 {
public:
    explicit UnlockableBuffer(UINT vertices) : length(vertices * sizeof(SceneVertex)) {}
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Lock(UINT, UINT, BYTE**, DWORD) override { return D3DERR_INVALIDCALL; }
    HRESULT Unlock() override { return D3D_OK; }
    UINT GetLength() const override { return length; }

private:
    UINT length;
};
