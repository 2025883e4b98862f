#pragma once
// The main menu: restores the saved day, resets the per-day counters, sets
// the first slot of the day for the clock hub; beside it the menu music, the
// panel of games that opens and closes, the language button, the keep-awake
// start script and the bootstrap that loads the scene of build index 1.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/routines/routine.h"
#include "framework/core/safe_event.h"
#include "framework/localization/languages.h"
#include "game/foundation/events/c_enums.h"
#include "game/foundation/events/person_listener.h"
#include "game/foundation/progress/player_language.h"

class C_MainMenu : public C_MyPersonListener {
 public:
  C_Enums::LevelsNums nextLevel = C_Enums::LevelsNums::Start_day;
  engine::Ref<engine::Camera> mainCamera;
  static inline Languages::Language& me_Locale = PlayerLanguage::current;
  static inline float m_Time = 0;
  // 1 once the voice player was reset in this run.
  static inline int start = 0;

  void SetNextLevel();
  void f_Reload(Languages::Language language);
  void OnEvent(PersonEventType, engine::Component*, engine::Object*) override {}

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};

class MainMenuController : public engine::Behaviour {
 public:
  std::string BackMusic = "GameBackground";
  void Start() override;
};

// Opens and closes a panel by scaling it; a tap in the middle of a move turns
// it round, taking the part of the time it had already covered.
class ShowGamesButton : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> child;
  float timeToShow = 1;
  std::vector<engine::Vector3> scales = {engine::Vector3::one(), engine::Vector3::zero()};
  int targetScale = 0;
  engine::Vector3 previous;

  void Button_Activate();
  engine::Vector3 GetNextScale();
  void Awake() override;

 private:
  engine::Routine ScaleOverTime(engine::Vector3 to, float seconds);
};

class C_ButtLang : public engine::Behaviour {
 public:
  using CallBack = engine::Delegate<void(Languages::Language)>;
  Languages::Language lang = Languages::Language::English;
  static Vexo::SafeEvent<Languages::Language>& onLanguageChoose();
  void f_getlang();
};

class C_Start : public engine::Behaviour {
 public:
  void Awake() override;
};

class C_Chtoto : public engine::Behaviour {
 public:
  void Awake() override;
};
