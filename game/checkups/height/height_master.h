#pragma once
// The height test: the child picks a ruler, then drags its head up or down
// until the whole number under it is the patient's height.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/routines/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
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

// The hint finger drawn by its own animator: "Swipe" shows the drag, "Hide" puts it away.
class HeightFinger : public CustomEditorComponent {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Animator* Animator() const { return anim.get(); }
  void Swipe();
  void Hide();
  // The state the animator is in ("Swipe", "Hide"), or empty without one.
  std::string State() const;
};

// The slider form of the ruler: the child slides the value down to the patient's height.
class Ruler : public CustomEditorComponent {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::AudioSource> audioSource;

  engine::Slider* Slider() const { return slider.get(); }
  engine::Sprite* Sprite() const { return image.get() ? image->sprite.get() : nullptr; }
  // Shows the sprite at its own size.
  void SetSprite(engine::Sprite* s);
  void OnValueChanged(float value);

  void Start() override;
};

// A read-out of the dragged head's value, for a test scene.
class testMaster : public CustomEditorComponent {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<MovingRuler> ruler;
  void Update() override;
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
  engine::Ref<HeightFinger> finger;
  float fingerCD = 2;
  engine::Vector3 fingerScale = engine::Vector3::one();
  std::string _start = "zvaddnew-29", _goodJob = "zvaddnew-22";
  std::vector<std::string> _height;

  HeightDummy* SelectedPatient() const { return selected_.get(); }
  bool Ended() const { return ended_; }
  // Whether the drag hint shows now: the scene's finger in "Swipe", or the drawn one.
  bool FingerShown() const;

  // Whether a head that went from value `from` to `to` since the last frame
  // reached `height`: the truncated value equal to it at either end, or the
  // whole numbers of the height passed between the two.
  static bool Reached(float from, float to, int height);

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
  float lastValue_ = std::numeric_limits<float>::quiet_NaN();
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> finger_;
  engine::RoutineHandle fingerWait_;
};
