#pragma once
// The coin payment step: a tray of coins that slides into view, a character's
// request ("pay me five coins"), and coins the child drags (or taps) onto a
// placeholder. Coin is abstract: the scene answers for its finger hint, the
// pointer's world position, the wanted coin and what follows the right coin.
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"

class CoinsParent;

class Coin : public engine::Behaviour {
 public:
  int amountClipIndex = 0;
  int otherAmountClipIndex = 0;
  std::vector<engine::Ref<engine::SceneObject>> positions;
  float speed = 200;
  engine::Ref<CoinsParent> parent;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Collider2D> collider;

  int AmountClipIndex() const { return amountClipIndex; }
  int OtherAmountClipIndex() const { return otherAmountClipIndex; }
  engine::Sprite* Sprite() const { return spriteRenderer ? spriteRenderer->sprite.get() : nullptr; }
  bool Enabled() const { return collider && collider->enabled(); }
  void Enabled(bool on);
  bool Pressed() const { return pressed; }

  virtual void ResumeFinger() = 0;
  virtual void StopFinger() = 0;
  virtual engine::Vector3 WorldMousePosition() = 0;
  virtual engine::Sprite* NeededCoinSprite() = 0;
  virtual void OnCallback_Pass() = 0;
  // Whether the hint comes back once a coin has glided home; elsewhere the
  // release brought it back already.
  virtual bool HintResumesAfterReturn() { return false; }

  void ResetSelf();
  engine::Routine MoveAndSetEnable();
  engine::Routine MoveToPointAnd(engine::Vector3 point, bool right);
  engine::Routine MoveBack();
  engine::Routine WaitAndMoveBack(float seconds);
  void Callback_Pass();
  void Callback_Wrong();

  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 protected:
  engine::Vector3 originalPosition;
  int dragCounter = 0;
  bool finishing = false;
  bool pressed = false;

 private:
  engine::Routine FlyTo(engine::Vector3 world, float speed);
};

class CoinsParent : public engine::Behaviour {
 public:
  std::vector<engine::Ref<Coin>> coins;
  engine::Ref<engine::SceneObject> myFinalPosition;
  engine::Ref<engine::SpriteRenderer> finalPositionSprite;
  float movementTime = 0.5f;
  float finalPositionSpriteTime = 0.5f;
  int defaultCoinSorting = 32002;
  int draggedCoinSorting = 32003;
  int minCoinDragFrames = 10;
  float coinSpeed = 20;
  int coinPlaceholderLayer = 16;
  std::string _payPlease = "zv-22";
  std::vector<std::string> _coins;
  std::vector<std::string> _otherCoins;

  const std::vector<engine::Ref<Coin>>& Coins() const { return coins; }
  engine::SpriteRenderer* FinalPositionSprite() const { return finalPositionSprite.get(); }
  int DefaultCoinSorting() const { return defaultCoinSorting; }
  int DraggedCoinSorting() const { return draggedCoinSorting; }
  int MinCointDragFrames() const { return minCoinDragFrames; }
  float CoinSpeed() const { return coinSpeed; }
  int CoinPlaceholderLayer() const { return coinPlaceholderLayer; }

  void SetCoinInteraction(bool enabled);
  void CoinEnabler(bool enable);
  void PlayCorrectSound();
  void PlayIncorrectSound();
  // The speaker's animator gets "Talk" while each of the three keys plays.
  engine::Routine SayPayPlease(engine::Ref<engine::SceneObject> speaker, engine::Ref<Coin> coin);
  engine::Routine MoveToFinalPositionAndEnable();
  engine::Routine Hide(engine::Ref<engine::SpriteRenderer> paid);

  void Awake() override;
  void Start() override;

 private:
  engine::Vector3 originalPosition;
};
