/*
 * Runs a scripted dialogue as two state machines that meet on the event bus. The inspector walks
 * in after a frame count, speaks at her first collision, and from then on each side's countPhraze
 * picks its next line when the other's stop event arrives. Lines are coroutines: Talk on, wait for
 * the voice, Talk off, then post. The tax index travels through the game controller. The farewell
 * waits for a static flag on C_TaxInspectorController, and the shopkeeper's reply to it starts the
 * timer that ends the scene.
 */
#include "game/shop_story/tax_inspector/c_tax_inspector_characters.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "game/foundation/audio/shop_voice.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/events/event_manager.h"
#include "game/foundation/progress/game_progress.h"
#include "game/shop_story/tax_inspector/c_tax_inspector.h"

namespace {
void Post(PersonEventType e, engine::Component* sender) {
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(e, sender);
}
// An index outside the list gives an empty key, so a short phrase list costs sound but does not
// break the chain of turns.
std::string At(const std::vector<std::string>& keys, int k) {
  return k >= 0 && k < static_cast<int>(keys.size()) ? keys[k] : std::string();
}
// A line played on the effects group and waited on; an empty key is silent.
std::shared_ptr<engine::StepEnumerator> Play(const std::string& key) {
  return key.empty() ? nullptr : shop::Play(key, Vexo::StreamGroup::FX);
}
// Both Start methods call this to fill anim once; later code reads the reference directly.
engine::Animator* AnimOf(engine::Ref<engine::Animator>& anim, engine::Component* self) {
  if (!anim) anim = engine::Ref<engine::Animator>(self->GetComponentInChildren<engine::Animator>());
  return anim.get();
}
}  // namespace

// --- the inspector

std::string C_MadamOrvelTaxInspecorListener::Phrase(int k) const { return At(_inspectorPhrases, k); }

// The tax index is not read here, because the shopkeeper draws it in its own Start, which may run
// later. OnEvent fetches it before the count talk.
void C_MadamOrvelTaxInspecorListener::Start() {
  AnimOf(anim, this);
  location = locChecker ? locChecker->CheckLokations() : -1;
  engine::Log::Info("Location - " + std::to_string(location));
  if (auto* bus = EvenetManager::Instance()) bus->AddListener(PersonEventType::TOVKA_STOP_TALK_TO_TAX_INSPECTOR, this);
}

void C_MadamOrvelTaxInspecorListener::Update() {
  // The walk-in counts frames, not seconds.
  if (startTimer && ++timer >= kWalkInFrames) {
    // The 60th update gets here: about one second at 60 frames per second, two at 30.
    startTimer = false;
    timer = 0;
    stay = StaysType::WALK;
  }
  if (stay == StaysType::WALK) {
    shop::SetBool(anim.get(), "Go", true);
    Move();
  }
}

void C_MadamOrvelTaxInspecorListener::OnCollisionEnter2D(const engine::Collision2D&) {
  if (collided) return;
  collided = true;
  shop::SetBool(anim.get(), "Go", false);
  stay = StaysType::STAY;
  StartRoutine(Line(0));
  ++countPhraze;
}

// Polls the controller's static flag and consumes it. A static outlives this component, so left
// set it would trigger the farewell at once on another visit; stop keeps the farewell to one run.
void C_MadamOrvelTaxInspecorListener::FixedUpdate() {
  if (stop) return;
  loc1_2 = C_TaxInspectorController::loc1_2;
  if (!loc1_2) return;
  loc1_2 = false;
  C_TaxInspectorController::loc1_2 = false;
  stop = true;
  if (auto* bus = EvenetManager::Instance()) bus->RemoveEvent(PersonEventType::TOVKA_STOP_TALK_TO_TAX_INSPECTOR);
  StartRoutine(Farewell());
}

// Counts 1 and 2 play the line of that number and count 3 the tax amount. At 4 no branch matches,
// so further shopkeeper events are ignored.
void C_MadamOrvelTaxInspecorListener::OnEvent(PersonEventType event_type, engine::Component*, engine::Object*) {
  if (event_type != PersonEventType::TOVKA_STOP_TALK_TO_TAX_INSPECTOR) return;
  if (countPhraze == 1 || countPhraze == 2) {
    StartRoutine(Line(countPhraze));
    ++countPhraze;
  } else if (countPhraze == 3) {
    if (auto* gc = C_GameController::Instance()) countCoinsIndex = gc->countCoinsTaxInspector;
    StartRoutine(CountTalk());
    ++countPhraze;
  }
}

engine::Routine C_MadamOrvelTaxInspecorListener::Line(int k) {
  stay = StaysType::TALK;
  shop::SetBool(anim.get(), "Talk", true);
  co_yield Play(Phrase(k));
  shop::SetBool(anim.get(), "Talk", false);
  Post(PersonEventType::TAX_INSPECTOR_STOP_TALK, this);
}

engine::Routine C_MadamOrvelTaxInspecorListener::CountTalk() {
  stay = StaysType::TALK;
  shop::SetBool(anim.get(), "Talk", true);
  co_yield Play(Phrase(4));
  co_yield Play(At(_taxCoins, countCoinsIndex));
  shop::SetBool(anim.get(), "Talk", false);
  // By now the shopkeeper's count is 3 and it drops this event; the location change posted next
  // carries the scene on.
  Post(PersonEventType::TAX_INSPECTOR_STOP_TALK, this);
  Post(PersonEventType::CHANGE_LOCATION_TAX_INSPECTOR_TO_2, this);
}

engine::Routine C_MadamOrvelTaxInspecorListener::Farewell() {
  stay = StaysType::TALK;
  shop::SetBool(anim.get(), "Talk", true);
  co_yield Play(Phrase(6));
  shop::SetBool(anim.get(), "Talk", false);
  Post(PersonEventType::TAX_INSPECTOR_STOP_TALK2, this);
  // She came in facing left; facing right again she walks out the way she came.
  transform()->set_local_rotation(engine::Quaternion::identity());
  // Update takes over: WALK makes it set Go and move her each frame while the shopkeeper answers
  // the event above.
  stay = StaysType::WALK;
}

// --- the shopkeeper

void C_TovkaTaxInspectorListener::DrawCount() {
  auto* gc = C_GameController::Instance();
  // Draws until the index differs from the last: with last at 2, draws of 2 and then 0 give 0.
  // Without a controller last is -1, which Range cannot return, so one draw is enough. The index
  // is stored twice, for the next visit's comparison and for the inspector to read.
  int last = gc ? gc->lastCointCountTaxInspector : -1;
  int i = last;
  while (i == last) i = engine::Random::Range(0, 4);
  countCoinsIndex = i;
  if (gc) {
    gc->lastCointCountTaxInspector = i;
    gc->countCoinsTaxInspector = i;
  }
}

void C_TovkaTaxInspectorListener::Start() {
  AnimOf(anim, this);
  DrawCount();
  location = locChecker ? locChecker->CheckLokations() : -1;
  if (auto* bus = EvenetManager::Instance()) {
    bus->AddListener(PersonEventType::TAX_INSPECTOR_STOP_TALK, this);
    bus->AddListener(PersonEventType::TAX_INSPECTOR_STOP_TALK2, this);
  }
}

// Counts 0 and 1 are plain lines, 2 is the count talk, and a later stop event is dropped. The
// farewell reply does not depend on the count.
void C_TovkaTaxInspectorListener::OnEvent(PersonEventType event_type, engine::Component*, engine::Object*) {
  if (event_type == PersonEventType::TAX_INSPECTOR_STOP_TALK) {
    if (countPhraze > 2) return;
    StartRoutine(countPhraze == 2 ? CountTalk() : Line(countPhraze));
    ++countPhraze;
  } else if (event_type == PersonEventType::TAX_INSPECTOR_STOP_TALK2) {
    // The switch delay runs from the start of this line, not its end. Invoke names the method as
    // registered at the bottom of the file, so rename both together.
    StartRoutine(Line(3));
    // Named and on scaled time: it dies with the scene, never fires into the next one.
    Invoke("PostNotificationAboutSwitchScene", kSwitchDelay);
  }
}

// At a location other than 1, including the -1 used without a checker, nothing is posted and the
// inspector gets no cue for her next turn.
void C_TovkaTaxInspectorListener::Said() {
  if (location == 1) Post(PersonEventType::TOVKA_STOP_TALK_TO_TAX_INSPECTOR, this);
}

engine::Routine C_TovkaTaxInspectorListener::Line(int k) {
  shop::SetBool(anim.get(), "Talk", true);
  co_yield Play(At(_lumoxPhrases, k));
  shop::SetBool(anim.get(), "Talk", false);
  Said();
}

engine::Routine C_TovkaTaxInspectorListener::CountTalk() {
  shop::SetBool(anim.get(), "Talk", true);
  co_yield Play(At(_lumoxPhrases, 2));
  co_yield Play(At(_lumoxCoinsCount, countCoinsIndex));
  shop::SetBool(anim.get(), "Talk", false);
  Said();
}

void C_TovkaTaxInspectorListener::PostNotificationAboutSwitchScene() {
  // Counted before the post, so a listener that reads the counter sees the new value.
  GameProgress::IncreaseGameCounter();
  engine::Log::Info("Tax increased game counter");
  Post(PersonEventType::GO_TO_CLOCK, this);
}

VEXO_REGISTER(C_MadamOrvelTaxInspecorListener, C_MyPersonListener) {
  b.Field("locChecker", &C_MadamOrvelTaxInspecorListener::locChecker)
      .Field("startTimer", &C_MadamOrvelTaxInspecorListener::startTimer)
      .Field("anim", &C_MadamOrvelTaxInspecorListener::anim)
      .Field("_inspectorPhrases", &C_MadamOrvelTaxInspecorListener::_inspectorPhrases)
      .Field("_taxCoins", &C_MadamOrvelTaxInspecorListener::_taxCoins);
}
VEXO_REGISTER(C_TovkaTaxInspectorListener, C_MyPersonListener) {
  b.Field("locChecker", &C_TovkaTaxInspectorListener::locChecker)
      .Field("anim", &C_TovkaTaxInspectorListener::anim)
      .Field("_lumoxPhrases", &C_TovkaTaxInspectorListener::_lumoxPhrases)
      .Field("_lumoxCoinsCount", &C_TovkaTaxInspectorListener::_lumoxCoinsCount)
      .Method("PostNotificationAboutSwitchScene", &C_TovkaTaxInspectorListener::PostNotificationAboutSwitchScene);
}
