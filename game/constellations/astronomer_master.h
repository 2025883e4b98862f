#pragma once
// The constellations game: children carry stars across the bottom of the
// night sky and throw them into a constellation's empty slots. The master
// connects to the constellations, the carriers and the thrown objects (those
// of the scene at set-up, those it makes when it makes them) and hands them
// what they read of the scene.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/routines/routine.h"
#include "game/constellations/astronomer_objects.h"
#include "game/constellations/constellation.h"
#include "game/constellations/perspective_constellation.h"
#include "game/foundation/behaviours/interpolation_points.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/scenes/scene_info.h"

class DummyAstronomer;

// Survives a reload of the scene, so the replay finds its layer and clips.
class AstronomerBuffer : public Buffer {
 public:
  int pitLayer = -1;
  engine::Ref<engine::AudioClip> whoopsClips;
  std::vector<engine::Ref<engine::AudioClip>> thisConstellationIs;
  std::vector<engine::Ref<engine::AudioClip>> constellationQuotes;

  void Reset() override;
};

class CutSceneFather : public engine::Behaviour {
 public:
  std::vector<engine::Ref<Constellation>> constellations;
  void SetActive(bool active) { scene_object()->SetActive(active); }
};

class AstronomerMaster : public Singleton<AstronomerMaster> {
 public:
  int maxStarsPerConstellation = 1;
  float inactiveStarAlpha = 0.2f;
  float activeStarAlpha = 1;
  std::vector<engine::Ref<PerspectiveConstellation>> constellations;
  std::vector<engine::Ref<DummyAstronomer>> peopleWithStars;
  engine::Ref<DummyAstronomer> personWithJunk;
  engine::Ref<engine::SceneObject> starTemplate;
  std::vector<engine::Ref<engine::SceneObject>> junkTemplates;
  std::string pitLayer = "Pit";
  engine::Vector3 dummyInitialPosition, firstWalkingPoint, secondWalkingPoint, goAwayPosition;
  float walkingDelay = 1;
  std::vector<std::string> skins;
  float timeToShow = 3;
  engine::Ref<DegreePoint> firstPoint, secondPoint;
  engine::Ref<CutSceneFather> cutSceneObj;
  engine::Ref<engine::SceneObject> firstScene;
  engine::Ref<engine::Transform> trash;
  float timeOut = 15;
  int weakThrow = 2;
  float weakness = 2;
  std::string _lumoxInit, _lumoxMultCommand, _lumoxWhoops;
  std::vector<std::string> _thisConstellationIs;
  std::vector<std::string> _lumoxConstellations;

  engine::Transform* Trash() const { return trash.get(); }
  int MaxStarsPerConstellation() const { return maxStarsPerConstellation; }
  float InactiveStarAlpha() const { return inactiveStarAlpha; }
  float ActiveStarAlpha() const { return activeStarAlpha; }
  engine::SceneObject* NonCutSceneObject() const { return firstScene.get(); }
  int PitLayer() const { return buffer ? buffer->pitLayer : -1; }
  engine::Vector3 FirstWalkingPoint() const { return firstWalkingPoint; }
  engine::Vector3 SecondWalkingPoint() const { return secondWalkingPoint; }
  engine::Vector3 DummyInitial() const { return dummyInitialPosition; }
  engine::Vector3 GoAwayPosition() const { return goAwayPosition; }
  PerspectiveConstellation* CurrentConstellation() const;
  int CurrentConstellationIndex() const { return currentConstellation; }
  int PlacedStars() const { return placedStars; }
  int NeededStarsNumber() const { return neededStarsNumber; }
  bool Ended() const { return ended; }
  const std::shared_ptr<AstronomerBuffer>& GetAstronomerBuffer() const { return buffer; }

  void AddDoingNothingDummy(DummyAstronomer* carrier, bool giveBackSkin);
  void CallOneDummy();
  void CallDummyWithJunk();
  void StarPlaced();
  void StarRemoved();
  void SayWhoops();
  void AddToPool(AstronomerObject* object);
  // Hands a thrown object its set-up and connects to its events.
  void Connect(AstronomerObject* object);
  // A carrier back for a new object waits for its next turn.
  void OnCarrierBack(DummyAstronomer* carrier);
  Star* GetStarFromPool();
  AstronomerObject* GetJunkFromPool();
  float GetDegree(engine::Vector3 point) const;
  void AddWeakAstronomer(DummyAstronomer* carrier);
  void CountAndApply(DummyAstronomer* carrier);
  void Button_ShowAd();
  // The voiced opening; the scene starts it.
  engine::Routine Game();

  void Start() override;

 protected:
  void SingletonAwake() override;
  void SingletonDestroy() override {}

 private:
  void SelectRandomConstellation();
  std::string TakeSkin();
  Star* CreateStar();
  AstronomerObject* CreateJunk();
  void ReloadCurrentScene();
  void LoadClock();
  engine::Routine TriggerWalkingForAll();
  engine::Routine End();
  engine::Routine StartCutScene();
  engine::Routine NameConstellation();
  engine::Routine WeakAstronomerTimeOut();

  std::vector<engine::Ref<Star>> starsPool;
  std::vector<engine::Ref<AstronomerObject>> otherPool;
  int placedStars = 0;
  int neededStarsNumber = -1;
  int currentConstellation = 0;
  std::deque<engine::Ref<DummyAstronomer>> doingNothingDummies;
  std::vector<engine::Ref<DummyAstronomer>> weakAstronomers;
  int weakCounter = 0;
  bool walkingStarted = false;
  bool ended = false;
  // The replay's rewarded video: asked for, then answered (reload or hub).
  enum class Replay { None, Asked, Answered };
  Replay replay = Replay::None;
  std::shared_ptr<AstronomerBuffer> buffer;
};
