/*
 * Drives the valve game as a chain of routines and callbacks. Start hides the displays and runs
 * Opening, which hooks up the valve and lets the child turn it. Reaching the maximum leads through
 * Callback_FinishSpinning to ChangeOver, which reverses everything for the way back; reaching the
 * minimum then leads through Callback_EndGame to Ending. Between them Update places the carrier
 * and the bar's particle by the valve's percentage. The valve's interactable state is the gate: it
 * is off while the routines rearrange the scene.
 */
#include "game/firefighters/hose/hose_master.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/foundation/events/event_manager.h"
#include "game/foundation/finger_tutorial/drag.h"
#include "game/foundation/finger_tutorial/tap_gestures.h"
#include "game/foundation/progress/game_progress.h"
#include "game/foundation/utilities/extensions.h"

using engine::Routine;
using engine::Vector3;

VEXO_REGISTER(HoseMaster, CustomEditorComponent) {
  using M = HoseMaster;
  b.Field("lumox", &M::lumox)
      .Field("movingDummy", &M::movingDummy)
      .Field("lumoxInitial", &M::lumoxInitial)
      .Field("lumoxPickUpPoint", &M::lumoxPickUpPoint)
      .Field("multiplier", &M::multiplier)
      .Field("scaler", &M::scaler)
      .Field("hoseHead", &M::hoseHead)
      .Field("mainCamera", &M::mainCamera)
      .Field("leftCamera", &M::leftCamera)
      .Field("rightCamera", &M::rightCamera)
      .Field("blackLine", &M::blackLine)
      .Field("timeForBlackLine", &M::timeForBlackLine)
      .Field("timeToShow", &M::timeToShow)
      .Field("transitionTime", &M::transitionTime)
      .Field("timerInvisibleTime", &M::timerInvisibleTime)
      .Field("timerVisibleTime", &M::timerVisibleTime)
      .Field("arrowsAlphaTime", &M::arrowsAlphaTime)
      .Field("progressBar", &M::progressBar)
      .Field("firstTimer", &M::firstTimer)
      .Field("secondTimer", &M::secondTimer)
      .Field("spinToWin", &M::spinToWin)
      .Field("arrows", &M::arrows)
      .Field("barParticle", &M::barParticle)
      .Field("barParticleFirstPosition", &M::barParticleFirstPosition)
      .Field("barParticleSecondPosition", &M::barParticleSecondPosition)
      .Field("_goodJob", &M::_goodJob)
      .Field("fingerScale", &M::fingerScale)
      .Field("fingerSpeed", &M::fingerSpeed)
      .Field("dragDuration", &M::dragDuration)
      .Field("fingerDelay", &M::fingerDelay)
      .Field("fingerParent", &M::fingerParent)
      .Field("rightWayFinger", &M::rightWayFinger)
      .Field("leftWayFinger", &M::leftWayFinger);
}

// The moving dummy takes precedence for walking and carrying, but Say speaks through lumox either
// way.
Dummy* HoseMaster::Carrier() const { return movingDummy ? movingDummy.get() : lumox.get(); }

float HoseMaster::ScaleFactor() const { return scaler ? scaler->local_scale().x : 1; }

// Judged by the right camera alone, so without one this is false even after SetSplit(true).
bool HoseMaster::Split() const { return rightCamera && rightCamera->enabled(); }

void HoseMaster::SetSplit(bool split) {
  if (auto* c = mainCamera.get()) c->set_enabled(!split);
  if (auto* c = leftCamera.get()) c->set_enabled(split);
  if (auto* c = rightCamera.get()) c->set_enabled(split);
}

void HoseMaster::SetWalk(bool walk) {
  if (Dummy* d = Carrier()) d->SetAnimatorTransition("Walk", walk);
}

Routine HoseMaster::Say(const std::string& key) {
  if (Dummy* l = lumox.get(); l && !key.empty()) co_yield l->Say(key);
}

Routine HoseMaster::SayGoodJob() {
  // With no lines there is no index to draw, so the praise is skipped and the caller goes straight
  // on.
  if (_goodJob.empty()) co_return;
  co_yield Say(_goodJob[engine::Random::Range(0, static_cast<int>(_goodJob.size()))]);
}

Routine HoseMaster::BlackLineTo(float scale) {
  engine::Transform* line = blackLine.get();
  if (!line) co_return;
  Vector3 to = line->local_scale();
  to.y = scale;
  co_yield Extensions::ScaleOverTime(line, to, timeForBlackLine);
}

void HoseMaster::Start() {
  SetSplit(false);
  if (engine::Transform* line = blackLine.get()) {
    Vector3 s = line->local_scale();
    s.y = 0;
    line->set_local_scale(s);
  }
  for (UITimerBehaviour* t : {firstTimer.get(), secondTimer.get()})
    if (t) {
      t->SetAlphaForAll(0);
      t->SetText(0);
    }
  if (auto* b = progressBar.get()) b->SetAlphaForAll(0);
  if (auto* a = arrows.get()) a->SetAlpha(0);
  StartRoutine(Opening());
}

Routine HoseMaster::Opening() {
  Dummy* d = Carrier();
  if (d && lumoxInitial) {
    d->transform()->set_position(lumoxInitial->position());
    if (lumoxPickUpPoint) co_yield d->Move(lumoxPickUpPoint->position(), true, ScaleFactor());
  }
  // A point one unit to the left of the carrier, just to turn it that way.
  if (d) d->LookAt(d->transform()->position() - Vector3{1, 0, 0});
  co_yield Say("zvadd-101");
  co_yield Extensions::Lerp<float>(this, timeToShow, 0.0f, 1.0f, &Extensions::LerpReal, [this](float a) {
    if (auto* t = firstTimer.get()) t->SetAlphaForAll(a);
    if (auto* b = progressBar.get()) b->SetAlphaForAll(a);
  });
  // Looked up again because the carrier may have gone during the waits above.
  d = Carrier();
  if (d && hoseHead && hoseHead->ActualHead()) {
    // Kept for the whole game: Update measures the carrier's walk from this point.
    wherPickedUp_ = d->GetPickupPosition(hoseHead->ActualHead()->position());
    co_yield d->Move(wherPickedUp_, true, ScaleFactor());
    d->LookAt(d->transform()->position() - Vector3{1, 0, 0});
    hoseHead->SetSkeletonToFollow(d->SkeletonRenderer());
    d->SetAnimatorTransition("Hose", true);
  }
  co_yield nullptr;
  co_yield BlackLineTo(1100);
  if (auto* a = arrows.get()) a->ChangeAlpha(1, arrowsAlphaTime);
  SetSplit(true);
  co_yield Say("zvadd-102");
  if (SpinToWin* s = spinToWin.get()) {
    s->AddOnPressed(SpinToWin::Handler::Bind<&HoseMaster::StopFinger>(this));
    s->AddOnMaxReached(SpinToWin::Handler::Bind<&HoseMaster::Callback_FinishSpinning>(this));
    s->SetInteractable(true);
  }
  if (auto* t = firstTimer.get()) t->StartTimer(0);
  // Update stays out until now, since Opening moves the carrier itself. The flag is not cleared at
  // the end; from then on the valve being off keeps the carrier still.
  isGame_ = true;
  engine::Log::Info("Hose: turn the valve open");
  if (auto* p = barParticle.get()) {
    if (barParticleFirstPosition) p->transform()->set_position(barParticleFirstPosition->position());
    p->Play();
  }
  StartFinger(rightWayFinger);
}

void HoseMaster::Update() {
  if (!isGame_) return;
  SpinToWin* s = spinToWin.get();
  Dummy* d = Carrier();
  // While the valve is off the carrier stands and the particle is left alone, which lets
  // ChangeOver put it back without Update moving it again.
  if (!s || !s->Interactable()) {
    SetWalk(false);
    return;
  }
  float p = s->CurrentValuePercentage();
  if (d) {
    // With the default multiplier 10 and a scale of 1, a valve half open puts the carrier 5 units
    // left of the pick-up point. As the percentage falls, the same sum brings it back.
    Vector3 to{wherPickedUp_.x - p * multiplier * ScaleFactor(), wherPickedUp_.y, 0};
    Vector3 at = d->transform()->position();
    float dx = to.x - at.x, dy = to.y - at.y;
    // The squared distance is compared, so anything nearer than 0.00001 units counts as standing
    // still.
    if (dx * dx + dy * dy < 1e-10f) {
      SetWalk(false);
    } else {
      SetWalk(true);
      d->transform()->set_position({to.x, to.y, at.z});
    }
  }
  if (auto* part = barParticle.get(); part && barParticleFirstPosition && barParticleSecondPosition) {
    // The clamp keeps the particle between its two ends even if the percentage overshoots; the
    // carrier's position has no such limit.
    part->transform()->set_position(Extensions::LerpVector(
        barParticleFirstPosition->position(), barParticleSecondPosition->position(), std::clamp(p, 0.0f, 1.0f)));
  }
}

void HoseMaster::Callback_FinishSpinning() {
  SpinToWin* s = spinToWin.get();
  if (!s) return;
  // Turning is blocked first, so the child can't move the valve back while ChangeOver is still
  // talking and fading.
  s->SetInteractable(false);
  StopFinger();
  if (auto* t = firstTimer.get()) {
    t->StopTimer();
    t->StartTextBlink(timerInvisibleTime, timerVisibleTime);
    engine::Log::Info("Hose: the valve is open after " + UITimerBehaviour::Format(t->CurrentValue()));
  }
  s->RemoveOnMaxReached(SpinToWin::Handler::Bind<&HoseMaster::Callback_FinishSpinning>(this));
  // Listened for only from here on, so touching the minimum during the opening turn can't end the
  // game.
  s->AddOnMinReached(SpinToWin::Handler::Bind<&HoseMaster::Callback_EndGame>(this));
  StartRoutine(ChangeOver());
}

Routine HoseMaster::ChangeOver() {
  if (auto* p = barParticle.get()) p->Stop(true);
  // Waited for, so the arrows are gone from view before they are mirrored and their rotation is
  // reversed.
  if (Arrows* a = arrows.get()) co_yield a->ChangeAlphaRoutine(0, arrowsAlphaTime);
  if (Arrows* a = arrows.get()) {
    if (Rotator* r = a->GetRotator()) {
      r->SetDirection(r->Direction() * -1.0f);
      Vector3 s = r->transform()->local_scale();
      s.y = -s.y;
      r->transform()->set_local_scale(s);
    }
  }
  if (auto* p = barParticle.get(); p && barParticleFirstPosition)
    p->transform()->set_position(barParticleFirstPosition->position());
  // Swapping the ends makes the particle run the same way again. With ends A and B, the way back
  // starts at 1, which after the swap is A, and falls to 0, which is B.
  std::swap(barParticleFirstPosition, barParticleSecondPosition);
  if (Dummy* d = Carrier()) d->LookAt(d->transform()->position() + Vector3{1, 0, 0});
  co_yield SayGoodJob();
  if (auto* t = firstTimer.get()) t->StopTextBlink();
  SpinToWin* s = spinToWin.get();
  if (s) s->SetDirection(-s->Direction());
  co_yield Extensions::Lerp<float>(this, transitionTime, 0.0f, 1.0f, &Extensions::LerpReal, [this](float k) {
    // The bar empties from 1 to 0 while the second timer fades in, both over transitionTime.
    if (auto* b = progressBar.get()) b->SetValue(1 - k);
    if (auto* t = secondTimer.get()) t->SetAlphaForAll(k);
  });
  co_yield Say("zvadd-106");
  if (auto* a = arrows.get()) a->ChangeAlpha(1, arrowsAlphaTime);
  co_yield Say("zvadd-107");
  if (auto* t = secondTimer.get()) t->StartTimer(0);
  // The pointer taken before the fade and the two spoken lines may be stale, so the valve is
  // fetched again.
  if ((s = spinToWin.get())) s->SetInteractable(true);
  engine::Log::Info("Hose: turn the valve shut");
  if (auto* p = barParticle.get()) p->Play();
  StartFinger(leftWayFinger);
}

void HoseMaster::Callback_EndGame() {
  SpinToWin* s = spinToWin.get();
  // The valve is shut once: a late raise finds the game over.
  if (!s || ended_) return;
  // Also makes StartFinger refuse new hints, so a late ResumeFinger shows nothing.
  ended_ = true;
  s->SetInteractable(false);
  s->RemoveOnMinReached(SpinToWin::Handler::Bind<&HoseMaster::Callback_EndGame>(this));
  StopFinger();
  StartRoutine(Ending());
}

Routine HoseMaster::Ending() {
  if (auto* p = barParticle.get()) p->Stop(true);
  // Not waited for, unlike in ChangeOver: the arrows fade while the view is already closing up.
  if (auto* a = arrows.get()) a->ChangeAlpha(0, arrowsAlphaTime);
  if (auto* t = secondTimer.get()) {
    t->StopTimer();
    t->StartTextBlink(timerInvisibleTime, timerVisibleTime);
    engine::Log::Info("Hose: the valve is shut after " + UITimerBehaviour::Format(t->CurrentValue()));
  }
  SetSplit(false);
  co_yield BlackLineTo(0);
  co_yield SayGoodJob();
  // Comes after the praise has been spoken, so leaving for the hub doesn't cut it off.
  EvenetManager::Instance()->PostNotification(PersonEventType::GO_TO_CLOCK, this);
  GameProgress::IncreaseGameCounter();
}

// ---- The hint ----

void HoseMaster::StartFinger(const std::vector<Vector3>& points) {
  // The old hint goes first, so even a call with no points clears the screen; the points
  // remembered for ResumeFinger then stay as they were.
  StopFinger();
  if (points.empty() || ended_) return;
  lastFingerPoints_ = points;
  engine::Transform* parent = fingerParent.get();
  // Points are local to fingerParent, or world points without one. They are converted once here,
  // so a hint already built doesn't follow a parent that moves.
  auto world = [parent](Vector3 p) { return parent ? parent->TransformPoint(p) : p; };
  std::vector<Vexo_Tutorials::FingerTutorial::PrimitivePtr> chain;
  chain.push_back(std::make_shared<Tap>(world(points[0])));
  // Each drag starts where the last step ended: three points give one tap and two drags, first to
  // second and second to third.
  for (size_t i = 1; i < points.size(); ++i)
    chain.push_back(std::make_shared<Drag>(world(points[i - 1]), world(points[i]), dragDuration));
  finger_ = std::make_unique<Vexo_Tutorials::FingerTutorial>(std::move(chain));
  finger_->SetLoops(-2);
  if (Vexo_Tutorials::Finger* f = finger_->GetFinger()) f->SetLook(fingerScale, fingerSpeed);
  fingerWait_ = StartRoutine(FingerAfterDelay());
}

Routine HoseMaster::FingerAfterDelay() {
  co_yield engine::WaitSeconds{fingerDelay};
  // The wait is over, so its handle is dropped before playing and StopFinger won't try to stop
  // this routine later.
  fingerWait_ = {};
  if (finger_) finger_->Play();
}

void HoseMaster::StopFinger() {
  // The delayed start has to be stopped along with the finger, or it would go on and play
  // whichever hint is there when the delay ends.
  if (fingerWait_) StopRoutine(fingerWait_);
  fingerWait_ = {};
  if (finger_) finger_->Stop();
  finger_.reset();
}

void HoseMaster::ResumeFinger() {
  if (lastFingerPoints_.empty()) return;
  // StartFinger assigns to lastFingerPoints_ from a reference, so it is given a copy rather than
  // that same vector.
  std::vector<Vector3> points = lastFingerPoints_;
  StartFinger(points);
}
