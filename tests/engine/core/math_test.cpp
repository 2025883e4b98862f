/*
 * Checks rotations and transforms against values worked out by hand or by a second route through
 * the same library. Angle conversions are tested on plain quaternions, while the transform test
 * needs a running engine to hold its objects.
 */
#include "engine/core/math.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

TEST(MathTest, EulerAnglesRoundTripInZeroTo360) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 180, 0}, {350, 45, 270}, {0, 0, 359}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::Euler(e);
    Quaternion back = Quaternion::Euler(q.euler_angles());
    // Rotations are compared rather than angles, since different Euler triples can describe the
    // same rotation.
    EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    Vector3 r = q.euler_angles();
    for (float v : {r.x, r.y, r.z}) {
      EXPECT_GE(v, 0);
      EXPECT_LT(v, 360);
    }
  }
}

// Physics reads the z angle alone: it must be the very value of the full set.
TEST(MathTest, TheZAngleAloneIsTheZOfTheEulerAngles) {
  const Vector3 cases[] = {{0, 0, 0},    {0, 0, 37.5f}, {10, 20, 30},    {0, 180, 0},  {90, 0, 45},
                           {-90, 0, 10}, {0, 0, 359},   {0, 0, -0.001f}, {180, 0, 90}, {33, 210, 300}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::Euler(e);
    EXPECT_EQ(q.euler_z(), q.euler_angles().z) << e.x << "," << e.y << "," << e.z;
    // Negating all four parts leaves the rotation the same, and both routes must still agree
    // exactly, without a tolerance.
    Quaternion n = {-q.x, -q.y, -q.z, -q.w};
    EXPECT_EQ(n.euler_z(), n.euler_angles().z);
  }
}

TEST(MathTest, TransformsConvertBetweenLocalAndWorld) {
  testing::TestEngine te;
  SceneObject* parent = SceneObject::Create("P");
  parent->transform()->set_position({10, 0, 0});
  parent->transform()->set_euler_angles({0, 0, 90});
  parent->transform()->set_local_scale({2, 2, 2});
  SceneObject* child = SceneObject::CreateChild(parent->transform(), "C");
  child->transform()->set_local_position({1, 0, 0});
  // The local point (1,0,0) is scaled to (2,0,0), turned by 90 degrees to (0,2,0) and moved to
  // (10,2,0).
  Vector3 w = child->transform()->position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  Vector3 l = parent->transform()->InverseTransformPoint(w);
  EXPECT_NEAR(l.x, 1, 1e-4);
  EXPECT_NEAR(l.y, 0, 1e-4);
  // Re-parenting keeps the world pose.
  child->transform()->SetParent(nullptr, true);
  EXPECT_NEAR(child->transform()->position().y, 2, 1e-4);
  // Now a root itself, the child comes second after P.
  EXPECT_EQ(child->transform()->GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace engine
