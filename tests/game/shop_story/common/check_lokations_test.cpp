/*
 * Loads a small scene from JSON and switches its locations on and off to see which number
 * CheckLokations() gives.
 */
#include <gtest/gtest.h>

#include "engine/scene/find.h"
#include "game/shop_story/common/c_check_lokations.h"
#include "tests/support/test_engine.h"

namespace {

// Loc1 starts off, so the first answer cannot be a plain 1. Loc4 has id 5 but stands at index 3 of
// the list, which makes its answer 4.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Loc1", "active": false},
  {"id": 2, "name": "Loc2"},
  {"id": 3, "name": "Loc3"},
  {"id": 4, "name": "Hidden parent", "active": false},
  {"id": 5, "name": "Loc4", "parent": 4},
  {"id": 9, "name": "Scripts", "components": [{"type": "C_CheckLokations",
    "locations": [{"ref": 1}, {"ref": 2}, {"ref": 3}, {"ref": 5}]}]}]})";

TEST(CheckLokations, FirstActiveLocationCountsFromOneAndParentsCount) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(kScene);
  te.Step();
  auto* check = engine::FindObject("Scripts")->GetComponent<C_CheckLokations>();
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->CheckLokations(), 2);  // 2 and 3 both on
  engine::FindObject("Loc2")->SetActive(false);
  EXPECT_EQ(check->CheckLokations(), 3);
  engine::FindObject("Loc3")->SetActive(false);
  // With no active entry the answer is -1, which cannot be a position since those start at 1.
  EXPECT_EQ(check->CheckLokations(), -1);  // Loc4 is on but its parent is not
  check->locations[3]->transform()->parent()->scene_object()->SetActive(true);
  EXPECT_EQ(check->CheckLokations(), 4);
}

}  // namespace
