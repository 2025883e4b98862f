#pragma once
// The on-screen test overlay on the service container: scene, time and FPS,
// full-screen ads shown, a time-scale slider, and the errors of the log with
// a button to read and copy them. Switched on and off in the hidden menu.
#include <mutex>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

namespace Vexo {

class TestHelper : public engine::Behaviour {
 public:
  static TestHelper* Instance();

  int errorsCount = 0;
  int additionalLine = 0;
  int interShownCount = 0;
  int maxLogLineCount = 55;
  float lastFPS = 0;
  float nextUpdateTime = 0;
  bool open = true;
  bool openErrorsLog = false;
  bool firstChange = true;
  std::string totalSystemInfo;
  engine::Rect mainBtnRect, systemInfoRect;
  engine::Vector2 scrollPosition;

  // The collected error lines (a copy: the log may be written from any thread).
  std::string errorsList() const;
  // Time scale from the slider's whole steps 0..6: 0 to 3 in steps of 0.5.
  static float ScaleForSlider(float value);
  static std::string FormatFps(float fps);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void OnGUI() override;

 private:
  void OnLog(const std::string& message, const std::string& stack, engine::LogType type);
  void OnFullscreenAd(bool visible);
  int log_id_ = 0;
  float slider_ = 2;
  bool dragging_ = false;
  engine::Vector2 drag_offset_;
  mutable std::mutex mutex_;
  std::string errors_;
};

}  // namespace Vexo
