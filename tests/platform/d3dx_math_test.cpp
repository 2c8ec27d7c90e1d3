/*
 * Checks the D3DX math helpers against hand-worked matrices in the row-vector convention, where
 * translation sits in the fourth row and vectors multiply from the left, so a product applies its
 * left matrix first. Rows builds an expected matrix from 16 values in row order, ExpectMatrixNear
 * compares all 16 elements within a tolerance and labels any failure, and Transform maps a point
 * with the divide by w. The tests cover builder outputs, product order and in-place products,
 * projection depth, and normalising.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/d3dx8.h"

namespace {

constexpr float TOLERANCE = 1e-6f;   // float rounding of sin, cos and tan
// The float nearest pi/2, whose cosine is not exactly zero; this is one reason for the tolerances.
constexpr float HALF_PI = 1.5707964f;

// Values fill the matrix from _11 in memory order, relying on D3DXMATRIX's 16 floats lying row
// after row; callers pass exactly 16.
D3DXMATRIX Rows(std::initializer_list<float> values)
{
    D3DXMATRIX m;
    float* out = &m._11;
    for (float v : values) *out++ = v;
    return m;
}

// The what label names the case in each failure message, together with the element's row and
// column.
void ExpectMatrixNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected, float tolerance, const char* what)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(actual.m[i][j], expected.m[i][j], tolerance) << what << " [" << i << "][" << j << "]";
}

D3DXVECTOR3 Transform(float x, float y, float z, const D3DXMATRIX& m)
{
    const D3DXVECTOR3 v(x, y, z);
    D3DXVECTOR3 out;
    // TransformCoord treats the point as (x, y, z, 1) and divides the result by its w.
    D3DXVec3TransformCoord(&out, &v, &m);
    return out;
}

}  // namespace

TEST(D3DXMatrix, BuildersMatchHandComputedMatrices)
{
    struct Case {
        const char* what;
        D3DXMATRIX actual;
        D3DXMATRIX expected;
    };
    D3DXMATRIX m;
    const D3DXVECTOR3 origin(0, 0, 0), alongX(1, 0, 0), up(0, 1, 0), back(0, 0, -5);
    // Each builder writes into the same m and returns its address; every case copies the matrix
    // while the array is built, so reusing m is harmless.
    const Case cases[] = {
        {"identity", *D3DXMatrixIdentity(&m), Rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})},
        {"translation", *D3DXMatrixTranslation(&m, 1, 2, 3), Rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1})},
        {"scaling", *D3DXMatrixScaling(&m, 2, 3, 4), Rows({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1})},
        {"rotation x", *D3DXMatrixRotationX(&m, HALF_PI), Rows({1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1})},
        {"rotation y", *D3DXMatrixRotationY(&m, HALF_PI), Rows({0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1})},
        {"rotation z", *D3DXMatrixRotationZ(&m, HALF_PI), Rows({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})},
        // fov 90 degrees: y scale 1, x scale 1 / aspect; z scale far / (far - near)
        {"perspective", *D3DXMatrixPerspectiveFovLH(&m, HALF_PI, 2.0f, 1.0f, 101.0f),
         Rows({0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.01f, 1, 0, 0, -1.01f, 0})},
        // the program's projection: fov pi/4, 4:3, near 0.03, far 9000
        {"program perspective", *D3DXMatrixPerspectiveFovLH(&m, 0.7853982f, 1.3333334f, 0.03f, 9000.0f),
         Rows({1.8106601f, 0, 0, 0, 0, 2.4142136f, 0, 0, 0, 0, 1.0000033f, 1, 0, 0, -0.0300001f, 0})},
        {"look along +z from z = -5", *D3DXMatrixLookAtLH(&m, &back, &origin, &up),
         Rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1})},
        // looking along +x, the right hand points along -z
        {"look along +x", *D3DXMatrixLookAtLH(&m, &origin, &alongX, &up),
         Rows({0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1})},
    };
    // The program projection's expected values are rounded to about seven digits, so 2e-6 allows
    // for that; for example cot(pi/8) = 2.4142136 and 2.4142136 / 1.3333334 = 1.8106601.
    for (const Case& c : cases) ExpectMatrixNear(c.actual, c.expected, 2e-6f, c.what);
}

TEST(D3DXMatrixMultiply, AppliesTheLeftMatrixFirst)
{
    D3DXMATRIX move, turn, moveThenTurn, turnThenMove;
    D3DXMatrixTranslation(&move, 1, 2, 3);
    D3DXMatrixRotationY(&turn, HALF_PI);
    // Translation on the left, rotation on the right: the origin is moved first and then turned.
    D3DXMatrixMultiply(&moveThenTurn, &move, &turn);
    D3DXMatrixMultiply(&turnThenMove, &turn, &move);

    const D3DXVECTOR3 a = Transform(0, 0, 0, moveThenTurn);  // (1, 2, 3) turned: (3, 2, -1)
    EXPECT_NEAR(a.x, 3.0f, TOLERANCE);
    EXPECT_NEAR(a.y, 2.0f, TOLERANCE);
    EXPECT_NEAR(a.z, -1.0f, TOLERANCE);
    // Turning first leaves the origin where it is, so only the move shows.
    const D3DXVECTOR3 b = Transform(0, 0, 0, turnThenMove);
    EXPECT_NEAR(b.x, 1.0f, TOLERANCE);
    EXPECT_NEAR(b.y, 2.0f, TOLERANCE);
    EXPECT_NEAR(b.z, 3.0f, TOLERANCE);

    // The result may overwrite an operand.
    D3DXMatrixMultiply(&move, &move, &turn);
    // A tolerance of 0 means the in-place product must match exactly, so the operand has to be
    // read in full before the result is written.
    ExpectMatrixNear(move, moveThenTurn, 0.0f, "in place");
}

TEST(D3DXVec3TransformCoord, DividesByWGivingClipDepthZeroToOne)
{
    D3DXMATRIX projection;
    // Aspect 1, near 1, far 101: the z scale is 101 / 100 = 1.01 and the z offset is -1.01, and w
    // is the input z.
    D3DXMatrixPerspectiveFovLH(&projection, HALF_PI, 1.0f, 1.0f, 101.0f);
    // At the near plane, (1.01 * 1 - 1.01) / 1 = 0.
    EXPECT_NEAR(Transform(0, 0, 1, projection).z, 0.0f, TOLERANCE);
    // At the far plane, (1.01 * 101 - 1.01) / 101 = 1.
    EXPECT_NEAR(Transform(0, 0, 101, projection).z, 1.0f, TOLERANCE);
    const D3DXVECTOR3 corner = Transform(2, 2, 2, projection);  // 45 degrees off axis: the frustum edge
    EXPECT_NEAR(corner.x, 1.0f, TOLERANCE);
    EXPECT_NEAR(corner.y, 1.0f, TOLERANCE);
    // For z = 2: (1.01 * 2 - 1.01) / 2 = 0.505, and x and y are 2 / 2 = 1.
    EXPECT_NEAR(corner.z, 1.01f - 1.01f / 2.0f, TOLERANCE);
}

TEST(D3DXVec3Normalize, GivesUnitLengthAndKeepsZero)
{
    D3DXVECTOR3 v(3, 4, 0), out;
    // A 3-4-5 triangle gives a length of 5, so the result is (0.6, 0.8, 0).
    D3DXVec3Normalize(&out, &v);
    EXPECT_FLOAT_EQ(out.x, 0.6f);
    EXPECT_FLOAT_EQ(out.y, 0.8f);
    EXPECT_FLOAT_EQ(out.z, 0.0f);
    // Output and input may be the same vector.
    D3DXVec3Normalize(&v, &v);
    EXPECT_FLOAT_EQ(v.x, 0.6f);

    const D3DXVECTOR3 zero(0, 0, 0);
    // A zero vector comes out as zero rather than a division by its zero length.
    D3DXVec3Normalize(&out, &zero);
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(out.y, 0.0f);
    EXPECT_EQ(out.z, 0.0f);
}
