/*
 * Plays the teacher's part as a small state machine around loc, which Start takes from the
 * checker. Update begins the walk or the talk that belongs to the location, and each talk waits
 * out its voice lines and ends in StopTalk, which posts the event that moves the cartoon on. The
 * talks of locations 2 and 3 change loc just before that call, so in StopTalk it selects the next
 * event.
 */
#include "game/shop_story/cartoon/c_madam_orvel_listener.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/foundation/audio/shop_voice.h"
#include "game/foundation/controller/game_controller.h"
#include "game/shop_story/cartoon/c_mylt_characters.h"

using E = PersonEventType;

namespace {
constexpr int kLoc1Line = 0, kLoc2FirstLine = 1, kLoc3Line = 8;
// Each is the first of two lines spoken in a row: 2 and 3 for the warehouse, 6 and 7 for the tax
// inspector.
constexpr int kWarehouseLines = 2, kTaxInspectorLines = 6;
}  // namespace

void C_MadamOrvelListener::Start() {
  // Without a checker, -1 matches no case in Update, so she starts nothing by herself.
  loc = checker ? checker->CheckLokations() : -1;
  mylt::Listen(this, {E::GO_PLAY_IN_NEW_GAME});
  SetNextScene();
  if (!anim) anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

// The warehouse comes first, and the tax inspector only once the warehouse flag is set. With both
// set the indexes stay as they are.
void C_MadamOrvelListener::SetNextScene() {
  if (auto* gc = C_GameController::Instance()) {
    warehouse = gc->warehouse;
    taxInspector = gc->taxInspector;
  }
  if (!warehouse) {
    indexPhrase1 = kWarehouseLines;
    indexPhrase2 = kWarehouseLines + 1;
  } else if (!taxInspector) {
    indexPhrase1 = kTaxInspectorLines;
    indexPhrase2 = kTaxInspectorLines + 1;
  }
}

// Reads the choice back from indexPhrase1, so SetNextScene must have run before.
PersonEventType C_MadamOrvelListener::NextScene() const {
  if (indexPhrase1 == kWarehouseLines) return E::GO_TO_WAREHOUSE;
  if (indexPhrase1 == kTaxInspectorLines) return E::GO_TO_TAX_INSPECTOR;
  // Both were played: nothing is left to go to, so the day goes on at the clock.
  return E::GO_TO_CLOCK;
}

void C_MadamOrvelListener::Set(const char* name, bool value) { shop::SetBool(anim.get(), name, value); }

void C_MadamOrvelListener::Update() {
  switch (loc) {
    case 1:
      // The 180th update ends the wait, which is 3 seconds at 60 frames per second.
      if (startTimer && ++timer >= kWaitFrames) {
        startTimer = false;
        timer = 0;
        stay = StaysType::WALK;
      }
      if (stay == StaysType::WALK) {
        Set("Go", true);
        Move();
        // She walks for many frames; this flag keeps each of them from starting another routine.
        if (!startDelay) {
          startDelay = true;
          // A routine of this component: it ends with the scene, never firing into the next one.
          StartRoutine(WalkThenTalk());
        }
      }
      break;
    case 2:
      // Cleared so that the next frame doesn't start the talk again.
      loc = 0;
      StartRoutine(StartTalkLoc2());
      break;
    case 3:
      stay = StaysType::STAY;
      break;
    default:
      break;
  }
}

engine::Routine C_MadamOrvelListener::WalkThenTalk() {
  co_yield engine::WaitRealtime{kWalkSeconds};
  stay = StaysType::STAY;
  co_yield StartTalkLoc1();
}

void C_MadamOrvelListener::OnEvent(PersonEventType event_type, engine::Component*, engine::Object*) {
  if (event_type == E::GO_PLAY_IN_NEW_GAME && scene_object()->active_in_hierarchy()) StartRoutine(StartTalkLoc3());
}

engine::Routine C_MadamOrvelListener::StartTalkLoc1() {
  stay = StaysType::TALK;
  mylt::Post(E::MADAMORVEL_STOP_WALK_ALL_NEED_LISTEN, this);
  Set("Go", false);
  Set("Talk", true);
  engine::Log::Info("StartTalk");
  // The wait lasts as long as the clip. A missing line gives 0, so the cartoon moves on without
  // it.
  co_yield engine::WaitSeconds{mylt::PlayVoice(&C_Audio::ml_OrveleSpeek, kLoc1Line)};
  engine::Log::Info("StopTalk");
  StopTalk();
}

engine::Routine C_MadamOrvelListener::StartTalkLoc2() {
  stay = StaysType::TALK;
  Set("Talk", true);
  co_yield engine::WaitSeconds{mylt::PlayVoice(&C_Audio::ml_OrveleSpeek, kLoc2FirstLine)};
  co_yield engine::WaitSeconds{mylt::PlayVoice(&C_Audio::ml_OrveleSpeek, indexPhrase1)};
  co_yield engine::WaitSeconds{mylt::PlayVoice(&C_Audio::ml_OrveleSpeek, indexPhrase2)};
  // Makes StopTalk ask for location 3.
  loc = 3;
  StopTalk();
}

engine::Routine C_MadamOrvelListener::StartTalkLoc3() {
  co_yield engine::WaitSeconds{2};
  stay = StaysType::TALK;
  Set("Talk", true);
  co_yield engine::WaitSeconds{mylt::PlayVoice(&C_Audio::ml_OrveleSpeek, kLoc3Line)};
  // Makes StopTalk post the event from NextScene.
  loc = 0;
  StopTalk();
}

void C_MadamOrvelListener::StopTalk() {
  Set("Talk", false);
  switch (loc) {
    case 1:
      mylt::Post(E::MADAMORVEL_STOP_TALK_ALL_NEED_JOY, this);
      break;
    case 3:
      mylt::Post(E::CHANGE_LOCATION_TO_3, this);
      break;
    case 0:
      mylt::Post(NextScene(), this);
      break;
    default:
      break;
  }
}

VEXO_REGISTER(C_MadamOrvelListener, C_MyPersonListener) {
  b.Field("checker", &C_MadamOrvelListener::checker)
      .Field("stay", &C_MadamOrvelListener::stay)
      .Field("anim", &C_MadamOrvelListener::anim)
      .Method("StartTalkLoc1", &C_MadamOrvelListener::StartTalkLoc1)
      .Method("StartTalkLoc2", &C_MadamOrvelListener::StartTalkLoc2)
      .Method("StartTalkLoc3", &C_MadamOrvelListener::StartTalkLoc3)
      .Method("StopTalk", &C_MadamOrvelListener::StopTalk);
}
