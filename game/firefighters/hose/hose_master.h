#pragma once
// The hose valve game: the carrier picks up the hose, the view splits in two
// (the fire side and the valve), and the child turns the valve all the way
// open, then all the way back, each turn timed. Then praise and the hub.
#include <memory>
#include <string>
#include <vector>

#include "engine/effects/particle_system.h"
#include "engine/render/camera.h"
#include "engine/routines/routine.h"
#include "game/firefighters/common/ui_timer_behaviour.h"
#include "game/firefighters/hose/hose_parts.h"
#include "game/firefighters/hose/spin_to_win.h"
#include "game/foundation/characters/dummy.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"

class HoseMaster : public Singleton<HoseMaster> {
 public:
  engine::Ref<Dummy> lumox, movingDummy;
  engine::Ref<engine::Transform> lumoxInitial, lumoxPickUpPoint;
  float multiplier = 10;
  engine::Ref<engine::Transform> scaler;
  engine::Ref<HoseHead> hoseHead;
  engine::Ref<engine::Camera> mainCamera, leftCamera, rightCamera;
  engine::Ref<engine::Transform> blackLine;
  float timeForBlackLine = 0.5f, timeToShow = 1, transitionTime = 1.5f;
  float timerInvisibleTime = 0.5f, timerVisibleTime = 0.5f, arrowsAlphaTime = 1;
  engine::Ref<ProgressBar> progressBar;
  engine::Ref<UITimerBehaviour> firstTimer, secondTimer;
  engine::Ref<SpinToWin> spinToWin;
  engine::Ref<Arrows> arrows;
  engine::Ref<engine::ParticleSystem> barParticle;
  engine::Ref<engine::Transform> barParticleFirstPosition, barParticleSecondPosition;
  std::vector<std::string> _goodJob;
  engine::Vector3 fingerScale = engine::Vector3::one();
  float fingerSpeed = 1, dragDuration = 1, fingerDelay = 1;
  engine::Ref<engine::Transform> fingerParent;
  std::vector<engine::Vector3> rightWayFinger, leftWayFinger;

  ProgressBar* GetProgressBar() const { return progressBar.get(); }
  UITimerBehaviour* UITimer() const { return firstTimer.get(); }
  bool IsGame() const { return isGame_; }
  bool Ended() const { return ended_; }
  bool Split() const;
  Vexo_Tutorials::FingerTutorial* Finger() const { return finger_.get(); }

  // The hint: a tap at the first point, then drags through the others, looped.
  void StartFinger(const std::vector<engine::Vector3>& points);
  void StopFinger();
  void ResumeFinger();

  void Start() override;
  void Update() override;

 protected:
  void SingletonAwake() override {}
  void SingletonDestroy() override { StopFinger(); }

 private:
  Dummy* Carrier() const;
  float ScaleFactor() const;
  void SetSplit(bool split);
  void SetWalk(bool walk);
  engine::Routine Say(const std::string& key);
  engine::Routine SayGoodJob();
  engine::Routine BlackLineTo(float scale);
  engine::Routine Opening();
  engine::Routine ChangeOver();
  engine::Routine Ending();
  engine::Routine FingerAfterDelay();
  void Callback_FinishSpinning();
  void Callback_EndGame();

  engine::Vector3 wherPickedUp_;
  bool isGame_ = false, ended_ = false;
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> finger_;
  engine::RoutineHandle fingerWait_;
  std::vector<engine::Vector3> lastFingerPoints_;
};
