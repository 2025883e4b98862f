/*
 * Leads the lunch scene from the walk to the tables until the panel of cakes leaves. Start
 * shuffles the cakes and deals them out by index to characters and panel pictures, then the
 * Opening routine seats the characters, shows the first cloud and lets the pictures be dragged.
 * From then on eatFinished drives it: a meal that starts brings up the next cloud and restarts the
 * wait for the finger hint. The character in demand is kept in C_SetCakes, so the drop test and
 * the hint share one target.
 */
#include "game/shop_story/lunch/lunch_scene_controller.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/runtime/startup.h"
#include "engine/tween/transform_tweens.h"
#include "game/foundation/audio/shop_voice.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/finger_tutorial/drag.h"
#include "game/shop_story/lunch/c_set_cakes.h"

// The same event object the pictures own, so a listener on either name hears the one call made in
// Opening.
engine::Event<>& LunchSceneController::startGame() { return C_ItemSet::startGame(); }

void LunchSceneController::Awake() { instance_ = this; }

void LunchSceneController::OnDestroy() {
  // Awake takes over the instance without asking, so a newer controller may already hold it; only
  // the present holder clears it.
  if (instance_.get() == this) instance_.reset();
  StopFinger();
}

void LunchSceneController::OnEnable() {
  C_PersLunchController::eatFinished() += engine::Delegate<void(int)>::Bind<&LunchSceneController::OnEatFinished>(this);
  C_SetCakes::cakesOver() += engine::Delegate<void()>::Bind<&LunchSceneController::OnCakesOver>(this);
}

void LunchSceneController::OnDisable() {
  C_PersLunchController::eatFinished() -= engine::Delegate<void(int)>::Bind<&LunchSceneController::OnEatFinished>(this);
  C_SetCakes::cakesOver() -= engine::Delegate<void()>::Bind<&LunchSceneController::OnCakesOver>(this);
}

void LunchSceneController::Start() {
  shop::Play("09993");
  if (auto* gc = C_GameController::Instance()) gc->nextLevel = nextLevel;
  // Each cake is taken out and put back anywhere but last.
  engine::RandomGenerator rng = engine::Random::Make();
  // With cakes A, B, C the first round takes out A and draws 0 or 1 from the two left; a 1 gives
  // B, A, C. The Ref is copied before the erase, which would otherwise lose it.
  for (size_t k = 0; k < cakes.size(); ++k) {
    auto cake = cakes[k];
    cakes.erase(cakes.begin() + static_cast<long>(k));
    int at = rng.Range(0, static_cast<int>(cakes.size()));
    cakes.insert(cakes.begin() + at, cake);
  }
  // Index k ties character, cake and panel picture together, so this must follow the shuffle. The
  // shorter of the first two lists sets the end, and a character without a panel picture still
  // gets its wanted sprite.
  for (size_t k = 0; k < pers.size() && k < cakes.size(); ++k) {
    C_PersLunchController* who = pers[k].get();
    C_Cake* cake = cakes[k].get();
    if (!who || !cake) continue;
    engine::Sprite* sprite = cake->GetSprite() ? cake->GetSprite()->sprite.get() : nullptr;
    who->SetNeedSprites(sprite);
    if (k >= elementsInPanel.size() || !elementsInPanel[k]) continue;
    C_ItemSet* item = elementsInPanel[k].get();
    if (auto* r = item->GetComponent<engine::SpriteRenderer>()) r->sprite = sprite;
    // The type written here is what Hint later compares to find the picture for the character in
    // demand.
    if (auto* index = item->GetComponent<C_ItemIndex>())
      index->SetIndex(who->type, cake->GetIndexAnimation(), cake->GetIndexInSlot(), cake->GetCountEatIterations());
  }
  StartRoutine(Opening());
}

// With five characters this takes 5 + 2 + 1 = 8 seconds up to startGame. The one-second wait after
// the tween matches its length, so dragging opens only once the panel has arrived. ShowCloud has
// to run before Hint, because it sets the target and the end point of the finger's path.
engine::Routine LunchSceneController::Opening() {
  for (auto& who : pers) {
    if (auto* p = who.get()) p->MoveToTable();
    co_yield engine::WaitSeconds{1};
  }
  co_yield engine::WaitSeconds{2};
  ShowCloud();
  if (auto* p = panel.get()) engine::DOLocalMove(p->transform(), panelShown, 1).SetEase(engine::Ease::InOutElastic);
  co_yield engine::WaitSeconds{1};
  engine::Log::Info("Lunch: panel in place");
  if (!startGame().empty()) startGame()();
  co_yield shop::Play("09994");
  hint_ = StartRoutine(Hint());
}

// Null while no C_SetCakes exists or no cloud has been shown yet; Hint then gives up.
C_PersLunchController* LunchSceneController::Target() const {
  auto* cakes = C_SetCakes::Instance();
  return cakes ? cakes->targetObjectDestination.get() : nullptr;
}

void LunchSceneController::ShowCloud() {
  int n = static_cast<int>(pers.size());
  // Leaving once all indexes are used keeps the loop below from running forever, since a free
  // index is then certain to exist.
  if (n == 0 || static_cast<int>(randIndexes.size()) >= n) return;
  int k = 0;
  do k = engine::Random::Range(0, n);
  while (std::find(randIndexes.begin(), randIndexes.end(), k) != randIndexes.end());
  // randIndexes remembers who has had a turn: with {3, 0} out of five, a drawn 3 is thrown again
  // and a 4 is taken. A missing character also spends its index, and the old target stays.
  randIndexes.push_back(k);
  C_PersLunchController* who = pers[k].get();
  if (!who) return;
  engine::Log::Info("Lunch: cloud of " + who->scene_object()->name());
  who->ShowPanel();
  if (auto* cakes = C_SetCakes::Instance()) cakes->targetObjectDestination = who;
  endPos = who->table;
}

engine::Routine LunchSceneController::Hint() {
  co_yield engine::WaitSeconds{fingerDelay};
  C_PersLunchController* who = Target();
  if (!who) co_return;
  // Cleared first, so a picture found for an earlier character cannot serve as the start of this
  // hint.
  startPos.reset();
  for (auto& item : elementsInPanel) {
    auto* index = item ? item->GetComponent<C_ItemIndex>() : nullptr;
    if (index && index->GetType() == who->type) startPos = item->scene_object();
  }
  if (!startPos || !endPos) co_return;
  StopFinger();
  auto drag = std::make_shared<DragNDrop>(startPos->transform()->position(), endPos->transform()->position(), 2.0f);
  // A one-gesture hint repeats by its gesture's own loop count.
  drag->SetLoops(-1);
  fingerHint_ = std::make_unique<Vexo_Tutorials::FingerTutorial>(drag);
  fingerHint_->SetLoops(-1);
  fingerHint_->Play();
}

void LunchSceneController::StopFinger() {
  if (fingerHint_) fingerHint_->Stop();
  fingerHint_.reset();
}

// The hint may still be waiting in its routine or already be on screen, so both the routine and
// the finger are ended.
void LunchSceneController::StopHint() {
  if (hint_) StopRoutine(hint_);
  hint_ = {};
  StopFinger();
}

void LunchSceneController::OnEatFinished(int) {
  ++eaten_;
  // The next cloud comes first, so that the hint started below aims at the new character. The old
  // hint is stopped before a new one starts, which keeps a single finger on screen.
  ShowCloud();
  StopHint();
  // After the last character sits down to eat there is nothing left to show.
  if (eaten_ < static_cast<int>(pers.size())) hint_ = StartRoutine(Hint());
}

void LunchSceneController::OnCakesOver() {
  // Uses the same ease and one-second length as the opening slide, now towards panelHidden.
  if (auto* p = panel.get()) engine::DOLocalMove(p->transform(), panelHidden, 1).SetEase(engine::Ease::InOutElastic);
  StopHint();
}

void LunchSceneController::ShowAllClouds() {
  for (auto& who : pers)
    if (auto* p = who.get()) p->ShowPanel();
}

void LunchSceneController::HideAllClouds() {
  for (auto& who : pers)
    if (auto* p = who.get()) p->HidePanel();
}

void LunchSceneController::MemberCurrentLevel() {
  if (auto* gc = C_GameController::Instance()) gc->indexLastGame = 2;
}

VEXO_REGISTER(LunchSceneController, engine::Behaviour) {
  b.Field("nextLevel", &LunchSceneController::nextLevel)
      .Field("panel", &LunchSceneController::panel)
      .Field("panelShown", &LunchSceneController::panelShown)
      .Field("panelHidden", &LunchSceneController::panelHidden)
      .Field("pers", &LunchSceneController::pers)
      .Field("elementsInPanel", &LunchSceneController::elementsInPanel)
      .Field("cakes", &LunchSceneController::cakes)
      .Field("fingerDelay", &LunchSceneController::fingerDelay)
      .Method("ShowAllClouds", &LunchSceneController::ShowAllClouds)
      .Method("HideAllClouds", &LunchSceneController::HideAllClouds)
      .Method("StopFinger", &LunchSceneController::StopFinger)
      .Method("MemberCurrentLevel", &LunchSceneController::MemberCurrentLevel);
}
