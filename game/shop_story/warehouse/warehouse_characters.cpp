/*
 * Plays the story around the picking game as a relay over the event bus: an actor speaks or walks
 * in a routine, posts an event when done, and the next actor starts on it. The shopkeeper reads
 * out the order, the pig carries it to the giraffe and asks for one good after another, the
 * raccoon may lead off to another scene, and the wagon turns contacts into events. What an actor
 * does after a line depends on its location and its stay state at that moment, so events that
 * change stay also steer routines already running.
 */
#include "game/shop_story/warehouse/warehouse_characters.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/scene/find.h"
#include "framework/scene_management/scene_loader_base.h"
#include "game/foundation/audio/c_audio.h"
#include "game/foundation/audio/goods_sounds.h"
#include "game/foundation/audio/shop_voice.h"
#include "game/foundation/controller/game_controller.h"
#include "game/shop_story/warehouse/warehouse_sounds.h"

using E = PersonEventType;

namespace {
C_GameController* Gc() { return C_GameController::Instance(); }

// Returns a copy, so a routine can walk through it across several frames while the shared order
// changes. Without a game controller or an order it is empty.
std::vector<int> Order() {
  auto* gc = Gc();
  return gc && gc->needGoods ? *gc->needGoods : std::vector<int>{};
}

// Guards the indexing of the goods' sound tables; a number outside them is passed over in silence.
bool IsGood(int g) { return g >= 0 && g < GoodsSounds::kGoodsCount; }
}  // namespace

// --- shared

void C_WarehouseActor::Awake() {
  if (!anim) anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  if (!locChecker) locChecker = engine::Ref<C_CheckLokations>(engine::FindObjectOfType<C_CheckLokations>());
  // Noted before anything turns the actor, since later turns are made relative to this first
  // direction.
  startFacesLeft_ = FacesLeft();
}

int C_WarehouseActor::ReadLocation() const { return locChecker ? locChecker->CheckLokations() : -1; }

void C_WarehouseActor::Face(bool left) {
  transform()->set_local_euler_angles(left ? engine::Vector3{0, 180, 0} : engine::Vector3{0, 0, 0});
}

bool C_WarehouseActor::FacesLeft() const {
  float y = transform()->local_euler_angles().y;
  // Allows 90 degrees either way, so a yaw of 179.9 still counts as left and 0.1 does not; an
  // exact comparison would fail on rounding.
  return std::abs(y - 180) < 90;
}

void C_WarehouseActor::SetBool(const char* name, bool value) { shop::SetBool(anim.get(), name, value); }

void C_WarehouseActor::Post(PersonEventType e) {
  // Without a bus the event is dropped, and whoever waits for it doesn't start.
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(e, this);
}

void C_WarehouseActor::Listen(std::initializer_list<PersonEventType> events) {
  if (auto* bus = EvenetManager::Instance())
    for (E e : events) bus->AddListener(e, this);
}

// The key is taken by value because callers pass temporaries, and the routine must still own the
// text after it has been suspended.
engine::Routine C_WarehouseActor::Line(std::string key) { co_yield shop::Play(key, Vexo::StreamGroup::FX); }

engine::TweenHandle C_WarehouseActor::After(float seconds, std::function<void()> call) {
  // lastDelayed_ holds just the latest call; an earlier handle is overwritten.
  lastDelayed_ = engine::Tweens::DelayedCall(seconds, std::move(call), true).SetTarget(this);
  return lastDelayed_;
}

// --- shopkeeper

void C_TovkaWarehouseListener::Start() { location = ReadLocation(); }

// The location was read in Start and isn't read again here, so this shopkeeper keeps playing the
// part of the location it started in.
void C_TovkaWarehouseListener::Update() {
  if (!timerStop && location == 1) {
    // Counts frames, not seconds, so the wait depends on the frame rate. If the actor isn't in
    // STAY when the count is reached, the line starts on the first later frame on which it is;
    // timerStop then keeps it from starting twice.
    ++timerToStartTovkaSpeek;
    if (timerToStartTovkaSpeek >= kFramesBeforeFirstLine && stay == StaysType::STAY) {
      StartRoutine(TalkBack(5));
      timerStop = true;
    }
  }
  if (stay == StaysType::WALK) Move();
  // Asks for the walk each frame until the meeting sets stop; StartWalkEmpty ignores the request
  // while already walking.
  if (location == 2 && !stop) StartWalkEmpty();
}

void C_TovkaWarehouseListener::StartWalkEmpty() {
  // Once: the walk starts facing away from where this copy first looked.
  if (stay == StaysType::WALK) return;
  stay = StaysType::WALK;
  SetBool("Walk", true);
  Face(!startFacesLeft_);
}

// First link of the chain in location 1: the line, AfterLine, four seconds of taking the paper,
// three seconds of walking, then StopWalk posts the change to location 2.
engine::Routine C_TovkaWarehouseListener::TalkBack(int line) {
  SetBool("TalkBack", true);
  co_yield Line(std::string(WarehouseSounds::Lumox[line]));
  SetBool("TalkBack", false);
  co_yield AfterLine();
}

engine::Routine C_TovkaWarehouseListener::Talk(int line) {
  SetBool("Talk", true);
  co_yield Line(std::string(WarehouseSounds::Lumox[line]));
  StopTalk();
  co_yield AfterLine();
}

// TOVKA_STOP_TALK must go out once per talk. Talk calls StopTalk first, which posts it in location
// 2, and then comes here, where it is posted in location 4.
engine::Routine C_TovkaWarehouseListener::AfterLine() {
  if (location == 1) StartTakePaper();
  if (location == 4) Post(E::TOVKA_STOP_TALK);
  co_return;
}

void C_TovkaWarehouseListener::StopTalk() {
  SetBool("Talk", false);
  if (location == 2) Post(E::TOVKA_STOP_TALK);
}

void C_TovkaWarehouseListener::StartTakePaper() {
  SetBool("TalkBack", false);
  SetBool("TakePaper", true);
  // The walk starts from a delayed call, so TalkBack has already ended by the time the paper is
  // put away.
  After(4, [this] { StartRoutine(WalkAway()); });
}

engine::Routine C_TovkaWarehouseListener::WalkAway() {
  stay = StaysType::WALK;
  SetBool("TakePaper", false);
  SetBool("Walk", true);
  Face(!startFacesLeft_);
  co_yield engine::WaitSeconds{3};
  StopWalk();
}

void C_TovkaWarehouseListener::StopWalk() {
  stay = StaysType::STAY;
  SetBool("Walk", false);
  // In location 1 the end of the walk is what changes the scene; in location 2 the same method
  // just halts the shopkeeper at the meeting.
  if (location == 1) Post(E::CHANGE_LOCATION_WAREHOUSE_TO_2);
}

void C_TovkaWarehouseListener::OnTriggerEnter2D(engine::Collider2D*) {
  // The collider isn't examined, so the first contact counts as the meeting, whatever touched.
  if (stop) return;  // one meeting per location
  if (location == 2) {
    StopWalk();
    // Without this Update would set the shopkeeper walking again on the next frame, as location is
    // still 2.
    stop = true;
    StartRoutine(ShowList());
  } else if (location == 4) {
    stop = true;
    StartRoutine(Talk(2));
  }
}

void C_TovkaWarehouseListener::SetListGoods() { listGoodsForTovka = Order(); }

engine::Routine C_TovkaWarehouseListener::ShowList() {
  SetBool("GivePaper", true);
  co_yield engine::WaitSeconds{1.5f};
  if (listBig) listBig->SetActive(true);
  co_yield Line(std::string(WarehouseSounds::Lumox[4]));
  // Read as late as this because the controller draws the order only when it sets up location 2.
  SetListGoods();
  co_yield Line(std::string(WarehouseSounds::Lumox[6]));
  for (int g : listGoodsForTovka)
    if (IsGood(g)) co_yield Line(GoodsSounds::LumoxGoods()[g]);
  StopShowList();
  // The list is put away first; the StopTalk inside this Talk then posts TOVKA_STOP_TALK, which
  // hands over to the pig.
  co_yield Talk(3);
}

void C_TovkaWarehouseListener::StopShowList() {
  if (listBig) listBig->SetActive(false);
  SetBool("GivePaper", false);
}

// --- mini pig

int C_MiniPigWarehouseListener::PhraseFor(int good) {
  using G = C_Enums::Goods;
  switch (static_cast<G>(good)) {
    case G::apple:
      return 7;
    case G::car:
    case G::crown:
    case G::horse:
      return 2;
    case G::spagetti:
      return 8;
    default:
      return 1;
  }
}

void C_MiniPigWarehouseListener::Start() {
  location = ReadLocation();
  Listen({E::TOVKA_STOP_TALK, E::START_DIALOG_WITH_GIRAFE, E::SHOW_YOUR_ORDER, E::GIRAFE_STOP_TALK_TO_PIG,
          E::GOOD_IN_BACKET, E::WRONG_CHANGE_OR_GOOD_IS_NOT_IN_BACKET, E::STOP_WAGON, E::ACTIVATE_RACON});
  StopWalk();
}

void C_MiniPigWarehouseListener::CheckPorterScene() {
  auto* gc = Gc();
  // Only reads scenePorterDone. The giraffe's CheckPorterScene clears it, so this one and the
  // wagon's have to run before the giraffe's.
  porterSceneActive = gc && gc->scenePorterDone;
  // Back from the porter the wagon already stands at the giraffe.
  if (porterSceneActive && porterStandPoint) transform()->set_position(porterStandPoint->position());
}

void C_MiniPigWarehouseListener::CheckActivationRacon() {
  auto* gc = Gc();
  raconActive = gc && gc->raconActive;
}

void C_MiniPigWarehouseListener::StartWalk() {
  stay = StaysType::WALK;
  SetBool("Push", true);
  SetBool("Stop", false);
  // Location 3 follows three seconds after the pig sets off; the test keeps a repeated call from
  // queuing a second change.
  if (location == 2 && !IsInvoking("PostNotificationToLoc3")) Invoke("PostNotificationToLoc3", 3);
}

void C_MiniPigWarehouseListener::StopWalk() {
  stay = StaysType::STAY;
  SetBool("Stop", true);
  SetBool("Push", false);
}

void C_MiniPigWarehouseListener::StopTalk() {
  // The controller polls this flag before it reports a good in the basket, so a talk that ends
  // without clearing it would hold the game up.
  talking = false;
  SetBool("Talk", false);
}

void C_MiniPigWarehouseListener::ShowOrder() {
  SetBool("ShowList", true);
  After(1, [this] { StopShowOrder(); });
}

void C_MiniPigWarehouseListener::StopShowOrder() { SetBool("ShowList", false); }

void C_MiniPigWarehouseListener::LoadNextLevel() { Post(E::GO_TO_SET_TOYS); }
void C_MiniPigWarehouseListener::PostNotificationToLoc3() { Post(E::CHANGE_LOCATION_WAREHOUSE_TO_3); }
void C_MiniPigWarehouseListener::PostNotificationToLoc4() { Post(E::CHANGE_LOCATION_WAREHOUSE_TO_4); }

void C_MiniPigWarehouseListener::Update() {
  location = ReadLocation();
  if (location == 2) {
    if (stay == StaysType::WALK)
      Move();
    else if (stay == StaysType::STAY)
      StopWalk();
  } else if (location == 3) {
    // The pig pushes on each frame until STOP_WAGON sets stop. StartWalk writes WALK into stay
    // every time, so the states used for talking and playing last only once stop is set.
    if (!stop && !porterSceneActive) {
      StartWalk();
      Move();
    } else if (stay == StaysType::PLAY) {
      // A request for one good: the flag is cleared before StartGame, so the good is asked for
      // once and not on every frame.
      if (startGame) {
        startGame = false;
        StartGame();
      }
      // The fourth GOOD_IN_BACKET raises currentGood to 4 and sets startGame; StartGame above
      // refuses an index over 3, and the thanks start here. Leaving PLAY keeps this branch from
      // running again.
      if (currentGood == 4) {
        if (panelCloud) panelCloud->SetActive(false);
        stopTimer = true;
        startGame = false;
        stay = StaysType::THANK;
        talk_ = StartRoutine(Talk(4));
      }
    }
  } else if (location == 4 && !stop) {
    StartWalk();
    Move();
  }
  // Repeated every frame after the return from the porter, which holds pig and wagon at the
  // giraffe until the thanks clear porterSceneActive.
  if (porterSceneActive && location == 3) Post(E::STOP_WAGON);
}

void C_MiniPigWarehouseListener::StartGame() {
  // Taken afresh for each request, so an order replaced in the game controller is followed. An
  // order shorter than four ends the requests early.
  listGoodsForPig = Order();
  if (currentGood > 3 || currentGood >= static_cast<int>(listGoodsForPig.size())) return;
  talk_ = StartRoutine(Talk(PhraseFor(listGoodsForPig[currentGood])));
}

engine::Routine C_MiniPigWarehouseListener::Talk(int line) {
  talking = true;
  SetBool("Talk", true);
  co_yield Line(std::string(WarehouseSounds::Nimsa[line]));
  SetBool("Talk", false);
  // From here on the branches look at location and stay as they are after the line, not as they
  // were when it began. In location 2 the end of the line sends the pig off with the wagon.
  if (location == 2) {
    StopTalk();
    Face(!startFacesLeft_);
    StartWalk();
    co_return;
  }
  // The opening talk with the giraffe is over, and the giraffe answers on this event.
  if (location == 3 && stay == StaysType::TALK) {
    StopTalk();
    Post(E::PIG_STOP_TALK_TO_GIRAFE);
    co_return;
  }
  if (location == 3 && stay == StaysType::PLAY) {
    if (currentGood <= 3 && currentGood < static_cast<int>(listGoodsForPig.size()) &&
        IsGood(listGoodsForPig[currentGood])) {
      int good = listGoodsForPig[currentGood];
      SetBool("Talk", true);
      co_yield Line(GoodsSounds::CatGoods()[good]);
      SetBool("Talk", false);
      // The reminder runs as a routine of its own, so this one can end and clear talking. The
      // controller therefore doesn't wait for reminders, and a good accepted during one cuts it
      // off.
      StartRoutine(SayTheLineLoopWDelay(line, good, talkingDelay));
    }
    StopTalk();
    startGame = false;
    co_return;
  }
  if (location == 3 && stay == StaysType::THANK) {
    StopTalk();
    // Goes out before GO_WAGON because the giraffe switches off its collider on it, and the wagon
    // must find the way free.
    Post(E::PIG_STOP_THANKS);
    Post(E::GO_WAGON);
    stay = StaysType::WALK;
    SetBool("Push", true);
    // Both this and stop have to be false for the location 3 branch of Update to push the wagon
    // away; otherwise it would stand still until the change to location 4 five seconds later.
    porterSceneActive = false;
    startGame = false;
    stop = false;
    stopTimer = true;
    Invoke("PostNotificationToLoc4", 5);
  } else if (location == 3 && stay == StaysType::EMPTY) {
    StopTalk();
    startGame = true;
    stay = StaysType::PLAY;
  }
  // TOVKA_STOP_TALK starts the same line in locations 2 and 4; here its end leads on to the toy
  // shelves.
  if (location == 4) {
    StopTalk();
    LoadNextLevel();
  }
}

engine::Routine C_MiniPigWarehouseListener::SayTheLineLoopWDelay(int phrase, int good, float delay) {
  // Has no end of its own; the StopAllRoutines on an accepted or a wrong good stops it. The delay
  // comes first, as the request has only just been spoken.
  for (;;) {
    co_yield engine::WaitSeconds{delay};
    SetBool("Talk", true);
    co_yield Line(std::string(WarehouseSounds::Nimsa[phrase]));
    co_yield Line(GoodsSounds::CatGoods()[good]);
    SetBool("Talk", false);
  }
}

engine::Routine C_MiniPigWarehouseListener::SayNo() {
  SetBool("Talk", true);
  co_yield Line(std::string(WarehouseSounds::No));
  StopTalk();
  stay = StaysType::PLAY;
  // Picking goes on, but with startGame false the wanted good isn't asked for again right away.
  startGame = false;
}

void C_MiniPigWarehouseListener::OnEvent(PersonEventType e, engine::Component*, engine::Object*) {
  // Routines and animations are started only while active, but stay, stop, raconActive and
  // currentGood change in any case, so an inactive pig doesn't lose count.
  bool active = Active();
  switch (e) {
    case E::TOVKA_STOP_TALK:
      if (active) talk_ = StartRoutine(Talk(0));
      break;
    case E::START_DIALOG_WITH_GIRAFE:
      stay = StaysType::TALK;
      if (active) talk_ = StartRoutine(Talk(6));
      break;
    case E::SHOW_YOUR_ORDER:
      if (active) ShowOrder();
      break;
    case E::GIRAFE_STOP_TALK_TO_PIG:
      stay = StaysType::PLAY;
      break;
    case E::ACTIVATE_RACON:
      raconActive = true;
      break;
    case E::GOOD_IN_BACKET:
      // A stopped routine can't tidy up after itself, so StopTalk follows to clear the talking
      // flag and the animation.
      StopAllRoutines();
      StopTalk();
      startGame = true;
      stay = StaysType::PLAY;
      ++currentGood;
      break;
    case E::WRONG_CHANGE_OR_GOOD_IS_NOT_IN_BACKET:
      StopAllRoutines();
      // EMPTY keeps the PLAY branch of Update idle while SayNo is speaking; SayNo sets PLAY again
      // at its end.
      stay = StaysType::EMPTY;
      if (active) StartRoutine(SayNo());
      break;
    case E::STOP_WAGON:
      stop = true;
      if (active) {
        SetBool("Stop", true);
        SetBool("Push", false);
      }
      break;
    default:
      break;
  }
}

// --- giraffe

void C_GirafeWarehouseListener::Start() {
  if (!boxCollider) boxCollider = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
  Listen({E::PIG_STOP_TALK_TO_GIRAFE, E::PIG_STOP_THANKS, E::ACTIVATE_RACON, E::RACON_STOP});
}

void C_GirafeWarehouseListener::CheckPorterScene() {
  auto* gc = Gc();
  porterSceneActive = gc && gc->scenePorterDone;
  if (!porterSceneActive) return;
  anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  // Cleared last of the three: the pig and the wagon read the same flag to take their places, so
  // their CheckPorterScene must already have run.
  gc->scenePorterDone = false;
  StartRoutine(StartTalk6());
}

void C_GirafeWarehouseListener::CheckActivationRacon() {
  auto* gc = Gc();
  raconActive = gc && gc->raconActive;
}

// Starts a talk by its number for callers that know the method by its registered name; numbers
// outside 1 to 6 do nothing.
void C_GirafeWarehouseListener::f_StartTalk(int talk) {
  switch (talk) {
    case 1:
      StartRoutine(StartTalk1());
      break;
    case 2:
      StartRoutine(StartTalk2());
      break;
    case 3:
      StartRoutine(StartTalk3());
      break;
    case 4:
      StartRoutine(StartTalk4());
      break;
    case 5:
      StartRoutine(StartTalk5());
      break;
    case 6:
      StartRoutine(StartTalk6());
      break;
    default:
      break;
  }
}

void C_GirafeWarehouseListener::BeginTalk() {
  stay = StaysType::TALK;
  SetBool("Talk", true);
}

void C_GirafeWarehouseListener::EndTalk(PersonEventType next) {
  // The animation ends before the event goes out, so whoever answers it finds the giraffe already
  // silent.
  SetBool("Talk", false);
  Post(next);
}

engine::Routine C_GirafeWarehouseListener::StartTalk1() {
  BeginTalk();
  co_yield Line(std::string(WarehouseSounds::Wumbel[2]));
  // The pig holds up its list for one second on this event, within the two seconds the giraffe
  // spends looking.
  Post(E::SHOW_YOUR_ORDER);
  LookAtThePaper();
}

void C_GirafeWarehouseListener::LookAtThePaper() {
  SetBool("Play", true);
  After(2, [this] {
    SetBool("Play", false);
    // Decided when the two seconds are over, so an ACTIVATE_RACON that arrives meanwhile still
    // counts. With the raccoon, Talk4 calls it in and Talk5 answers its arrival; without it, Talk2
    // opens the shelves.
    if (raconActive) {
      StartRoutine(StartTalk4());
      Face(!startFacesLeft_);
    } else {
      StartRoutine(StartTalk2());
    }
  });
}

engine::Routine C_GirafeWarehouseListener::StartTalk2() {
  BeginTalk();
  co_yield Line(std::string(WarehouseSounds::Wumbel[0]));
  co_yield Line(std::string(WarehouseSounds::Wumbel[4]));
  // Posted first, so the goods can be picked and the wanted one is on the panel before the pig
  // turns to PLAY.
  Post(E::ACTIVATE_GOODS_ON_SHELF);
  EndTalk(E::GIRAFE_STOP_TALK_TO_PIG);
}

engine::Routine C_GirafeWarehouseListener::StartTalk3() {
  BeginTalk();
  co_yield Line(std::string(WarehouseSounds::Wumbel[3]));
  EndTalk(E::GIRAFE_STOP_TALK_TO_PIG);
}

engine::Routine C_GirafeWarehouseListener::StartTalk4() {
  BeginTalk();
  co_yield Line(std::string(WarehouseSounds::Wumbel[1]));
  EndTalk(E::RACON_GO);
}

engine::Routine C_GirafeWarehouseListener::StartTalk5() {
  BeginTalk();
  co_yield Line(std::string(WarehouseSounds::Wumbel[5]));
  // One number serves as the stored box colour and as the index of the spoken line, so the values
  // of BoxColour and the order of the Wumbel lines must be kept in step.
  int colour = engine::Random::Range(static_cast<int>(BoxColour::BLACK), static_cast<int>(BoxColour::YELLOW));
  if (auto* gc = Gc()) gc->boxColour = static_cast<BoxColour>(colour);
  co_yield Line(std::string(WarehouseSounds::Wumbel[colour]));
  co_yield Line(std::string(WarehouseSounds::Wumbel[6]));
  EndTalk(E::GIRAFE_STOP_TALK_TO_RACON);
}

// Used on the return from the porter: opens the shelves like Talk2 but leaves out its first line.
engine::Routine C_GirafeWarehouseListener::StartTalk6() {
  BeginTalk();
  co_yield Line(std::string(WarehouseSounds::Wumbel[4]));
  Post(E::ACTIVATE_GOODS_ON_SHELF);
  EndTalk(E::GIRAFE_STOP_TALK_TO_PIG);
}

void C_GirafeWarehouseListener::OnEvent(PersonEventType e, engine::Component*, engine::Object*) {
  // An inactive giraffe can't take up a talk, so the events that start one are dropped.
  // ACTIVATE_RACON passes, because its flag is needed later.
  if (!Active() && (e == E::PIG_STOP_TALK_TO_GIRAFE || e == E::PIG_STOP_THANKS || e == E::RACON_STOP)) return;
  switch (e) {
    case E::PIG_STOP_TALK_TO_GIRAFE:
      StartRoutine(StartTalk1());
      break;
    case E::PIG_STOP_THANKS:
      // Out of the wagon's way on its way out.
      if (boxCollider) boxCollider->set_enabled(false);
      StartRoutine(StartTalk3());
      break;
    case E::ACTIVATE_RACON:
      raconActive = true;
      break;
    case E::RACON_STOP:
      StartRoutine(StartTalk5());
      break;
    default:
      break;
  }
}

// --- raccoon

void C_RaconWarehouseListener::Start() {
  Listen({E::RACON_GO, E::GIRAFE_STOP_TALK_TO_RACON});
  auto* voice = C_Audio::Instance();
  // The clip list belongs to the shared audio object and is filled only when empty, so one already
  // loaded is kept.
  if (voice && voice->ml_Murvi.empty()) voice->ml_Murvi = C_Audio::ClipsOf(murviKeys);
}

void C_RaconWarehouseListener::Update() {
  if (stay == StaysType::WALK) Move();
}

void C_RaconWarehouseListener::OnTriggerEnter2D(engine::Collider2D*) {
  // leaving_ keeps a contact on the way out from being taken for a second arrival, which would
  // make the giraffe talk again.
  if (stay != StaysType::WALK || leaving_) return;
  stay = StaysType::STAY;
  SetBool("Walk", false);
  Post(E::RACON_STOP);
}

void C_RaconWarehouseListener::OnEvent(PersonEventType e, engine::Component*, engine::Object*) {
  if (e == E::RACON_GO) {
    stay = StaysType::WALK;
    SetBool("Walk", true);
  } else if (e == E::GIRAFE_STOP_TALK_TO_RACON) {
    StartRoutine(Errand());
  }
}

engine::Routine C_RaconWarehouseListener::Errand() {
  SetBool("Talk", true);
  auto* voice = C_Audio::Instance();
  int pick = engine::Random::Range(0, 2);
  engine::AudioClip* clip = nullptr;
  // The pick is tested against the list, as fewer clips may have been loaded. Without a clip there
  // is a warning and no wait, and the errand still goes on to the next scene.
  if (voice && pick < static_cast<int>(voice->ml_Murvi.size())) clip = voice->ml_Murvi[pick].get();
  if (clip) {
    voice->f_PlayComposit(clip);
    // f_PlayComposit isn't waited for, so the routine waits out the clip's length itself.
    co_yield engine::WaitSeconds{clip->length()};
  } else {
    engine::Log::Warning("Warehouse: the raccoon has no line " + std::to_string(pick));
  }
  SetBool("Talk", false);
  // Set before stay becomes WALK again, so no contact can slip in between.
  leaving_ = true;
  Face(!startFacesLeft_);
  stay = StaysType::WALK;
  SetBool("Walk", true);
  Vexo::SceneManagement::SceneLoaderBase::SwitchToScene(nextScene, -1);
}

// --- wagon

void C_Wagon::Start() { Listen({E::GO_WAGON, E::STOP_WAGON}); }

void C_Wagon::CheckPorterScene() {
  auto* gc = Gc();
  // Depends on scenePorterDone still being set, so it has to run before the giraffe's
  // CheckPorterScene.
  if (gc && gc->scenePorterDone && porterStandPoint) transform()->set_position(porterStandPoint->position());
  porterSceneActive = false;
}

void C_Wagon::SetGo(bool on) {
  // Movement and animation change together here, so the wagon can't roll with its wheels at rest.
  go = on;
  SetBool("Go", on);
}

void C_Wagon::Update() {
  if (go) Move();
}

void C_Wagon::OnEvent(PersonEventType e, engine::Component*, engine::Object*) {
  if (e == E::GO_WAGON) SetGo(true);
  if (e == E::STOP_WAGON) SetGo(false);
}

void C_Wagon::OnTriggerEnter2D(engine::Collider2D* other) {
  engine::SceneObject* o = other ? other->scene_object() : nullptr;
  if (!o) return;
  if (o->CompareTag("girafe")) {
    SetGo(false);
    // Sets the pig's stop before the dialogue begins. Otherwise its Update would turn TALK back
    // into WALK, and the end of its line would not find the state that hands over to the giraffe.
    Post(E::STOP_WAGON);
    if (!porterSceneActive) Post(E::START_DIALOG_WITH_GIRAFE);
  } else if (o->CompareTag("miniPig")) {
    // The pig's touch sets the wagon rolling. The pig's animator is driven straight from here,
    // without an event.
    SetGo(true);
    pigAnimation = engine::Ref<engine::Animator>(o->GetComponent<engine::Animator>());
    shop::SetBool(pigAnimation.get(), "Push", true);
  } else if (o->CompareTag("tovka")) {
    // Reaching the shopkeeper halts the wagon, and the event halts the pig behind it.
    SetGo(false);
    Post(E::STOP_WAGON);
  }
}

VEXO_REGISTER(C_WarehouseActor, C_MyPersonListener) {
  b.Field("locChecker", &C_WarehouseActor::locChecker).Field("anim", &C_WarehouseActor::anim);
}

VEXO_REGISTER(C_TovkaWarehouseListener, C_WarehouseActor) {
  b.Field("listBig", &C_TovkaWarehouseListener::listBig)
      .Method("SetState", &C_TovkaWarehouseListener::SetState)
      .Method("StartWalkEmpty", &C_TovkaWarehouseListener::StartWalkEmpty)
      .Method("StartTakePaper", &C_TovkaWarehouseListener::StartTakePaper)
      .Method("StopWalk", &C_TovkaWarehouseListener::StopWalk)
      .Method("StopTalk", &C_TovkaWarehouseListener::StopTalk)
      .Method("StopShowList", &C_TovkaWarehouseListener::StopShowList)
      .Method("StopTalkBack", &C_TovkaWarehouseListener::StopTalkBack)
      .Method("SetListGoods", &C_TovkaWarehouseListener::SetListGoods);
}

// PostNotificationToLoc3 and PostNotificationToLoc4 are asked for as text by Invoke, so these
// names must match the strings used there.
VEXO_REGISTER(C_MiniPigWarehouseListener, C_WarehouseActor) {
  b.Field("panelCloud", &C_MiniPigWarehouseListener::panelCloud)
      .Field("talkingDelay", &C_MiniPigWarehouseListener::talkingDelay)
      .Field("porterStandPoint", &C_MiniPigWarehouseListener::porterStandPoint)
      .Method("CheckPorterScene", &C_MiniPigWarehouseListener::CheckPorterScene)
      .Method("CheckActivationRacon", &C_MiniPigWarehouseListener::CheckActivationRacon)
      .Method("SetStateMiniPig", &C_MiniPigWarehouseListener::SetStateMiniPig)
      .Method("f_StartGame", &C_MiniPigWarehouseListener::f_StartGame)
      .Method("StartWalk", &C_MiniPigWarehouseListener::StartWalk)
      .Method("StopWalk", &C_MiniPigWarehouseListener::StopWalk)
      .Method("StopTalk", &C_MiniPigWarehouseListener::StopTalk)
      .Method("ShowOrder", &C_MiniPigWarehouseListener::ShowOrder)
      .Method("StopShowOrder", &C_MiniPigWarehouseListener::StopShowOrder)
      .Method("LoadNextLevel", &C_MiniPigWarehouseListener::LoadNextLevel)
      .Method("PostNotificationToLoc3", &C_MiniPigWarehouseListener::PostNotificationToLoc3)
      .Method("PostNotificationToLoc4", &C_MiniPigWarehouseListener::PostNotificationToLoc4);
}

VEXO_REGISTER(C_GirafeWarehouseListener, C_WarehouseActor) {
  b.Field("boxCollider", &C_GirafeWarehouseListener::boxCollider)
      .Method("CheckPorterScene", &C_GirafeWarehouseListener::CheckPorterScene)
      .Method("CheckActivationRacon", &C_GirafeWarehouseListener::CheckActivationRacon)
      .Method("f_StartTalk", &C_GirafeWarehouseListener::f_StartTalk);
}

VEXO_REGISTER(C_RaconWarehouseListener, C_WarehouseActor) {
  b.Field("murviKeys", &C_RaconWarehouseListener::murviKeys).Field("nextScene", &C_RaconWarehouseListener::nextScene);
}

VEXO_REGISTER(C_Wagon, C_WarehouseActor) {
  b.Field("porterStandPoint", &C_Wagon::porterStandPoint).Method("CheckPorterScene", &C_Wagon::CheckPorterScene);
}
