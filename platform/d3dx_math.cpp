// Vector and matrix helpers: row vectors (v' = v * M), left-handed frames,
// all arithmetic in 32-bit floats.
#include <cmath>

#include "platform/d3dx8.h"

namespace {

// Takes the sixteen entries row by row, so the last four arguments form the bottom row, which is
// where translations sit under the row-vector convention.
D3DXMATRIX MakeMatrix(float m11, float m12, float m13, float m14,  //
                      float m21, float m22, float m23, float m24,  //
                      float m31, float m32, float m33, float m34,  //
                      float m41, float m42, float m43, float m44)
{
    D3DXMATRIX m;
    m._11 = m11; m._12 = m12; m._13 = m13; m._14 = m14;
    m._21 = m21; m._22 = m22; m._23 = m23; m._24 = m24;
    m._31 = m31; m._32 = m32; m._33 = m33; m._34 = m34;
    m._41 = m41; m._42 = m42; m._43 = m43; m._44 = m44;
    return m;
}

float Dot(const D3DVECTOR& a, const D3DVECTOR& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

D3DXVECTOR3 Cross(const D3DVECTOR& a, const D3DVECTOR& b)
{
    // Right-handed component formula applied as is, e.g. Cross((1,0,0),(0,1,0)) = (0*0-0*1,
    // 0*0-1*0, 1*1-0*0) = (0,0,1).
    return D3DXVECTOR3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

}  // namespace

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out)
{
    *out = MakeMatrix(1, 0, 0, 0,  //
                      0, 1, 0, 0,  //
                      0, 0, 1, 0,  //
                      0, 0, 0, 1);
    return out;
}

// out may be a or b: the product is formed in a local first.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b)
{
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Entry (i,j) is row i of a dotted with column j of b, so a row vector times the
            // result is the vector times a, then times b. With a translating by (1,0,0) and b
            // scaling by 2, the bottom row becomes (1,0,0,1)*b = (2,0,0,1): the translation is
            // scaled too.
            r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j] +
                        a->m[i][3] * b->m[3][j];
        }
    }
    *out = r;
    return out;
}

// A point (x0,y0,z0,1) times this matrix picks up x, y, z from the bottom row; a direction with w
// = 0 is left unmoved.
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z)
{
    *out = MakeMatrix(1, 0, 0, 0,  //
                      0, 1, 0, 0,  //
                      0, 0, 1, 0,  //
                      x, y, z, 1);
    return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z)
{
    *out = MakeMatrix(x, 0, 0, 0,  //
                      0, y, 0, 0,  //
                      0, 0, z, 0,  //
                      0, 0, 0, 1);
    return out;
}

// Positive angles turn y towards z, z towards x and x towards y (radians).
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle)
{
    // At angle pi/2, c = 0 and s = 1, so (0,1,0) maps to (0, 1*c, 1*s) = (0,0,1).
    const float c = cosf(angle), s = sinf(angle);
    *out = MakeMatrix(1, 0, 0, 0,   //
                      0, c, s, 0,   //
                      0, -s, c, 0,  //
                      0, 0, 0, 1);
    return out;
}

D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle)
{
    const float c = cosf(angle), s = sinf(angle);
    *out = MakeMatrix(c, 0, -s, 0,  //
                      0, 1, 0, 0,   //
                      s, 0, c, 0,   //
                      0, 0, 0, 1);
    return out;
}

D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle)
{
    const float c = cosf(angle), s = sinf(angle);
    *out = MakeMatrix(c, s, 0, 0,   //
                      -s, c, 0, 0,  //
                      0, 0, 1, 0,   //
                      0, 0, 0, 1);
    return out;
}

// Clip depth z/w runs from 0 at zNear to 1 at zFar; w is the view-space z.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float zNear, float zFar)
{
    // With fovY = pi/2, tan(pi/4) = 1 gives yScale 1, and aspect 2 gives xScale 0.5. zNear = 1 and
    // zFar = 2 give zScale 2: view z = 1 yields (2-2)/1 = 0 and z = 2 yields (4-2)/2 = 1. zFar
    // equal to zNear divides by zero.
    const float yScale = 1.0f / tanf(fovY / 2.0f);
    const float xScale = yScale / aspect;
    const float zScale = zFar / (zFar - zNear);
    *out = MakeMatrix(xScale, 0, 0, 0,  //
                      0, yScale, 0, 0,  //
                      0, 0, zScale, 1,  //
                      0, 0, -zNear * zScale, 0);
    return out;
}

// View space: x right, y up, z from the eye towards `at`.
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                              const D3DXVECTOR3* up)
{
    // If eye equals at, or up is parallel to this axis, Normalize yields a zero axis and the
    // resulting matrix collapses to zero rows.
    D3DXVECTOR3 zAxis(at->x - eye->x, at->y - eye->y, at->z - eye->z);
    D3DXVec3Normalize(&zAxis, &zAxis);
    D3DXVECTOR3 xAxis = Cross(*up, zAxis);
    D3DXVec3Normalize(&xAxis, &xAxis);
    // No normalization is needed here: z and x are unit length and perpendicular, so their cross
    // product is unit length. The negated dot products in the bottom row move the eye to the
    // view-space origin.
    const D3DXVECTOR3 yAxis = Cross(zAxis, xAxis);
    *out = MakeMatrix(xAxis.x, yAxis.x, zAxis.x, 0,  //
                      xAxis.y, yAxis.y, zAxis.y, 0,  //
                      xAxis.z, yAxis.z, zAxis.z, 0,  //
                      -Dot(xAxis, *eye), -Dot(yAxis, *eye), -Dot(zAxis, *eye), 1);
    return out;
}

// A zero vector stays zero rather than turning into NaNs.
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v)
{
    const float length = sqrtf(Dot(*v, *v));
    if (length == 0.0f) {
        *out = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
        return out;
    }
    *out = D3DXVECTOR3(v->x / length, v->y / length, v->z / length);
    return out;
}

D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m)
{
    // Each output is v dotted with one column of m, plus the bottom-row entry that an implicit w
    // of 1 picks up.
    const float x = v->x * m->_11 + v->y * m->_21 + v->z * m->_31 + m->_41;
    const float y = v->x * m->_12 + v->y * m->_22 + v->z * m->_32 + m->_42;
    const float z = v->x * m->_13 + v->y * m->_23 + v->z * m->_33 + m->_43;
    const float w = v->x * m->_14 + v->y * m->_24 + v->z * m->_34 + m->_44;
    // Exact comparison only: a w that is tiny but nonzero still divides and can produce very large
    // coordinates.
    if (w == 0.0f) {
        *out = D3DXVECTOR3(x, y, z);  // a point at infinity: leave it undivided
        return out;
    }
    *out = D3DXVECTOR3(x / w, y / w, z / w);
    return out;
}
