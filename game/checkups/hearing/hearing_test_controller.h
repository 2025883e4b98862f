/*
 * Declares the tappable picture and the singleton that judges it. The controller's state falls
 * into three groups: the question (index_, currentHearing_ and the shrinking indices_), the
 * progress (counterFigure_, isTouchOne_, ended_) and the hint (delay_, then finger_). A deal
 * replaces the question as a whole, while an accepted tap restarts the hint.
 */
#pragma once
// The hearing test: the mascot says a word and the child taps its picture on
// a board of six. A wrong tap keeps the word; a right one deals the board
// anew with a word not asked before. Five right answers end the test.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"
#include "game/foundation/characters/dummy.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"

class HearingObject : public CustomEditorComponent {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  // Null when there is no renderer, so CompareTo can ask for the picture without checking first.
  engine::Sprite* Sprite() const { return spriteRenderer.get() ? spriteRenderer->sprite.get() : nullptr; }
  void OnPointerDown() override;
};

class HearingTestController : public Singleton<HearingTestController> {
 public:
  engine::Ref<Dummy> lumox;
  std::vector<engine::Ref<engine::SceneObject>> dummies;
  std::vector<engine::Ref<HearingObject>> hearingObjects;
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<engine::Ref<engine::Sprite>> objectSprites;
  std::vector<std::string> _objects;
  float fingerDelay = 5;
  engine::Vector3 fingerScale = engine::Vector3::one();
  engine::Ref<engine::Camera> camera;
  engine::Vector3 cameraPosition;
  std::string _start = "zvaddnew-2", _incorrect = "zvaddnew-3", _end = "zvaddnew-1";

  bool IsTouchOne() const { return isTouchOne_; }
  int Index() const { return index_; }
  int CounterFigure() const { return counterFigure_; }
  HearingObject* CurrentHearing() const { return currentHearing_.get(); }
  const std::vector<int>& Indices() const { return indices_; }
  Vexo_Tutorials::FingerTutorial* Finger() const { return finger_.get(); }
  bool Ended() const { return ended_; }

  void CompareTo(HearingObject* picture);
  void SetBtnImage();
  void RefreshSymbols() { SetBtnImage(); }
  void CreateFinger();
  void PlayButtonSound();

  void Start() override;

 protected:
  void SingletonAwake() override;
  // A hint still waiting or showing is ended together with the controller.
  void SingletonDestroy() override { StopFinger(); }

 private:
  engine::Routine StartGame();
  engine::Routine CheckCounter();
  engine::Routine SayWord();
  engine::Routine FingerAfterDelay();
  void StopFinger();

  bool isTouchOne_ = false;
  bool ended_ = false;
  // -1 until the first deal; in that state SayWord stays silent and CompareTo counts a tap as
  // wrong.
  int index_ = -1;
  int counterFigure_ = 0;
  // Overwritten with the camera's real size in StartGame.
  float cameraOrtho_ = 5.4f;
  engine::Vector3 cameraStart_;
  // Tells the hint where to point; CompareTo judges by sprite and does not use it.
  engine::Ref<HearingObject> currentHearing_;
  std::vector<int> indices_;
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> finger_;
  engine::RoutineHandle delay_;
};
