/*
 * Checks two pieces the bus trip rests on: how much of a TicketGameBuffer each kind of reset
 * clears, and how the steering wheel changes the skeleton it follows. The buffer is filled again
 * before the second reset, so neither result leans on the other. The wheel is tested in a small
 * scene with two characters standing apart, where its position tells whose hand it is at.
 */
#include "game/bus_trip/common/trip_buffers.h"

#include <gtest/gtest.h>

#include "engine/scene/find.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/bus_trip/inside_bus/wheel.h"
#include "tests/support/test_engine.h"

namespace {

TEST(TicketGameBuffer, ResetEmptiesTheSalesButKeepsTheVehicleAndResetWithoutListsOnlyThePositions) {
  engine::testing::TestEngine te;
  auto b = Buffer::Create<TicketGameBuffer>();
  // -1 is the start value, so the 1 found after Reset() further down is a kept value and not a
  // default.
  EXPECT_EQ(b->mapIndex, -1);
  auto fill = [&] {
    b->ticketColors = {engine::Color{1, 0, 0, 1}};
    b->destinationQuoteIndex = 2;
    b->customerQuoteIndex = 3;
    b->mapIndex = 1;
    b->destinationKeys = {"stop-1"};
    b->customerKeys = {"hello-1"};
  };
  fill();
  // Sets both quote indices back to 0 and leaves the colours and keys in place.
  b->ResetWithoutLists();
  EXPECT_EQ(b->destinationQuoteIndex, 0);
  EXPECT_EQ(b->customerQuoteIndex, 0);
  EXPECT_EQ(b->ticketColors.size(), 1u);
  EXPECT_EQ(b->destinationKeys.size(), 1u);
  fill();
  // Also empties the colours and destination keys. The map index and the customer keys stay, so
  // they carry over to the next use of the buffer.
  b->Reset();
  EXPECT_TRUE(b->ticketColors.empty());
  EXPECT_TRUE(b->destinationKeys.empty());
  EXPECT_EQ(b->destinationQuoteIndex, 0);
  EXPECT_EQ(b->customerQuoteIndex, 0);
  EXPECT_EQ(b->mapIndex, 1);
  EXPECT_EQ(b->customerKeys.size(), 1u);
  b->RemoveCompletely();
}

// The wheel moves into the new driver's hand; no driver leaves it in place.
TEST(Wheel, FollowsTheHandOfTheSkeletonItIsGiven) {
  engine::testing::TestEngine te;
  // A stands at x -3 and B at x 4; the wheel's BoneFollower starts on A's hand_r bone. The
  // characters are on opposite sides of 0, so the sign of x alone tells them apart.
  ASSERT_NE(te.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"id": 2, "name": "A", "position": [-3, 0, 0], "components": [
      {"type": "SkeletonAnimation", "skeleton_data": "Art/Characters/Rig", "initial_skin": "Lumox", "animation_name": "Idle"}]},
    {"id": 3, "name": "B", "position": [4, 1, 0], "components": [
      {"type": "SkeletonAnimation", "skeleton_data": "Art/Characters/Rig", "initial_skin": "Tovka", "animation_name": "Idle"}]},
    {"id": 4, "name": "Wheel", "components": [{"type": "SpriteRenderer", "sprite": "Art/BusTrip/wheel_bus"},
      {"type": "BoneFollower", "skeleton_animation": {"ref": 2}, "bone_name": "hand_r", "follow_rotation": false},
      {"type": "Wheel", "renderer": {"ref": 4, "component": "SpriteRenderer"},
       "boneFollower": {"ref": 4, "component": "BoneFollower"}}]}
  ]})"),
            nullptr);
  te.Step(2);
  auto* wheel = engine::FindObject("Wheel")->GetComponent<Wheel>();
  auto* a = engine::FindObject("A")->GetComponent<engine::SkeletonAnimation>();
  auto* b = engine::FindObject("B")->GetComponent<engine::SkeletonAnimation>();
  ASSERT_TRUE(wheel && a && b);
  ASSERT_NE(wheel->Sprite(), nullptr);
  EXPECT_EQ(wheel->SkeletonToFollow(), a);
  // A loose bound, because the hand is offset from the character's own position by the pose.
  EXPECT_LT(wheel->transform()->position().x, 0);
  wheel->SetSkeletonToFollow(b);
  te.Step(2);
  EXPECT_EQ(wheel->SkeletonToFollow(), b);
  // A copy taken while B is followed, to compare with after the wheel is let go.
  engine::Vector3 at_b = wheel->transform()->position();
  EXPECT_GT(at_b.x, 2);
  // Following nobody must leave the wheel where it was: a jump to the origin or back to A would
  // change x.
  wheel->SetSkeletonToFollow(nullptr);
  te.Step(2);
  EXPECT_EQ(wheel->SkeletonToFollow(), nullptr);
  EXPECT_EQ(wheel->transform()->position().x, at_b.x);
}

}  // namespace
