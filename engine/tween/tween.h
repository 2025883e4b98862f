#pragma once
// Value tweening: tweens animate a value from its current state to an end
// over a duration through a getter/setter pair, with an ease, delay, loops
// and callbacks; sequences place tweens and callbacks on one timeline.
//
//   DOMove(transform(), {2, 0, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Next(); });
//   Sequence s = Tweens::NewSequence();
//   s.Append(DOScale(t, 1.2f, 0.2f)).AppendInterval(0.1f).AppendCallback([] { ... });
//
// Handles are weak: a TweenHandle reads as inactive once its tween is
// killed or completed (auto-kill), and a later tween never revives it.
// A tween with a target (SetTarget, every shortcut) dies silently when the
// target is destroyed. Killing never runs callbacks unless asked to
// complete: Kill(true) jumps to the end and runs OnComplete, then OnKill.
// OnKill runs only when a tween is killed after completing (auto-kill or
// Kill(true)). Creating and killing tweens inside callbacks is safe.
//
// Tweens update once per frame (after Update and routines); scaled tweens
// step by Time::delta_time(), SetUpdate(true) ones by unscaled time.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType : unsigned char { Restart, Yoyo, Incremental };
// Fast: each Euler angle takes its shortest way; FastBeyond360: the raw
// difference, so 0 -> 720 turns twice.
enum class RotateMode : unsigned char { Fast, FastBeyond360 };
enum class PathType : unsigned char { Linear, CatmullRom };
// How a path tween would orient its target; orientation is not applied, the
// mode is kept for callers that name it.
enum class PathMode : unsigned char { Ignore, Full3D, TopDown2D, Sidescroller2D };

using TweenCallback = std::function<void()>;
using WaypointCallback = std::function<void(int index)>;

// Key of a tween for Kill(id)/Pause(id): an integer or a text.
class TweenId {
 public:
  TweenId() = default;
  TweenId(int v) : v_(static_cast<long long>(v)) {}        // NOLINT
  TweenId(long long v) : v_(v) {}                          // NOLINT
  TweenId(std::string v) : v_(std::move(v)) {}             // NOLINT
  TweenId(const char* v) : v_(std::string(v ? v : "")) {}  // NOLINT
  TweenId(std::string_view v) : v_(std::string(v)) {}      // NOLINT
  bool empty() const { return v_.index() == 0; }
  bool operator==(const TweenId&) const = default;

 private:
  std::variant<std::monostate, long long, std::string> v_;
};

// A reusable set of options and callbacks, applied with SetAs().
struct TweenParams {
  Ease ease = Ease::Unset;
  float overshoot = kDefaultOvershoot;
  float period = kDefaultPeriod;
  float delay = 0;
  int loops = 1;
  LoopType loop_type = LoopType::Restart;
  bool relative = false;
  bool ignore_time_scale = false;
  bool speed_based = false;
  int auto_kill = -1;  // -1: leave as is
  TweenId id;
  Object* target = nullptr;
  TweenCallback on_start, on_update, on_step_complete, on_complete, on_kill, on_pause, on_play;
  WaypointCallback on_waypoint_change;
};

class TweenHandle {
 public:
  TweenHandle() = default;

  // Alive: not killed (a completed tween with auto-kill off stays active).
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsSequence() const;
  explicit operator bool() const { return IsActive(); }
  bool operator==(const TweenHandle&) const = default;

  // Seconds played, without the delay; of the current loop only when !include_loops.
  float Elapsed(bool include_loops = true) const;
  // Without the delay; infinite loops give infinity.
  float Duration(bool include_loops = true) const;
  float Delay() const;
  int Loops() const;
  int CompletedLoops() const;

  TweenHandle& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = kDefaultPeriod);
  // By name ("OutBack"); an unknown name logs a warning and keeps the ease.
  TweenHandle& SetEase(std::string_view name);
  TweenHandle& SetEase(const char* name) { return SetEase(std::string_view(name)); }
  TweenHandle& SetEase(TweenCurve curve);
  TweenHandle& SetEase(EaseFunction ease);
  TweenHandle& SetDelay(float seconds);
  // loops: 1 plays once, -1 for ever. Inside a sequence set this before Append.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle& SetRelative(bool relative = true);
  TweenHandle& SetUpdate(bool ignore_time_scale);
  TweenHandle& SetAutoKill(bool auto_kill = true);
  // The duration is read as units per second (distance of the change, or path length).
  TweenHandle& SetSpeedBased(bool speed_based = true);
  TweenHandle& SetId(TweenId id);
  TweenHandle& SetTarget(Object* target);
  TweenHandle& SetAs(const TweenParams& params);
  // Plays from `end` to the current value; the target jumps to `end` at once.
  TweenHandle& From(bool relative = false);

  TweenHandle& OnStart(TweenCallback cb);
  TweenHandle& OnUpdate(TweenCallback cb);
  TweenHandle& OnStepComplete(TweenCallback cb);
  TweenHandle& OnComplete(TweenCallback cb);
  TweenHandle& OnKill(TweenCallback cb);
  TweenHandle& OnPause(TweenCallback cb);
  TweenHandle& OnPlay(TweenCallback cb);
  TweenHandle& OnWaypointChange(WaypointCallback cb);

  void Kill(bool complete = false);
  void Pause();
  void Play();
  void TogglePause();
  // Back to the start (values included) and playing.
  void Restart(bool include_delay = true);
  // Jumps to the end running the callbacks; with infinite loops, to the end of the current loop.
  void Complete();
  // Jumps to `seconds` (without the delay) without running callbacks.
  void Goto(float seconds, bool and_play = false);

  uint32_t slot() const { return index_; }
  uint32_t generation() const { return generation_; }

 protected:
  friend class TweenManager;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0: never a tween
};

class Sequence : public TweenHandle {
 public:
  Sequence() = default;
  // Adds after everything already there. A tween belongs to one sequence and
  // must not have started; its own delay and loops count in its length.
  Sequence& Append(const TweenHandle& tween);
  // Starts at the same time as the last appended/joined/inserted item.
  Sequence& Join(const TweenHandle& tween);
  Sequence& Insert(float at, const TweenHandle& tween);
  Sequence& Prepend(const TweenHandle& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(TweenCallback cb);
  Sequence& InsertCallback(float at, TweenCallback cb);
  Sequence& PrependCallback(TweenCallback cb);

 private:
  friend class TweenManager;
};

struct TweenSettings {
  Ease default_ease = Ease::OutQuad;
  bool default_auto_kill = true;
  bool safe_mode = true;  // exceptions in callbacks and setters are logged, not propagated
  int capacity = 256;     // records reserved up front
};

// Value kinds for the generic To(): float, Vector2, Vector3, Color, Quaternion.
namespace tween_detail {
enum class ValueKind : unsigned char { None, Float, Vector2, Vector3, Color, Quaternion, EulerFast, EulerBeyond };
template <class T>
struct Traits;
template <>
struct Traits<float> {
  static constexpr ValueKind kind = ValueKind::Float;
  static constexpr int n = 1;
  static void Put(const float& v, float* o) { o[0] = v; }
  static float Get(const float* i) { return i[0]; }
};
template <>
struct Traits<Vector2> {
  static constexpr ValueKind kind = ValueKind::Vector2;
  static constexpr int n = 2;
  static void Put(const Vector2& v, float* o) {
    o[0] = v.x;
    o[1] = v.y;
  }
  static Vector2 Get(const float* i) { return {i[0], i[1]}; }
};
template <>
struct Traits<Vector3> {
  static constexpr ValueKind kind = ValueKind::Vector3;
  static constexpr int n = 3;
  static void Put(const Vector3& v, float* o) {
    o[0] = v.x;
    o[1] = v.y;
    o[2] = v.z;
  }
  static Vector3 Get(const float* i) { return {i[0], i[1], i[2]}; }
};
template <>
struct Traits<Color> {
  static constexpr ValueKind kind = ValueKind::Color;
  static constexpr int n = 4;
  static void Put(const Color& v, float* o) {
    o[0] = v.r;
    o[1] = v.g;
    o[2] = v.b;
    o[3] = v.a;
  }
  static Color Get(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};
template <>
struct Traits<Quaternion> {
  static constexpr ValueKind kind = ValueKind::Quaternion;
  static constexpr int n = 4;
  static void Put(const Quaternion& v, float* o) {
    o[0] = v.x;
    o[1] = v.y;
    o[2] = v.z;
    o[3] = v.w;
  }
  static Quaternion Get(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};
using Reader = std::function<void(float* out)>;
using Writer = std::function<void(const float* in)>;
TweenHandle CreateValue(ValueKind kind, int n, const float* end, Reader read, Writer write, float duration,
                        Object* target);
}  // namespace tween_detail

class Tweens {
 public:
  // Defaults for tweens made afterwards; call once at start.
  static void Init(const TweenSettings& settings = {});
  static const TweenSettings& settings();

  // The setter is kept as given inside the stored writer, so each update
  // reaches it through one indirect call.
  template <class T, class Setter>
  static TweenHandle To(std::type_identity_t<std::function<T()>> getter, Setter&& setter, T end, float duration) {
    return ToFor<T>(nullptr, std::move(getter), std::forward<Setter>(setter), end, duration);
  }
  // As To(), dying silently with `target` (other modules' one-liners use this).
  template <class T, class Setter>
  static TweenHandle ToFor(Object* target, std::type_identity_t<std::function<T()>> getter, Setter&& setter, T end,
                           float duration) {
    static_assert(std::is_invocable_v<Setter&, T>, "the setter takes the tweened value");
    using Tr = tween_detail::Traits<T>;
    float e[4] = {0, 0, 0, 0};
    Tr::Put(end, e);
    return tween_detail::CreateValue(
        Tr::kind, Tr::n, e, [g = std::move(getter)](float* o) { Tr::Put(g(), o); },
        [s = std::decay_t<Setter>(std::forward<Setter>(setter))](const float* i) mutable { s(Tr::Get(i)); }, duration,
        target);
  }
  // A tween of a plain number handed to `on_value` each update.
  static TweenHandle Virtual(float from, float to, float duration, std::function<void(float)> on_value);
  // Runs `callback` after `delay` seconds (unscaled by default).
  static TweenHandle DelayedCall(float delay, TweenCallback callback, bool ignore_time_scale = true);
  static Sequence NewSequence();

  // Global control; each returns how many tweens it touched. Kill by target
  // or id also reaches tweens inside sequences.
  static int KillAll(bool complete = false);
  static int Kill(Object* target, bool complete = false);
  static int Kill(const TweenId& id, bool complete = false);
  static int PauseAll();
  static int PlayAll();
  // Pauses every playing tween and returns them, so a global pause can later
  // play exactly those (tweens paused by their own code stay paused).
  static std::vector<TweenHandle> PausePlaying();
  static int Pause(Object* target);
  static int Play(Object* target);
  static int Pause(const TweenId& id);
  static int Play(const TweenId& id);
  static int Complete(Object* target);
  static bool IsTweening(Object* target);
  static int TotalPlaying();
  static int TotalActive();

  // One frame: scaled tweens advance by scaled_dt, unscaled ones by unscaled_dt.
  static void Update(float scaled_dt, float unscaled_dt);
  // Drops every tween without callbacks and restores the defaults (engine shutdown).
  static void Reset();
};

}  // namespace engine
