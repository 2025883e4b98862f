#pragma once
// Loadable objects: work a transition waits for behind the loading screen,
// with a progress value and a byte-count text; and the queue runner.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/enumerator.h"
#include "framework/scene_management/scene_offer.h"

namespace Vexo {

class ILoadable : public std::enable_shared_from_this<ILoadable> {
 public:
  virtual ~ILoadable() = default;
  virtual std::string identifier() const = 0;
  virtual bool isDone() const = 0;
  virtual float progress() const = 0;
  // Shown under the loading screen while this one runs; empty hides it.
  virtual std::string GetProgressBytesString() const = 0;
  // Performs the load; null when there is nothing to run.
  virtual std::shared_ptr<engine::StepEnumerator> GetEnumerator() = 0;
  virtual void Dispose() {}
};

// Owned by a shared_ptr (make_shared): queueing and offering hand out shared references to it.
class LoadableObject : public ILoadable, public ISceneOffer {
 public:
  static constexpr uint8_t modeNotLoad = 0, modeLoadAsync = 1, modeLoadForNextScene = 2;

  explicit LoadableObject(std::string identifier) : identifier_(std::move(identifier)) {}

  std::string identifier() const override { return identifier_; }
  bool isDone() const override { return isDone_; }
  std::string GetProgressBytesString() const override;
  std::shared_ptr<engine::StepEnumerator> GetEnumerator() override;
  void Dispose() override { isDone_ = true; }
  virtual engine::Routine GetInstruction() = 0;

  LoadableObject& LoadForNextScene();
  LoadableObject& Preload() { return LoadForNextScene(); }
  LoadableObject& SetNecessaryAll() { return LoadForNextScene(); }
  LoadableObject& LoadAsync();
  LoadableObject& LoadOnZeroScene();
  LoadableObject& SetNecessaryFor(std::vector<std::string> necessary_for_scenes);
  LoadableObject& ClearNecessaryAll();
  bool IsValidURL() const;

  // Unit chosen with integers: b, Kb, Mb, Gb (sizes of 1024^4 and more stay in Gb).
  static std::string BytesToString(double current, int64_t total);

  // As a scene offer: priority 40, queues itself for its scenes, always Skipped.
  bool IsEmpty() override { return false; }
  bool IsValid() override { return !isDone_ && dependent_scenes.has_value(); }
  int priority() const override { return 40; }
  OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
  std::set<std::string> ScenesList() override;
  std::string OfferScene() override { return {}; }

  uint8_t loadMode = modeNotLoad;
  bool loadPrepared = false;
  std::optional<std::vector<std::string>> dependent_scenes;
  int64_t content_length = 0;

  // A loadable around any step routine; its progress is a saw-tooth.
  class LoadableEnumerator;
  // Goes on while the loadable is not done.
  class WaitUntilDone : public Enumerator {
   public:
    explicit WaitUntilDone(std::shared_ptr<ILoadable> l) : loadable_(std::move(l)) {}
    bool MoveNext() override { return loadable_ && !loadable_->isDone(); }

   private:
    std::shared_ptr<ILoadable> loadable_;
  };

 protected:
  std::string identifier_;
  bool isDone_ = false;

 private:
  std::shared_ptr<LoadableObject> Self();
  static engine::Routine DefaultLoader(std::shared_ptr<LoadableObject> self);
};

class LoadableObject::LoadableEnumerator : public LoadableObject {
 public:
  LoadableEnumerator(engine::Routine instruction, std::string identifier)
      : LoadableObject(std::move(identifier)), instruction_(std::move(instruction)) {}
  float progress() const override;
  engine::Routine GetInstruction() override { return std::move(instruction_); }

 private:
  engine::Routine instruction_;
};

// An engine operation as a loadable.
class LoadableAsyncOperation : public ILoadable {
 public:
  explicit LoadableAsyncOperation(std::shared_ptr<engine::AsyncOperation> operation);
  std::string identifier() const override { return hashCode; }
  bool isDone() const override { return disposed || !operation || operation->is_done(); }
  float progress() const override { return operation ? operation->progress() : 1.0f; }
  std::string GetProgressBytesString() const override { return {}; }
  std::shared_ptr<engine::StepEnumerator> GetEnumerator() override;
  void Dispose() override { disposed = true; }
  // Throws ArgumentNullException("onComplete") for a null callback.
  LoadableAsyncOperation& OnComplete(std::function<void(engine::AsyncOperation*)> on_complete);
  LoadableAsyncOperation& LoadForNextScene();

  std::shared_ptr<engine::AsyncOperation> operation;
  bool disposed = false;
  bool started = false;
  std::string hashCode;
};

class LoadableExtensions {
 public:
  static std::shared_ptr<LoadableAsyncOperation> OnComplete(std::shared_ptr<engine::AsyncOperation> operation,
                                                            std::function<void(engine::AsyncOperation*)> callback);
};

namespace SceneManagement {

// Runs every queued loadable in turn, reporting a combined progress.
class LoadResources {
 public:
  LoadResources();
  float load_percent = 0;
  std::string loading_message;
  bool service_mes = false;
  bool continueLoad = true;
  float done_percent = 0;

  static engine::Routine Run(std::shared_ptr<LoadResources> self);

 private:
  static engine::Routine HandleLoadable(std::shared_ptr<LoadResources> self, std::shared_ptr<ILoadable> loadable);
  void UpdatePercent(float progress, size_t queue_length);
  void ShowMessage(const std::string& bytes);
};

}  // namespace SceneManagement

// Steps an enumerator and its nested ones within the frame until one yields
// a real wait; an exception ends that level only (logged with `prefix`).
engine::Routine RunNestedEnumerator(std::shared_ptr<engine::StepEnumerator> root, std::string prefix,
                                    std::function<void()> on_step = {}, std::function<void()> on_resume = {});

}  // namespace Vexo
