/*
 * Puts the button components on an object built in code and checks the pressed look and its
 * undoing, the pulse that lives as long as its component is enabled, and the alpha set on child
 * images.
 */
#include "game/foundation/ui/button_behaviours.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "tests/support/test_engine.h"

namespace {

TEST(ButtonBehaviours, PressedLookPulseAndImageFade) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": []})");
  engine::SceneObject* button = engine::SceneObject::Create("Play", nullptr, true);
  button->transform()->set_local_scale({1.5f, 1.5f, 1});
  auto* type = button->AddComponent<C_ButtonType>();
  type->me_ButtonType = C_Enums::ButtonType::ePlay;
  te.Step(1);
  EXPECT_EQ(type->f_StartScaleDown(), type);
  // The pressed size is a fixed 0.9, not a share of the button's own 1.5 (which would give 1.35),
  // so the release has to restore a remembered scale.
  EXPECT_EQ(button->transform()->local_scale(), (engine::Vector3{0.9f, 0.9f, 0}));
  EXPECT_EQ(type->f_StartScaleUp(), C_Enums::ButtonType::ePlay);
  EXPECT_EQ(button->transform()->local_scale(), (engine::Vector3{1.5f, 1.5f, 1}));

  auto* pulse = button->AddComponent<C_BtnScaler>();
  EXPECT_TRUE(engine::Tweens::IsTweening(button->transform()));
  pulse->set_enabled(false);
  EXPECT_FALSE(engine::Tweens::IsTweening(button->transform()));
  pulse->set_enabled(true);
  EXPECT_TRUE(engine::Tweens::IsTweening(button->transform()));

  auto* images = button->AddComponent<ImageCollector>();
  auto* icon = engine::SceneObject::CreateChild(button->transform(), "Icon", true)->AddComponent<engine::Image>();
  icon->color = {0.1f, 0.2f, 0.3f, 1};
  // Icon was added after the collector and is still reached, so children must not be gathered just
  // once when the collector is added.
  images->SetAlphaForAll(0.4f);
  EXPECT_EQ(icon->color, (engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
}

}  // namespace
