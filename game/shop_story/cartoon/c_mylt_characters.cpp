/*
 * Holds the cartoon's voice and event helpers and the part each character plays. C_MyltActor
 * registers an actor for the events it lists and passes them to React while its object is shown.
 * The heroine and the pig keep each other going: MINI_PIG_STOP starts a joke, the joke's end posts
 * TOVKA_JOKE_STOP, and the laugh that follows ends by posting MINI_PIG_STOP again. The teacher's
 * arrival breaks this loop, and after the later cheers the heroine posts the events that move the
 * cartoon on.
 */
#include "game/shop_story/cartoon/c_mylt_characters.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "game/foundation/audio/shop_voice.h"

namespace mylt {

namespace {
// Gives null when there is no voice player, the index is out of range or the entry itself is
// empty. Only a bad index is logged.
engine::AudioClip* Entry(List list, int index) {
  auto* voice = C_Audio::Instance();
  if (!voice) return nullptr;
  const auto& clips = voice->*list;
  if (index < 0 || index >= static_cast<int>(clips.size())) {
    engine::Log::Warning("MyltScene: no voice line " + std::to_string(index));
    return nullptr;
  }
  return clips[index].get();
}
}  // namespace

float PlayVoice(List list, int index) {
  auto* clip = Entry(list, index);
  if (!clip) return 0;
  // Needs no check of the player, since Entry finds a clip only when there is one.
  C_Audio::Instance()->f_PlayComposit(clip);
  return clip->length();
}

// When the source or the clip is missing, whatever the source is playing goes on undisturbed.
void PlayOwn(engine::AudioSource* source, List list, int index) {
  auto* clip = Entry(list, index);
  if (!source || !clip) return;
  source->Stop();
  source->clip = engine::Ref<engine::AudioClip>(clip);
  source->Play();
}

void Post(PersonEventType e, engine::Component* sender) {
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(e, sender);
}

void Listen(IListener* who, const std::vector<PersonEventType>& events) {
  if (auto* bus = EvenetManager::Instance())
    for (auto e : events) bus->AddListener(e, who);
}

void Silence(PersonEventType e) {
  if (auto* bus = EvenetManager::Instance()) bus->RemoveEvent(e);
}

}  // namespace mylt

using E = PersonEventType;

void C_MyltActor::Start() {
  if (!anim) anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  // Events() is virtual and called from Start, not from a constructor, so the derived class's list
  // is the one registered.
  mylt::Listen(this, Events());
}

void C_MyltActor::OnEvent(PersonEventType e, engine::Component*, engine::Object*) {
  // Copies in a hidden location stay registered; only the shown ones act.
  if (!scene_object()->active_in_hierarchy()) return;
  React(e);
}

void C_MyltActor::Set(const char* name, bool value) { shop::SetBool(anim.get(), name, value); }

// Mirrors the character by negating its x scale; a second call turns it back, as 1 becomes -1 and
// then 1 again.
void C_MyltActor::TurnAround() {
  engine::Vector3 s = transform()->local_scale();
  transform()->set_local_scale({-s.x, s.y, s.z});
}

// --- the heroine

std::vector<PersonEventType> C_TovkaListener::Events() const {
  return {E::MINI_PIG_STOP, E::MADAMORVEL_STOP_WALK_ALL_NEED_LISTEN, E::MADAMORVEL_STOP_TALK_ALL_NEED_JOY,
          E::START_JOY_IN_LOCATION_3};
}

void C_TovkaListener::React(PersonEventType e) {
  switch (e) {
    case E::MINI_PIG_STOP:
      Set("GetJoke", true);
      Invoke("StopJoke", 2);
      break;
    case E::MADAMORVEL_STOP_WALK_ALL_NEED_LISTEN:
      // Silencing alone would leave a joke running, so the pending call is cancelled and the joke
      // ended by hand. StopJoke still posts TOVKA_JOKE_STOP, but the pig's branch for this same
      // event silences that one and cancels any laugh it started.
      mylt::Silence(E::MINI_PIG_STOP);
      CancelInvoke("StopJoke");
      StopJoke();
      LookAtMadamOrvel();
      break;
    case E::MADAMORVEL_STOP_TALK_ALL_NEED_JOY:
      mylt::PlayOwn(GetComponent<engine::AudioSource>(), &C_Audio::ml_YaHochy, 1);
      Set("Joy", true);
      // The joy shows for 2 seconds before the location changes.
      Invoke("PostNotificationAboutChangeLocation", 2);
      mylt::Silence(E::MADAMORVEL_STOP_TALK_ALL_NEED_JOY);
      break;
    case E::START_JOY_IN_LOCATION_3:
      mylt::PlayOwn(GetComponent<engine::AudioSource>(), &C_Audio::ml_DavayteIgrat, 2);
      Set("Joy", true);
      // One second later this event reaches the teacher, who then gives her last line in location
      // 3.
      Invoke("PostNotificationAboutGoPlayInNewGame", 1);
      break;
    default:
      break;
  }
}

void C_TovkaListener::StopJoke() {
  Set("GetJoke", false);
  mylt::Post(E::TOVKA_JOKE_STOP, this);
}

void C_TovkaListener::PostNotificationAboutChangeLocation() { mylt::Post(E::CHANGE_LOCATION_TO_2, this); }
void C_TovkaListener::PostNotificationAboutGoPlayInNewGame() { mylt::Post(E::GO_PLAY_IN_NEW_GAME, this); }

// --- the little pig

std::vector<PersonEventType> C_MiniPiggListener::Events() const {
  return {E::TOVKA_JOKE_STOP, E::MADAMORVEL_STOP_WALK_ALL_NEED_LISTEN, E::MADAMORVEL_STOP_TALK_ALL_NEED_JOY,
          E::START_JOY_IN_LOCATION_3};
}

void C_MiniPiggListener::Update() {
  if (stay == StaysType::WALK) {
    Move();
  } else if (stay == StaysType::STAY) {
    // Stopped by a collision: tell the heroine, once.
    Set("Stop", true);
    mylt::Post(E::MINI_PIG_STOP, this);
    // EMPTY matches neither branch, so later frames don't post again. A new collision sets STAY
    // and repeats the step.
    stay = StaysType::EMPTY;
  }
}

void C_MiniPiggListener::React(PersonEventType e) {
  switch (e) {
    case E::TOVKA_JOKE_STOP:
      // A draw of 0 gives the softer laugh and the other values the hard one; both last 3 seconds.
      if (engine::Random::Range(0, 3) == 0) {
        Set("Laugh", true);
        Invoke("StopLaugh", 3);
      } else {
        Set("LaughHard", true);
        Invoke("StopLaughHard", 3);
      }
      break;
    case E::MADAMORVEL_STOP_WALK_ALL_NEED_LISTEN:
      mylt::Silence(E::TOVKA_JOKE_STOP);
      // Either laugh may be pending, so both calls are cancelled and both flags cleared. Each stop
      // also posts MINI_PIG_STOP, which the heroine's branch for this event silences.
      CancelInvoke("StopLaugh");
      CancelInvoke("StopLaughHard");
      StopLaugh();
      StopLaughHard();
      break;
    case E::MADAMORVEL_STOP_TALK_ALL_NEED_JOY:
      Cheer();
      mylt::PlayVoice(&C_Audio::ml_YaHochy, 0);
      Set("Joy", true);
      mylt::Silence(E::MADAMORVEL_STOP_TALK_ALL_NEED_JOY);
      break;
    case E::START_JOY_IN_LOCATION_3:
      // Ends the walk without passing through STAY, which would post MINI_PIG_STOP. Update
      // therefore never sets the Stop flag here, and it is set below.
      stay = StaysType::EMPTY;
      Cheer();
      mylt::PlayVoice(&C_Audio::ml_DavayteIgrat, 1);
      Set("Stop", true);
      Set("Joy", true);
      break;
    default:
      break;
  }
}

void C_MiniPiggListener::Cheer() {
  if (auto* own = GetComponent<engine::AudioSource>()) own->Play();
}

// Besides clearing the flag, the post prompts the heroine's next joke; StopLaughHard does the same
// for the other laugh.
void C_MiniPiggListener::StopLaugh() {
  Set("Laugh", false);
  mylt::Post(E::MINI_PIG_STOP, this);
}

void C_MiniPiggListener::StopLaughHard() {
  Set("LaughHard", false);
  mylt::Post(E::MINI_PIG_STOP, this);
}

// --- the others

std::vector<PersonEventType> C_RaconListener::Events() const {
  return {E::MADAMORVEL_STOP_WALK_ALL_NEED_LISTEN, E::MADAMORVEL_STOP_TALK_ALL_NEED_JOY};
}

void C_RaconListener::SetState() {
  stay = StaysType::STAY;
  Set("Sit", true);
}

void C_RaconListener::React(PersonEventType e) {
  if (e == E::MADAMORVEL_STOP_WALK_ALL_NEED_LISTEN) Set("Sit", false);
  if (e == E::MADAMORVEL_STOP_TALK_ALL_NEED_JOY) Set("Joy", true);
}

namespace {
constexpr PersonEventType kWatcherEvents[] = {E::MADAMORVEL_STOP_WALK_ALL_NEED_LISTEN,
                                              E::MADAMORVEL_STOP_TALK_ALL_NEED_JOY, E::START_JOY_IN_LOCATION_3};
// Copies the entries one by one, so an event added to the array must be added here as well.
std::vector<PersonEventType> WatcherEvents() { return {kWatcherEvents[0], kWatcherEvents[1], kWatcherEvents[2]}; }
}  // namespace

std::vector<PersonEventType> C_CatListener::Events() const { return WatcherEvents(); }

void C_CatListener::React(PersonEventType e) {
  switch (e) {
    case E::MADAMORVEL_STOP_WALK_ALL_NEED_LISTEN:
      Set("Talk", false);
      // Removes the event for all listeners, so the actors that share it react to it once.
      mylt::Silence(e);
      break;
    case E::MADAMORVEL_STOP_TALK_ALL_NEED_JOY:
      Set("Joy", true);
      mylt::Silence(e);
      break;
    case E::START_JOY_IN_LOCATION_3:
      // A copy that was hidden when the teacher arrived ignored that event, so its Talk flag is
      // cleared here.
      Set("Talk", false);
      Set("Joy", true);
      break;
    default:
      break;
  }
}

std::vector<PersonEventType> C_DogListener::Events() const { return WatcherEvents(); }

void C_DogListener::React(PersonEventType e) {
  // Turns to the teacher when she stops walking. The two other events it registers for both mean
  // joy, so they share one branch.
  if (e == E::MADAMORVEL_STOP_WALK_ALL_NEED_LISTEN)
    TurnAround();
  else
    Set("Joy", true);
}

std::vector<PersonEventType> C_GirafeListener::Events() const { return WatcherEvents(); }

// Stops playing when the teacher arrives; both remaining events mean joy.
void C_GirafeListener::React(PersonEventType e) {
  if (e == E::MADAMORVEL_STOP_WALK_ALL_NEED_LISTEN)
    Set("Play", false);
  else
    Set("Joy", true);
}

VEXO_REGISTER(C_MyltActor, C_MyPersonListener) { b.Field("anim", &C_MyltActor::anim); }
// The Invoke and CancelInvoke calls above use these names as strings, so a renamed method needs
// changing in both places.
VEXO_REGISTER(C_TovkaListener, C_MyltActor) {
  b.Method("StopJoke", &C_TovkaListener::StopJoke)
      .Method("PostNotificationAboutChangeLocation", &C_TovkaListener::PostNotificationAboutChangeLocation)
      .Method("PostNotificationAboutGoPlayInNewGame", &C_TovkaListener::PostNotificationAboutGoPlayInNewGame)
      .Method("LookAtMadamOrvel", &C_TovkaListener::LookAtMadamOrvel);
}
VEXO_REGISTER(C_MiniPiggListener, C_MyltActor) {
  b.Field("stay", &C_MiniPiggListener::stay)
      .Method("StopLaugh", &C_MiniPiggListener::StopLaugh)
      .Method("StopLaughHard", &C_MiniPiggListener::StopLaughHard);
}
VEXO_REGISTER(C_RaconListener, C_MyltActor) {
  b.Field("stay", &C_RaconListener::stay).Method("SetState", &C_RaconListener::SetState);
}
VEXO_REGISTER(C_CatListener, C_MyltActor) {}
VEXO_REGISTER(C_DogListener, C_MyltActor) {}
VEXO_REGISTER(C_GirafeListener, C_MyltActor) {}
