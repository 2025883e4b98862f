/*
 * Checks how one component shifts or sets the sorting order and scale of the sprite renderers
 * below it. The renderers are collected on first use and the list is then reused until it is
 * cleared.
 */
#include "game/foundation/core/sorting_layer.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "tests/support/test_engine.h"

namespace {

TEST(SortingLayer, ShiftsKeepRelativeOrderAndAClearedListCollectsAgain) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": []})");
  engine::SceneObject* body = engine::SceneObject::Create("Character");
  auto* layer = body->AddComponent<SortingLayer>();
  auto* head = engine::SceneObject::CreateChild(body->transform(), "Head")->AddComponent<engine::SpriteRenderer>();
  engine::SceneObject* hidden = engine::SceneObject::CreateChild(body->transform(), "Hat");
  hidden->SetActive(false);
  auto* hat = hidden->AddComponent<engine::SpriteRenderer>();
  head->sorting_order = 2;
  hat->sorting_order = 3;

  // The first call collects the list. Adding 5 turns 2 and 3 into 7 and 8, so the hat stays in
  // front of the head.
  layer->AffectSortingOrder(5);
  EXPECT_EQ(head->sorting_order, 7);
  EXPECT_EQ(hat->sorting_order, 8);  // inactive ones are collected too
  layer->AffectSortingOrder(-5);
  EXPECT_EQ(head->sorting_order, 2);
  EXPECT_EQ(hat->sorting_order, 3);

  // Added later: not included until the list is cleared.
  auto* shoe = engine::SceneObject::CreateChild(body->transform(), "Shoe")->AddComponent<engine::SpriteRenderer>();
  layer->SetSortingOrderForAll(10);
  EXPECT_EQ(shoe->sorting_order, 0);
  layer->ClearRenderers();
  // Unlike a shift, this gives every renderer the same order, and the earlier difference is gone.
  layer->SetSortingOrderForAll(11);
  EXPECT_EQ(shoe->sorting_order, 11);
  EXPECT_EQ(head->sorting_order, 11);
  layer->SetScaleForAll(0.5f);
  EXPECT_EQ(shoe->transform()->local_scale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
}

}  // namespace
