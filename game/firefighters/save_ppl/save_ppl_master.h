#pragma once
// The ladder rescue: toys wait at the windows of a burning house; a tap
// sends the mascot to push the ladder under that window, climb up and bring
// the toy down, and its star flies home; an assistant carries the saved toys
// off, leftmost first. Each finished game shows one toy more the next time.
#include <memory>
#include <utility>
#include <vector>

#include "engine/routines/routine.h"
#include "game/firefighters/common/firefighter_star.h"
#include "game/firefighters/save_ppl/save_ppl_objects.h"
#include "game/foundation/characters/dummy.h"
#include "game/foundation/characters/slot_attachment_changer.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"
#include "game/foundation/screen/layout.h"
#include "game/foundation/utilities/linked_list_auto_sort.h"

class SavePplMaster : public Singleton<SavePplMaster> {
 public:
  static constexpr const char* TOYS_TO_SAVE_NAME = "TTSN";
  // A set-down point and the toy put there.
  using Grab = std::pair<engine::Vector3, engine::Ref<ToyToSave>>;

  engine::Ref<DummyDress> lumox;
  engine::Ref<engine::Transform> initialLumoxPosition, firstLumoxMovementPosition;
  engine::Ref<Dummy> dummyHelper;
  engine::Ref<engine::Transform> initialDummyHelperPosition, dummyHelperGoAwayPoint;
  int minToysToSave = 2, maxToysToSave = 5;
  std::vector<engine::Ref<ToyToSave>> toys;
  std::vector<engine::Ref<engine::Sprite>> sprites;
  int affectToySortingLayer = 10;
  std::vector<engine::Ref<FirefighterStar>> stars;
  engine::Ref<ChildrenPositionAligner> starsAligner;
  float starMovementSpeed = 8;
  std::vector<engine::Ref<engine::Sprite>> fireSprites;
  engine::Ref<Ladder> ladder;
  std::vector<engine::Ref<engine::Transform>> wayPoints;
  engine::Vector3 wayPointOffset{-1, 0, 0};
  engine::Vector3 toyPointOffset{0, -0.3f, 0};
  float fingerSpeed = 1;
  engine::Vector3 fingerScale{1, 1, 1};
  float fingerDelay = 3;
  std::vector<std::string> _opening{"zvadd-97", "zvadd-98", "zvadd-99"};
  std::string _allSaved = "zvadd-100";

  const std::vector<engine::Ref<engine::Sprite>>& FireSprites() const { return fireSprites; }
  bool LumoxIsBusy() const { return busy_; }
  int ToysToSave() const { return toysToSave_; }
  int LastToysAmount() const { return lastToysAmount_; }
  int WaitingToBeCarried() const { return toysToGrab_.Count(); }
  Vexo_Tutorials::FingerTutorial* Finger() const { return finger_.get(); }

  // How many toys a game shows for the saved count: at least one, at most
  // the maximum and what the scene can hold, so a game always ends.
  static int ToysFor(int saved, int maximum, int capacity);

  // Starts the rescue of the toy unless the mascot is busy.
  bool SaveToy(ToyToSave* toy);
  // A toy's tap: a refused one leaves the toy tappable.
  void OnToyTapped(ToyToSave* toy);
  engine::Transform* GetClosestWayPoint(engine::Vector3 point) const;

  void Start() override;

 protected:
  void SingletonAwake() override;
  void SingletonDestroy() override {}

 private:
  engine::Routine Opening();
  engine::Routine Rescue(engine::Ref<ToyToSave> toy);
  void GiveNextStar(ToyToSave* toy);
  engine::Routine MoveLadder(engine::Vector3 target);
  engine::Routine Assistant();
  engine::Routine CarryAway(engine::Ref<ToyToSave> toy);
  engine::Routine Ending();
  engine::Routine HintAfterDelay();
  void HintAtRandomToy();
  void StopHint();

  bool busy_ = false;
  int toysToSave_ = 0;
  int lastToysAmount_ = 0;
  int starsGiven_ = 0;  // stars earned so far: the next one is the leftmost still empty
  bool dropped_ = false;
  LinkedListAutoSort<Grab> toysToGrab_{
      [](const Grab& item, const Grab& element) { return item.first.x < element.first.x; }};
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> finger_;
  engine::RoutineHandle fingerWait_;
};
