/*
 * Runs the dress-up scene, where the child finds the set the mascot asks for. Start deals the sets
 * over the screen objects and begins the talk, which ends in a loop repeating the request. A tap
 * goes from DressObject to Select, which sends the set flying to the mascot; SetCurrentDress then
 * puts it on and compares it with the asked-for set. A wrong one leaves the game open, the right
 * one stops all routines and runs EndScene and Finish. isGame_ is the gate for taps, while
 * talking_ and moveDress_ hold the two routines that can be cut short.
 */
#include "game/checkups/dress_me/dress_me_master.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "framework/audio/audio_controller.h"
#include "framework/scene_management/scene_loader_base.h"
#include "game/checkups/common/checkup_route.h"
#include "game/checkups/common/dress_me_buffer.h"
#include "game/foundation/audio/c_audio.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/events/event_manager.h"
#include "game/foundation/progress/game_progress.h"
#include "game/foundation/utilities/extensions.h"

using engine::Routine;
using engine::Vector3;
using Vexo::AudioController;
using Vexo::StreamGroup;

VEXO_REGISTER(ScriptableSet, CustomEditorAsset) {
  b.Field("dedSprite", &ScriptableSet::dedSprite).Field("elementIndex", &ScriptableSet::elementIndex);
}
VEXO_REGISTER(DressObject, CustomEditorComponent) { b.Field("sprite", &DressObject::sprite); }
VEXO_REGISTER(DressMeMaster, CustomEditorComponent) {
  using M = DressMeMaster;
  b.Field("lumox", &M::lumox)
      .Field("lumoxsCloud", &M::lumoxsCloud)
      .Field("cloudPicture", &M::cloudPicture)
      .Field("initialPosition", &M::initialPosition)
      .Field("waitPosition", &M::waitPosition)
      .Field("finalPosition", &M::finalPosition)
      .Field("waitRotation", &M::waitRotation)
      .Field("dressObjectPositionOffset", &M::dressObjectPositionOffset)
      .Field("scriptableSets", &M::scriptableSets)
      .Field("dressObjects", &M::dressObjects)
      .Field("timeToMoveSet", &M::timeToMoveSet)
      .Field("talkingPause", &M::talkingPause)
      .Field("_skinClipsNew", &M::_skinClipsNew)
      .Field("_wrong", &M::_wrong)
      .Field("_happy", &M::_happy)
      .Method("Button_StopTalking", &M::Button_StopTalking);
}

// ---- A set on the screen ----

void DressObject::Awake() {
  // Select sends a set back to this world position when another one is chosen.
  initialPosition_ = transform()->position();
  if (!sprite.get())
    sprite = engine::Ref<engine::SpriteRenderer>(scene_object()->GetComponent<engine::SpriteRenderer>());
}

float DressObject::Alpha() const {
  engine::SpriteRenderer* r = sprite.get();
  return r ? r->color.a : 0;
}

void DressObject::SetAlpha(float a) {
  if (engine::SpriteRenderer* r = sprite.get()) Extensions::SetAlpha(r, a);
}

void DressObject::SetScriptableSet(ScriptableSet* set) {
  set_ = engine::Ref<ScriptableSet>(set);
  engine::SpriteRenderer* r = sprite.get();
  if (!r || !set) return;
  r->sprite = engine::Ref<engine::Sprite>(set->DedSprite());
  // Fitted after the sprite is swapped, because the bounds follow the new picture and the tap area
  // must match it.
  if (auto* box = scene_object()->GetComponent<engine::BoxCollider2D>()) Extensions::Fit(box, r->bounds());
}

void DressObject::FixedUpdate() {
  if (OnNextPhysicsUpdate.empty()) return;
  // The list is moved out before the handlers run, so one that adds another handler schedules it
  // for the next step instead of changing the list being walked.
  auto handlers = std::move(OnNextPhysicsUpdate);
  OnNextPhysicsUpdate.clear();
  for (auto& h : handlers) h(this);
}

void DressObject::OnPointerDown() {
  if (DressMeMaster* m = DressMeMaster::Instance()) m->Select(this);
}

// ---- The scene ----

void DressMeMaster::SingletonAwake() {
  // The cloud stays hidden until StartScene has brought the mascot to its waiting place.
  if (ThoughtCloud* c = lumoxsCloud.get()) c->scene_object()->SetActive(false);
}

void DressMeMaster::SingletonDestroy() {
  // Left midway (home button) the voices must not stay silent for the run.
  if (voiceMuted_) AudioController::SetStreamsVolume(StreamGroup::VOICE, 1);
  voiceMuted_ = false;
}

void DressMeMaster::Start() {
  auto* gc = C_GameController::Instance();
  auto teacher = gc ? gc->GetBuffer<TeacherBuffer>() : nullptr;
  skinIndex_ = teacher ? teacher->skinIndex : -1;
  RngSets();
  bool introduction = true;
  if (gc) {
    auto dress = gc->GetBuffer<DressMeBuffer>();
    if (!dress) {
      dress = Buffer::Create<DressMeBuffer>();
      if (SceneInfo* info = gc->GetCurrentSceneInfo()) info->AddBuffer(dress);
    } else {
      // A first visit plays the introduction; a later one follows what the kept buffer says.
      introduction = dress->startClips;
    }
  }
  talking_ = StartRoutine(StartScene(introduction));
}

// Deals the sets at random without repeating a list entry, then puts the asked-for one over a
// random slot. With four sets and set 2 asked for, free is {0, 1, 3}; three objects take those,
// and one of them is then replaced by set 2. Keeping it out of free stops it from being dealt as a
// wrong answer too.
void DressMeMaster::RngSets() {
  requiredSet_ = {};
  std::vector<int> free;
  for (size_t i = 0; i < scriptableSets.size(); ++i) {
    ScriptableSet* s = scriptableSets[i].get();
    if (!requiredSet_.get() && s && s->ElementIndex() == skinIndex_) {
      requiredSet_ = scriptableSets[i];
      continue;
    }
    free.push_back(static_cast<int>(i));
  }
  if (!requiredSet_.get() && !free.empty()) {
    // No set for this costume: the first set stands in, so the scene can be won.
    engine::Log::Warning("DressMeMaster: no costume set for skin " + std::to_string(skinIndex_) +
                         "; the first set is asked for");
    requiredSet_ = scriptableSets[free.front()];
    free.erase(free.begin());
    if (ScriptableSet* s = requiredSet_.get()) skinIndex_ = s->ElementIndex();
  }
  for (auto& ref : dressObjects) {
    DressObject* o = ref.get();
    if (!o) continue;
    if (free.empty()) {
      engine::Log::Warning("DressMeMaster: more sets on the screen than costume sets");
      break;
    }
    int k = engine::Random::Range(0, static_cast<int>(free.size()));
    o->SetScriptableSet(scriptableSets[free[k]].get());
    free.erase(free.begin() + k);
  }
  if (!dressObjects.empty())
    if (DressObject* o = dressObjects[engine::Random::Range(0, static_cast<int>(dressObjects.size()))].get())
      o->SetScriptableSet(requiredSet_.get());
  if (engine::SpriteRenderer* pic = cloudPicture.get(); pic && requiredSet_.get())
    pic->sprite = engine::Ref<engine::Sprite>(requiredSet_->DedSprite());
}

std::string DressMeMaster::RequestClip() const {
  // An unknown costume gives an empty key, and SayRequest then stays silent.
  if (skinIndex_ < 0 || skinIndex_ >= static_cast<int>(_skinClipsNew.size())) return {};
  return _skinClipsNew[skinIndex_];
}

Routine DressMeMaster::SayRequest() {
  std::string clip = RequestClip();
  if (DummyDress* l = lumox.get(); l && !clip.empty()) co_yield l->Say(clip);
}

Routine DressMeMaster::StartScene(bool introduction) {
  isGame_ = false;
  DummyDress* l = lumox.get();
  if (l && initialPosition.get()) l->transform()->set_position(initialPosition->position());
  if (l && waitPosition.get()) co_yield l->Move(waitPosition->position(), true, 1, false);
  // The mascot is fetched again after each wait, since it may have gone meanwhile.
  if ((l = lumox.get())) l->transform()->set_local_euler_angles(waitRotation);
  // Taps are taken from here on, so the child can choose while the introduction is still being
  // spoken.
  isGame_ = true;
  if (ThoughtCloud* c = lumoxsCloud.get()) {
    c->scene_object()->SetActive(true);
    c->Appear();
  }
  if (introduction)
    for (const char* key : {"zvadd-108", "zvadd-118", "zvadd-119"})
      if ((l = lumox.get())) co_yield l->Say(key);
  co_yield SayRequest();
  // Hands over to the repeating request. It stops the routine in talking_, which is this one, so
  // nothing may follow it.
  Button_StopTalking();
}

void DressMeMaster::Button_StopTalking() {
  // During the ending a press must not start the request loop again.
  if (ended_) return;
  if (talking_) {
    if (DummyDress* l = lumox.get()) {
      if (waitPosition.get()) l->transform()->set_position(waitPosition->position());
      l->SetAnimatorTransition("Talk", false);
    }
    if (C_Audio* v = C_Audio::Instance()) v->f_StopPlayComposit();
    StopRoutine(talking_);
  }
  talking_ = StartRoutine(TalkingLoop());
}

Routine DressMeMaster::TalkingLoop() {
  for (;;) {
    // The pause comes first, so the request is not repeated right after it was spoken.
    co_yield engine::WaitSeconds{talkingPause};
    co_yield SayRequest();
  }
}

void DressMeMaster::Select(DressObject* object) {
  // A tap is ignored while a set is flying, and so is one on the set already worn.
  if (!isGame_ || !object || object == selectedObject_.get()) return;
  if (DressObject* previous = selectedObject_.get()) {
    if (moveDress_) StopRoutine(moveDress_);
    moveDress_ = {};
    previous->transform()->set_position(previous->InitialPosition());
    // The old set jumps home now but becomes visible only at its next physics step, when
    // FixedUpdate runs this handler.
    previous->OnNextPhysicsUpdate.push_back([](DressObject* o) { o->SetAlpha(1); });
    if (DummyDress* l = lumox.get())
      if (SlotAttachmentChanger* c = l->Changer()) c->RevertToDefault();
  }
  selectedObject_ = engine::Ref<DressObject>(object);
  moveDress_ = StartRoutine(MoveDressObject(selectedObject_));
}

Vector3 DressMeMaster::CalcDressDestination() const {
  DummyDress* l = lumox.get();
  // Without a mascot the offset counts from the world origin.
  return (l ? l->transform()->position() : Vector3{}) + dressObjectPositionOffset;
}

Routine DressMeMaster::MoveDressObject(engine::Ref<DressObject> object) {
  // Closed during the flight, so a second set cannot set off before the first has arrived.
  isGame_ = false;
  if (DressObject* o = object.get())
    co_yield Extensions::MoveOverTime(o->transform(), CalcDressDestination(), timeToMoveSet);
  DressObject* o = object.get();
  if (!o) co_return;
  // The flying picture vanishes as the mascot puts the costume on; Select makes it visible again
  // later.
  o->SetAlpha(0);
  // Opened before SetCurrentDress, because a right choice there starts EndScene, which closes the
  // gate for good. The other way round, taps could be let in again during the ending.
  isGame_ = true;
  SetCurrentDress(o->Set());
}

void DressMeMaster::SetCurrentDress(ScriptableSet* set) {
  if (!set) return;
  if (DummyDress* l = lumox.get())
    if (SlotAttachmentChanger* c = l->Changer()) c->ApplyIndex(set->ElementIndex());
  // The set objects themselves are compared, not their element indexes.
  if (set == requiredSet_.get()) {
    engine::Log::Info("DressMe: the asked-for set is on");
    AudioController::SetStreamsVolume(StreamGroup::VOICE, 0);
    // Tells SingletonDestroy that the voices still have to be turned up if the scene is left
    // before Finish.
    voiceMuted_ = true;
    // Stops the request loop and the flight that led here. EndScene has to start afterwards, or it
    // would be stopped as well.
    StopAllRoutines();
    talking_ = moveDress_ = {};
    StartRoutine(EndScene());
    return;
  }
  engine::Log::Info("DressMe: not the asked-for set");
  // Spoken on the mascot's own routine, so the child can pick another set meanwhile.
  if (DummyDress* l = lumox.get()) l->StartRoutine(l->Say(_wrong));
}

Routine DressMeMaster::EndScene() {
  isGame_ = false;
  ended_ = true;
  if (ThoughtCloud* c = lumoxsCloud.get(); c && c->scene_object()->active_self()) co_yield c->HideOverTime();
  if (DummyDress* l = lumox.get()) {
    l->SetAnimatorTransition("Talk", false);
    // Ends a reply to a wrong set that may still be running on the mascot, which the scene's own
    // StopAllRoutines does not reach.
    l->StopAllRoutines();
  }
  if (C_Audio* v = C_Audio::Instance()) v->f_StopPlayComposit();
  // The cheer state plays its passes and goes back to idle by itself; the
  // walk below starts from there.
  if (DummyDress* l = lumox.get()) l->SetAnimatorTrigger("TJoy");
  // The cheer goes through the effects group, since the voice group is at volume 0 until Finish.
  if (!_happy.empty())
    AudioController::PlaySound(_happy[engine::Random::Range(0, static_cast<int>(_happy.size()))], StreamGroup::FX, 1,
                               false);
  if (DummyDress* l = lumox.get(); l && finalPosition.get())
    co_yield l->Move(finalPosition->position(), true, 1, false);
  Finish();
}

void DressMeMaster::Finish() {
  AudioController::SetStreamsVolume(StreamGroup::VOICE, 1);
  voiceMuted_ = false;
  // Copied before it is cleared, so a route serves one visit and cannot send a later dress-up to
  // an old target.
  std::string next = CheckupRoute::sceneAfterDressMe;
  CheckupRoute::sceneAfterDressMe.clear();
  if (next.empty()) {
    // Nowhere recorded (or no test in this build): the activity ends at the hub.
    engine::Log::Warning("DressMeMaster: no scene recorded for after the dress-up; back to the hub");
    GameProgress::IncreaseGameCounter();
    if (auto* bus = EvenetManager::Instance()) bus->PostNotification(PersonEventType::GO_TO_CLOCK, bus);
    return;
  }
  Vexo::SceneManagement::SceneLoaderBase::SwitchToScene(next, -1);
}
