/*
 * Runs the guessing lesson as a chain of routines that hand over to one another. SingletonAwake
 * trims the lists to fit, and Start launches Opening, which leads to DrawPhase. DrawPhase picks
 * the board picture, deals the clouds and opens allowCompare_, the gate for taps. A tapped cloud
 * reaches CompareCurrent, which closes the gate and runs RightAnswer or WrongAnswer. A right
 * answer leads to another DrawPhase or to the end of the lesson, while a wrong one reopens the
 * gate for the same picture.
 */
#include "game/school/school_master.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/foundation/audio/goods_sounds.h"
#include "game/foundation/events/event_manager.h"
#include "game/foundation/progress/game_progress.h"
#include "game/foundation/utilities/extensions.h"
#include "game/school/guessing_someone.h"

using engine::Routine;
using engine::Vector3;

VEXO_REGISTER(SchoolMaster, CustomEditorComponent) {
  using M = SchoolMaster;
  b.Field("lumox", &M::lumox)
      .Field("board", &M::board)
      .Field("imageOnBoard", &M::imageOnBoard)
      .Field("people", &M::people)
      .Field("initialLumoxPosition", &M::initialLumoxPosition)
      .Field("workingLumoxPosition", &M::workingLumoxPosition)
      .Field("fingerDelay", &M::fingerDelay)
      .Field("fingerSpeed", &M::fingerSpeed)
      .Field("fingerScale", &M::fingerScale)
      .Field("drawPhaseDuration", &M::drawPhaseDuration)
      .Field("boardFlipSpeed", &M::boardFlipSpeed)
      .Field("howMuchCycles", &M::howMuchCycles)
      .Field("objectsToGuess", &M::objectsToGuess)
      .Field("_lumoxInitial", &M::_lumoxInitial)
      .Field("_lumoxAfterDraw", &M::_lumoxAfterDraw)
      .Field("_lumoxCorrectQuote", &M::_lumoxCorrectQuote)
      .Field("_lumoxIncorrectQuote", &M::_lumoxIncorrectQuote);
}

namespace {
ThoughtCloud* CloudOf(const GuessingSomeone* p) { return p ? p->ThoughtCloud() : nullptr; }

// Returns a reference, so an empty list needs the static string to refer to; Say skips an empty
// key.
const std::string& RandomKey(const std::vector<std::string>& keys) {
  static const std::string none;
  return keys.empty() ? none : keys[static_cast<size_t>(Extensions::RandomIndex(keys))];
}
}  // namespace

void SchoolMaster::SingletonAwake() {
  // Must come before the indexes are handed out, since it removes pupils and the index has to
  // match the voice row.
  CheckTables();
  for (size_t i = 0; i < people.size(); ++i) {
    people[i]->SetIndex(static_cast<int>(i));
    if (auto* cloud = dynamic_cast<ThoughtCloudClickCompareSprite*>(CloudOf(people[i].get())))
      cloud->picked += engine::Delegate<void(GuessingSomeone*)>::Bind<&SchoolMaster::CompareCurrent>(this);
  }
  // TurnBoard works out every angle from this starting pose.
  if (engine::Transform* b = board.get()) boardStart_ = b->local_euler_angles();
}

// The pupils are rows of the goods voice table and the pictures its columns;
// drawing the other pupils' items needs a picture for each. Whatever does
// not fit is left out of the game, with an error.
void SchoolMaster::CheckTables() {
  // Pupils without a cloud go too, which is why DrawPhase can use each cloud without a null check.
  std::erase_if(people, [](const engine::Ref<GuessingSomeone>& p) { return !p.get() || !CloudOf(p.get()); });
  std::erase_if(objectsToGuess, [](const engine::Ref<engine::Sprite>& s) { return !s.get(); });
  auto drop = [this](size_t keep) {
    // Start hides only the clouds of pupils still in the list, so the dropped ones are hidden
    // here.
    for (size_t i = keep; i < people.size(); ++i)
      if (ThoughtCloud* c = CloudOf(people[i].get())) c->HideInstantly();
    people.resize(keep);
  };
  const size_t rows = GoodsSounds::All().size();
  if (people.size() > rows) {
    engine::Log::Error("SchoolMaster: " + std::to_string(people.size()) + " pupils but the goods voices have " +
                       std::to_string(rows) + " speakers");
    drop(rows);
  }
  const size_t items = GoodsSounds::kGoodsCount;
  if (objectsToGuess.size() > items) {
    engine::Log::Error("SchoolMaster: " + std::to_string(objectsToGuess.size()) +
                       " pictures but the goods voices have " + std::to_string(items) + " items");
    objectsToGuess.resize(items);
  }
  // Compared last, after both lists were cut to the voice table. With 5 pupils and 3 pictures,
  // pupils 0 to 2 stay and the other two are dropped.
  if (objectsToGuess.size() < people.size()) {
    engine::Log::Error("SchoolMaster: " + std::to_string(people.size()) + " pupils but only " +
                       std::to_string(objectsToGuess.size()) + " pictures");
    drop(objectsToGuess.size());
  }
}

void SchoolMaster::Start() {
  for (auto& p : people)
    if (ThoughtCloud* c = CloudOf(p.get())) c->HideInstantly();
  StartRoutine(Opening());
}

// The key is held by reference while the line plays. A temporary passed inside a co_yield
// expression lives until that expression ends, so ItemKey's result may be passed directly.
Routine SchoolMaster::Say(Dummy* who, const std::string& key) {
  if (who && !key.empty()) co_yield who->Say(key);
}

Routine SchoolMaster::Opening() {
  Dummy* l = lumox.get();
  if (l && initialLumoxPosition.get()) {
    const Vector3 p = initialLumoxPosition->position();
    l->SetPosition({p.x, p.y});
  }
  co_yield Say(l, _lumoxInitial);
  if (l && workingLumoxPosition.get()) co_yield l->Move(workingLumoxPosition->position(), true, 1);
  // This also covers an empty picture list, because CheckTables then drops every pupil. DrawPhase
  // relies on both lists having at least one entry.
  if (people.empty()) {
    // Nothing to guess (the error is logged at load): back to the hub, no activity counted.
    EvenetManager::Instance()->PostNotification(PersonEventType::GO_TO_CLOCK, this);
    co_return;
  }
  co_yield DrawPhase();
}

Routine SchoolMaster::DrawPhase() {
  if (Dummy* l = lumox.get()) l->SetAnimatorTransition("Work", true);
  co_yield engine::WaitSeconds{drawPhaseDuration};
  if (Dummy* l = lumox.get()) l->SetAnimatorTransition("Work", false);
  // Holds the picture indexes not yet dealt. With 5 pictures and 3 pupils it starts as 0 to 4; if
  // 2 goes on the board, the two other pupils draw from 0, 1, 3 and 4, so no index is dealt twice.
  std::vector<int> left;
  for (int i = 0; i < static_cast<int>(objectsToGuess.size()); ++i) left.push_back(i);
  const int right = Extensions::ExtractRandom(left);
  engine::Sprite* picture = objectsToGuess[static_cast<size_t>(right)].get();
  if (auto* r = imageOnBoard.get()) r->sprite = engine::Ref<engine::Sprite>(picture);
  co_yield TurnBoard();
  co_yield Say(lumox.get(), _lumoxAfterDraw);
  correctSomeone_ = people[static_cast<size_t>(Extensions::RandomIndex(people))];
  for (auto& ref : people) {
    GuessingSomeone* p = ref.get();
    ThoughtCloud* cloud = CloudOf(p);
    cloud->Appear();
    const int item = p == correctSomeone_.get() ? right : Extensions::ExtractRandom(left);
    // The index is the column of the voice table that ItemKey reads, so it must belong to the same
    // picture as the sprite set below.
    p->SetGoodsIndex(item);
    cloud->SetSprite(objectsToGuess[static_cast<size_t>(item)].get());
  }
  HintAtCorrect();
  // Opened last, so taps during the drawing, the turn and the mascot's line are ignored.
  allowCompare_ = true;
}

Routine SchoolMaster::TurnBoard() {
  engine::Transform* b = board.get();
  if (!b) co_return;
  const float from = boardStart_.x + 180.0f * static_cast<float>(boardTurns_);
  ++boardTurns_;
  for (float t = 0; t < boardFlipSpeed; t += engine::Time::delta_time()) {
    // The board is checked again on each pass because it can go away between frames.
    if (!board.get()) co_return;
    b->set_local_euler_angles({from + 180.0f * t / boardFlipSpeed, boardStart_.y, boardStart_.z});
    co_yield nullptr;
  }
  // The loop stops short of the full turn, so the exact end angle is set here. A duration of zero
  // skips the loop and jumps straight to it.
  if (board.get()) b->set_local_euler_angles({from + 180.0f, boardStart_.y, boardStart_.z});
}

void SchoolMaster::CompareCurrent(GuessingSomeone* pupil) {
  if (!allowCompare_ || !pupil || !CloudOf(pupil)) return;
  StopFinger();
  // Closed before the answer routine starts, so a second tap can't start another answer while the
  // first is being spoken.
  allowCompare_ = false;
  const engine::Sprite* onBoard = imageOnBoard.get() ? imageOnBoard->sprite.get() : nullptr;
  engine::Ref<GuessingSomeone> ref(pupil);
  // The pictures decide, not correctSomeone_, which only serves the hint.
  if (CloudOf(pupil)->Sprite() == onBoard)
    StartRoutine(RightAnswer(ref));
  else
    StartRoutine(WrongAnswer(ref));
}

// The row is the pupil and the column its dealt picture. CheckTables keeps both within the table;
// the pupil must not be null and must have been dealt a picture.
std::string SchoolMaster::ItemKey(const GuessingSomeone* pupil) {
  return GoodsSounds::All()[static_cast<size_t>(pupil->Index())][static_cast<size_t>(pupil->GoodsIndex())];
}

Routine SchoolMaster::RightAnswer(engine::Ref<GuessingSomeone> pupil) {
  ++currentCycle_;
  engine::Log::Info("School: right answer " + std::to_string(currentCycle_));
  co_yield Say(pupil.get(), ItemKey(pupil.get()));
  co_yield Say(lumox.get(), RandomKey(_lumoxCorrectQuote));
  if (GuessingSomeone* p = pupil.get()) p->SetAnimatorTrigger("TJoy");
  for (auto& p : people)
    if (ThoughtCloud* c = CloudOf(p.get())) c->Disappear();
  // With howMuchCycles at 3, the first and second right answers go on and the third ends the
  // lesson. This turn and the one inside DrawPhase make two per new round, so the board shows the
  // same side whenever taps are allowed.
  if (currentCycle_ < howMuchCycles) {
    co_yield TurnBoard();
    co_yield DrawPhase();
    co_return;
  }
  ended_ = true;
  GameProgress::IncreaseGameCounter();
  EvenetManager::Instance()->PostNotification(PersonEventType::GO_TO_CLOCK, this);
}

// The round stays as it was: neither the count, the board picture nor the correct pupil changes.
// Only the wrong cloud leaves, so the choice narrows with each miss.
Routine SchoolMaster::WrongAnswer(engine::Ref<GuessingSomeone> pupil) {
  engine::Log::Info("School: wrong answer");
  co_yield Say(pupil.get(), ItemKey(pupil.get()));
  co_yield Say(lumox.get(), RandomKey(_lumoxIncorrectQuote));
  HintAtCorrect();
  if (ThoughtCloud* c = CloudOf(pupil.get())) c->Disappear();
  allowCompare_ = true;
}

// Points at the picture inside the cloud, or at the cloud itself when it has no renderer for one.
void SchoolMaster::HintAtCorrect() {
  ThoughtCloud* c = CloudOf(correctSomeone_.get());
  if (!c) return;
  engine::SpriteRenderer* r = c->ThoughtRenderer();
  StartFinger((r ? r->transform() : c->transform())->position());
}

void SchoolMaster::StartFinger(Vector3 point) {
  hint_.speed = fingerSpeed;
  hint_.scale = fingerScale;
  hint_.Start(this, point, fingerDelay);
}
