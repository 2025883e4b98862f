/*
 * Runs loading work as step enumerators, either at once or as part of the queue for the next
 * scene. A LoadableObject enters that queue through SceneLoaderBase, directly or as an offer for
 * certain scenes. LoadResources::Run picks the first unfinished item, plays its enumerator through
 * RunNestedEnumerator, which reports progress and bytes along the way, and scans again until
 * nothing is left. loadPrepared marks work already under way, so a second user waits for it
 * instead of loading again.
 */
#include "framework/scene_management/loadable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>

#include "engine/core/time.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/exceptions.h"
#include "framework/core/utils.h"
#include "framework/core/vexo_debug.h"
#include "framework/localization/languages.h"
#include "framework/scene_management/scene_loader_base.h"
#include "framework/ui/service_panels.h"

namespace Vexo {
using SceneManagement::SceneLoaderBase;
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {
void Log(const std::string& m) { VexoDebugExtensions::Log(VexoDebug::SceneLoader, m); }

std::string ShortNumber(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  // Trailing zeros are cut only when there is a decimal point: 1.50 gives 1.5 and 2.00 gives 2,
  // while a rounded -0.00 would end as -0 and is turned into 0.
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}
}  // namespace

// Drives nested enumerators with its own stack. An exception is logged and removes the failing
// level alone, so its parent carries on as if the child had ended. on_step runs after each
// successful step, on_resume after a wait other than for a nested enumerator.
engine::Routine RunNestedEnumerator(std::shared_ptr<engine::StepEnumerator> root, std::string prefix,
                                    std::function<void()> on_step, std::function<void()> on_resume) {
  std::vector<std::shared_ptr<engine::StepEnumerator>> stack;
  stack.reserve(5);
  stack.push_back(std::move(root));
  while (!stack.empty()) {
    auto top = stack.back();
    bool more = false;
    try {
      more = top->MoveNext();
    } catch (const std::exception& e) {
      Utils::LogException(e, prefix);
      stack.pop_back();
      continue;
    }
    if (!more) {
      stack.pop_back();
      continue;
    }
    if (on_step) on_step();
    YieldInstruction y = CurrentOf(*top);
    switch (y.kind) {
      case YieldInstruction::Kind::Nested:
        if (y.nested)
          stack.push_back(std::move(y.nested));
        else
          co_yield nullptr;
        continue;  // a nested enumerator starts in the same frame
      case YieldInstruction::Kind::Seconds:
        co_yield engine::WaitSeconds{y.seconds};
        break;
      case YieldInstruction::Kind::Realtime:
        co_yield engine::WaitRealtime{y.seconds};
        break;
      case YieldInstruction::Kind::EndOfFrame:
        co_yield engine::WaitEndOfFrame{};
        break;
      case YieldInstruction::Kind::NextFrame:
        co_yield nullptr;
        break;
    }
    if (on_resume) on_resume();
  }
}

// ---- LoadableObject ----

std::shared_ptr<LoadableObject> LoadableObject::Self() {
  // Needs an object already owned by a shared_ptr, so code that reaches this cannot run from a
  // constructor.
  return std::static_pointer_cast<LoadableObject>(shared_from_this());
}

std::string LoadableObject::GetProgressBytesString() const {
  if (content_length == 0) return {};
  return BytesToString(static_cast<double>(progress()) * static_cast<double>(content_length), content_length);
}

// The self parameter keeps the object alive while the routine is suspended. Clearing loadPrepared
// during GetInstruction leaves isDone_ false, so the object can be loaded again.
engine::Routine LoadableObject::DefaultLoader(std::shared_ptr<LoadableObject> self) {
  self->isDone_ = false;
  self->loadPrepared = true;
  co_yield self->GetInstruction();
  if (self->loadPrepared) self->isDone_ = true;
}

std::shared_ptr<engine::StepEnumerator> LoadableObject::GetEnumerator() {
  loadMode = modeLoadForNextScene;
  if (!loadPrepared) return std::make_shared<RoutineEnumerator>(DefaultLoader(Self()));
  return std::make_shared<WaitUntilDone>(Self());
}

LoadableObject& LoadableObject::LoadForNextScene() {
  if (isDone_) {
    VexoDebugExtensions::Error(VexoDebug::SceneLoader,
                               "LoadableObject already loaded, but you try call LoadForNextScene().");
    return *this;
  }
  SceneLoaderBase::AddLoadable(Self());
  return *this;
}

LoadableObject& LoadableObject::LoadAsync() {
  if (isDone_ || loadPrepared) return *this;
  loadMode = modeLoadAsync;
  auto e = std::make_shared<RoutineEnumerator>(DefaultLoader(Self()));
  CoroutineHandler::Start(RunNestedEnumerator(e, "Loadable"));
  return *this;
}

LoadableObject& LoadableObject::LoadOnZeroScene() {
  if (isDone_) {
    VexoDebugExtensions::Error(VexoDebug::SceneLoader,
                               "LoadableObject already loaded, but you try call LoadOnZeroScene().");
    return *this;
  }
  // Outside the zero scene the work starts right away and its queue entry waits for it; in the
  // zero scene it is just queued and starts when the queue reaches it.
  if (!loadPrepared && SceneLoaderBase::GetCurrentSceneName() != SceneLoaderBase::zero_scene) LoadAsync();
  SceneLoaderBase::AddLoadable(Self());
  return *this;
}

LoadableObject& LoadableObject::SetNecessaryFor(std::vector<std::string> scenes) {
  if (isDone_) return *this;
  auto running = SceneLoaderBase::GetTransitionHandler();
  // An empty scene list matches every target, so during a transition such work joins the queue at
  // once instead of waiting as an offer.
  bool for_running =
      running && (scenes.empty() || std::find(scenes.begin(), scenes.end(), running->target_scene) != scenes.end());
  if (for_running) {
    SceneLoaderBase::AddLoadable(Self());
    if (dependent_scenes) SceneLoaderBase::RemoveOffer(this);
  } else if (!dependent_scenes) {
    dependent_scenes = scenes;  // valid as an offer from now on
    // The aliasing constructor shares ownership with Self() while pointing at the ISceneOffer
    // base, so whoever holds the offer keeps the loadable alive.
    SceneLoaderBase::AddOffer(std::shared_ptr<ISceneOffer>(Self(), static_cast<ISceneOffer*>(this)));
  }
  dependent_scenes = std::move(scenes);
  return *this;
}

LoadableObject& LoadableObject::ClearNecessaryAll() {
  if (isDone_) return *this;
  SceneLoaderBase::RemoveOffer(this);
  SceneLoaderBase::RemoveLoadable(identifier_);
  dependent_scenes.reset();
  return *this;
}

bool LoadableObject::IsValidURL() const {
  try {
    static const std::regex url(R"(^https://[A-Za-z0-9.-]+(:[0-9]+)?(/[^\s]*)?$)");
    return std::regex_match(identifier_, url);
  } catch (...) {
    return false;
  }
}

// The offer shows nothing itself: it uses the call to queue the work for a matching target scene
// and answers Skipped in either case.
OfferReply LoadableObject::TryShow(const std::string& current_scene, const std::string& target_scene) {
  if (current_scene != target_scene && dependent_scenes &&
      (dependent_scenes->empty() ||
       std::find(dependent_scenes->begin(), dependent_scenes->end(), target_scene) != dependent_scenes->end()))
    SceneLoaderBase::AddLoadable(Self());
  return OfferReply::Skipped;
}

std::set<std::string> LoadableObject::ScenesList() {
  if (!dependent_scenes) return {};
  return {dependent_scenes->begin(), dependent_scenes->end()};
}

// Both figures use the unit of the total: 1536 of 2048 gives 1.5/2 Kb. A negative total counts as
// zero when the unit is picked and so stays in bytes.
std::string LoadableObject::BytesToString(double current, int64_t total) {
  // The unit comes from integer comparisons: exact powers of 1024 take the higher unit,
  // and nothing beyond Gb falls back to bytes.
  int power = 0;
  uint64_t t = total > 0 ? static_cast<uint64_t>(total) : 0;
  while (power < 3 && t >= (1ULL << (10 * (power + 1)))) ++power;
  double div = static_cast<double>(1ULL << (10 * power));
  static const char* units[] = {"b", "Kb", "Mb", "Gb"};
  double c = std::round(current / div * 100) / 100;
  double tt = std::round(static_cast<double>(total) / div * 100) / 100;
  return ShortNumber(c) + "/" + ShortNumber(tt) + " " + units[power];
}

float LoadableObject::LoadableEnumerator::progress() const {
  // The value climbs from 0 towards 1 and starts over, driven by the clock and not by the work: at
  // time 5 it is the fraction of 1.5, thus 0.5. fmod keeps the sign, hence the shift for a
  // negative time.
  float v = std::fmod(engine::Time::time() * 0.3f, 1.0f);
  return v < 0 ? v + 1 : v;
}

// ---- LoadableAsyncOperation ----

LoadableAsyncOperation::LoadableAsyncOperation(std::shared_ptr<engine::AsyncOperation> op) : operation(std::move(op)) {
  if (!operation)
    disposed = true;
  else
    hashCode = std::to_string(reinterpret_cast<uintptr_t>(operation.get()));
}

namespace {
// owner_ is a plain pointer; keep_ holds a share of the owner so that it stays alive for as long
// as this enumerator exists.
class AsyncOperationEnumerator : public Enumerator {
 public:
  explicit AsyncOperationEnumerator(LoadableAsyncOperation* owner, std::shared_ptr<ILoadable> keep)
      : owner_(owner), keep_(std::move(keep)) {}
  bool MoveNext() override { return !owner_->disposed && owner_->operation && !owner_->operation->is_done(); }
  void Reset() override { owner_->disposed = false; }

 private:
  LoadableAsyncOperation* owner_;
  std::shared_ptr<ILoadable> keep_;
};
}  // namespace

std::shared_ptr<engine::StepEnumerator> LoadableAsyncOperation::GetEnumerator() {
  return std::make_shared<AsyncOperationEnumerator>(this, shared_from_this());
}

LoadableAsyncOperation& LoadableAsyncOperation::OnComplete(std::function<void(engine::AsyncOperation*)> cb) {
  if (!cb) throw ArgumentNullException("onComplete");
  if (disposed || !operation) {
    cb(operation.get());
    return *this;
  }
  static int key_counter = 0;
  operation->completed.Add(engine::Delegate<void(engine::AsyncOperation*)>(&++key_counter, std::move(cb)));
  return *this;
}

LoadableAsyncOperation& LoadableAsyncOperation::LoadForNextScene() {
  SceneLoaderBase::AddLoadable(shared_from_this());
  return *this;
}

std::shared_ptr<LoadableAsyncOperation> LoadableExtensions::OnComplete(
    std::shared_ptr<engine::AsyncOperation> operation, std::function<void(engine::AsyncOperation*)> callback) {
  auto l = std::make_shared<LoadableAsyncOperation>(std::move(operation));
  l->OnComplete(std::move(callback));
  return l;
}

// ---- LoadResources ----

namespace SceneManagement {

LoadResources::LoadResources() {
  loading_message = Languages::GetLanguage() == Languages::Language::Russian
                        ? " Пожалуйста, подождите, скачивается обновление."
                        : " Please wait, the update is downloading.";
  Log("Load resources for scene count: " + std::to_string(SceneLoaderBase::loaddable_list().size()));
}

engine::Routine LoadResources::Run(std::shared_ptr<LoadResources> self) {
  while (true) {
    if (!self->continueLoad) {
      if (self->service_mes) {
        ServiceMessage::Hide(true);
        self->service_mes = false;
      }
      SceneLoaderBase::loaddable_list().clear();
      Log("Load resources for scene done!");
      co_return;
    }
    auto& queue = SceneLoaderBase::loaddable_list();
    std::shared_ptr<ILoadable> next;
    // Each pass scans from the front again, so work queued during a load is found too. For index 2
    // of 4 items done_percent becomes 0.5; null and finished entries are passed over.
    for (size_t i = 0; i < queue.size(); ++i) {
      self->continueLoad = false;
      if (queue[i] && !queue[i]->isDone()) {
        self->continueLoad = true;
        self->done_percent = static_cast<float>(i) / static_cast<float>(queue.size());
        next = queue[i];
        break;
      }
    }
    if (queue.empty()) self->continueLoad = false;
    if (next) co_yield HandleLoadable(self, next);
  }
}

engine::Routine LoadResources::HandleLoadable(std::shared_ptr<LoadResources> self,
                                              std::shared_ptr<ILoadable> loadable) {
  Log("Load resources for scene: " + loadable->identifier());
  std::shared_ptr<engine::StepEnumerator> e;
  try {
    e = loadable->GetEnumerator();
  } catch (const std::exception& ex) {
    Utils::LogException(ex, "Loadable");
  }
  // The wait stands outside the handler because C++ forbids co_yield in a catch block; giving up
  // the frame keeps Run from picking the same item again at once.
  if (!e) {
    co_yield engine::WaitEndOfFrame{};
    co_return;
  }
  // The raw pointers in the callbacks stay valid because self and loadable live in this routine's
  // frame, which stays suspended during the nested run it yields.
  LoadResources* raw = self.get();
  ILoadable* l = loadable.get();
  co_yield RunNestedEnumerator(
      e, "Loadable", [raw, l] { raw->UpdatePercent(l->progress(), SceneLoaderBase::loaddable_list().size()); },
      [raw, l] { raw->ShowMessage(l->GetProgressBytesString()); });
  co_yield engine::WaitEndOfFrame{};
}

void LoadResources::UpdatePercent(float progress, size_t queue_length) {
  // A loadable's own figure past its ends must not carry the whole past 100%.
  progress = std::clamp(progress, 0.0f, 1.0f);
  // The current item fills its own share: with 4 items, done_percent 0.5 and progress 0.5 the
  // target is 0.625.
  float target = done_percent + (queue_length ? progress / static_cast<float>(queue_length) : 0.0f);
  float step = engine::Time::delta_time();
  float d = target - load_percent;
  // The shown figure moves by at most the frame's delta time, so a jump in progress appears as a
  // glide; landing exactly on a target within one step avoids swinging around it.
  load_percent = std::abs(d) <= step ? target : load_percent + (d > 0 ? step : -step);
  SceneLoaderBase::ChangeLoadProgress(load_percent);
}

void LoadResources::ShowMessage(const std::string& bytes) {
  // An empty string, as given for an unknown size, hides the panel. service_mes records that this
  // object opened it, so it is opened once and hidden only if it was shown.
  if (!bytes.empty()) {
    if (!service_mes) {
      // At the lower centre, the text aligned to the upper right.
      if (ServiceMessage* m = ServiceMessage::Show(loading_message)) m->SetPosition(7)->SetAlligment(2);
      service_mes = true;
    }
    ServiceMessage::SetText(bytes + loading_message);
  } else if (service_mes) {
    ServiceMessage::Hide(true);
    service_mes = false;
  }
}

}  // namespace SceneManagement
}  // namespace Vexo
