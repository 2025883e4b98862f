/*
 * Plays the temperature checkup from the opening lines to the return to the hub, once for each
 * thermometer type, then checks the arithmetic of the classic column by itself. Each round forces
 * a temperature, opens the scene, picks a set and a thermometer, drags it to the patient and reads
 * the result. A feverish patient is also given a pill and a glass before the scene ends. The steps
 * follow the game's own order, because later objects react only after earlier ones are done.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "framework/audio/audio_controller.h"
#include "game/checkups/temperature/temperature_master.h"
#include "game/foundation/progress/game_progress.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

using Vexo::AudioController;
using Vexo::StreamGroup;

struct Chosen {
  ThermometerSelectorContainer* set = nullptr;
  Thermometer* thermometer = nullptr;
};

// Returns the first thermometer of the type together with the set that holds it, since the set
// must be pressed before the thermometer. With no match both pointers are null, so callers check
// the thermometer first.
Chosen Find(TemperatureMaster* m, ThermometerType type) {
  for (auto& s : m->containers)
    for (auto& holder : s->containers)
      if (auto* t = holder->scene_object()->GetComponentInChildren<Thermometer>(true); t && t->Type() == type)
        return {s.get(), t};
  return {};
}

engine::Vector3 At(TemperaturePosition* spot) { return spot->transform()->position(); }

TEST(Temperature, EachThermometerTakesOnlyItsSpotAndTheThresholdDecidesTheEnding) {
  struct Case {
    ThermometerType type;
    float offset;  // from the threshold
    bool faints;
    const char* display;
  };
  // The offsets put the patient at 36.8, 37.3 and 38.1. Only the first is below the threshold, so
  // only that round skips the pill and the glass.
  const Case cases[] = {
      {ThermometerType::Classic, -0.5f, false, ""},
      {ThermometerType::Mouth, 0.0f, true, "37.3"},  // equal to the threshold: a fever
      {ThermometerType::Laser, 0.8f, true, "38.10"},
  };
  for (const Case& c : cases) {
    // Adds the type's number to failure messages. A failed ASSERT leaves the whole test, so the
    // remaining types are then not played.
    SCOPED_TRACE(static_cast<int>(c.type));
    engine::testing::TestEngine te(game_test::GameOptions());
    ASSERT_TRUE(game_test::Settle(te));
    // Set before the scene is opened, so that the forced value is already there when the patient's
    // temperature is needed.
    TemperatureMaster::forcedTemperature = 37.3f + c.offset;
    auto rec = day_test::Record({PersonEventType::GO_TO_CLOCK});
    int before = GameProgress::GetCounter();
    ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::Temperature));
    TemperatureMaster* m = TemperatureMaster::Instance();
    ASSERT_NE(m, nullptr);
    // The offsets were added to a literal 37.3. If the scene's threshold differed, the expected
    // endings would no longer fit the cases.
    ASSERT_NEAR(m->temperatureThreshold, 37.3f, 1e-4);
    // The mascot's lines play in the effects group here.
    ASSERT_TRUE(te.StepUntil([&] { return AudioController::IsSoundPlaying(m->_start[0], StreamGroup::FX); }, 600));
    EXPECT_FALSE(AudioController::IsSoundPlaying(m->_start[0], StreamGroup::VOICE));
    ASSERT_TRUE(te.StepUntil([&] { return m->SetsShown(); }, 900));
    te.StepSeconds(1);
    ThermometerDummy* patient = m->CurrentPatient();
    ASSERT_NE(patient, nullptr);
    Chosen ch = Find(m, c.type);
    ASSERT_NE(ch.thermometer, nullptr);
    ch.set->OnPointerDown();
    ch.set->OnPointerDown();  // a second press after the choice: nothing
    EXPECT_TRUE(m->SelectingThermometer());
    te.StepSeconds(1);
    ch.thermometer->OnPointerDown();
    te.StepSeconds(1);
    ASSERT_TRUE(ch.thermometer->Interactable);
    for (auto type : {ThermometerType::Classic, ThermometerType::Mouth, ThermometerType::Laser})
      EXPECT_EQ(patient->SpotFor(type)->scene_object()->active_self(), type == c.type);

    // Released elsewhere it flies back, and may be caught again in flight.
    engine::Vector3 home = ch.thermometer->transform()->position();
    ch.thermometer->DragTo({home.x - 0.5f, home.y + 3, 0});
    ch.thermometer->Release();
    // Three frames leave it still in flight, which is the moment when it must be possible to catch
    // it.
    te.Step(3);
    EXPECT_TRUE(ch.thermometer->Interactable);
    // No Release follows: reaching the matching spot while dragged is enough to be accepted.
    ch.thermometer->DragTo(At(patient->SpotFor(c.type)));
    EXPECT_TRUE(ch.thermometer->Accepted());
    te.StepSeconds(0.5f);  // a flight back would have moved it by now
    EXPECT_FALSE(ch.thermometer->Interactable);
    EXPECT_FALSE(patient->SpotFor(c.type)->scene_object()->active_self());

    ASSERT_TRUE(te.StepUntil([&] { return ch.thermometer->transform()->parent() == m->LumoxsHand(); }, 600));
    if (auto* text = ch.thermometer->scene_object()->GetComponentInChildren<engine::TextRenderer>(true)) {
      EXPECT_EQ(text->text, c.display);
    }
    if (auto* classic = dynamic_cast<ClassicThermometer*>(ch.thermometer)) {
      // Place of the temperature within the range: 36.8 in a range of 36 to 38 would give a column
      // scale of 0.4.
      float share = (m->CurrentTemperature() - m->MinTemperature()) / (m->MaxTemperature() - m->MinTemperature());
      EXPECT_NEAR(classic->line->transform()->local_scale().x, share, 1e-3);
    }
    // Waits for either outcome, so a wrong ending shows up in the next check and not as a timeout.
    ASSERT_TRUE(te.StepUntil([&] { return m->Ended() || m->Fainted(); }, 900));
    EXPECT_EQ(m->Fainted(), c.faints);
    if (c.faints) {
      ASSERT_TRUE(te.StepUntil([&] { return m->pill->Interactable; }, 900));  // after the mascot's line
      te.StepSeconds(1);
      EXPECT_FALSE(m->glass->Interactable);  // the pill first
      EXPECT_FALSE(patient->glass->scene_object()->active_self());
      m->glass->DragTo(At(patient->pill.get()));
      EXPECT_FALSE(m->glass->Accepted());
      m->pill->OnPointerDown();
      m->pill->DragTo(At(patient->pill.get()));
      EXPECT_TRUE(m->pill->Accepted());
      te.StepSeconds(2.5f);
      EXPECT_FALSE(m->glass->Interactable);  // until the pill's 3 s have passed
      // Makes 3.5 s since the pill, past the 3 s wait.
      te.StepSeconds(1);
      ASSERT_TRUE(m->glass->Interactable);
      m->glass->OnPointerDown();
      m->glass->DragTo(At(patient->glass.get()));
      EXPECT_TRUE(m->glass->Accepted());
    }
    ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "Clock" && game_test::Idle(); }, 2400));
    // Reached without a chain: straight home, counted once.
    EXPECT_EQ(rec->Count(PersonEventType::GO_TO_CLOCK), 1);
    EXPECT_EQ(GameProgress::GetCounter(), before + 1);
  }
}

TEST(Temperature, TheClassicColumnFollowsTheRangeAndAClosedRangeGivesANumber) {
  struct Case {
    float t, min, max, share;
  };
  // Share is the distance from min over the width: (37 - 36) / (38 - 36) = 0.5. For 37..37 that
  // division would be 0 / 0, so a closed range must give 1 at its value and 0 below it.
  const Case cases[] = {{36, 36, 38, 0}, {37, 36, 38, 0.5f}, {38, 36, 38, 1}, {37, 37, 37, 1}, {36, 37, 37, 0}};
  for (const Case& c : cases) {
    float s = ClassicThermometer::ColumnShare(c.t, c.min, c.max);
    EXPECT_FALSE(std::isnan(s));
    EXPECT_FLOAT_EQ(s, c.share) << c.t << " in " << c.min << ".." << c.max;
  }
}

}  // namespace
