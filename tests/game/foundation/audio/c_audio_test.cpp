#include "game/foundation/audio/c_audio.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "framework/core/coroutine_handler.h"
#include "framework/localization/localization_manager.h"
#include "game/shop_story/counter/c_charester.h"
#include "tests/support/test_engine.h"

namespace {

C_Audio* MakePlayer(const std::string& name) {
  auto* obj = engine::SceneObject::Create(name);
  obj->AddComponent<engine::AudioSource>();
  return obj->AddComponent<C_Audio>();
}

engine::AudioClip* Clip(const std::string& name, float seconds) {
  return engine::AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000);
}

TEST(VoicePlayer, FirstPlayerStaysAndLinesCutEachOther) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": []})");
  C_Audio* first = MakePlayer("Voice");
  auto* other_obj = engine::SceneObject::Create("Voice 2");
  other_obj->AddComponent<engine::AudioSource>();
  other_obj->AddComponent<C_Audio>();  // removes itself at once: the pointer it gives is not to be used
  EXPECT_EQ(C_Audio::Instance(), first);
  EXPECT_EQ(other_obj->GetComponent<C_Audio>(), nullptr);
  EXPECT_NE(other_obj->GetComponent<engine::AudioSource>(), nullptr);  // its object stays

  auto* a = Clip("a", 2);
  auto* b = Clip("b", 2);
  first->f_PlayCompositLoop(a);
  first->f_PlayComposit(b);  // the loop flag stays on
  auto* src = first->ma_Audio.get();
  EXPECT_EQ(src->clip.get(), b);
  EXPECT_TRUE(src->loop);
  first->f_StopPlayComposit();
  EXPECT_FALSE(src->loop || src->is_playing());
  EXPECT_FLOAT_EQ(first->f_PlaySound(5), 0.0f);  // no clip for that line: nothing plays

  // PlayClip waits the clip's length.
  bool done = false;
  Vexo::CoroutineHandler::Start([](C_Audio* p, engine::AudioClip* c, bool* out) -> engine::Routine {
    co_yield p->PlayClip(c, true);
    *out = true;
  }(first, a, &done));
  te.StepSeconds(2.1f);
  EXPECT_FALSE(done);
  EXPECT_TRUE(src->is_playing());
  te.StepSeconds(0.2f);
  EXPECT_TRUE(done);

  // A player destroyed with its scene leaves the place to the next one.
  te.LoadSceneJson(R"({"objects": []})");
  te.Step();
  C_Audio* next = MakePlayer("Voice");
  EXPECT_EQ(C_Audio::Instance(), next);
  engine::DestroyImmediate(a);
  engine::DestroyImmediate(b);
}

TEST(VoicePlayer, CustomerLinesFromTheVoiceKeyTables) {
  engine::testing::TestEngine te;
  if (auto* storage = Vexo::LocalizationManager::storage()) {  // the shipped clips are not part of this test
    storage->language_sounds.clear();
    storage->nonlanguage_sounds.clear();
  }
  auto* pa22 = Clip("pa-22", 1);  // the cat's "I can"
  auto* zvg37 = Clip("zvg-37", 1);
  auto* pa37 = Clip("pa-37", 1);
  for (auto* c : {pa22, zvg37, pa37}) Vexo::LocalizationManager::AddSound(c, true);
  te.LoadSceneJson(R"({"objects": []})");
  C_Audio* player = MakePlayer("Voice");
  auto* obj = engine::SceneObject::Create("Customers");
  auto* cat = obj->AddComponent<C_Charester>();
  auto* other = obj->AddComponent<C_Charester>();
  cat->m_NameChar = "kot";
  other->m_NameChar = "somebody";
  player->f_LoadCharSound(cat);
  player->f_LoadCharSound(other);
  ASSERT_EQ(cat->ml_Goods.size(), 19u);  // missing keys keep their places
  ASSERT_EQ(cat->ml_Voise.size(), 4u);
  EXPECT_EQ(cat->ml_Goods[0].get(), pa37);
  EXPECT_EQ(other->ml_Goods[0].get(), zvg37);  // other goods lines...
  EXPECT_EQ(cat->ml_Voise[0].get(), pa22);
  EXPECT_EQ(other->ml_Voise[0].get(), pa22);  // ...the same other lines
  EXPECT_EQ(cat->ml_Goods[1].get(), nullptr);
  player->f_LoadCharSound(cat);
  EXPECT_EQ(cat->ml_Goods.size(), 38u);  // appended again, nothing cleared
  cat->f_Start();
  EXPECT_EQ(cat->md_CharVoise.at(0).get(), pa22);
  C_Charester* empty = obj->AddComponent<C_Charester>();
  empty->f_Start();
  EXPECT_TRUE(empty->md_Goods.empty() && empty->md_CharVoise.empty());
  for (auto* c : {pa22, zvg37, pa37}) engine::DestroyImmediate(c);
}

}  // namespace
