#pragma once
// The weight test: the patient steps onto the scale, the child picks a scale
// from the panel, then presses the pulsing start button; the display counts
// up to the patient's weight, the camera closes in and the mascot says it.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/routines/routine.h"
#include "game/foundation/characters/dummy.h"
#include "game/foundation/core/singleton.h"

class WeightDummy : public Dummy {
 public:
  int weight = 20;
  std::vector<int> audioIndices;
  std::string transitionName = "Sad";
  bool playAudioOnce = true;
  engine::Ref<engine::AudioSource> audioSource;

  int Weight() const { return weight; }
  const std::vector<int>& AudioIndices() const { return audioIndices; }
  const std::string& TransitionName() const { return transitionName; }
  bool PlayAudioOnce() const { return playAudioOnce; }
  void PlayAudio();
};

// One scale on the panel; a press picks its picture.
class WeightButton : public CustomEditorComponent {
 public:
  engine::Ref<engine::SpriteRenderer> image;
  engine::Sprite* GetSprite() const { return image ? image->sprite.get() : nullptr; }
  void Button_SelectThisWeight();
  void OnPointerDown() override { Button_SelectThisWeight(); }
};

// The start button: pulses until pressed, then shrinks away.
class WeightCButton : public CustomEditorComponent {
 public:
  engine::Vector3 loopScale{1.15f, 1.15f, 1.15f};

  bool Pulsing() const { return static_cast<bool>(scaling_); }
  void Press();
  void Start() override;
  void OnPointerDown() override { Press(); }

 private:
  engine::Routine Pulse();
  engine::RoutineHandle scaling_;
};

class WeightMaster : public Singleton<WeightMaster> {
 public:
  engine::Ref<Dummy> lumox;
  std::vector<engine::Ref<WeightDummy>> patients;
  engine::Ref<engine::Transform> patientInitialPoint, patientWeightPoint;
  engine::Ref<engine::Transform> weightsPanel;
  float weightsPanelMove = -50, weightsPanelTimeToMove = 0.5f;
  float weightsTime = 1;
  engine::Ref<engine::SpriteRenderer> initialWeights, selectedWeights;
  engine::Ref<engine::Transform> weightThing, weightThingPoint;
  float weightThingTime = 0.5f;
  engine::Ref<engine::TextRenderer> textMesh;
  float timeToCount = 2;
  engine::Ref<engine::Camera> camera;
  // The close view: where the camera goes, its size and the time it takes.
  engine::Vector3 finalCameraPosition{0, 0, -10};
  float finalCameraSize = 3, finalCameraTime = 1;
  engine::Ref<engine::AudioSource> whooshSource;
  std::string _start = "vc_zv-36", _pressButton = "vc_zv-37";
  std::vector<std::string> _weight;

  WeightDummy* SelectedPatient() const { return selected_.get(); }
  bool Counting() const { return counting_; }
  bool Selected() const { return selectedOnce_; }
  bool Ended() const { return ended_; }

  void SelectWeights(engine::Sprite* weights);
  void StartCounting();
  void SetTextValue(float value);

  void Start() override;

 protected:
  void SingletonAwake() override;
  void SingletonDestroy() override {}

 private:
  engine::Routine StartGame();
  engine::Routine SlideSelected();
  engine::Routine SecondPhase();
  engine::Routine Count();
  engine::Routine Say(const std::string& key);
  engine::Routine SayIndex(int index);

  engine::Ref<WeightDummy> selected_;
  float originalWeightPanelX_ = 0;
  bool counting_ = false, selectedOnce_ = false, ended_ = false;
};
