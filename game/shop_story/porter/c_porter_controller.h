#pragma once
// The porter's sliding-box puzzle ("Porter"): boxes on a small grid with one
// free place. A tap on a box beside the free place slides it in; the help
// button makes one step of a shortest solution. Solved when the marked box
// stands where the free place was at the start: the box goes to the raccoon,
// who carries it back to the warehouse.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/effects/particle_system.h"
#include "engine/render/texture.h"
#include "game/foundation/events/c_enums.h"
#include "game/foundation/events/person_listener.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"
#include "game/foundation/ui/button_behaviours.h"
#include "game/shop_story/porter/porter_grid.h"

class C_PorterController : public C_MyPersonListener {
 public:
  using Cells = std::vector<engine::Ref<engine::SceneObject>>;
  static constexpr int kPlayedLevel = 3;  // 2 columns, 3 rows

  std::vector<engine::Ref<engine::SceneObject>> levels;
  Cells box2X2, box3X2, box4X2, box2X3, box3X3;
  engine::Ref<engine::ParticleSystem> particleSystem;  // marks the wanted box
  engine::Ref<engine::Transform> pointDestination;     // where the raccoon takes the solved box
  float slideTime = 20;                                // seconds of that slide
  float hintDelay = 6;                                 // seconds without a tap before a finger shows the next box
  engine::Ref<engine::SceneObject> targetObject;
  engine::Ref<C_ButtonType> mc_ButType;
  BoxColour boxColour = static_cast<BoxColour>(0);
  int level = 0;
  int index = 0;
  engine::Vector3 destination;
  bool stop = false;
  std::vector<std::vector<Coords>> Pole;  // one row per grid row

  // The layout in play, shared with its cells.
  static Cells& CurrentBox();

  void OnEvent(PersonEventType, engine::Component*, engine::Object*) override {}
  void Start() override;
  void Update() override;

  void SetCurrentBoxAndFillPole();
  void SetTargetObj();
  void SetColoursToAllBoxes();
  void FindEmptyElementCoords();
  engine::SceneObject* CheckPoint() const;
  // One step of a shortest solution; false when there is none to make.
  bool GoRightStep(engine::SceneObject* target);
  bool IsInDestnation() const;
  void PostNotificationBoxFind();
  void SlideObject();
  engine::Sprite* FindSpriteByName(const std::string& name) const;

  porter::Grid grid() const;
  Coords goal() const { return goal_; }
  engine::SceneObject* FreePlace() const;
  // The box that the next slide of a shortest solution moves, or null.
  engine::SceneObject* NextBox() const;
  bool FingerShown() const { return finger_ && finger_->IsPlaying(); }

 private:
  void Tap();
  void Hint();
  void CheckSolved();
  engine::SceneObject* CellAt(Coords c) const;

  Coords goal_;
  float solvedAt_ = 0;
  float idle_ = 0;
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> finger_;
  engine::Vector3 slideFrom_;
};
