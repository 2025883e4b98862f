/*
 * Runs one round of the constellation game, from set-up to the cut scene. Awake queues the
 * carriers, hands them the pool functions, listens to the thrown objects and picks a
 * constellation; Start then sends out a first carrier and begins the voiced opening. Stars report
 * being placed or knocked out, and those events change placedStars. Reaching neededStarsNumber
 * sets ended, which stops the count and the sending of carriers, and starts End. Objects that fall
 * into the pit return to the pools the carriers draw from. The replay button can reload the scene
 * instead.
 */
#include "game/constellations/astronomer_master.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_loader.h"
#include "framework/audio/audio_controller_base.h"
#include "framework/scene_management/scene_loader_base.h"
#include "game/constellations/dummy_astronomer.h"
#include "game/foundation/audio/c_audio.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/events/event_manager.h"
#include "game/foundation/progress/game_progress.h"
#include "game/foundation/screen/black_screen.h"
#include "game/foundation/utilities/extensions.h"
#include "services/ads/ads_manager.h"

VEXO_REGISTER(CutSceneFather, engine::Behaviour) { b.Field("constellations", &CutSceneFather::constellations); }

VEXO_REGISTER(AstronomerMaster, engine::Behaviour) {
  b.Field("maxStarsPerConstellation", &AstronomerMaster::maxStarsPerConstellation)
      .Field("inactiveStarAlpha", &AstronomerMaster::inactiveStarAlpha)
      .Field("activeStarAlpha", &AstronomerMaster::activeStarAlpha)
      .Field("constellations", &AstronomerMaster::constellations)
      .Field("peopleWithStars", &AstronomerMaster::peopleWithStars)
      .Field("personWithJunk", &AstronomerMaster::personWithJunk)
      .Field("starTemplate", &AstronomerMaster::starTemplate)
      .Field("junkTemplates", &AstronomerMaster::junkTemplates)
      .Field("pitLayer", &AstronomerMaster::pitLayer)
      .Field("dummyInitialPosition", &AstronomerMaster::dummyInitialPosition)
      .Field("firstWalkingPoint", &AstronomerMaster::firstWalkingPoint)
      .Field("secondWalkingPoint", &AstronomerMaster::secondWalkingPoint)
      .Field("goAwayPosition", &AstronomerMaster::goAwayPosition)
      .Field("walkingDelay", &AstronomerMaster::walkingDelay)
      .Field("skins", &AstronomerMaster::skins)
      .Field("timeToShow", &AstronomerMaster::timeToShow)
      .Field("firstPoint", &AstronomerMaster::firstPoint)
      .Field("secondPoint", &AstronomerMaster::secondPoint)
      .Field("cutSceneObj", &AstronomerMaster::cutSceneObj)
      .Field("firstScene", &AstronomerMaster::firstScene)
      .Field("trash", &AstronomerMaster::trash)
      .Field("timeOut", &AstronomerMaster::timeOut)
      .Field("weakThrow", &AstronomerMaster::weakThrow)
      .Field("weakness", &AstronomerMaster::weakness)
      .Field("_lumoxInit", &AstronomerMaster::_lumoxInit)
      .Field("_lumoxMultCommand", &AstronomerMaster::_lumoxMultCommand)
      .Field("_lumoxWhoops", &AstronomerMaster::_lumoxWhoops)
      .Field("_thisConstellationIs", &AstronomerMaster::_thisConstellationIs)
      .Field("_lumoxConstellations", &AstronomerMaster::_lumoxConstellations)
      .Method("Button_ShowAd", &AstronomerMaster::Button_ShowAd)
      .Method("Game", &AstronomerMaster::Game);
}

void AstronomerBuffer::Reset() {
  whoopsClips = {};
  thisConstellationIs.clear();
  constellationQuotes.clear();
  pitLayer = -1;
}

// ---- set-up ----

PerspectiveConstellation* AstronomerMaster::CurrentConstellation() const {
  // currentConstellation starts at 0, so with an empty list even the first index is out of range
  // and the answer is null.
  if (currentConstellation < 0 || currentConstellation >= static_cast<int>(constellations.size())) return nullptr;
  return constellations[static_cast<size_t>(currentConstellation)].get();
}

void AstronomerMaster::SingletonAwake() {
  for (const auto& carrier : peopleWithStars) {
    if (!carrier) continue;
    const engine::Vector3 p = carrier->transform()->position();
    carrier->transform()->set_position({dummyInitialPosition.x, dummyInitialPosition.y, p.z});
    // No skin is given back here: TakeSkin has not handed this carrier one yet, so the pool would
    // gain an extra name.
    AddDoingNothingDummy(carrier.get(), false);
  }
  // The buffer has to be in place before Connect runs below, because PitLayer reads the layer from
  // it and gives -1 without one. A reloaded scene takes over the buffer stored in its scene info
  // and skips the lookups.
  SceneInfo* info = C_GameController::Instance() ? C_GameController::Instance()->GetCurrentSceneInfo() : nullptr;
  if (info) buffer = info->GetBuffer<AstronomerBuffer>();
  if (!buffer) {
    buffer = Buffer::Create<AstronomerBuffer>();
    buffer->pitLayer = engine::LayerMask::NameToLayer(pitLayer);
    auto clip = [](const std::string& key) {
      return engine::Ref<engine::AudioClip>(Vexo::Audio::AudioControllerBase::GetSound(key));
    };
    buffer->whoopsClips = clip(_lumoxWhoops);
    for (const auto& key : _thisConstellationIs) buffer->thisConstellationIs.push_back(clip(key));
    // A key without a clip still takes its place in the list, so that quote 2 keeps belonging to
    // constellation 2.
    for (const auto& key : _lumoxConstellations) buffer->constellationQuotes.push_back(clip(key));
    if (info) info->AddBuffer(buffer);
  }
  DummyAstronomerSetUp carrierSetUp{
      dummyInitialPosition,
      firstWalkingPoint,
      secondWalkingPoint,
      goAwayPosition,
      engine::Delegate<bool()>::Bind<&AstronomerMaster::Ended>(this),
      engine::Delegate<Star*()>::Bind<&AstronomerMaster::GetStarFromPool>(this),
      engine::Delegate<AstronomerObject*()>::Bind<&AstronomerMaster::GetJunkFromPool>(this),
      engine::Ref<engine::Component>(this)};
  for (DummyAstronomer* carrier : engine::FindObjectsOfType<DummyAstronomer>(true)) {
    carrier->SetUp(carrierSetUp);
    carrier->startedWithJunk +=
        engine::Delegate<void(DummyAstronomer*)>::Bind<&AstronomerMaster::AddWeakAstronomer>(this);
    carrier->cameBack += engine::Delegate<void(DummyAstronomer*)>::Bind<&AstronomerMaster::OnCarrierBack>(this);
  }
  for (AstronomerObject* object : engine::FindObjectsOfType<AstronomerObject>(true)) Connect(object);
  for (const auto& c : constellations) {
    if (!c) continue;
    c->SetUp({maxStarsPerConstellation, inactiveStarAlpha, activeStarAlpha});
    c->presetTaken += engine::Delegate<void(AstronomerObject*)>::Bind<&AstronomerMaster::AddToPool>(this);
  }
  if (cutSceneObj) cutSceneObj->SetActive(false);
  SelectRandomConstellation();
}

// Meant to run once for each object: set-up calls it for those found in the scene, CreateStar and
// CreateJunk for new ones. Null is accepted, so a failed copy can be passed in.
void AstronomerMaster::Connect(AstronomerObject* object) {
  if (!object) return;
  object->SetUp(
      {firstScene, PitLayer(), engine::Delegate<float(engine::Vector3)>::Bind<&AstronomerMaster::GetDegree>(this)});
  object->pitEntered += engine::Delegate<void(AstronomerObject*)>::Bind<&AstronomerMaster::AddToPool>(this);
  if (auto* star = dynamic_cast<Star*>(object)) {
    star->placed += engine::Delegate<void()>::Bind<&AstronomerMaster::StarPlaced>(this);
    // In this order: the count, then the mascot's line.
    star->knockedOut += engine::Delegate<void()>::Bind<&AstronomerMaster::StarRemoved>(this);
    star->knockedOut += engine::Delegate<void()>::Bind<&AstronomerMaster::SayWhoops>(this);
  }
}

void AstronomerMaster::OnCarrierBack(DummyAstronomer* carrier) { AddDoingNothingDummy(carrier, true); }

void AstronomerMaster::SelectRandomConstellation() {
  if (constellations.empty()) {
    engine::Log::Warning("AstronomerMaster: no constellations");
    return;
  }
  // The same index later selects the cut scene's constellation and the voice line, so the three
  // lists must run in the same order.
  currentConstellation = Extensions::RandomIndex(constellations);
  for (const auto& c : constellations)
    if (c) c->scene_object()->SetActive(false);
  PerspectiveConstellation* chosen = CurrentConstellation();
  if (!chosen) return;
  chosen->scene_object()->SetActive(true);
  chosen->Init();
  neededStarsNumber = chosen->StarsToPlace();
}

// The scene plays the voiced opening as soon as the first carrier walks in.
void AstronomerMaster::Start() {
  CallOneDummy();
  StartRoutine(Game());
}

// ---- carriers ----

void AstronomerMaster::AddDoingNothingDummy(DummyAstronomer* carrier, bool giveBackSkin) {
  if (!carrier) return;
  doingNothingDummies.emplace_back(carrier);
  // With skins A, B and C in the pool, a carrier that draws B leaves A and C for the others; B
  // returns here.
  if (giveBackSkin) {
    const std::string skin = carrier->CurrentSkin();
    if (!skin.empty()) skins.push_back(skin);
  }
}

std::string AstronomerMaster::TakeSkin() {
  if (skins.empty()) return {};
  return Extensions::ExtractRandom(skins);
}

void AstronomerMaster::CallOneDummy() {
  // After the ending the carriers have left with the field: none is sent out again.
  if (ended) return;
  // Carriers leave from the front and come back to the end, so they take turns. A destroyed one is
  // dropped and the next is tried; with nobody waiting, nothing happens.
  while (!doingNothingDummies.empty()) {
    engine::Ref<DummyAstronomer> carrier = doingNothingDummies.front();
    doingNothingDummies.pop_front();
    if (!carrier) continue;
    // An empty pool keeps the carrier's look rather than stealing one in use.
    if (std::string skin = TakeSkin(); !skin.empty()) carrier->SetCurrentSkin(skin);
    carrier->StartRunning();
    return;
  }
}

// Sends the junk carrier ahead of the others. It may be queued because OnCarrierBack queues
// whichever carrier returns; left there, it could be told to start again while walking.
void AstronomerMaster::CallDummyWithJunk() {
  if (!personWithJunk || personWithJunk->IsOut()) return;  // already walking: one skin is enough
  // A queued junk carrier is sent now, out of its turn.
  doingNothingDummies.erase(std::remove(doingNothingDummies.begin(), doingNothingDummies.end(), personWithJunk),
                            doingNothingDummies.end());
  if (std::string skin = TakeSkin(); !skin.empty()) personWithJunk->SetCurrentSkin(skin);
  personWithJunk->StartRunning();
}

// Sends one waiting carrier every walkingDelay seconds, the first a frame after the start. The
// loop has no exit of its own: after the ending CallOneDummy returns at once. walkingStarted
// prevents a second loop, which would double the pace.
engine::Routine AstronomerMaster::TriggerWalkingForAll() {
  co_yield nullptr;
  for (;;) {
    CallOneDummy();
    co_yield engine::WaitSeconds{walkingDelay};
  }
}

// ---- counting ----

void AstronomerMaster::StarPlaced() {
  if (ended) return;
  engine::Log::Info("StarPlaced");
  // The increment happens whatever the rest of the condition gives. A star placed while the
  // opening line still plays starts the walking early; Game then sees walkingStarted and leaves it
  // alone.
  if (placedStars++ == 0 && !walkingStarted) {
    walkingStarted = true;
    StartRoutine(TriggerWalkingForAll());
  }
  // placedStars already includes this star. With 5 needed, the fourth star calls the junk carrier
  // and the fifth starts the ending; if a star is knocked out at 4 and replaced, the call is made
  // again.
  if (neededStarsNumber == placedStars + 1) CallDummyWithJunk();
  if (placedStars == neededStarsNumber) {
    // Set before End starts, so later hits and knocks no longer change the count and End cannot be
    // started twice.
    ended = true;
    StartRoutine(End());
  }
}

void AstronomerMaster::StarRemoved() {
  if (ended) return;
  // A star put in place by StarPlaceholder::Init raises no placed event, so knocking it out can
  // take the count below zero: with 3 needed, the count is then -1 and four placements are
  // required.
  --placedStars;
  engine::Log::Info("Star knocked out: " + std::to_string(placedStars) + " of " + std::to_string(neededStarsNumber) +
                    " placed");
}

void AstronomerMaster::SayWhoops() {
  if (C_Audio* audio = C_Audio::Instance(); audio && buffer && buffer->whoopsClips)
    StartRoutine(audio->PlayClip(buffer->whoopsClips.get(), true));
}

// ---- the pool ----

void AstronomerMaster::AddToPool(AstronomerObject* object) {
  if (!object) return;
  // Frozen first, so that the object does not fall on while it waits in the pool.
  object->Freeze();
  if (trash) {
    object->transform()->set_position(trash->position());
    // The body would put the object back where it was on the next step.
    if (object->rigidbody) object->rigidbody->set_position(trash->position());
  }
  if (auto* star = dynamic_cast<Star*>(object))
    starsPool.emplace_back(star);
  else
    otherPool.emplace_back(object);
}

Star* AstronomerMaster::CreateStar() {
  if (!starTemplate) return nullptr;
  engine::SceneObject* made = engine::Instantiate(starTemplate.get());
  Star* star = made ? made->GetComponent<Star>() : nullptr;
  if (!star) return nullptr;
  Connect(star);
  made->SetActive(true);
  AddToPool(star);
  return star;
}

AstronomerObject* AstronomerMaster::CreateJunk() {
  if (junkTemplates.empty()) return nullptr;
  const auto& t = junkTemplates[static_cast<size_t>(Extensions::RandomIndex(junkTemplates))];
  engine::SceneObject* made = t ? engine::Instantiate(t.get()) : nullptr;
  if (made) made->SetActive(true);
  AstronomerObject* junk = made ? made->GetComponent<AstronomerObject>() : nullptr;
  Connect(junk);
  return junk;
}

Star* AstronomerMaster::GetStarFromPool() {
  while (!starsPool.empty() && !starsPool.back()) starsPool.pop_back();
  // CreateStar puts the new star into the pool itself, so its result is not used; the second check
  // catches a template that gave no star.
  if (starsPool.empty()) CreateStar();
  if (starsPool.empty()) return nullptr;
  Star* star = starsPool.back().get();
  starsPool.pop_back();
  return star;
}

AstronomerObject* AstronomerMaster::GetJunkFromPool() {
  while (!otherPool.empty() && !otherPool.back()) otherPool.pop_back();
  if (otherPool.empty()) return CreateJunk();
  AstronomerObject* junk = otherPool.back().get();
  otherPool.pop_back();
  return junk;
}

float AstronomerMaster::GetDegree(engine::Vector3 point) const {
  if (!firstPoint || !secondPoint) return 0;
  return firstPoint->GetDegreeBetweenY(*secondPoint, point);
}

// ---- weak throws ----

void AstronomerMaster::AddWeakAstronomer(DummyAstronomer* carrier) {
  weakAstronomers.emplace_back(carrier);
  carrier->ClickedBeforeThrow += engine::Delegate<void(DummyAstronomer*)>::Bind<&AstronomerMaster::CountAndApply>(this);
}

void AstronomerMaster::CountAndApply(DummyAstronomer* carrier) {
  // One counter serves all the listed carriers, so their clicks add up. With weakThrow 2 and
  // weakness 2, the first click gives 1 and changes nothing; the second gives 2, sets the
  // multiplier to 1 / 2 = 0.5 and starts again from 0.
  if (++weakCounter >= weakThrow) {
    carrier->NextForceMultiplier = 1 / weakness;
    weakCounter = 0;
  }
}

engine::Routine AstronomerMaster::WeakAstronomerTimeOut() {
  co_yield engine::WaitSeconds{timeOut};
  for (const auto& carrier : weakAstronomers) {
    if (!carrier) continue;
    // The occasional weak throw gives way to a lasting one: a force of 10 with weakness 2 becomes
    // 5. The listener comes off so that CountAndApply does not weaken the throw further.
    carrier->SetForce(carrier->Force() / weakness);
    carrier->ClickedBeforeThrow -=
        engine::Delegate<void(DummyAstronomer*)>::Bind<&AstronomerMaster::CountAndApply>(this);
  }
}

// ---- opening and ending ----

engine::Routine AstronomerMaster::Game() {
  co_yield PlayQuoteWithoutBody(Vexo::Audio::AudioControllerBase::GetSound(_lumoxInit));
  if (!walkingStarted) {
    walkingStarted = true;
    StartRoutine(TriggerWalkingForAll());
  }
  if (PerspectiveConstellation* c = CurrentConstellation())
    for (const auto& slot : c->stars)
      if (slot && !slot->HasActualStar() && slot->particles) slot->particles->Play();
  // Started before the second line is awaited, so timeOut already runs while the mascot speaks.
  StartRoutine(WeakAstronomerTimeOut());
  co_yield PlayQuoteWithoutBody(Vexo::Audio::AudioControllerBase::GetSound(_lumoxMultCommand));
}

engine::Routine AstronomerMaster::End() {
  std::vector<engine::Ref<DummyAstronomer>> all = peopleWithStars;
  all.push_back(personWithJunk);
  for (const auto& carrier : all)
    if (carrier) carrier->RunAwayAndDontComeback(dummyInitialPosition);
  // Stays null when there is no cut scene or its list is too short for the chosen index; the lines
  // are then skipped, but the naming still runs.
  Constellation* lines = nullptr;
  if (cutSceneObj) {
    for (const auto& c : cutSceneObj->constellations)
      if (c) c->scene_object()->SetActive(false);
    if (currentConstellation < static_cast<int>(cutSceneObj->constellations.size()))
      lines = cutSceneObj->constellations[static_cast<size_t>(currentConstellation)].get();
    if (lines) {
      lines->scene_object()->SetActive(true);
      // Made transparent while the cut scene is still hidden, so the picture does not show when
      // the black screen lifts.
      if (lines->SpriteToShow()) Extensions::SetAlpha(lines->SpriteToShow(), 0);
    }
  }
  co_yield StartCutScene();
  if (lines) co_yield lines->ShowLines();
  engine::Log::Info("Constellation shown: " + std::to_string(currentConstellation));
  co_yield NameConstellation();
  co_yield engine::WaitSeconds{timeToShow};
  // A replay's video plays over the cut scene: its answer, not the hub, ends
  // the scene (the game does not stop while an ad shows).
  while (replay == Replay::Asked) co_yield nullptr;
  // The answer's callback has already asked for the next scene; going on would ask for another
  // change.
  if (replay == Replay::Answered) co_return;
  EvenetManager::Instance()->PostNotification(PersonEventType::GO_TO_CLOCK, this);
  // Reached only if no replay was asked for, so a round that ends through the video's answer does
  // not raise the counter here.
  GameProgress::IncreaseGameCounter();
}

engine::Routine AstronomerMaster::StartCutScene() {
  BlackScreen* black = BlackScreen::Instance();
  if (black) co_yield black->ChangeAlphaTo(1);
  // The swap happens behind the full black; without a BlackScreen it is immediate.
  if (firstScene) firstScene->SetActive(false);
  if (cutSceneObj) cutSceneObj->SetActive(true);
  if (black) co_yield black->ChangeAlphaTo(0);
}

engine::Routine AstronomerMaster::NameConstellation() {
  if (!buffer) co_return;
  if (!buffer->thisConstellationIs.empty())
    co_yield PlayQuoteWithoutBody(
        buffer->thisConstellationIs[static_cast<size_t>(Extensions::RandomIndex(buffer->thisConstellationIs))]);
  if (currentConstellation < static_cast<int>(buffer->constellationQuotes.size()))
    co_yield PlayQuoteWithoutBody(buffer->constellationQuotes[static_cast<size_t>(currentConstellation)]);
}

// ---- replay ----

void AstronomerMaster::Button_ShowAd() {
  // One replay per visit: a second tap while the video is asked for does nothing.
  if (replay != Replay::None) return;
  // Set before the request, because End waits for as long as it reads Asked and an answer may
  // arrive during the call itself.
  replay = Replay::Asked;
  // One outcome only: a refused show reports its failure a frame later too.
  engine::Ref<AstronomerMaster> self(this);
  // Held by both callbacks, because it must outlive this function: an answer can come after it has
  // returned.
  auto decided = std::make_shared<bool>(false);
  using Action = Vexo::ADS::AdsManager::Action;
  const bool shown = Vexo::ADS::AdsManager::TryShowRewardedVideoAd(Action(decided.get(),
                                                                          [self, decided] {
                                                                            // self is tested because the master may be gone by
                                                                            // the time the video ends. Answered is set first, so
                                                                            // that End leaves the scene change to this callback.
                                                                            if (!*decided && self) {
                                                                              self->replay = Replay::Answered;
                                                                              self->ReloadCurrentScene();
                                                                            }
                                                                            *decided = true;
                                                                          }),
                                                                   Action(decided.get() + 1, [self, decided] {
                                                                     if (!*decided && self) {
                                                                       self->replay = Replay::Answered;
                                                                       self->LoadClock();
                                                                     }
                                                                     *decided = true;
                                                                   }));
  // Covers a refusal that no callback has reported yet. Setting the flag keeps the delayed failure
  // report from posting the clock notification again.
  if (!shown && !*decided) {
    *decided = true;
    replay = Replay::Answered;
    LoadClock();
  }
}

void AstronomerMaster::ReloadCurrentScene() {
  Vexo::SceneManagement::SceneLoaderBase::SwitchToScene(Vexo::SceneManagement::SceneLoaderBase::GetCurrentSceneName(),
                                                        -1);
}

void AstronomerMaster::LoadClock() { EvenetManager::Instance()->PostNotification(PersonEventType::GO_TO_CLOCK, this); }
