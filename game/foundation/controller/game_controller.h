#pragma once
// The one persistent game controller: the day state of the day plan, the shop
// story's flags and counters (read and written by the shop scenes), the
// registry of scene records, and the routing of the bus's scene-change events
// into scene loads. Created from the template "Prefabs/GameController", which
// also carries the event bus.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/texture.h"
#include "game/foundation/events/c_enums.h"
#include "game/foundation/events/person_listener.h"
#include "game/foundation/scenes/scene_info.h"
#include "game/foundation/scenes/scenes.h"

class C_GameController : public C_MyPersonListener {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/GameController";
  // The largest day number; the clock hub wraps from it to day 1.
  static constexpr int kMaxDay = 100;
  static constexpr int kMaxStars = 3;
  static constexpr int kMaxPorterLevel = 4;

  static C_GameController* Instance() { return instance_.get(); }
  // Start-up hook: instantiates the template.
  static void Init();

  engine::Ref<engine::AudioSource> gameAudioSource;
  engine::Ref<engine::AudioSource> fonMelodyAudioSource;
  engine::Ref<engine::AudioSource> buttonsSoundAudioSource;
  Vexo::Scenes levelChooseScene = Vexo::Scenes::Clock;
  int indexChar = 0;
  int indexGood = 0;
  bool soundsOn = true;
  bool warehouse = false;
  bool taxInspector = false;
  bool porter = true;
  bool raconActive = false;
  bool scenePorterDone = false;
  bool sceneKassaDone = false;
  BoxColour boxColour = static_cast<BoxColour>(0);
  int porterLevel = 0;
  std::shared_ptr<std::vector<int>> needGoods;  // the same list the warehouse fills
  std::vector<engine::Ref<engine::Sprite>> spritesBoxColours;
  engine::Ref<engine::SceneObject> targetBox;
  int countCoinsTaxInspector = 0;
  bool warehouse2 = false;
  int countPlayingActionShop = 0;
  int countPersonInShop = 0;
  bool sceneIntroductionDone = false;
  bool StartPlayActionShop = false;
  int lastCointCount = 0;
  int lastCointCountTaxInspector = 0;
  C_Enums::LevelsNums nextLevel = C_Enums::LevelsNums::Start_day;
  bool levelGame2Activated = false;
  int countFilledStars = 0;
  int numberOfDay = 1;
  bool daySetted = false;
  bool dayStart = false;
  int indexLastGame = 0;
  bool NimsaEventsSetted = false;
  bool CharEventsSetted = false;
  bool LumoxEventsSetted = false;
  int previousScene = 0;

  void OnEvent(PersonEventType event_type, engine::Component* sender, engine::Object* param) override;

  void SavePlayerPrefs();
  void GetPlayerPrefs();
  void ReloadGame();
  void ReloadGameController();
  void ResetClockStars();
  void SetClockStars();
  void CheckClockStars();
  int GetFilledClockStars() const { return countFilledStars; }
  void SetPorterLevel();
  void EnlargedDaysCount() { ++numberOfDay; }
  // Whole days since the first launch (recorded on the first call ever).
  int GetDay();
  bool CheckActivationAllScene() const { return warehouse && porter && taxInspector; }
  // 7 or 8 with equal chance.
  int RandomScene();
  // Shuffles in place with a fresh generator: each position swaps with one at or after it.
  template <class T>
  static void MixElements(std::vector<T>& mas) {
    if (mas.empty()) return;
    engine::RandomGenerator rng = engine::Random::Make();
    int n = static_cast<int>(mas.size());
    for (int i = 0; i < n; ++i) std::swap(mas[i], mas[rng.Range(i, n)]);
  }
  void GetAllBoxColours();

  void SetFonMelody(engine::AudioClip* clip);
  void RestartFonMelody();
  void RestartGameSounds();
  void ReloadAllGameSounds(bool with_music);
  void PauseAllGameSounds();
  void ResumeAllGameSounds();
  void VolumeDownAllGameSounds();
  void VolumeUpAllGameSounds();

  // Scene records by build index, in registration order.
  SceneInfo* GetSceneInfo(int id);
  SceneInfo* GetCurrentSceneInfo();
  SceneInfo* GetPreviousSceneInfo() { return GetSceneInfo(previousScene); }
  template <class T>
  std::shared_ptr<T> GetBuffer() const {
    for (auto& [id, info] : sceneInfos_)
      if (auto b = info->template GetBuffer<T>()) return b;
    return nullptr;
  }
  size_t scene_info_count() const { return sceneInfos_.size(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnActiveSceneChanged(engine::Scene* previous, engine::Scene* next);
  static inline engine::Ref<C_GameController> instance_;
  bool subscribed_ = false;
  std::vector<std::pair<int, std::unique_ptr<SceneInfo>>> sceneInfos_;
};
