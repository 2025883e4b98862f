#pragma once
// The height test: the child picks a ruler, then drags its head up or down
// until the whole number under it is the patient's height.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/routines/routine.h"
#include "game/foundation/characters/dummy.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"

class HeightDummy : public Dummy {
 public:
  int height = 100;
  int audioIndex = 1;
  std::string transitionName = "Joy";
  bool playSourceOnce = false;
  engine::Ref<engine::AudioSource> audioSource;

  int Height() const { return height; }
  int AudioIndex() const { return audioIndex; }
  void PlayAudio();
};

class RulerButton : public CustomEditorComponent {
 public:
  engine::Ref<engine::SpriteRenderer> image;
  engine::Ref<engine::Sprite> handleSprite;
  void Button_SelectThisRuler();
  void OnPointerDown() override { Button_SelectThisRuler(); }
};

class MovingRuler : public CustomEditorComponent {
 public:
  engine::Ref<engine::Transform> firstPosition, secondPosition;
  float firstValue = 0, secondValue = 100;
  engine::Ref<engine::Camera> inputCamera;
  engine::Ref<engine::TextRenderer> text;
  engine::Ref<engine::AudioSource> source;
  engine::Ref<engine::SpriteRenderer> renderer;
  bool Interactable = false;

  // The ruler's value at height y of a track from (y0, v0) to (y1, v1), held to the track's ends.
  static float ValueAt(float y, float y0, float y1, float v0, float v1);
  float CurrentValue() const;
  // Where the head goes for a pointer at `world`: inside the box of the two end markers.
  void DragTo(engine::Vector3 world);

  void Update() override;
  void OnPointerDrag() override;
};

class HeightMaster : public Singleton<HeightMaster> {
 public:
  engine::Ref<Dummy> lumox;
  std::vector<engine::Ref<HeightDummy>> patients;
  engine::Ref<engine::Transform> patientInitialPosition, patientHeightPosition;
  engine::Ref<engine::Transform> rulersPanel;
  float rulersPanelMove = -50, rulersPanelTimeToMove = 0.5f;
  float rulersTime = 1;
  engine::Ref<MovingRuler> movingRuler;
  engine::Ref<engine::SpriteRenderer> initialRuler, selectedRuler;
  engine::Ref<engine::AudioSource> whooshSource;
  float fingerCD = 2;
  engine::Vector3 fingerScale = engine::Vector3::one();
  std::string _start = "zvaddnew-29", _goodJob = "zvaddnew-22";
  std::vector<std::string> _height;

  HeightDummy* SelectedPatient() const { return selected_.get(); }
  bool Ended() const { return ended_; }
  Vexo_Tutorials::FingerTutorial* Finger() const { return finger_.get(); }

  void SelectRuler(engine::Sprite* ruler, engine::Sprite* head);
  void FinishScene();
  void DisableFinger();
  void ActivateFingerAfterTime();

  void Start() override;
  void LateUpdate() override;

 protected:
  void SingletonAwake() override;
  void SingletonDestroy() override { DisableFinger(); }

 private:
  engine::Routine StartGame();
  engine::Routine SlideRuler();
  engine::Routine SecondPhase();
  engine::Routine EndGame();
  engine::Routine FingerAfterTime();
  engine::Routine Say(const std::string& key);
  void PlayFinger();

  engine::Ref<HeightDummy> selected_;
  float originalRulersPanelX_ = 0;
  bool ended_ = false;
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> finger_;
  engine::RoutineHandle fingerWait_;
};
