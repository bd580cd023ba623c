#include "render/matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectMatrixNear(const QlnMatrix& a, const QlnMatrix& b, float tolerance = 1e-5f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << "element " << i;
}

QlnMatrix Identity()
{
    QlnMatrix m;
    SetIdentity(m);
    return m;
}

QlnMatrix SampleAffine()
{
    QlnMatrix m;
    RotationXYZ(m, 0.3f, -1.1f, 2.0f);
    m[12] = 4, m[13] = -2, m[14] = 7;
    return m;
}

TEST(Matrix, MultiplyAffineInPlaceMatchesSeparateOutput)
{
    const QlnMatrix a = SampleAffine();
    QlnMatrix b;
    RotationAxis(b, {1, 2, 3}, 0.7f);
    b[12] = -1, b[13] = 0.5f, b[14] = 3;

    QlnMatrix separate;
    MultiplyAffine(separate, a, b);
    QlnMatrix left = a, right = b;
    MultiplyAffine(left, left, b);
    MultiplyAffine(right, a, right);
    ExpectMatrixNear(left, separate);
    ExpectMatrixNear(right, separate);
}

TEST(Matrix, MultiplyAffineAppliesTheLeftMatrixFirst)
{
    QlnMatrix turn, move = Identity(), both;
    RotationXYZ(turn, 0, 0, static_cast<float>(M_PI / 2)); // x axis onto y
    move[12] = 10;
    MultiplyAffine(both, turn, move);
    const QlnVector p = TransformPoint({1, 0, 0}, both);
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
}

TEST(Matrix, RotationsWithZeroAngleAreTheIdentity)
{
    QlnMatrix m;
    RotationXYZ(m, 0, 0, 0);
    ExpectMatrixNear(m, Identity());
    RotationZYX(m, 0, 0, 0);
    ExpectMatrixNear(m, Identity());
    RotationAxis(m, {0.3f, -2, 5}, 0);
    ExpectMatrixNear(m, Identity());
}

TEST(Matrix, RotationXYZIsTheProductOfTheThreeTurns)
{
    const float ax = 0.4f, ay = -0.9f, az = 1.3f;
    QlnMatrix rx, ry, rz, product, direct;
    RotationAxis(rx, {1, 0, 0}, ax);
    RotationAxis(ry, {0, 1, 0}, ay);
    RotationAxis(rz, {0, 0, 1}, az);
    MultiplyAffine(product, rx, ry);
    MultiplyAffine(product, product, rz);
    RotationXYZ(direct, ax, ay, az);
    ExpectMatrixNear(direct, product);

    MultiplyAffine(product, rz, ry);
    MultiplyAffine(product, product, rx);
    RotationZYX(direct, ax, ay, az);
    ExpectMatrixNear(direct, product);
}

TEST(Matrix, InvertGivesTheInverseAndTheDeterminant)
{
    QlnMatrix m = SampleAffine();
    m[0] *= 2, m[1] *= 2, m[2] *= 2; // scale x by 2: determinant 2
    QlnMatrix inverse, product;
    const float determinant = Invert(inverse, m);
    EXPECT_NEAR(determinant, 2, 1e-4);
    Multiply(product, m, inverse);
    ExpectMatrixNear(product, Identity(), 1e-4f);
}

TEST(Matrix, InvertOfAPermutationNeedsPivoting)
{
    QlnMatrix m{{0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1}};
    QlnMatrix inverse, product;
    EXPECT_NEAR(std::fabs(Invert(inverse, m)), 1, 1e-6);
    Multiply(product, m, inverse);
    ExpectMatrixNear(product, Identity());
}

TEST(Matrix, InvertOfASingularMatrixReturnsZero)
{
    QlnMatrix zeroRow = SampleAffine();
    zeroRow[4] = zeroRow[5] = zeroRow[6] = zeroRow[7] = 0;
    QlnMatrix inverse;
    EXPECT_EQ(Invert(inverse, zeroRow), 0.0f);
    const QlnMatrix before = zeroRow;
    Invert(inverse, zeroRow);
    ExpectMatrixNear(zeroRow, before, 0);
}

TEST(Matrix, LookAtRollPutsTheTargetOnThePositiveZAxis)
{
    QlnMatrix view;
    const QlnVector eye{1, 2, -5}, target{0, 0, 3};
    LookAtRoll(view, eye, target, 0, {0, 1, 0});
    const QlnVector seen = TransformPoint(target, view);
    EXPECT_NEAR(seen.x, 0, 1e-5);
    EXPECT_NEAR(seen.y, 0, 1e-5);
    EXPECT_NEAR(seen.z, Length(target - eye), 1e-4);

    QlnMatrix lh;
    LookAtLH(lh, eye, target, {0, 1, 0});
    ExpectMatrixNear(view, lh);
}

TEST(Matrix, LookAtRollFallsBackWhenUpIsParallelToTheView)
{
    struct Case {
        QlnVector eye, target, up, expectedY;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 5}, {0, 0, 1}, {0, 1, 0}}, // up along the view: world y
        {{0, 0, 0}, {0, 5, 0}, {0, 1, 0}, {0, 0, 1}}, // looking along y: world z
    };
    for (const Case& c : cases) {
        QlnMatrix view;
        LookAtRoll(view, c.eye, c.target, 0, c.up);
        EXPECT_NEAR(view[1], c.expectedY.x, 1e-6);
        EXPECT_NEAR(view[5], c.expectedY.y, 1e-6);
        EXPECT_NEAR(view[9], c.expectedY.z, 1e-6);
    }
}

TEST(Matrix, LookAtRollTurnsTheViewAboutItsAxis)
{
    QlnMatrix view;
    LookAtRoll(view, {0, 0, 0}, {0, 0, 1}, static_cast<float>(M_PI / 2), {0, 1, 0});
    const QlnVector up = TransformPoint({0, 1, 0}, view);
    EXPECT_NEAR(std::fabs(up.x), 1, 1e-5);
    EXPECT_NEAR(up.y, 0, 1e-5);
}

TEST(Vector, CrossLerpAndColours)
{
    QlnVector c;
    Cross(c, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(c.z, 1);
    Lerp(c, {0, 2, 4}, {2, 4, 8}, 0.5f);
    EXPECT_EQ(c.x, 1);
    EXPECT_EQ(c.y, 3);
    EXPECT_EQ(c.z, 6);

    QlnColor colour{0.2f, 0.4f, 1.0f, 0.5f};
    ScaleColor(colour, 0.5f);
    EXPECT_FLOAT_EQ(colour.r, 0.5f);
    // Every channel, alpha too, each in its own place.
    EXPECT_EQ(ScaledColor({0.2f, 0.4f, 1.0f, 0.5f}, 0.5f), (QlnColor{0.1f, 0.2f, 0.5f, 0.25f}));
    EXPECT_EQ(PackColor({1, 0, 0.5f, 1}), 0xFF7F00FFu); // blue is the first float
    EXPECT_EQ(PackArgb(1, 1e30f, NAN, 0), 0xFF000000u); // unusable values give 0, never bleed
}

} // namespace
