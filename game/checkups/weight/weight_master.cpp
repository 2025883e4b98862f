/*
 * Runs the weighing scene from the patient's entrance to the scene switch. A patient is drawn on
 * awake, walks in, and the weights panel slides out; a pick there swaps the weights and brings in
 * `weightThing`, and the start button counts the display up and speaks the result. The child's
 * input enters through SelectWeights and StartCounting, each guarded by a flag so it acts once.
 * The routines overlap, sharing the drawn patient in `selected_` and those flags.
 */
#include "game/checkups/weight/weight_master.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/checkups/common/checkup_stage.h"
#include "game/checkups/common/doc_buffer.h"
#include "game/foundation/utilities/extensions.h"

using engine::Routine;
using engine::Vector3;

using checkup_stage::WorldAtLocalX;

VEXO_REGISTER(WeightDummy, Dummy) {
  b.Field("weight", &WeightDummy::weight)
      .Field("audioIndices", &WeightDummy::audioIndices)
      .Field("transitionName", &WeightDummy::transitionName)
      .Field("playAudioOnce", &WeightDummy::playAudioOnce)
      .Field("audioSource", &WeightDummy::audioSource);
}
VEXO_REGISTER(WeightButton, CustomEditorComponent) {
  b.Field("image", &WeightButton::image).Method("Button_SelectThisWeight", &WeightButton::Button_SelectThisWeight);
}
VEXO_REGISTER(WeightCButton, CustomEditorComponent) {
  b.Field("loopScale", &WeightCButton::loopScale).Method("Press", &WeightCButton::Press);
}
VEXO_REGISTER(WeightMaster, CustomEditorComponent) {
  using M = WeightMaster;
  b.Field("lumox", &M::lumox)
      .Field("patients", &M::patients)
      .Field("patientInitialPoint", &M::patientInitialPoint)
      .Field("patientWeightPoint", &M::patientWeightPoint)
      .Field("weightsPanel", &M::weightsPanel)
      .Field("weightsPanelMove", &M::weightsPanelMove)
      .Field("weightsPanelTimeToMove", &M::weightsPanelTimeToMove)
      .Field("weightsTime", &M::weightsTime)
      .Field("initialWeights", &M::initialWeights)
      .Field("selectedWeights", &M::selectedWeights)
      .Field("weightThing", &M::weightThing)
      .Field("weightThingPoint", &M::weightThingPoint)
      .Field("weightThingTime", &M::weightThingTime)
      .Field("textMesh", &M::textMesh)
      .Field("timeToCount", &M::timeToCount)
      .Field("camera", &M::camera)
      .Field("finalCameraPosition", &M::finalCameraPosition)
      .Field("finalCameraSize", &M::finalCameraSize)
      .Field("finalCameraTime", &M::finalCameraTime)
      .Field("whooshSource", &M::whooshSource)
      .Field("_start", &M::_start)
      .Field("_pressButton", &M::_pressButton)
      .Field("_weight", &M::_weight)
      .Method("StartCounting", &M::StartCounting);
}

void WeightDummy::PlayAudio() {
  if (auto* s = audioSource.get()) s->Play();
}

void WeightButton::Button_SelectThisWeight() {
  if (auto* m = WeightMaster::Instance()) m->SelectWeights(GetSprite());
}

// ---- The start button ----

void WeightCButton::Start() { scaling_ = StartRoutine(Pulse()); }

Routine WeightCButton::Pulse() {
  // The resting scale is read once, before the first pulse, so every 1.5 second cycle returns to
  // the same size.
  Vector3 rest = transform()->local_scale();
  for (;;) {
    co_yield Extensions::ScaleOverTime(transform(), rest, loopScale, 0.75f);
    co_yield Extensions::ScaleOverTime(transform(), loopScale, rest, 0.75f);
  }
}

void WeightCButton::Press() {
  if (auto* m = WeightMaster::Instance()) m->StartCounting();
  // The endless pulse has to stop before the shrink starts, or both would write the scale. The
  // cleared handle keeps a second press from stopping it again.
  if (scaling_) StopRoutine(scaling_);
  scaling_ = {};
  StartRoutine(Extensions::ScaleOverTime(transform(), Vector3{0, 0, 0}, 0.5f));
}

// ---- The test ----

void WeightMaster::SingletonAwake() {
  // Drawn on awake so that StartGame already has its patient; Count later reads the weight and the
  // spoken pieces from the same one.
  selected_ = checkup_stage::DrawPatient(patients, patientInitialPoint.get());
  // The picked weights start invisible, and SlideSelected fades them in from this alpha.
  if (auto* r = selectedWeights.get()) r->color.a = 0;
  SetTextValue(0);
}

void WeightMaster::Start() { StartRoutine(StartGame()); }

// The key is not copied into the routine, so the string must live until it has been used; callers
// here pass elements of `_weight`. A missing Lumox or an empty key ends the routine at once, so
// callers need no check.
Routine WeightMaster::Say(const std::string& key) {
  if (Dummy* l = lumox.get(); l && !key.empty()) co_yield l->Say(key);
}

Routine WeightMaster::SayIndex(int index) {
  // A patient's piece that names no line is skipped rather than read out of bounds.
  if (index < 0 || index >= static_cast<int>(_weight.size())) {
    engine::Log::Warning("Weight: no weight line " + std::to_string(index));
    co_return;
  }
  co_yield Say(_weight[index]);
}

Routine WeightMaster::StartGame() {
  // Started on Lumox and not waited for, so the patient walks in while he speaks.
  if (Dummy* l = lumox.get()) l->StartRoutine(l->Say(_start));
  if (WeightDummy* d = selected_.get(); d && patientWeightPoint) {
    co_yield d->Move(patientWeightPoint->position(), true, 1, false);
    Vector3 s = d->transform()->local_scale();
    // Negating x mirrors the patient on arrival, for example from 1 to -1, and leaves the size
    // unchanged.
    s.x = -s.x;
    d->transform()->set_local_scale(s);
  }
  if (engine::Transform* panel = weightsPanel.get()) {
    // SelectWeights sends the panel back to this x, so it must be read before the slide below
    // changes it.
    originalWeightPanelX_ = panel->local_position().x;
    StartRoutine(Extensions::MoveOverTime(panel, WorldAtLocalX(panel, weightsPanelMove), weightsPanelTimeToMove));
  }
}

void WeightMaster::SelectWeights(engine::Sprite* weights) {
  // One scale per test: the panel has gone, and a second pick would move the scale again.
  if (selectedOnce_) return;
  selectedOnce_ = true;
  if (auto* w = whooshSource.get()) w->Play();
  if (engine::Transform* panel = weightsPanel.get())
    StartRoutine(
        Extensions::MoveOverTime(panel, WorldAtLocalX(panel, originalWeightPanelX_), weightsPanelTimeToMove * 2));
  if (engine::SpriteRenderer* r = initialWeights.get()) {
    // The old weights slide to local x -3 and fade out while the new ones come in from 2, both
    // over weightsTime, so the two moves read as one swap.
    StartRoutine(Extensions::MoveOverTime(r->transform(), WorldAtLocalX(r->transform(), -3), weightsTime));
    StartRoutine(Extensions::SetAlphaOverTime(r, r->color.a, 0, weightsTime));
  }
  // The sprite is set before the slide starts, while the renderer is still transparent, so the
  // change itself is not seen.
  if (engine::SpriteRenderer* r = selectedWeights.get()) r->sprite = engine::Ref<engine::Sprite>(weights);
  StartRoutine(SlideSelected());
  StartRoutine(SecondPhase());
}

Routine WeightMaster::SlideSelected() {
  engine::SpriteRenderer* r = selectedWeights.get();
  if (!r) co_return;
  StartRoutine(Extensions::SetAlphaOverTime(r, r->color.a, 1, weightsTime));
  Vector3 at = r->transform()->local_position();
  at.x = 2;
  // The start point is set first because the slide to x 0 begins from wherever the object stands.
  r->transform()->set_local_position(at);
  co_yield Extensions::MoveOverTime(r->transform(), WorldAtLocalX(r->transform(), 0), weightsTime);
}

Routine WeightMaster::SecondPhase() {
  // If either reference is missing, the move is skipped and the prompt comes at once.
  if (weightThing && weightThingPoint)
    co_yield Extensions::MoveOverTime(weightThing.get(), weightThingPoint->position(), weightThingTime);
  // The child may press the button while the move above is still running; the prompt to press it
  // is then dropped.
  if (Dummy* l = lumox.get(); l && !counting_) l->StartRoutine(l->Say(_pressButton));
}

void WeightMaster::StartCounting() {
  if (counting_) return;
  // Set before the routine starts, so a second press cannot begin another count.
  counting_ = true;
  StartRoutine(Count());
}

void WeightMaster::SetTextValue(float value) {
  // The cast cuts the fraction rather than rounding, so 24.9 shows as 24 during the count.
  if (auto* t = textMesh.get()) t->text = std::to_string(static_cast<int>(value));
}

Routine WeightMaster::Count() {
  WeightDummy* d = selected_.get();
  // Without a patient the count stays at 0 and the scene still runs on to its end.
  float weight = d ? static_cast<float>(d->Weight()) : 0.0f;
  engine::Ref<WeightMaster> self(this);
  co_yield Extensions::Lerp<float>(this, timeToCount, 0.0f, weight, &Extensions::LerpReal, [self](float v) {
    // The callback holds a reference instead of a bare `this`, so a step arriving after the master
    // is gone does nothing.
    if (WeightMaster* m = self.get()) m->SetTextValue(v);
  });
  if (engine::Camera* c = camera.get())
    StartRoutine(Extensions::Movement(c, finalCameraSize, finalCameraPosition, finalCameraTime));
  // Lumox may still be speaking the prompt, so the result waits for that clip. The camera move is
  // not waited for and runs meanwhile.
  if (Dummy* l = lumox.get()) co_yield l->WaitTillEndOfClip();
  engine::Log::Info("Weight: " + std::to_string(static_cast<int>(weight)) + " on the scale");
  if (!_weight.empty()) co_yield Say(_weight[0]);
  co_yield engine::WaitSeconds{0.2f};
  d = selected_.get();
  // The pieces are copied because the routine pauses between them and the patient could be gone by
  // the next one.
  const std::vector<int> pieces = d ? d->AudioIndices() : std::vector<int>{};
  if (!pieces.empty()) co_yield SayIndex(pieces[0]);
  // Fetched again after the spoken piece. This step does not depend on the pieces, so a patient
  // without any still plays the transition.
  if ((d = selected_.get())) {
    if (!d->TransitionName().empty()) d->SetAnimatorTransition(d->TransitionName(), true);
    if (d->PlayAudioOnce()) d->PlayAudio();
  }
  for (size_t i = 1; i < pieces.size(); ++i) co_yield SayIndex(pieces[i]);
  co_yield engine::WaitSeconds{1};
  // Set before the switch, so anything that call runs already sees the test as ended.
  ended_ = true;
  DocBuffer::CheckAndSwitchScene();
}
