/*
 * Creates the persistent container and its canvas when first asked for, and places instantiated
 * service objects under them. The canvas needs the container, so asking for it creates both.
 */
#include "framework/core/service_container.h"

#include <thread>

#include "engine/runtime/startup.h"
#include "framework/core/exceptions.h"

namespace Vexo {
namespace {
// Set during static initialisation, so the thread that runs it is the one all later checks treat
// as the main thread.
const std::thread::id g_main_thread = std::this_thread::get_id();
engine::Ref<engine::SceneObject> g_container;
engine::Ref<engine::RectTransform> g_canvas;
// Only the references are dropped; nothing is destroyed here.
void ResetContainer() {
  g_container.reset();
  g_canvas.reset();
}
VEXO_ON_SHUTDOWN(ResetContainer);
}  // namespace

bool IsMainThread() { return std::this_thread::get_id() == g_main_thread; }

engine::SceneObject* ServiceContainer::gameObject() {
  if (!g_container) {
    // The thread is checked only when the container has to be made; an existing one is returned to
    // any caller.
    if (!IsMainThread()) throw InvalidOperationException("ServiceContainer can only be created on the main thread");
    auto* o = engine::SceneObject::Create("ServiceContainer");
    o->DontDestroyOnLoad();
    g_container = o;
  }
  return g_container.get();
}

bool ServiceContainer::exists() { return static_cast<bool>(g_container); }

engine::RectTransform* ServiceContainer::canvas() {
  if (!g_canvas) {
    engine::SceneObject* container = gameObject();
    // The maker must be installed before the first canvas request; by this point the container
    // already exists and stays.
    if (!canvas_maker) throw InvalidOperationException("ServiceContainer: no canvas maker is installed");
    engine::RectTransform* rt = canvas_maker("ServiceCanvas", canvas_sorting_order);
    rt->SetParent(container->transform(), false);
    g_canvas = rt;
  }
  return g_canvas.get();
}

engine::SceneObject* ServiceContainer::Instantiate(const engine::Template* prefab) {
  return engine::Instantiate(prefab, gameObject()->transform());
}

engine::SceneObject* ServiceContainer::InstantiateUI(const engine::Template* prefab, bool add_beginning) {
  engine::SceneObject* o = engine::Instantiate(prefab, canvas());
  if (o && add_beginning) o->transform()->SetAsFirstSibling();
  return o;
}

void ServiceContainer::Reset() { ResetContainer(); }

void DestroyAgentObject(engine::Object* obj, float delay) {
  if (!obj) return;
  // Agents share this object, so destroying it would take all of them along.
  if (g_container && obj == g_container.get()) {
    engine::Log::Error("It is impossible to destroy a service container!");
    return;
  }
  engine::Destroy(obj, delay);
}

}  // namespace Vexo
