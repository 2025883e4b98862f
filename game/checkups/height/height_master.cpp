/*
 * Runs a height measuring scene: a patient walks in, the player picks a ruler and moves its head
 * until the value reaches the patient's height. Routines chain the steps: StartGame brings in the
 * patient and the panel, a RulerButton calls SelectRuler, and SlideRuler leads to SecondPhase,
 * which unlocks the head. From then on MovingRuler turns drags into positions and LateUpdate
 * compares the value with the height frame by frame. The Ruler slider is a second way to the same
 * end. Both meet in FinishScene, whose ended_ flag lets EndGame start only once.
 */
#include "game/checkups/height/height_master.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/checkups/common/checkup_stage.h"
#include "game/checkups/common/doc_buffer.h"
#include "game/foundation/finger_tutorial/swipe.h"
#include "game/foundation/utilities/extensions.h"

using engine::Routine;
using engine::Vector3;

using checkup_stage::WorldAtLocalX;

VEXO_REGISTER(HeightDummy, Dummy) {
  b.Field("height", &HeightDummy::height)
      .Field("audioIndex", &HeightDummy::audioIndex)
      .Field("transitionName", &HeightDummy::transitionName)
      .Field("playSourceOnce", &HeightDummy::playSourceOnce)
      .Field("audioSource", &HeightDummy::audioSource);
}
VEXO_REGISTER(RulerButton, CustomEditorComponent) {
  b.Field("image", &RulerButton::image)
      .Field("handleSprite", &RulerButton::handleSprite)
      .Method("Button_SelectThisRuler", &RulerButton::Button_SelectThisRuler);
}
VEXO_REGISTER(MovingRuler, CustomEditorComponent) {
  using M = MovingRuler;
  b.Field("firstPosition", &M::firstPosition)
      .Field("secondPosition", &M::secondPosition)
      .Field("firstValue", &M::firstValue)
      .Field("secondValue", &M::secondValue)
      .Field("inputCamera", &M::inputCamera)
      .Field("text", &M::text)
      .Field("source", &M::source)
      .Field("renderer", &M::renderer);
}
VEXO_REGISTER(HeightFinger, CustomEditorComponent) { b.Field("anim", &HeightFinger::anim); }
VEXO_REGISTER(Ruler, CustomEditorComponent) {
  b.Field("slider", &Ruler::slider)
      .Field("text", &Ruler::text)
      .Field("image", &Ruler::image)
      .Field("audioSource", &Ruler::audioSource);
}
VEXO_REGISTER(testMaster, CustomEditorComponent) {
  b.Field("text", &testMaster::text).Field("ruler", &testMaster::ruler);
}
VEXO_REGISTER(HeightMaster, CustomEditorComponent) {
  using M = HeightMaster;
  b.Field("lumox", &M::lumox)
      .Field("patients", &M::patients)
      .Field("patientInitialPosition", &M::patientInitialPosition)
      .Field("patientHeightPosition", &M::patientHeightPosition)
      .Field("rulersPanel", &M::rulersPanel)
      .Field("rulersPanelMove", &M::rulersPanelMove)
      .Field("rulersPanelTimeToMove", &M::rulersPanelTimeToMove)
      .Field("rulersTime", &M::rulersTime)
      .Field("movingRuler", &M::movingRuler)
      .Field("initialRuler", &M::initialRuler)
      .Field("selectedRuler", &M::selectedRuler)
      .Field("whooshSource", &M::whooshSource)
      .Field("finger", &M::finger)
      .Field("fingerCD", &M::fingerCD)
      .Field("fingerScale", &M::fingerScale)
      .Field("_start", &M::_start)
      .Field("_goodJob", &M::_goodJob)
      .Field("_height", &M::_height)
      .Method("FinishScene", &M::FinishScene);
}

void HeightDummy::PlayAudio() {
  if (auto* s = audioSource.get()) s->Play();
}

void RulerButton::Button_SelectThisRuler() {
  auto* m = HeightMaster::Instance();
  // A button without an image passes a null sprite, and SelectRuler still goes through all its
  // steps.
  if (m) m->SelectRuler(image.get() ? image->sprite.get() : nullptr, handleSprite.get());
}

// ---- The ruler head ----

float MovingRuler::ValueAt(float y, float y0, float y1, float v0, float v1) {
  // The share of the way from y0 to y1, held within 0 and 1. With y from -2 to 2 and values from
  // 100 to 140, y = 1 gives 0.75 and so 130, while y = 5 gives 140. Equal ends would divide by
  // zero, so they yield v0.
  float t = y1 == y0 ? 0 : std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f);
  return engine::mathf::Lerp(v0, v1, t);
}

float MovingRuler::CurrentValue() const {
  engine::Transform *a = firstPosition.get(), *b = secondPosition.get();
  // Without both markers there is no scale to read, so the value stays at firstValue.
  if (!a || !b) return firstValue;
  return ValueAt(transform()->position().y, a->position().y, b->position().y, firstValue, secondValue);
}

void MovingRuler::DragTo(Vector3 world) {
  engine::Transform *a = firstPosition.get(), *b = secondPosition.get();
  Vector3 p = transform()->position();
  p.x = world.x;
  p.y = world.y;
  // Min and max let the markers stand in either order. If they share the same x, the head can only
  // move up and down. Without both markers the head follows the pointer freely; z is kept in
  // either case.
  if (a && b) {
    Vector3 lo = a->position(), hi = b->position();
    p.x = std::clamp(p.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x));
    p.y = std::clamp(p.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y));
  }
  transform()->set_position(p);
}

void MovingRuler::Update() {
  if (auto* t = text.get()) t->text = std::to_string(std::lround(CurrentValue()));
  // Dragging the head to its own position applies the limits again, so it returns between the
  // markers if something else moved it out.
  DragTo(transform()->position());
}

void MovingRuler::OnPointerDrag() {
  if (!Interactable) return;
  // Started again only once it has played out: a restart every frame would be a buzz.
  if (auto* s = source.get(); s && !s->is_playing()) s->Play();
  // With no pointer position the head stays where it is, but the hint below is still put off.
  if (auto p = Extensions::WorldMousePosition(inputCamera.get())) DragTo(*p);
  if (auto* m = HeightMaster::Instance()) {
    // Every drag hides the hint and starts its delay over, so it comes back only after the player
    // pauses for fingerCD seconds.
    m->DisableFinger();
    m->ActivateFingerAfterTime();
  }
}

// ---- The hint finger, the slider form and the read-out ----

void HeightFinger::Swipe() {
  if (auto* a = anim.get()) a->Play("Swipe");
}

void HeightFinger::Hide() {
  if (auto* a = anim.get()) a->Play("Hide");
}

// An empty string stands for no animator or no layer, which FingerShown reads as not showing.
std::string HeightFinger::State() const {
  engine::Animator* a = anim.get();
  return a && a->layer_count() > 0 ? a->GetCurrentAnimatorStateInfo(0).name : std::string();
}

void Ruler::SetSprite(engine::Sprite* s) {
  engine::Image* i = image.get();
  if (!i) return;
  i->sprite = engine::Ref<engine::Sprite>(s);
  i->SetNativeSize();
}

void Ruler::Start() {
  if (engine::Slider* s = slider.get())
    s->on_value_changed += engine::Delegate<void(float)>::Bind<&Ruler::OnValueChanged>(this);
}

// Here the height is approached from above, and the first value that truncates to it or lower
// finishes. For a height of 120, 121.7 becomes 121 and goes on, while 120.9 becomes 120 and ends
// the scene.
void Ruler::OnValueChanged(float value) {
  if (auto* a = audioSource.get()) a->Play();
  HeightMaster* m = HeightMaster::Instance();
  HeightDummy* d = m ? m->SelectedPatient() : nullptr;
  if (!d || !std::isfinite(value)) return;
  // Compared as a double: a slider of any range truncates without overflow.
  double v = std::trunc(static_cast<double>(value));
  if (v > d->Height()) {
    m->DisableFinger();
    m->ActivateFingerAfterTime();
    // The clamp keeps the cast within the range of long long, since converting a larger double
    // would be undefined.
    if (auto* t = text.get()) t->text = std::to_string(static_cast<long long>(std::clamp(v, -1e15, 1e15)));
    return;
  }
  // Shows the height itself, not the slider's value, as a fast move may have landed well below it.
  if (auto* t = text.get()) t->text = std::to_string(d->Height());
  m->FinishScene();
  if (engine::Slider* s = slider.get()) s->interactable = false;
}

// Prints the value as a float, not rounded as on the ruler head; the stream's default precision
// turns 123.456789 into 123.457.
void testMaster::Update() {
  engine::Text* t = text.get();
  MovingRuler* r = ruler.get();
  if (!t || !r) return;
  std::ostringstream s;
  s << "Current value: " << r->CurrentValue();
  t->text = s.str();
}

// ---- The test ----

bool HeightMaster::Reached(float from, float to, int height) {
  if (!std::isfinite(to)) return false;
  // Compared as doubles, so no value of any range overflows an int.
  if (std::trunc(static_cast<double>(to)) == height) return true;
  // A non-finite start means there is no earlier value to compare with, so only the landing check
  // above can succeed.
  if (!std::isfinite(from)) return false;
  // A head that jumped over the height between two frames went through it: the
  // values truncating to h are [h, h + 1) above zero, (h - 1, h] below, (-1, 1) at 0.
  double a = std::min<double>(from, to), b = std::max<double>(from, to), h = height;
  // For height 120, a move from 118.5 to 122.3 lands on 122 but passes through, as 122.3 >= 120
  // and 118.5 < 121. A move from 121 to 125 does not, because 121 < 121 is false.
  if (height > 0) return b >= h && a < h + 1;
  if (height < 0) return b > h - 1 && a <= h;
  return b > -1 && a < 1;
}

void HeightMaster::SingletonAwake() {
  selected_ = checkup_stage::DrawPatient(patients, patientInitialPosition.get());
  // The head stays hidden until SecondPhase shows it with the chosen sprite.
  if (MovingRuler* r = movingRuler.get()) r->scene_object()->SetActive(false);
}

void HeightMaster::Start() { StartRoutine(StartGame()); }

// Ends at once when there is no mascot or the key is empty, so callers can yield on it without
// checking.
Routine HeightMaster::Say(const std::string& key) {
  if (Dummy* l = lumox.get(); l && !key.empty()) co_yield l->Say(key);
}

Routine HeightMaster::StartGame() {
  // Started on the mascot and not waited for, so the greeting plays while the patient walks.
  if (Dummy* l = lumox.get()) l->StartRoutine(l->Say(_start));
  HeightDummy* d = selected_.get();
  if (d) {
    Vector3 to = d->transform()->position();
    // Only x comes from the marker, so the patient walks level and keeps its own y and z.
    if (auto* at = patientHeightPosition.get()) to.x = at->position().x;
    co_yield d->Move(to, true, 1, false);
    Vector3 s = d->transform()->local_scale();
    // Negating the x scale mirrors the patient once it has arrived.
    s.x = -s.x;
    d->transform()->set_local_scale(s);
    co_yield d->WaitTillEndOfClip();
  }
  if (engine::Transform* panel = rulersPanel.get()) {
    // Saved before the panel moves, because SelectRuler sends it back to this x.
    originalRulersPanelX_ = panel->local_position().x;
    StartRoutine(Extensions::MoveOverTime(panel, WorldAtLocalX(panel, rulersPanelMove), rulersPanelTimeToMove));
  }
}

void HeightMaster::SelectRuler(engine::Sprite* ruler, engine::Sprite* head) {
  // After the end a late press changes nothing, so the head stays still.
  if (ended_) return;
  if (auto* w = whooshSource.get()) w->Play();
  if (engine::Transform* panel = rulersPanel.get()) {
    // The panel leaves at half the speed it came in: a move time of 1 becomes 2. This and the
    // moves below are not waited for, so they all run together.
    StartRoutine(
        Extensions::MoveOverTime(panel, WorldAtLocalX(panel, originalRulersPanelX_), rulersPanelTimeToMove * 2));
  }
  if (engine::SpriteRenderer* r = initialRuler.get()) {
    StartRoutine(Extensions::MoveOverTime(r->transform(), WorldAtLocalX(r->transform(), -3), rulersTime));
    StartRoutine(Extensions::SetAlphaOverTime(r, r->color.a, 0, rulersTime));
  }
  if (engine::SpriteRenderer* r = selectedRuler.get()) r->sprite = engine::Ref<engine::Sprite>(ruler);
  if (MovingRuler* m = movingRuler.get())
    if (auto* hr = m->renderer.get()) hr->sprite = engine::Ref<engine::Sprite>(head);
  StartRoutine(SlideRuler());
}

Routine HeightMaster::SlideRuler() {
  if (engine::SpriteRenderer* r = selectedRuler.get()) {
    Vector3 at = r->transform()->local_position();
    // The chosen ruler is placed at local x 2 first, then slides to 0 while fading in. The slide
    // is waited for, so the head appears only once the ruler is in place.
    at.x = 2;
    r->transform()->set_local_position(at);
    StartRoutine(Extensions::SetAlphaOverTime(r, r->color.a, 1, rulersTime));
    co_yield Extensions::MoveOverTime(r->transform(), WorldAtLocalX(r->transform(), 0), rulersTime);
  }
  co_yield SecondPhase();
}

Routine HeightMaster::SecondPhase() {
  if (ended_) co_return;
  MovingRuler* m = movingRuler.get();
  if (m) {
    m->scene_object()->SetActive(true);
    // Locked while the mascot speaks, so LateUpdate cannot count the head's resting place as an
    // answer.
    m->Interactable = false;
  }
  co_yield Say(_goodJob);
  // Checked again because the scene can be finished while the line is being spoken; unlocking the
  // head then would undo what FinishScene set.
  if (ended_ || !m) co_return;
  PlayFinger();
  m->Interactable = true;
}

// Compares this frame's value with the last one, so a quick drag that skips over the height is
// still noticed.
void HeightMaster::LateUpdate() {
  MovingRuler* m = movingRuler.get();
  HeightDummy* d = selected_.get();
  if (ended_ || !m || !d) return;
  float now = m->CurrentValue(), before = lastValue_;
  lastValue_ = now;
  // Only moves made while the head could be dragged count.
  if (!m->Interactable) {
    // NaN forgets the old value, so the first frame after unlocking has no start point. Otherwise
    // a change made while the head was locked could count as passing the height.
    lastValue_ = std::numeric_limits<float>::quiet_NaN();
    return;
  }
  if (Reached(before, now, d->Height())) {
    m->Interactable = false;
    FinishScene();
  }
}

void HeightMaster::FinishScene() {
  // LateUpdate and the slider can both get here; the flag is set before the routine starts, so a
  // second call does nothing.
  if (ended_) return;
  ended_ = true;
  if (MovingRuler* m = movingRuler.get()) m->Interactable = false;
  StartRoutine(EndGame());
}

Routine HeightMaster::EndGame() {
  DisableFinger();
  if (!_height.empty()) co_yield Say(_height[0]);
  HeightDummy* d = selected_.get();
  if (d) {
    int i = d->AudioIndex();
    // Entry 0 has just been spoken as the lead-in, so only indices from 1 up name a further line.
    // With four entries, index 2 says entries 0 and 2, while index 4 is out of range and adds
    // nothing.
    if (i > 0 && i < static_cast<int>(_height.size())) co_yield Say(_height[i]);
    if (auto* a = d->Animator(); a && !d->transitionName.empty()) a->SetBool(d->transitionName, true);
    if (d->playSourceOnce) d->PlayAudio();
  }
  co_yield engine::WaitSeconds{1};
  DocBuffer::CheckAndSwitchScene();
}

void HeightMaster::PlayFinger() {
  if (ended_) return;
  // A scene finger with an animator takes precedence; the swipe below is built only without one
  // and needs both markers as its ends.
  if (HeightFinger* f = finger.get(); f && f->Animator()) {
    f->Swipe();
    return;
  }
  MovingRuler* m = movingRuler.get();
  if (!m || !m->firstPosition.get() || !m->secondPosition.get()) return;
  if (finger_) finger_->Stop();
  auto swipe = std::make_shared<Swipe>(m->firstPosition->position(), m->secondPosition->position());
  swipe->SetLoops(-1);
  finger_ = std::make_unique<Vexo_Tutorials::FingerTutorial>(swipe);
  if (Vexo_Tutorials::Finger* f = finger_->GetFinger()) f->SetLook(fingerScale, 1);
  finger_->Play();
}

// Looks at whichever form PlayFinger would use: the animator's current state, or whether a built
// swipe exists.
bool HeightMaster::FingerShown() const {
  if (HeightFinger* f = finger.get(); f && f->Animator()) return f->State() == "Swipe";
  return finger_ != nullptr;
}

// Clears the pending wait as well as both forms of the finger, so a hint already due cannot appear
// afterwards.
void HeightMaster::DisableFinger() {
  if (fingerWait_) StopRoutine(fingerWait_);
  fingerWait_ = {};
  if (HeightFinger* f = finger.get()) f->Hide();
  if (finger_) finger_->Stop();
  finger_.reset();
}

void HeightMaster::ActivateFingerAfterTime() {
  // The earlier wait is dropped first, so repeated drags leave one countdown running. After the
  // end no new one starts and the handle is left empty.
  if (fingerWait_) StopRoutine(fingerWait_);
  fingerWait_ = ended_ ? engine::RoutineHandle{} : StartRoutine(FingerAfterTime());
}

Routine HeightMaster::FingerAfterTime() {
  co_yield engine::WaitSeconds{fingerCD};
  PlayFinger();
}
