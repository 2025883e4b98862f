/*
 * Plays the listening round from greeting to scene switch: deals pictures, speaks the asked word,
 * judges taps and shows a hint when the answer is slow. SetBtnImage chooses the asked index, which
 * SayWord and CompareTo both read, so it has to run before them. A tap goes from a HearingObject
 * to CompareTo, and a right one starts CheckCounter, which deals again and then either says the
 * next word or closes the test. isTouchOne_ keeps taps out during the greeting and after the end.
 */
#include "game/checkups/hearing/hearing_test_controller.h"

#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/checkups/common/doc_buffer.h"
#include "game/foundation/finger_tutorial/tap_gestures.h"
#include "game/foundation/utilities/extensions.h"

using engine::Routine;

VEXO_REGISTER(HearingObject, CustomEditorComponent) { b.Field("spriteRenderer", &HearingObject::spriteRenderer); }
VEXO_REGISTER(HearingTestController, CustomEditorComponent) {
  using M = HearingTestController;
  b.Field("lumox", &M::lumox)
      .Field("dummies", &M::dummies)
      .Field("hearingObjects", &M::hearingObjects)
      .Field("audioSource", &M::audioSource)
      .Field("objectSprites", &M::objectSprites)
      .Field("_objects", &M::_objects)
      .Field("fingerDelay", &M::fingerDelay)
      .Field("fingerScale", &M::fingerScale)
      .Field("camera", &M::camera)
      .Field("cameraPosition", &M::cameraPosition)
      .Field("_start", &M::_start)
      .Field("_incorrect", &M::_incorrect)
      .Field("_end", &M::_end)
      .Method("PlayButtonSound", &M::PlayButtonSound);
}

void HearingObject::OnPointerDown() {
  auto* m = HearingTestController::Instance();
  if (m && m->IsTouchOne()) m->CompareTo(this);
}

void HearingTestController::SingletonAwake() {
  // Everything is switched off before one random entry is switched on, so no more than one stays
  // active whatever the scene was saved with.
  for (auto& d : dummies)
    if (auto* o = d.get()) o->SetActive(false);
  if (!dummies.empty())
    if (auto* o = dummies[engine::Random::Range(0, static_cast<int>(dummies.size()))].get()) o->SetActive(true);
  indices_.clear();
  // The first deal follows at once, so index_ is already set when StartGame says the first word.
  for (int i = 0; i < static_cast<int>(objectSprites.size()); ++i) indices_.push_back(i);
  SetBtnImage();
}

// Puts the asked picture in a random slot and fills the others with different unasked ones. With
// 10 pictures and 6 slots the first deal leaves 9 for the 5 other slots, and the fifth leaves
// exactly 5. With no index left it returns and the old board stays.
void HearingTestController::SetBtnImage() {
  if (indices_.empty() || hearingObjects.empty()) return;
  int r = engine::Random::Range(0, static_cast<int>(indices_.size()));
  index_ = indices_[r];
  // Asked once, never again.
  indices_.erase(indices_.begin() + r);
  int slot = engine::Random::Range(0, static_cast<int>(hearingObjects.size()));
  // Drawn from a copy, so a picture shown only as a wrong choice can still be asked later.
  std::vector<int> others = indices_;
  for (int i = 0; i < static_cast<int>(hearingObjects.size()); ++i) {
    HearingObject* h = hearingObjects[i].get();
    if (!h || !h->spriteRenderer.get()) continue;
    // Once others runs out, a slot keeps this default and shows the asked picture too; CompareTo
    // accepts a tap there, because it compares sprites.
    int picture = index_;
    if (i == slot) {
      currentHearing_ = hearingObjects[i];
    } else if (!others.empty()) {
      int k = engine::Random::Range(0, static_cast<int>(others.size()));
      picture = others[k];
      others.erase(others.begin() + k);
    }
    h->spriteRenderer->sprite = objectSprites[picture];
  }
}

void HearingTestController::Start() {
  if (engine::Camera* c = camera.get()) cameraStart_ = c->transform()->position();
  isTouchOne_ = false;
  StartRoutine(StartGame());
}

Routine HearingTestController::SayWord() {
  // index_ is used for both _objects and objectSprites, so the two lists must keep the same order.
  if (index_ >= 0 && index_ < static_cast<int>(_objects.size()))
    if (Dummy* l = lumox.get()) co_yield l->Say(_objects[index_]);
}

Routine HearingTestController::StartGame() {
  if (Dummy* l = lumox.get()) co_yield l->Say(_start);
  if (engine::Camera* c = camera.get()) {
    // Read before the zoom changes it, because CheckCounter returns the camera to this size.
    cameraOrtho_ = c->orthographic_size;
    StartRoutine(Extensions::Movement(c, cameraOrtho_ / 2, cameraPosition, 0.5f));
  }
  co_yield SayWord();
  isTouchOne_ = true;
  CreateFinger();
}

void HearingTestController::CompareTo(HearingObject* picture) {
  if (!isTouchOne_ || !picture) return;
  CreateFinger();
  if (index_ < 0 || picture->Sprite() != objectSprites[index_].get()) {
    if (Dummy* l = lumox.get()) l->StartRoutine(l->Say(_incorrect));
    return;
  }
  ++counterFigure_;
  PlayButtonSound();
  StartRoutine(CheckCounter());
}

Routine HearingTestController::CheckCounter() {
  // Dealt before the count is checked, so the fifth right answer also draws a new picture, whose
  // word is not said.
  RefreshSymbols();
  if (counterFigure_ >= 5) {
    isTouchOne_ = false;
    ended_ = true;
    // The hint armed by this last tap has nothing left to show.
    StopFinger();
    if (engine::Camera* c = camera.get()) StartRoutine(Extensions::Movement(c, cameraOrtho_, 1, cameraStart_, 0.5f));
    if (Dummy* l = lumox.get()) co_yield l->Say(_end);
    DocBuffer::CheckAndSwitchScene();
    co_return;
  }
  co_yield SayWord();
}

void HearingTestController::CreateFinger() {
  StopFinger();
  if (ended_) return;
  delay_ = StartRoutine(FingerAfterDelay());
}

Routine HearingTestController::FingerAfterDelay() {
  // Unscaled time keeps the delay the same when the game's time scale changes.
  for (float t = 0; t < fingerDelay; t += engine::Time::unscaled_delta_time()) co_yield nullptr;
  // Read after the wait: CompareTo arms the hint before the new board is dealt, and the finger
  // must point at the new picture.
  HearingObject* h = currentHearing_.get();
  if (!h || ended_) co_return;
  auto tap = std::make_shared<Tap>(h->transform()->position());
  tap->SetLoops(-1);
  finger_ = std::make_unique<Vexo_Tutorials::FingerTutorial>(tap);
  if (Vexo_Tutorials::Finger* f = finger_->GetFinger()) f->SetLook(fingerScale, 1);
  finger_->Play();
}

// Ends both stages of the hint, the pending wait and the finger on screen, so CreateFinger can
// start afresh without two running.
void HearingTestController::StopFinger() {
  if (delay_) StopRoutine(delay_);
  delay_ = {};
  if (finger_) finger_->Stop();
  finger_.reset();
}

void HearingTestController::PlayButtonSound() {
  if (auto* s = audioSource.get()) s->Play();
}
