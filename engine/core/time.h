#pragma once
// Frame time. The clock is real, or deterministic (a fixed frame time and no
// sleeping), which tests and headless runs use.
namespace engine {

struct TimeState {
  float delta_time = 0, unscaled_delta_time = 0, time = 0, unscaled_time = 0, realtime = 0;
  float level_load_time = 0;
  long frame_count = 0;
  float time_scale = 1;
  float fixed_delta_time = 0.02f;
  float maximum_delta_time = 1.0f / 3.0f;
  bool in_fixed = false;
  float saved_delta = 0;
};

class Time {
 public:
  static float delta_time() { return s_.delta_time; }  // scaled, capped by maximum_delta_time
  static float unscaled_delta_time() { return s_.unscaled_delta_time; }
  static float time() { return s_.time; }
  static float unscaled_time() { return s_.unscaled_time; }
  static float realtime_since_startup() { return s_.realtime; }
  static float time_since_level_load() { return s_.time - s_.level_load_time; }
  static long frame_count() { return s_.frame_count; }
  static float time_scale() { return s_.time_scale; }
  static void set_time_scale(float s) { s_.time_scale = s < 0 ? 0 : s; }
  static float fixed_delta_time() { return s_.fixed_delta_time; }
  static void set_fixed_delta_time(float f) { s_.fixed_delta_time = f; }
  static float maximum_delta_time() { return s_.maximum_delta_time; }
  static void set_maximum_delta_time(float m) { s_.maximum_delta_time = m; }
  // Inside FixedUpdate, delta_time reads as fixed_delta_time.
  static bool in_fixed_step() { return s_.in_fixed; }

  // Engine use: advance by one frame of `real_dt` seconds.
  static void Advance(float real_dt);
  static void MarkLevelLoaded() { s_.level_load_time = s_.time; }
  static void SetInFixedStep(bool in);
  static void Reset();

 private:
  static inline TimeState s_;
};

}  // namespace engine
