#pragma once
// The parking cartoon: the parents' cars drive into their places one after
// another, the children climb out and walk to school, the camera rises
// towards the school and the school arrival follows. No input. The car
// component is shared with the trip home.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"
#include "engine/routines/routine.h"
#include "engine/tween/tween.h"
#include "game/foundation/events/c_enums.h"
#include "game/foundation/events/person_listener.h"

class ParkingPlaseController : public engine::Behaviour {
 public:
  bool parked = false;
  int orderInParking = 0;
};

class CarController : public engine::Behaviour, public IListener {
 public:
  static constexpr float kDriveInSeconds = 0.7f;
  static constexpr float kDriveOutSeconds = 1;
  static constexpr float kChildWalkSeconds = 4.5f;

  engine::Ref<engine::SceneObject> posToMoveCar;
  engine::Ref<engine::Animator> childAnimator;
  bool moveToLeft = false;
  std::vector<engine::Vector3> path;
  engine::Ref<engine::Renderer> meshRenderer;
  engine::Ref<engine::Animator> animator;
  float offsetX = 0, offsetY = 0;

  void Move();
  void Stop();
  void OpenDoor();
  void CloseDoor();
  void MoveChild();
  void StopChild();
  void JoyChild();
  void ChangeOrder(int upValue);
  void MoveOnParking();
  void MoveOutParking();
  // Stands where posToMoveCar is (or has nowhere to go).
  bool AtPlace() const;
  void MoveChildAtScool(std::vector<engine::Vector3> path);
  void MoveChildAtCar(std::vector<engine::Vector3> path);

  void OnEvent(PersonEventType, engine::Component*, engine::Object*) override {}
  void Awake() override;

 private:
  engine::Renderer* ChildRenderer() const;
  void ShiftChildOrder(int by);
  void SetCar(const char* parameter, bool value);
  void SetChild(const char* parameter, bool value);
};

// Shared by the parking and the trip home.
struct CarPark {
  // Takes each element out in turn and puts it back at a random place.
  template <class T>
  static void MixList(std::vector<T>& list, engine::RandomGenerator& rng) {
    int n = static_cast<int>(list.size());
    if (n < 2) return;
    for (int i = 0; i < n; ++i) {
      T item = list[i];
      list.erase(list.begin() + i);
      list.insert(list.begin() + rng.Range(0, n - 1), item);
    }
  }
  static ParkingPlaseController* GetFreeParkingPlase(const std::vector<engine::Ref<ParkingPlaseController>>& left,
                                                     const std::vector<engine::Ref<ParkingPlaseController>>& right,
                                                     bool moveToLeft);
};

class ParkingSceneController : public engine::Behaviour {
 public:
  static constexpr float kCameraSize = 2.3f;
  static constexpr float kCameraHeight = 3;
  // How far from the door's middle the children stop, left and right.
  static constexpr float kBesideDoor = 0.8f;

  engine::Ref<engine::SceneObject> camera;
  std::vector<engine::Ref<CarController>> cars;
  engine::Ref<engine::SceneObject> posInHouse;
  std::vector<engine::Ref<ParkingPlaseController>> leftPosParking;
  std::vector<engine::Ref<ParkingPlaseController>> rightPosParking;
  float waiter = 0.5f, waiter2 = 0.1f;
  engine::Vector3 placeAtScool;
  std::vector<engine::Vector3> path;
  engine::TweenHandle soundTween;

  void MixList(std::vector<engine::Ref<CarController>>& list);
  ParkingPlaseController* GetFreeParkingPlase(bool moveToLeft);
  void GoCar();
  void MoveCameraUp();
  void NextLevel();
  void MemberCurrentLevel();

  void Start() override { GoCar(); }
  void OnDestroy() override;

 private:
  // The voice player's source, turned down while the camera rises.
  static engine::AudioSource* VoiceSource();
  engine::Routine Sequence();
  engine::Routine LeaveAfterCamera();
  bool soundEnded_ = false;
  bool posted_ = false;
  engine::TweenHandle cameraMove_;
};
