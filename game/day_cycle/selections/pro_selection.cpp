/*
 * Runs a screen where thought clouds offer game buttons, and the teacher's part before the next
 * scene. ProSelectionMaster seats the children, shows the clouds and keeps track of the open one;
 * a tap on a cloud goes to the master, which starts the clouds' Show and Hide routines. A pressed
 * button goes through LoadLevel, which closes the clouds, waits for the button's TeacherBehaviour
 * and calls its SwitchScene. TeacherMaster keeps the name of the following scene in static state
 * and falls back to the hub when it is empty.
 */
#include "game/day_cycle/selections/pro_selection.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "framework/audio/audio_controller.h"
#include "framework/scene_management/scene_loader_base.h"
#include "game/day_cycle/common/my_clock_master.h"
#include "game/foundation/audio/c_audio.h"
#include "game/foundation/events/event_manager.h"
#include "game/foundation/finger_tutorial/finger_manager.h"
#include "game/foundation/finger_tutorial/tap_gestures.h"
#include "game/foundation/finger_tutorial/tap_hint.h"
#include "game/foundation/utilities/extensions.h"

using engine::Routine;
using engine::Vector3;
using Vexo::AudioController;
using Vexo::StreamGroup;

VEXO_REGISTER(GoToTeacher, MyGoToScene) {
  b.Field("afterTeacherScene", &GoToTeacher::afterTeacherScene)
      .Field("audio", &GoToTeacher::audio)
      .Field("_chooseGameClips", &GoToTeacher::_chooseGameClips)
      .Method("Button_GoToScene", &GoToTeacher::Button_GoToScene);
}
VEXO_REGISTER(ProSelectionButton, GoToTeacher) { b.Field("element", &ProSelectionButton::element); }
VEXO_REGISTER(FoodSelectionButton, ProSelectionButton) {
  b.Field("delay", &FoodSelectionButton::delay)
      .Field("sources", &FoodSelectionButton::sources)
      .Field("_iWant", &FoodSelectionButton::_iWant);
}
VEXO_REGISTER(ProSelectionCloud, ThoughtCloud) {
  b.Field("buttons", &ProSelectionCloud::buttons)
      .Field("_animator", &ProSelectionCloud::_animator)
      .Method("SetActivity", &ProSelectionCloud::SetActivity);
}
VEXO_REGISTER(ProSelectionMaster, CustomEditorComponent) {
  using M = ProSelectionMaster;
  b.Field("teacher", &M::teacher)
      .Field("kids", &M::kids)
      .Field("kidsStart", &M::kidsStart)
      .Field("kidsEnd", &M::kidsEnd)
      .Field("clouds", &M::clouds)
      .Field("teacherCloud", &M::teacherCloud)
      .Field("showTeacherCloudEveryXDay", &M::showTeacherCloudEveryXDay)
      .Field("inactiveCloudScale", &M::inactiveCloudScale)
      .Field("activeCloudScale", &M::activeCloudScale)
      .Field("inactiveCloudPosition", &M::inactiveCloudPosition)
      .Field("activeCloudPosition", &M::activeCloudPosition)
      .Field("activeCloudColor", &M::activeCloudColor)
      .Field("inactiveCloudColor", &M::inactiveCloudColor)
      .Field("cloudRescaleTime", &M::cloudRescaleTime)
      .Field("cloudChildDelay", &M::cloudChildDelay)
      .Field("cloudButtonScaleTime", &M::cloudButtonScaleTime)
      .Field("cloudButtonFinalScale", &M::cloudButtonFinalScale)
      .Field("fingerScale", &M::fingerScale)
      .Field("fingerSpeed", &M::fingerSpeed)
      .Field("fingerDelay", &M::fingerDelay)
      .Field("buttonClickSources", &M::buttonClickSources)
      .Method("PlayClickSound", &M::PlayClickSound)
      .Method("StopFinger", &M::StopFinger);
}
VEXO_REGISTER(TeacherMaster, CustomEditorComponent) {
  b.Field("teacher", &TeacherMaster::teacher).Method("Button_Skip", &TeacherMaster::Button_Skip);
}

namespace {
// The limit is on the squared length, so a scale vector shorter than about 0.00001 counts as zero
// despite rounding.
bool NotZero(Vector3 v) { return v.sqr_magnitude() >= 1e-10f; }

// The start value is read when the step is built, so a cloud caught in the middle of a move
// continues from where it is. The setter holds a Ref and does nothing once the transform is gone;
// the two helpers below work the same way.
std::shared_ptr<LerpInstruction> ScaleTo(engine::Transform* t, Vector3 to) {
  engine::Ref<engine::Transform> ref(t);
  return std::make_shared<LerpInstructionOf<Vector3>>(t->local_scale(), to, &Extensions::LerpVector, [ref](Vector3 v) {
    if (auto* t = ref.get()) t->set_local_scale(v);
  });
}

std::shared_ptr<LerpInstruction> PositionTo(engine::Transform* t, Vector3 to) {
  engine::Ref<engine::Transform> ref(t);
  return std::make_shared<LerpInstructionOf<Vector3>>(t->local_position(), to, &Extensions::LerpVector,
                                                      [ref](Vector3 v) {
                                                        if (auto* t = ref.get()) t->set_local_position(v);
                                                      });
}

std::shared_ptr<LerpInstruction> ColorTo(engine::SpriteRenderer* r, engine::Color to) {
  engine::Ref<engine::SpriteRenderer> ref(r);
  return std::make_shared<LerpInstructionOf<engine::Color>>(r->color, to, &Extensions::LerpColor,
                                                            [ref](engine::Color c) {
                                                              if (auto* r = ref.get()) r->color = c;
                                                            });
}
}  // namespace

// ---- Teacher buttons ----

void GoToTeacher::Button_GoToScene() {
  if (auto* m = ProSelectionMaster::Instance()) {
    // The master calls SwitchScene on this button later, once the clouds are closed and the
    // teacher has spoken.
    m->LoadLevel(this);
    return;
  }
  // Outside the selection screen there is no teacher to wait for.
  engine::Log::Warning(scene_object()->name() + ": no profession-selection master; going on without the teacher");
  SwitchScene();
}

void GoToTeacher::SwitchScene() {
  engine::Ref<GoToTeacher> self(this);
  // The stored behaviour may be called after the button is gone; the Ref then yields an empty
  // routine instead of a dangling call.
  TeacherMaster::SwitchToTeacherScene(afterTeacherScene, [self](Dummy* t) -> Routine {
    if (GoToTeacher* b = self.get()) return b->TeacherBehaviour(t);
    return Routine();
  });
}

std::vector<engine::AudioClip*> GoToTeacher::GetAudio() {
  if (auto* a = audio.get()) return a->CheckLoadAndGet();
  return {};
}

Routine GoToTeacher::TeacherBehaviour(Dummy* teacher) {
  if (!teacher) {
    co_yield nullptr;
    co_return;
  }
  co_yield teacher->Say(_chooseGameClips);
}

// Loads the scene of its own element and does not go through TeacherMaster, so afterTeacherScene
// plays no part here.
void ProSelectionButton::SwitchScene() {
  if (auto* m = ProSelectionMaster::Instance()) m->StopFinger();
  if (auto* e = element.get()) {
    e->LoadScene();
  } else {
    engine::Log::Warning(scene_object()->name() + ": no scene element to load");
  }
}

// The teacher's line is waited for, then the children leave their seats and their lines start
// together. Line i uses source i - 1, so four keys need three sources; a null source skips its
// line, while a list that is too short ends the loop.
Routine FoodSelectionButton::TeacherBehaviour(Dummy* teacher) {
  if (teacher) co_yield teacher->Say(_chooseGameClips);
  if (auto* m = ProSelectionMaster::Instance())
    for (auto& k : m->Kids())
      if (Dummy* kid = k.get()) {
        kid->SetAnimatorTransition("Sit", false);
        kid->SetAnimatorTransition("Joy", true);
      }
  // Key 0 is the teacher's; each child's line has a source of its own.
  for (size_t i = 1; i < _iWant.size(); ++i) {
    if (i - 1 >= sources.size()) {
      engine::Log::Warning(scene_object()->name() + ": no audio source for \"" + _iWant[i] + "\"");
      break;
    }
    engine::AudioSource* src = sources[i - 1].get();
    if (!src) continue;
    src->clip = engine::Ref<engine::AudioClip>(AudioController::GetSound(_iWant[i]));
    src->Play();
  }
  // The caller switches scenes when this routine ends. The wait is fixed and not measured from the
  // clips, so delay has to cover the longest line.
  co_yield engine::WaitSeconds{delay};
}

// ---- Clouds ----

void ProSelectionCloud::Awake() {
  ThoughtCloud::Awake();
  // Buttons start at zero scale: Show grows them from there, and HideButtons passes over those
  // still at zero.
  for (auto& b : buttons)
    if (GoToTeacher* g = b.get()) g->transform()->set_local_scale(Vector3{});
}

void ProSelectionCloud::OnPointerDown() {
  ProSelectionMaster* m = ProSelectionMaster::Instance();
  if (!m) return;
  m->StopFinger();
  // Stops this cloud's own animation before the toggle, so that an unfinished Show or Hide does
  // not run on against the one the master is about to start.
  StopAllRoutines();
  active_ = !active_;
  m->SetCurrentActiveCloud(active_ ? this : nullptr);
}

// Opens this cloud in sequence: the previous cloud's buttons go first, then this cloud takes its
// active look, then its buttons appear one after another. The previous cloud's shrinking is
// started but not awaited, so it overlaps with this one's growth.
Routine ProSelectionCloud::Show() {
  ProSelectionMaster* m = ProSelectionMaster::Instance();
  if (!m) co_return;
  if (ProSelectionCloud* o = m->CurrentActiveCloud(); o && o != this) {
    // Recorded so that the master can finish closing the other cloud if this routine is stopped
    // during the wait below.
    SetShrinkingCloud(o);
    o->StopAllRoutines();
    co_yield o->StartRoutine(o->HideButtons());
    // Looked up again after the wait, because the other cloud may have been destroyed, or the
    // master may have cleared the link and restarted its Hide.
    if (ProSelectionCloud* still = shrinking_.get()) still->StartRoutine(still->Shrink());
  }
  shrinking_ = {};
  if (OneButtonWithAnimator()) {
    if (!buttons.empty())
      if (GoToTeacher* b = buttons[0].get()) b->scene_object()->SetActive(true);
    _animator->set_enabled(true);
  }
  co_yield RescaleRecolorReposition(m->activeCloudScale, m->activeCloudColor, m->activeCloudPosition);
  for (auto& ref : buttons) {
    GoToTeacher* b = ref.get();
    if (!b) continue;
    AudioController::PlaySound("Button - click", StreamGroup::FX, 1, false);
    engine::Transform* t = b->transform();
    // The time shrinks with the growth still left, which keeps the speed even after an
    // interruption: a half-grown button takes half of cloudButtonScaleTime.
    float f = Extensions::InverseLerp(t->local_scale(), m->cloudButtonFinalScale, Vector3{});
    StartRoutine(Extensions::ScaleOverTime(t, m->cloudButtonFinalScale, f * m->cloudButtonScaleTime));
    // Waits only for the stagger and not for the growth, so neighbouring buttons overlap when the
    // delay is shorter than the scaling.
    co_yield engine::WaitSeconds{m->cloudChildDelay};
  }
}

// The cloud shrinks only after its buttons are gone.
Routine ProSelectionCloud::Hide() {
  co_yield HideButtons();
  co_yield Shrink();
}

Routine ProSelectionCloud::Shrink() {
  ProSelectionMaster* m = ProSelectionMaster::Instance();
  if (!m) co_return;
  co_yield RescaleRecolorReposition(m->inactiveCloudScale, m->inactiveCloudColor, m->inactiveCloudPosition);
}

Routine ProSelectionCloud::HideButtons() {
  ProSelectionMaster* m = ProSelectionMaster::Instance();
  if (!m) co_return;
  if (OneButtonWithAnimator() && !buttons.empty())
    if (GoToTeacher* b = buttons[0].get()) b->scene_object()->SetActive(false);
  // All but the last button shrink without being awaited. Writing i + 1 < size keeps an empty list
  // from wrapping the unsigned size round.
  for (size_t i = 0; i + 1 < buttons.size(); ++i) {
    GoToTeacher* b = buttons[i].get();
    if (!b || !NotZero(b->transform()->local_scale())) continue;
    engine::Transform* t = b->transform();
    float f = Extensions::InverseLerp(t->local_scale(), Vector3{}, m->cloudButtonFinalScale);
    StartRoutine(Extensions::ScaleOverTime(t, Vector3{}, f * m->cloudButtonScaleTime));
    co_yield engine::WaitSeconds{m->cloudChildDelay};
  }
  // The last button is awaited for the full time, so the routine does not end while it is still
  // visible, and those started earlier get time to finish.
  if (!buttons.empty())
    if (GoToTeacher* last = buttons.back().get(); last && NotZero(last->transform()->local_scale()))
      co_yield Extensions::ScaleOverTime(last->transform(), Vector3{}, m->cloudButtonScaleTime);
}

// Scale, colour and position share one duration and so arrive together. A cloud without a renderer
// skips the colour, and without a master the time is 0.
Routine ProSelectionCloud::RescaleRecolorReposition(Vector3 scale, engine::Color color, Vector3 position) {
  ProSelectionMaster* m = ProSelectionMaster::Instance();
  float time = m ? m->cloudRescaleTime : 0;
  Extensions::Instructions steps{ScaleTo(transform(), scale)};
  if (auto* r = thoughtRenderer.get()) steps.push_back(ColorTo(r, color));
  steps.push_back(PositionTo(transform(), position));
  co_yield Extensions::LerpAll(this, time, std::move(steps));
}

// ---- The screen ----

void ProSelectionMaster::SetCurrentActiveCloud(ProSelectionCloud* value) {
  // Start gives the clouds the active position and colour, so the first tap has to shrink the
  // visible ones. The tapped cloud is then stopped again, or its shrinking would work against its
  // Show.
  if (firstTap_) {
    for (auto& c : clouds)
      if (ProSelectionCloud* cloud = c.get(); cloud && cloud->scene_object()->active_self())
        cloud->StartRoutine(cloud->Shrink());
    firstTap_ = false;
    if (value) value->StopAllRoutines();
  }
  if (ProSelectionCloud* o = currentActiveCloud_.get()) {
    // The open cloud's Show was to start the shrinking of the one before it, but that Show is
    // about to be stopped. Example: A is open, B is tapped, then C before A's buttons are gone; A
    // gets a complete Hide of its own here.
    if (ProSelectionCloud* p = o->ShrinkingCloud()) {
      p->StopAllRoutines();
      p->StartRoutine(p->Hide());
      o->SetShrinkingCloud(nullptr);
    }
    // When another cloud takes over, its Show hides this one and waits for the buttons. Only a
    // plain close has to start Hide here.
    if (value) {
      o->SetActivity();
    } else {
      o->StopAllRoutines();
      o->StartRoutine(o->Hide());
    }
  }
  if (value) {
    value->StopAllRoutines();
    value->StartRoutine(value->Show());
  }
  // Stored after Show has been started, so that the opening part of Show can still find the
  // outgoing cloud as the current one.
  currentActiveCloud_ = engine::Ref<ProSelectionCloud>(value);
  StopFinger();
}

// With a period of 3, counters 0, 3 and 6 show the cloud, while 4 leaves 1 and hides it.
bool ProSelectionMaster::TeacherCloudShows(int n) const {
  // A period of 0 is no divisor: the counter itself is the remainder.
  int r = showTeacherCloudEveryXDay == 0 ? n : n % showTeacherCloudEveryXDay;
  return r == 0;
}

// The clouds stay inactive until the children are seated. With didWalking already set, the walk
// and the teacher's greeting are skipped and the children are put straight on their end places.
void ProSelectionMaster::Start() {
  AudioController::StopSound("10");
  AudioController::PlayMusic("09", 1, true);
  for (auto& c : clouds)
    if (ProSelectionCloud* cloud = c.get()) {
      cloud->transform()->set_local_position(activeCloudPosition);
      if (auto* r = cloud->ThoughtRenderer()) r->color = activeCloudColor;
      cloud->scene_object()->SetActive(false);
    }
  if (!didWalking) {
    StartRoutine(StartSceneCoroutine());
    return;
  }
  for (size_t i = 0; i < kids.size(); ++i) {
    Dummy* kid = kids[i].get();
    engine::Transform* end = i < kidsEnd.size() ? kidsEnd[i].get() : nullptr;
    if (!kid || !end) continue;
    kid->transform()->set_position(end->position());
    kid->SetAnimatorState("Sit");
    kid->SetAnimatorTransition("Sit", true);
  }
  StartScene();
}

Routine ProSelectionMaster::StartSceneCoroutine() {
  didWalking = true;
  // Reset before any MoveKid starts, since each of them adds one when it ends and the wait below
  // depends on the total.
  kidCounter_ = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    Dummy* kid = kids[i].get();
    engine::Transform* from = i < kidsStart.size() ? kidsStart[i].get() : nullptr;
    engine::Transform* to = i < kidsEnd.size() ? kidsEnd[i].get() : nullptr;
    if (!kid || !from || !to) {
      // A child without its places is counted as seated where it stands.
      engine::Log::Warning("ProSelectionMaster: child " + std::to_string(i) + " has no start or end place");
      ++kidCounter_;
      continue;
    }
    kid->transform()->set_position(from->position());
    // Each walk is a routine of its own, so the children move at the same time.
    kid->StartRoutine(MoveKid(kids[i], to->position()));
  }
  co_yield engine::WaitUntil{[this] { return KidsArePlaced(); }};
  // The upper bound is exclusive, so the key is one of m-29, m-30 and m-31.
  if (Dummy* t = teacher.get()) co_yield t->Say("m-" + std::to_string(engine::Random::Range(29, 32)));
  StartScene();
}

Routine ProSelectionMaster::MoveKid(engine::Ref<Dummy> kid, Vector3 target) {
  if (Dummy* k = kid.get()) co_yield k->Move(Vector3{target.x, target.y, 0}, true, 1, false);
  if (Dummy* k = kid.get()) {
    k->SetAnimatorTransition("Sit", true);
    co_yield k->WaitTillTransitionFinishes(true);
    co_yield nullptr;
  }
  // Counted outside the checks, so a child that vanished during a wait in this routine does not
  // hold up the start.
  ++kidCounter_;
}

void ProSelectionMaster::StartScene() {
  for (auto& c : clouds)
    if (ProSelectionCloud* cloud = c.get()) cloud->scene_object()->SetActive(true);
  // Has to follow the loop above: if the teacher's cloud is also in the list, the loop would
  // switch it back on.
  if (ProSelectionCloud* t = teacherCloud.get(); t && !TeacherCloudShows(MyClockMaster::GetCounter()))
    t->scene_object()->SetActive(false);
  // The hint taps the first cloud if the child does nothing.
  for (auto& c : clouds)
    if (ProSelectionCloud* cloud = c.get(); cloud && cloud->scene_object()->active_self()) {
      StartFinger(cloud->transform()->position());
      break;
    }
}

void ProSelectionMaster::LoadLevel(GoToTeacher* gt) {
  // The first press wins; further presses while the clouds close or the teacher speaks are
  // ignored.
  if (switching_ || !gt) return;
  switching_ = true;
  StartRoutine(SwitchScene(engine::Ref<GoToTeacher>(gt)));
}

// Leaves the screen in a fixed order: stop the hint, close the open cloud, disable the buttons and
// remove the clouds, let the teacher speak, then switch. The button is held as a Ref and looked up
// again after each wait, so a destroyed button ends the sequence without a switch.
Routine ProSelectionMaster::SwitchScene(engine::Ref<GoToTeacher> gt) {
  StopFinger();
  if (ProSelectionCloud* open = currentActiveCloud_.get()) {
    open->StopAllRoutines();
    co_yield open->StartRoutine(open->Hide());
  }
  for (auto& c : clouds)
    if (ProSelectionCloud* cloud = c.get(); cloud && cloud->scene_object()->active_self()) {
      for (auto& b : cloud->Buttons())
        if (GoToTeacher* g = b.get()) g->Interactable = false;
      cloud->Disappear();
    }
  if (GoToTeacher* g = gt.get()) co_yield g->TeacherBehaviour(teacher.get());
  if (GoToTeacher* g = gt.get()) g->SwitchScene();
}

void ProSelectionMaster::StartFinger(Vector3 position) {
  StopFinger();
  fingerCoroutine_ = StartRoutine(FingerHint(position));
}

// Covers both stages of a hint: stopping the routine cancels one still waiting out its delay, and
// stopping the finger ends one already playing. With no hint started it does nothing.
void ProSelectionMaster::StopFinger() {
  if (fingerCoroutine_) StopRoutine(fingerCoroutine_);
  fingerCoroutine_ = {};
  if (finger_) finger_->Stop();
}

Routine ProSelectionMaster::FingerHint(Vector3 position) {
  // Built before the delay, so StopFinger already has an object to stop while the hint is waiting.
  finger_ = MakeTapHint(position, fingerSpeed, fingerScale);
  co_yield engine::WaitSeconds{fingerDelay};
  finger_->Play();
}

// Takes the sources in turn, so quick clicks can overlap instead of cutting each other off: three
// sources play 0, 1, 2, 0. The range check covers a list that became shorter since the last click.
void ProSelectionMaster::PlayClickSound() {
  if (buttonClickSources.empty()) return;
  if (currentButtonClickSource_ >= static_cast<int>(buttonClickSources.size())) currentButtonClickSource_ = 0;
  if (auto* s = buttonClickSources[currentButtonClickSource_].get()) s->Play();
  currentButtonClickSource_ = (currentButtonClickSource_ + 1) % static_cast<int>(buttonClickSources.size());
}

// ---- The teacher scene ----

void TeacherMaster::Clear() {
  nextSceneAfter.clear();
  talkingBehavour = nullptr;
}

void TeacherMaster::SwitchToTeacherScene(const std::string& afterScene, Behaviour behaviour) {
  Clear();
  nextSceneAfter = afterScene;
  talkingBehavour = std::move(behaviour);
  SwitchToNextScene();
}

void TeacherMaster::SwitchToNextScene() {
  // Copied out first because Clear empties the stored name. Clearing before the switch keeps an
  // old name from being used by a later call.
  std::string next = nextSceneAfter;
  Clear();
  if (next.empty()) {
    // Nothing stored: back to the hub rather than a screen with no way on.
    engine::Log::Warning("TeacherMaster: no scene stored to go on to; back to the hub");
    if (auto* bus = EvenetManager::Instance()) bus->PostNotification(PersonEventType::GO_TO_CLOCK, bus);
    return;
  }
  Vexo::SceneManagement::SceneLoaderBase::SwitchToScene(next, -1);
}

// The handle is kept so that Button_Skip can stop the talk.
void TeacherMaster::Start() { line_ = StartRoutine(Talk()); }

Routine TeacherMaster::Talk() {
  if (talkingBehavour) co_yield talkingBehavour(teacher.get());
  // Opened straight, with nothing to say, the transition that brought the
  // scene here is still lifting its fade: a switch now would be refused.
  while (Vexo::SceneManagement::SceneLoaderBase::IsLoadingLevel()) co_yield nullptr;
  SwitchToNextScene();
}

void TeacherMaster::Button_Skip() {
  // Without this the talk would later reach SwitchToNextScene a second time, find the name already
  // cleared, and send the player to the hub.
  if (line_) StopRoutine(line_);
  line_ = {};
  // Stopping the routine does not stop a clip that is already playing, so the voice source is
  // silenced separately.
  if (C_Audio* voice = C_Audio::Instance())
    if (auto* s = voice->ma_Audio.get()) s->Stop();
  SwitchToNextScene();
}
