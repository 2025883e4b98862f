/*
 * Checks the rule that one instance of a singleton component lives at a time, and the quote helper
 * its subclasses share. A later copy takes its whole object with it before its hooks run, and
 * destroying the live instance frees the place for a new one. Counters in the test classes show
 * which hooks ran.
 */
#include "game/foundation/core/singleton.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "game/foundation/audio/c_audio.h"
#include "tests/support/test_engine.h"

namespace {

// These outlive a test, so the test that reads them sets them to 0 first.
int g_awakes = 0, g_destroys = 0, g_probe_awakes = 0;

class Master : public Singleton<Master> {
 protected:
  void SingletonAwake() override { ++g_awakes; }
  void SingletonDestroy() override { ++g_destroys; }
};

class Probe : public engine::Behaviour {
 public:
  void Awake() override { ++g_probe_awakes; }
};

TEST(Singleton, LaterCopyDestroysItsWholeObjectBeforeItsHooks) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": []})");
  g_awakes = g_destroys = g_probe_awakes = 0;

  auto* first = engine::SceneObject::Create("First")->AddComponent<Master>();
  ASSERT_EQ(Master::Instance(), first);

  engine::SceneObject* second = engine::SceneObject::Create("Second");
  engine::Ref<engine::SceneObject> second_ref(second);
  auto* child = engine::SceneObject::CreateChild(second->transform(), "Child");
  engine::Ref<engine::SceneObject> child_ref(child);
  // From here on second and child point to destroyed objects; only the Ref handles may be asked
  // about them.
  second->AddComponent<Master>();
  EXPECT_FALSE(second_ref);  // gone at once, not at the end of the frame
  EXPECT_FALSE(child_ref);
  EXPECT_EQ(g_awakes, 1);
  EXPECT_EQ(g_destroys, 0);
  EXPECT_EQ(Master::Instance(), first);

  // A copy built whole (a template) never wakes its other components either.
  engine::SceneObject* third = engine::SceneObject::Create("Third");
  // While the object is inactive, neither component wakes. Activating it wakes Master first, which
  // destroys the object before Probe gets its turn.
  third->SetActive(false);
  third->AddComponent<Master>();
  third->AddComponent<Probe>();
  third->SetActive(true);
  EXPECT_EQ(g_probe_awakes, 0);
  EXPECT_EQ(Master::Instance(), first);

  engine::DestroyImmediate(first->scene_object());
  EXPECT_EQ(g_destroys, 1);
  EXPECT_EQ(Master::Instance(), nullptr);
  auto* next = engine::SceneObject::Create("Next")->AddComponent<Master>();
  EXPECT_EQ(Master::Instance(), next);
  // Two wakes are from First and Next; the copies on Second and Third added none.
  EXPECT_EQ(g_awakes, 2);
}

}  // namespace

namespace {

// Declares the base class helper public so that the test can call it.
class QuoteMaster : public Singleton<QuoteMaster> {
 public:
  using Singleton::PlayQuoteWithoutBody;

 protected:
  void SingletonAwake() override {}
  void SingletonDestroy() override {}
};

TEST(Singleton, QuoteWithoutBodyPlaysOnTheVoicePlayerAfterAShortPause) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": []})");
  engine::SceneObject* voice = engine::SceneObject::Create("Voice");
  auto* source = voice->AddComponent<engine::AudioSource>();
  // With this off, a playing source can only be the quote's doing.
  source->play_on_awake = false;
  voice->AddComponent<C_Audio>();
  auto* master = engine::SceneObject::Create("Master")->AddComponent<QuoteMaster>();
  engine::AudioClip* clip = engine::AudioClip::Create("line", 500, 1, 1000);
  bool done = false;
  // Waits for the quote as a nested routine and then sets done. The capture is stored in the
  // lambda object, not in the coroutine's frame, so run has to stay a named local that lives as
  // long as the routine.
  auto run = [&done](engine::Routine quote) -> engine::Routine {
    co_yield std::move(quote);
    done = true;
  };
  master->StartRoutine(run(QuoteMaster::PlayQuoteWithoutBody(clip)));
  // 0.1 s still falls within the pause; after 0.2 s more it is over and the clip must be playing.
  te.StepSeconds(0.1f);
  EXPECT_FALSE(source->is_playing());
  te.StepSeconds(0.2f);
  EXPECT_TRUE(source->is_playing());
  EXPECT_EQ(source->clip.get(), clip);
  te.StepSeconds(0.6f);
  EXPECT_TRUE(done);
  // The voice object goes first because its source still refers to the clip.
  engine::DestroyImmediate(voice);
  engine::DestroyImmediate(clip);  // made here, so freed here
}

}  // namespace
