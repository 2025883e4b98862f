#pragma once
// Transition handlers: one scene change from dark to clear, with the offers,
// the loadables and the asynchronous load in between.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_manager.h"
#include "framework/scene_management/scene_offer.h"

namespace Vexo::SceneManagement {

class TransitionHandler : public std::enable_shared_from_this<TransitionHandler> {
 public:
  static constexpr uint8_t loadStateAwake = 0, loadStateWaitOfPrepare = 1, loadStatePrepare = 2;

  TransitionHandler(std::string scene, float duration);
  virtual ~TransitionHandler();
  virtual const char* TypeName() const = 0;

  float fade_out_duration;
  float fade_in_duration;
  float animation_duration = 0;
  bool visible_loading_ui = true;
  bool handle_loadables = true;
  bool allow_screen_obscured_event = true;
  engine::Color fade_color{0, 0, 0, 0};
  // Seconds (real time) a transition waits for a full-screen ad at most.
  static inline float ads_wait_limit = 120;
  std::string target_scene;
  uint8_t loadState = loadStateAwake;
  bool allow_done_transition = true;
  engine::RoutineHandle loadAction;
  bool load_started = false;
  bool completed = false;

  // Setters return the handler for chaining on the result of a switch request.
  TransitionHandler* VisibleLoading(bool visible);
  TransitionHandler* FadeColor(engine::Color color);
  TransitionHandler* HandleILoadable(bool handle_all_resources);
  TransitionHandler* FadeInDuration(float in_fade);
  TransitionHandler* FadeOutDuration(float out_fade);
  TransitionHandler* AllowScreenObscuredEvent(bool allow);
  virtual TransitionHandler* AllowSceneActivation(bool allow);
  TransitionHandler* AllowSceneActivation() { return AllowSceneActivation(true); }
  TransitionHandler* AnimationDuration(float duration);
  bool IsSceneActivationAllowed() const { return allow_done_transition; }

  virtual void PrepareTransition() = 0;
  virtual void CompleteOffer(ISceneOffer*) {}
  virtual engine::Routine LoadAction() = 0;
  virtual void Complete();

  bool IsValid();
  void NextFrameInit();
  void ScreenObscured();
  OfferReply CheckAllOffers(const std::string& current_scene);
  void ContinueLoadAfterAdsOfferDone(bool ads_visible);
  void ContinueLoad();
  static void Stop();

 protected:
  // Neither the target nor the first scene could load: end as Stop does, with the warning on top.
  void FailLoad();
  std::shared_ptr<engine::AsyncOperation> BeginTargetLoad();
  static engine::Routine PrepareLoad(std::shared_ptr<TransitionHandler> self,
                                     std::shared_ptr<engine::AsyncOperation>* op);
  void SetOperationActivation(bool allow);
  // Goes on with ContinueLoadAfterAdsOfferDone once the full-screen ad closes;
  // the handler is dropped then, and on every other ending.
  void WaitForAdsToClose();
  std::shared_ptr<engine::AsyncOperation> operation;

 private:
  void StopWaitingForAds();
  bool waiting_for_ads_ = false;
  engine::RoutineHandle ads_wait_limit_call_;
};

class TransitionHandlerMain : public TransitionHandler {
 public:
  using TransitionHandler::TransitionHandler;
  const char* TypeName() const override { return "TransitionHandlerMain"; }
  void PrepareTransition() override;
  engine::Routine LoadAction() override;
  TransitionHandler* AllowSceneActivation(bool allow) override;
  using TransitionHandler::AllowSceneActivation;
  engine::AsyncOperation* current_operation() const { return operation.get(); }

 private:
  void ChangeScene();
  static engine::Routine Load(std::shared_ptr<TransitionHandlerMain> self);
};

class TransitionViaEmpty : public TransitionHandler {
 public:
  using TransitionHandler::TransitionHandler;
  const char* TypeName() const override { return "TransitionViaEmpty"; }
  void PrepareTransition() override;
  engine::Routine LoadAction() override;
  TransitionHandler* AllowSceneActivation(bool allow) override;
  using TransitionHandler::AllowSceneActivation;
  std::string current_scene;

 private:
  void SceneFaded();
  static engine::Routine EmptyScene(std::shared_ptr<TransitionViaEmpty> self);
  static engine::Routine Load(std::shared_ptr<TransitionViaEmpty> self);
};

}  // namespace Vexo::SceneManagement
