/*
 * Collects log errors, counts full-screen ads and samples the frame rate, then draws the results
 * over the game. OnEnable subscribes to the log and the ad event, and OnDisable drops both.
 * LateUpdate moves the button and prepares totalSystemInfo, which OnGUI draws with the time-scale
 * slider and the error log. OnLog may run on another thread, so it appends text and counts under
 * mutex_. The event system is off while the error log is open; closing the log or destroying the
 * helper turns it on again.
 */
#include "services/hidden_menu/test_helper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/platform/clipboard.h"
#include "engine/ui/event_system.h"
#include "framework/audio/audio_controller_base.h"
#include "services/ads/ads_interop.h"

namespace Vexo {
namespace {
engine::Ref<TestHelper> g_instance;
// Only the address matters: it is the key by which OnDisable removes the handler that OnEnable
// added.
const int kAdKey = 0;
}  // namespace

VEXO_REGISTER(TestHelper, engine::Behaviour) {}

TestHelper* TestHelper::Instance() { return g_instance.get(); }

// Floors to a whole step before halving: 2.7 becomes step 2 and gives 1.0, the normal speed, while
// step 0 stops scaled time.
float TestHelper::ScaleForSlider(float value) { return std::clamp(std::floor(value), 0.0f, 6.0f) * 0.5f; }

// The colour follows the unrounded value, so 14.6 prints as 15 but is still red.
std::string TestHelper::FormatFps(float fps) {
  char number[16];
  std::snprintf(number, sizeof number, "%.0f", fps);
  if (fps < 15) return std::string("<color=red>") + number + "</color>";
  if (fps < 50) return std::string("<color=orange>") + number + "</color>";
  return number;
}

std::string TestHelper::errorsList() const {
  std::lock_guard lock(mutex_);
  return errors_;
}

void TestHelper::Awake() {
  // A second helper removes itself and leaves the first one registered; OnDestroy clears the
  // pointer only for the registered one.
  if (g_instance && g_instance.get() != this) {
    engine::Destroy(this);
    return;
  }
  g_instance = this;
}

void TestHelper::OnEnable() {
  const bool portrait = engine::Screen::height() > engine::Screen::width();
  // The assumed characters per screen line; OnLog divides by it to estimate wrapping.
  maxLogLineCount = portrait ? 55 : 110;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const float longer = std::max(w, h), shorter = std::min(w, h);
  // Immediate-mode rects are from the top-left.
  mainBtnRect = {0.01f * w, 0.5f * h, 0.065f * longer, 0.06f * shorter};
  systemInfoRect = {5, 0, w / 2, h / 2};
  log_id_ =
      engine::Log::Subscribe([this](const std::string& m, const std::string& s, engine::LogType t) { OnLog(m, s, t); });
  ADS::Core::AdsInterop::OnFullscreenAdVisibilityChanged() +=
      SafeEvent<bool>::Handler(&kAdKey, [this](bool visible) { OnFullscreenAd(visible); });
}

void TestHelper::OnDisable() {
  if (log_id_) engine::Log::Unsubscribe(log_id_);
  log_id_ = 0;
  // This lambda is not the one that was added, so the removal depends on the shared key.
  ADS::Core::AdsInterop::OnFullscreenAdVisibilityChanged() -= SafeEvent<bool>::Handler(&kAdKey, [](bool) {});
}

void TestHelper::OnDestroy() {
  if (g_instance.get() == this) g_instance = nullptr;
  if (openErrorsLog)
    if (auto* es = engine::EventSystem::current()) es->set_enabled(true);
}

void TestHelper::OnFullscreenAd(bool visible) {
  if (visible) ++interShownCount;
}

void TestHelper::OnLog(const std::string& message, const std::string& stack, engine::LogType type) {
  if (type == engine::LogType::Info || type == engine::LogType::Warning) return;
  std::string entry = "-- " + message + "\n";
  std::istringstream lines(stack);
  std::string line;
  // Keeps at most three stack lines per error, which limits how fast the text grows.
  for (int i = 0; i < 3 && std::getline(lines, line); ++i) entry += " > " + line + "\n";
  entry += "\n";
  std::lock_guard lock(mutex_);
  ++errorsCount;
  // Long entries wrap when drawn, and the newline count misses that. With 55 characters per line,
  // an entry of 240 bytes adds 4 extra lines to the scroll height.
  additionalLine += static_cast<int>(entry.size()) / std::max(1, maxLogLineCount);
  errors_ += entry;
}

void TestHelper::LateUpdate() {
  // The main button follows a drag that starts on it.
  const float h = static_cast<float>(engine::Screen::height());
  engine::Vector3 p = engine::Input::mouse_position();
  // The mouse position counts y from the bottom and the GUI rectangles from the top, hence the
  // flip.
  engine::Vector2 gui{p.x, h - p.y};
  if (engine::Input::GetMouseButtonDown(0) && mainBtnRect.Contains(gui)) {
    dragging_ = true;
    // Keeping the grab point stops the button from jumping its corner to the pointer.
    drag_offset_ = {gui.x - mainBtnRect.x, gui.y - mainBtnRect.y};
  }
  if (!engine::Input::GetMouseButton(0)) dragging_ = false;
  if (dragging_) {
    mainBtnRect.x = gui.x - drag_offset_.x;
    mainBtnRect.y = gui.y - drag_offset_.y;
  }
  // Takes one frame's rate about once a second, so the number stays readable; it is not an
  // average.
  if (engine::Time::realtime_since_startup() >= nextUpdateTime) {
    nextUpdateTime = engine::Time::realtime_since_startup() + 1;
    float dt = engine::Time::unscaled_delta_time();
    lastFPS = dt > 0 ? 1 / dt : 0;
  }
  if (!open) return;
  engine::Scene* scene = engine::Scene::Active();
  int seconds = static_cast<int>(engine::Time::realtime_since_startup());
  char clock[32];
  // Minutes are not wrapped into hours: 3725 seconds shows as 62:05.
  std::snprintf(clock, sizeof clock, "%02d:%02d", seconds / 60, seconds % 60);
  char since[32];
  std::snprintf(since, sizeof since, "%.1f", engine::Time::time_since_level_load());
  totalSystemInfo = "Scene: <b>" + (scene ? scene->name() : std::string()) + "</b> : " + since + " sec" +
                    "\nInter count " + std::to_string(interShownCount) + "\nTime: " + clock +
                    " FPS: " + FormatFps(lastFPS);
}

void TestHelper::OnGUI() {
  const float font = mainBtnRect.height / 2;
  engine::Gui::SetFontSize(font);
  char fps[16];
  std::snprintf(fps, sizeof fps, "%.0f", lastFPS);
  open = engine::Gui::Toggle(mainBtnRect, open, open ? "Hide" : fps);
  if (open) {
    engine::Gui::Label(systemInfoRect, totalSystemInfo);
    engine::Rect slider{mainBtnRect.x + mainBtnRect.width + 10, mainBtnRect.y + mainBtnRect.height / 2,
                        mainBtnRect.width * 3, mainBtnRect.height / 2};
    char scale[32];
    std::snprintf(scale, sizeof scale, "<b>Scale x%.1f</b>", engine::Time::time_scale());
    engine::Gui::Label({slider.x, mainBtnRect.y, slider.width, mainBtnRect.height / 2}, scale);
    float value = engine::Gui::HorizontalSlider(slider, slider_, 0, 6);
    // Writes the time scale only when the whole step changes, so a scale set elsewhere is not
    // overwritten on each pass. Moving from 2.3 to 2.9 does nothing; going on to 3.1 sets 1.5.
    if (std::floor(value) != std::floor(slider_)) {
      if (firstChange) {
        firstChange = false;
        Utility::AudioCoreBridge::ChangeHandleTimeScaleForAudio(true);
      }
      engine::Time::set_time_scale(ScaleForSlider(value));
    }
    slider_ = value;
  }
  int errors = 0;
  {
    // The lock must end with this block, because errorsList() below takes the same non-recursive
    // mutex.
    std::lock_guard lock(mutex_);
    errors = errorsCount;
  }
  if (errors == 0) return;
  engine::Rect errors_btn{mainBtnRect.x, mainBtnRect.y + mainBtnRect.height + 5, mainBtnRect.width * 2,
                          mainBtnRect.height};
  if (engine::Gui::Button(errors_btn, "ERRORS: " + std::to_string(errors))) {
    openErrorsLog = !openErrorsLog;
    scrollPosition = {0, 1e9f};  // the log opens at its end
    if (auto* es = engine::EventSystem::current()) es->set_enabled(!openErrorsLog);
  }
  if (!openErrorsLog) return;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  std::string text = errorsList();
  int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + additionalLine + 1;
  engine::Rect view{0, 0, w - 30, std::max(h, lines * font * 1.3f)};
  if (engine::Gui::Button({w - errors_btn.width - 5, 5, errors_btn.width, errors_btn.height}, "Click to copy"))
    engine::Clipboard::Set(text);
  scrollPosition =
      engine::Gui::BeginScrollView({0, errors_btn.height + 10, w, h - errors_btn.height - 10}, scrollPosition, view);
  // A click anywhere on the text closes the log. The pass still runs to the end, so
  // BeginScrollView keeps its matching EndScrollView.
  if (engine::Gui::Button(view, "")) {
    openErrorsLog = false;
    if (auto* es = engine::EventSystem::current()) es->set_enabled(true);
  }
  engine::Gui::Label(view, text);
  engine::Gui::EndScrollView();
}

}  // namespace Vexo
