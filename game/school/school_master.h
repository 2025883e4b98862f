#pragma once
// The school guessing game: the mascot draws a shop item on the board and
// turns the board round; each pupil's cloud shows an item, one of them the
// board's. The child taps that cloud; the pupil names its item and the
// mascot praises or corrects. Enough right answers end the lesson.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"
#include "game/foundation/characters/dummy.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/finger_tutorial/tap_hint.h"

class GuessingSomeone;

class SchoolMaster : public Singleton<SchoolMaster> {
 public:
  engine::Ref<Dummy> lumox;
  engine::Ref<engine::Transform> board;
  engine::Ref<engine::SpriteRenderer> imageOnBoard;
  std::vector<engine::Ref<GuessingSomeone>> people;
  engine::Ref<engine::Transform> initialLumoxPosition, workingLumoxPosition;
  float fingerDelay = 3;
  float fingerSpeed = 1;
  engine::Vector3 fingerScale = engine::Vector3::one();
  float drawPhaseDuration = 5;
  float boardFlipSpeed = 0.4f;
  int howMuchCycles = 3;
  std::vector<engine::Ref<engine::Sprite>> objectsToGuess;
  std::string _lumoxInitial, _lumoxAfterDraw;
  std::vector<std::string> _lumoxCorrectQuote, _lumoxIncorrectQuote;

  bool AllowCompare() const { return allowCompare_; }
  int CurrentCycle() const { return currentCycle_; }
  int BoardTurns() const { return boardTurns_; }
  bool Ended() const { return ended_; }
  GuessingSomeone* CorrectSomeone() const { return correctSomeone_.get(); }
  Vexo_Tutorials::FingerTutorial* Finger() const { return hint_.Tutorial(); }

  // Judges a tapped pupil; ignored unless the clouds wait for a tap.
  void CompareCurrent(GuessingSomeone* pupil);
  void StartFinger(engine::Vector3 point);
  void StopFinger() { hint_.Stop(); }

  void Start() override;

 protected:
  void SingletonAwake() override;
  void SingletonDestroy() override { StopFinger(); }

 private:
  void CheckTables();
  void HintAtCorrect();
  engine::Routine Opening();
  engine::Routine DrawPhase();
  engine::Routine TurnBoard();
  engine::Routine RightAnswer(engine::Ref<GuessingSomeone> pupil);
  engine::Routine WrongAnswer(engine::Ref<GuessingSomeone> pupil);
  engine::Routine Say(Dummy* who, const std::string& key);
  static std::string ItemKey(const GuessingSomeone* pupil);

  bool allowCompare_ = false;
  bool ended_ = false;
  int currentCycle_ = 0;
  int boardTurns_ = 0;
  engine::Vector3 boardStart_;
  engine::Ref<GuessingSomeone> correctSomeone_;
  TapHint hint_;
};
