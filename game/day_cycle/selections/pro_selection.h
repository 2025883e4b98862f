#pragma once
// The profession-selection screen. On the first visit of a run the children
// walk in and sit, and the teacher greets them; then the thought clouds with
// the activity buttons show (the teacher's own cloud only on some values of
// the activity counter). A tapped cloud opens and pops its buttons in; a
// tapped button hides the clouds, the teacher names the activity and the
// activity loads. The teacher buttons and the teacher scene are here too:
// the buttons and the screen call each other.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/routines/routine.h"
#include "framework/audio/audio_loader_elements.h"
#include "game/day_cycle/selections/shop_selection.h"
#include "game/foundation/characters/dummy.h"
#include "game/foundation/characters/thought_cloud.h"
#include "game/foundation/controls/scene_links.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"

// An activity button that goes by way of the teacher: the teacher says the
// button's line, then the next scene loads.
class GoToTeacher : public MyGoToScene {
 public:
  std::string afterTeacherScene;
  engine::Ref<BaseAudioLoaderElement> audio;
  std::string _chooseGameClips;

  void Button_GoToScene() override;
  virtual void SwitchScene();
  std::vector<engine::AudioClip*> GetAudio();
  virtual engine::Routine TeacherBehaviour(Dummy* teacher);
};

class ProSelectionButton : public GoToTeacher {
 public:
  engine::Ref<SceneSelectionElement> element;
  void SwitchScene() override;
};

// The food activity: after the teacher's line the children cheer.
class FoodSelectionButton : public ProSelectionButton {
 public:
  float delay = 0;
  std::vector<engine::Ref<engine::AudioSource>> sources;
  std::vector<std::string> _iWant{"kw-1", "zv-1", "pa-1", "jn-1"};
  engine::Routine TeacherBehaviour(Dummy* teacher) override;
};

class ProSelectionMaster;

class ProSelectionCloud : public ThoughtCloud {
 public:
  std::vector<engine::Ref<GoToTeacher>> buttons;
  engine::Ref<engine::Animator> _animator;

  const std::vector<engine::Ref<GoToTeacher>>& Buttons() const { return buttons; }
  ProSelectionCloud* ShrinkingCloud() const { return shrinking_.get(); }
  void SetShrinkingCloud(ProSelectionCloud* c) { shrinking_ = engine::Ref<ProSelectionCloud>(c); }
  bool IsOpen() const { return active_; }
  void SetActivity() { active_ = !active_; }

  void Awake() override;
  void OnPointerDown() override;

  engine::Routine Show();
  engine::Routine Hide();
  engine::Routine Shrink();
  engine::Routine HideButtons();
  engine::Routine RescaleRecolorReposition(engine::Vector3 scale, engine::Color color, engine::Vector3 position);

 private:
  bool OneButtonWithAnimator() const { return buttons.size() <= 1 && _animator.get(); }
  engine::Ref<ProSelectionCloud> shrinking_;
  bool active_ = false;
};

class ProSelectionMaster : public Singleton<ProSelectionMaster> {
 public:
  engine::Ref<Dummy> teacher;
  std::vector<engine::Ref<Dummy>> kids;
  std::vector<engine::Ref<engine::Transform>> kidsStart, kidsEnd;
  std::vector<engine::Ref<ProSelectionCloud>> clouds;
  engine::Ref<ProSelectionCloud> teacherCloud;
  int showTeacherCloudEveryXDay = 2;
  engine::Vector3 inactiveCloudScale{0.8f, 0.8f, 0.8f};
  engine::Vector3 activeCloudScale{1.1f, 1.1f, 1.1f};
  engine::Vector3 inactiveCloudPosition;
  engine::Vector3 activeCloudPosition;
  engine::Color activeCloudColor = engine::Color::white();
  engine::Color inactiveCloudColor{0.5f, 0.5f, 0.5f, 1};
  float cloudRescaleTime = 0.5f;
  float cloudChildDelay = 0.1f;
  float cloudButtonScaleTime = 0.2f;
  engine::Vector3 cloudButtonFinalScale = engine::Vector3::one();
  engine::Vector3 fingerScale = engine::Vector3::one();
  float fingerSpeed = 1;
  float fingerDelay = 5;
  std::vector<engine::Ref<engine::AudioSource>> buttonClickSources;

  // The walk-in has been played in this run.
  static inline bool didWalking = false;

  const std::vector<engine::Ref<Dummy>>& Kids() const { return kids; }
  const std::vector<engine::Ref<ProSelectionCloud>>& Clouds() const { return clouds; }
  ProSelectionCloud* CurrentActiveCloud() const { return currentActiveCloud_.get(); }
  void SetCurrentActiveCloud(ProSelectionCloud* value);

  void LoadLevel(GoToTeacher* gt);
  void StartFinger(engine::Vector3 position);
  void StopFinger();
  void PlayClickSound();
  bool KidsArePlaced() const { return kidCounter_ == static_cast<int>(kids.size()); }
  // Whether the teacher's cloud shows at activity counter n.
  bool TeacherCloudShows(int n) const;

  void Start() override;

 protected:
  void SingletonAwake() override {}
  void SingletonDestroy() override { StopFinger(); }

 private:
  engine::Routine StartSceneCoroutine();
  engine::Routine MoveKid(engine::Ref<Dummy> kid, engine::Vector3 target);
  void StartScene();
  engine::Routine SwitchScene(engine::Ref<GoToTeacher> gt);
  engine::Routine FingerHint(engine::Vector3 position);

  bool firstTap_ = true;
  engine::Ref<ProSelectionCloud> currentActiveCloud_;
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> finger_;
  engine::RoutineHandle fingerCoroutine_;
  int kidCounter_ = 0;
  int currentButtonClickSource_ = 0;
  bool switching_ = false;
};

// The teacher scene: plays a stored teacher line, then loads a stored scene.
class TeacherMaster : public Singleton<TeacherMaster> {
 public:
  using Behaviour = std::function<engine::Routine(Dummy*)>;
  engine::Ref<Dummy> teacher;

  static inline std::string nextSceneAfter;
  static inline Behaviour talkingBehavour;

  static void SwitchToTeacherScene(const std::string& afterScene, Behaviour behaviour);
  static void SwitchToNextScene();
  static void Clear();
  void Button_Skip();

  void Start() override;

 protected:
  void SingletonAwake() override {}
  void SingletonDestroy() override {}

 private:
  engine::Routine Talk();
  engine::RoutineHandle line_;
};
