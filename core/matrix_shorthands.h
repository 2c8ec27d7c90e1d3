// Matrix shorthands of the vehicle and scenery renderers, in the D3DX
// row-vector convention: a x b applies a first, then b.  Each is one D3DX
// call, so a product written with them rounds exactly as the calls would.
#pragma once

#include "platform/d3dx8.h"

inline D3DXMATRIX RotationX(float a)
{
    D3DXMATRIX m;
    D3DXMatrixRotationX(&m, a);
    return m;
}
inline D3DXMATRIX RotationY(float a)
{
    D3DXMATRIX m;
    D3DXMatrixRotationY(&m, a);
    return m;
}
inline D3DXMATRIX RotationZ(float a)
{
    D3DXMATRIX m;
    D3DXMatrixRotationZ(&m, a);
    return m;
}
inline D3DXMATRIX Translation(float x, float y, float z)
{
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}
inline D3DXMATRIX Identity()
{
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}
inline D3DXMATRIX operator*(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &a, &b);
    return m;
}
