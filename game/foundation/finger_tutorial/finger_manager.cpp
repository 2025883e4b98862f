/*
 * Keeps one static pool holding the finger template, the fingers made from it and the registered
 * tutorials. Init loads the template and must come before the first finger is made. A request
 * first drops dead fingers, then reuses a free one, and only then instantiates another, so the
 * pool grows to the number needed at the same time.
 */
#include "game/foundation/finger_tutorial/finger_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/runtime/startup.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"
#include "game/foundation/finger_tutorial/finger_utils.h"

using Vexo_Tutorials::Finger;
using Vexo_Tutorials::FingerTutorial;

namespace {

// The tutorials are borrowed pointers: whoever adds one must remove it before it is destroyed.
// Fingers are engine references, which can be tested after their object has died.
struct Pool {
  engine::Ref<engine::Template> prefab;
  std::vector<engine::Ref<Finger>> fingers;
  std::vector<FingerTutorial*> tutorials;
};

Pool& P() {
  static Pool pool;
  return pool;
}

// The skeleton data named by the template's skeletal animation.
const engine::SkeletonData* TemplateSkeleton(const engine::Template* t) {
  if (!t || !t->doc().contains("objects")) return nullptr;
  // The first skeletal animation with a text path decides; objects without components count as
  // having an empty list.
  for (auto& o : t->doc()["objects"])
    for (auto& c : o.value("components", engine::Json::array()))
      if (c.value("type", "") == "SkeletonAnimation" && c.contains("skeleton_data") && c["skeleton_data"].is_string())
        return engine::Resources::Load<engine::SkeletonData>(c["skeleton_data"].get<std::string>());
  return nullptr;
}

}  // namespace

void FingerManager::Init() {
  auto* prefab = engine::Resources::Load<engine::Template>(kPrefabPath);
  P().prefab = engine::Ref<engine::Template>(prefab);
  // Only the registrations are forgotten. Fingers from an earlier Init stay in the pool and can be
  // handed out again.
  P().tutorials.clear();
  if (!prefab) engine::Log::Error(std::string("FingerManager: no finger template at ") + kPrefabPath);
  Vexo_Tutorials::FingerUtils::Init(TemplateSkeleton(prefab));
}

Finger* FingerManager::GetAvaliableFinger() {
  auto& fingers = P().fingers;
  // Dead entries must go before the loop below calls into them; is_destroying also catches those
  // whose destruction is still under way.
  fingers.erase(std::remove_if(fingers.begin(), fingers.end(),
                               [](const engine::Ref<Finger>& f) { return !f || f->is_destroying(); }),
                fingers.end());
  for (auto& f : fingers)
    if (f->isAvaliable()) {
      f->Ocupy();
      return f.get();
    }
  engine::Template* prefab = P().prefab.get();
  if (!prefab) {
    engine::Log::Error("FingerManager: no finger template; call FingerManager::Init() first");
    return nullptr;
  }
  engine::SceneObject* o = engine::Instantiate(prefab);
  Finger* finger = o ? o->GetComponent<Finger>() : nullptr;
  if (!finger) {
    engine::Log::Error(std::string("FingerManager: the template ") + kPrefabPath + " carries no Finger");
    if (o) engine::Destroy(o);
    return nullptr;
  }
  fingers.emplace_back(finger);
  // Release is called for its hiding and Ocupy then takes the free mark away, so a new finger
  // starts out hidden and taken.
  finger->Release();
  finger->Ocupy();
  return finger;
}

void FingerManager::KillAll() {
  // The list is moved out first, so a Stop that leads to Add or Remove cannot disturb this loop.
  auto tutorials = std::move(P().tutorials);
  P().tutorials.clear();
  for (FingerTutorial* t : tutorials)
    if (t) t->Stop();
}

void FingerManager::Add(FingerTutorial* tutorial) { P().tutorials.push_back(tutorial); }

void FingerManager::Remove(FingerTutorial* tutorial) {
  auto& t = P().tutorials;
  t.erase(std::remove(t.begin(), t.end(), tutorial), t.end());
}

engine::Template* FingerManager::fingerPrefab() { return P().prefab.get(); }

const std::vector<engine::Ref<Finger>>& FingerManager::fingerList() { return P().fingers; }

// Run at shutdown, so the references are dropped before static objects are destroyed.
void FingerManager::Reset() { P() = Pool(); }

VEXO_ON_SHUTDOWN(FingerManager::Reset);
