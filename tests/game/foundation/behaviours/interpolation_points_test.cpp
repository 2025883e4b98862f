/*
 * Checks values interpolated between two markers by the height of a queried point, first a single
 * number, then a scale of three components. Each test places its markers in the scene and asks one
 * of them, passing the other. Which marker is asked makes no difference while their heights
 * differ, but decides the result when they are equal.
 */
#include "game/foundation/behaviours/interpolation_points.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "tests/support/test_engine.h"

namespace {

DegreePoint* Degree(float y, float value) {
  auto* p = engine::SceneObject::Create("Degree")->AddComponent<DegreePoint>();
  p->transform()->set_position({3, y, 0});
  p->degree = value;
  return p;
}

TEST(DegreePoint, InterpolatesByHeightWhicheverMarkerIsCalled) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": []})");
  DegreePoint* low = Degree(0, 10);
  DegreePoint* high = Degree(4, 30);
  struct Case {
    float y;
    float expected;
  } cases[] = {{-1, 10}, {0, 10}, {1, 15}, {2, 20}, {4, 30}, {9, 30}};
  // Height 1 is a quarter of the way from 0 to 4, so 10 + 0.25 * 20 = 15. Below 0 and above 4 the
  // nearer marker's value holds.
  for (const Case& c : cases) {
    // x and z of the point do not matter.
    EXPECT_FLOAT_EQ(low->GetDegreeBetweenY(*high, {-50, c.y, 7}), c.expected) << c.y;
    EXPECT_FLOAT_EQ(high->GetDegreeBetweenY(*low, {50, c.y, 0}), c.expected) << c.y;
  }
}

TEST(DegreePoint, EqualHeightsGiveTheCalledMarkerAtOrAboveAndTheOtherBelow) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": []})");
  DegreePoint* a = Degree(2, -5);
  DegreePoint* b = Degree(2, 45);
  // Equal heights leave no span to interpolate over, so the result jumps from one value to the
  // other at height 2.
  EXPECT_FLOAT_EQ(a->GetDegreeBetweenY(*b, {0, 2, 0}), -5);
  EXPECT_FLOAT_EQ(a->GetDegreeBetweenY(*b, {0, 3, 0}), -5);
  EXPECT_FLOAT_EQ(a->GetDegreeBetweenY(*b, {0, 1, 0}), 45);
  EXPECT_FLOAT_EQ(b->GetDegreeBetweenY(*a, {0, 3, 0}), 45);
  EXPECT_FLOAT_EQ(b->GetDegreeBetweenY(*a, {0, 1, 0}), -5);
}

TEST(ScalePoint, InterpolatesEachComponentWithOneFactorAndFollowsTheMarkers) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": []})");
  auto* top = engine::SceneObject::Create("Top")->AddComponent<ScalePoint>();
  auto* bottom = engine::SceneObject::Create("Bottom")->AddComponent<ScalePoint>();
  top->transform()->set_position({0, 10, 0});
  bottom->transform()->set_position({0, 0, 0});
  top->SetScale({1, 2, 3});
  bottom->SetScale({3, 0, 1});
  engine::Vector3 mid = bottom->GetScaleBetweenY(*top, {0, 5, 0});
  EXPECT_FLOAT_EQ(mid.x, 2);
  EXPECT_FLOAT_EQ(mid.y, 1);
  EXPECT_FLOAT_EQ(mid.z, 2);
  // The height is read at the query: moving a marker moves the band.
  top->transform()->set_position({0, 5, 0});
  // The top marker now sits at the queried height, so its own y scale of 2 comes back instead of
  // the earlier 1.
  EXPECT_FLOAT_EQ(bottom->GetScaleBetweenY(*top, {0, 5, 0}).y, 2);
  EXPECT_FLOAT_EQ(top->GetScaleBetweenY(*bottom, {0, 2.5f, 0}).x, 2);
}

}  // namespace
