#pragma once
// A picture on a sliding panel that the child drags to its place: the goods
// of the toy shelves and the cakes of lunch. The item only moves; its scene
// master judges the drop. At lunch a tap flies the picture to the wanted
// table by itself.
//
// The panel is a world-space object here, so the item follows the pointer in
// world units and its picking goes through a 2D collider (the masters' drop
// rays test 3D colliders only, so the dragged item never hides its target).
#include <functional>
#include <optional>

#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

class C_ItemSet;

// A scene master that judges the drops of panel items plugs in here while it
// is its scene's master, so the item needs to know no scene.
class ItemSetMaster {
 public:
  // Where a tapped item flies, and what its landing does.
  struct Flight {
    engine::Vector3 to;
    std::function<void(C_ItemSet&)> landed;
  };

  virtual ~ItemSetMaster() = default;
  // The child picked this item up: it is the one to judge at the drop.
  virtual void ItemTaken(C_ItemSet& item) = 0;
  // Nothing when a tap sends the item nowhere (everywhere but lunch).
  virtual std::optional<Flight> TapFlight(const C_ItemSet&) { return std::nullopt; }

  static void Add(ItemSetMaster* master);
  static void Remove(ItemSetMaster* master);
};

class C_ItemSet : public engine::Behaviour {
 public:
  bool _changeSiblingIndexWhenDrag = false;
  engine::Vector3 offset{-0.5f, 0.5f, 0};
  float dragThreshold = 10;  // pixels a press moves before it counts as a drag

  // Raised by each item at its first drag.
  static engine::Event<>& itemStartDrag();
  // Raised by a scene master when its game starts: items move only after it.
  static engine::Event<>& startGame();

  void f_StartMove();
  void f_Move();
  void f_Back();
  void f_MoveToTarget();
  void FocusChange(bool has_focus);

  bool CanDrug() const { return canDrug_; }
  bool Drugging() const { return drugging_; }
  bool Backing() const { return backing_; }
  bool MovingToDestination() const { return movingToDestination_; }
  bool GameStarted() const { return gameStarted_; }
  bool EventPosted() const { return eventPosted_; }
  engine::Vector3 StartLocalPos() const { return startLocalPos_; }
  engine::SpriteRenderer* SpriteRnd() const { return spriteRnd_.get(); }
  // Hides the picture and stops it being picked: placed at lunch.
  void Hide();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationFocus(bool focused) override { FocusChange(focused); }
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void OnPointerUpAsButton() override;

 private:
  void OnGameStarted() { gameStarted_ = true; }
  void TakeHome();

  engine::Ref<engine::SpriteRenderer> spriteRnd_;
  engine::Vector3 startLocalPos_;
  bool homeTaken_ = false;
  bool canDrug_ = true;
  bool drugging_ = false;
  bool backing_ = false;
  bool movingToDestination_ = false;
  bool eventPosted_ = false;
  bool gameStarted_ = false;
  // The press under way: where it began and whether it became a drag.
  engine::Vector3 pressAt_;
  bool pressDragged_ = false;
};
