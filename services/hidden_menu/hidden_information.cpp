/*
 * Counts taps on a scene object and, once a series is complete, swaps the scene for an empty one
 * holding the code gate. The gate's success callback then opens the menu, passing along the name
 * of the scene that was left. Since the component dies with its scene, everything needed later is
 * copied into the load callback.
 */
#include "services/hidden_menu/hidden_information.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "services/hidden_menu/access_gate_window.h"
#include "services/hidden_menu/hidden_window.h"

namespace Vexo {
namespace {
// The scene is loaded empty, so the camera and audio listener are made here.
void AddMenuCamera() {
  auto* o = engine::SceneObject::Create("Camera");
  o->AddComponent<engine::AudioListener>();
  auto* camera = o->AddComponent<engine::Camera>();
  camera->clear_flags = engine::CameraClearFlags::SolidColor;
  camera->background_color = engine::Color{140 / 255.f, 57 / 255.f, 57 / 255.f, 1};
}
}  // namespace

// Invoke finds ClearCountClicks by this registered name, so both strings must match.
VEXO_REGISTER(HiddenInformation, engine::Behaviour) {
  b.Field("active", &HiddenInformation::active)
      .Field("passValue", &HiddenInformation::passValue)
      .Method("ClearCountClicks", &HiddenInformation::ClearCountClicks)
      .Method("ShowAccessWindow", &HiddenInformation::ShowAccessWindow);
}

SafeEvent<engine::RectTransform*>& HiddenInformation::onCreateGUI() {
  static SafeEvent<engine::RectTransform*> handlers;
  return handlers;
}

// The code stays a string because leading zeros count: "0042" passes, "42" does not.
bool HiddenInformation::IsValidCode(const std::string& code) {
  if (code.size() != 4) return false;
  for (char c : code)
    if (c < '0' || c > '9') return false;
  return true;
}

void HiddenInformation::Tap() {
  if (!active) return;
  // The timer starts at the first tap and is not extended: after taps at 0, 2, 4, 6 and 7 s, one
  // at 9 s counts as 1.
  if (clicksInRow == 0) Invoke("ClearCountClicks", seriesSeconds);
  if (++clicksInRow < tapsToOpen) return;
  // A timer left running would cut the next series short.
  CancelInvoke("ClearCountClicks");
  clicksInRow = 0;
  ShowAccessWindow();
}

bool HiddenInformation::ShowAccessWindow() {
  if (!IsValidCode(passValue)) {
    engine::Log::Error("Hidden menu: the access code of '" + scene_object()->name() +
                       "' is not four digits; the menu stays closed");
    return false;
  }
  engine::Scene* active_scene = engine::SceneManager::GetActiveScene();
  std::string back = active_scene ? active_scene->name() : std::string();
  std::string code = passValue;
  auto op = engine::SceneManager::LoadEmptySceneAsync(menuSceneName);
  // This component goes with its scene: what follows must not need it.
  static int key = 0;
  op->completed.Add(engine::Delegate<void(engine::AsyncOperation*)>(&key, [back, code](engine::AsyncOperation*) {
    AddMenuCamera();
    Utility::AccessGateWindow::Open(
        code, [](const std::string& scene) { ShowWindow(scene); }, back, true);
  }));
  return true;
}

void HiddenInformation::ShowWindow(const std::string& scene_name) { HiddenWindow::Open(scene_name); }

}  // namespace Vexo
