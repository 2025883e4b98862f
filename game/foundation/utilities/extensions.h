#pragma once
// Extensions: the game's static utilities. Random picks and draws from lists
// use the engine's global generator; tweens are step routines on scaled time
// that end exactly on their target (start them on a component's runner and
// co_yield them to wait).
//
// Bad arguments (an index out of range, an empty list to draw from, a
// negative size, a range Fill cannot make) throw std::out_of_range or
// std::invalid_argument; nothing here catches them.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/routines/routine.h"
#include "game/foundation/utilities/lerp_instruction.h"

namespace engine {
class Camera;
class SpriteRenderer;
class Image;
class BoxCollider2D;
}  // namespace engine

class Extensions {
 public:
  using Routine = engine::Routine;
  using Vector3 = engine::Vector3;
  using Vector2 = engine::Vector2;

  // ---- Random choice and extraction ----

  template <class T>
  static T& Random(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("Get Random Element from empty list");
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }
  template <class T>
  static T& Random(std::vector<T>& list, int bottom, int top_excluded) {
    int i = engine::Random::Range(bottom, top_excluded);
    if (i < 0 || i >= static_cast<int>(list.size())) throw std::out_of_range("index");
    return list[static_cast<size_t>(i)];
  }
  template <class T>
  static int RandomIndex(const std::vector<T>& list) {
    return engine::Random::Range(0, static_cast<int>(list.size()));
  }
  template <class T>
  static T ExtractAt(std::vector<T>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) throw std::out_of_range("index");
    T value = std::move(list[static_cast<size_t>(index)]);
    list.erase(list.begin() + index);
    return value;
  }
  template <class T>
  static T ExtractRandom(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("Get Random Element from empty list");
    return ExtractAt(list, RandomIndex(list));
  }
  template <class T>
  static int ExtractRandom(std::vector<T>& list, T& value) {
    if (list.empty()) throw std::out_of_range("Get Random Element from empty list");
    int i = RandomIndex(list);
    value = ExtractAt(list, i);
    return i;
  }
  // The first element matching; the type's default (list unchanged) when none does.
  template <class T, class P>
  requires std::is_invocable_r_v<bool, P, const T&>
  static T Extract(std::vector<T>& list, P match) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& v) { return match(v); });
    if (it == list.end()) return T{};
    T value = std::move(*it);
    list.erase(it);
    return value;
  }
  // Removes the first equal element, if any; returns `obj` in every case.
  template <class T>
  static T Extract(std::vector<T>& list, const T& obj) {
    auto it = std::find(list.begin(), list.end(), obj);
    if (it != list.end()) list.erase(it);
    return obj;
  }
  // Every order equally likely: elements are drawn one by one from a copy.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    std::vector<T> copy = std::move(list);
    list.clear();
    list.reserve(copy.size());
    while (!copy.empty()) list.push_back(ExtractRandom(copy));
  }
  static void Fill(std::vector<int>& list, int min, int max_included);
  // `amount` distinct values of the range in random order; cut to the range's size.
  static void FillWithRandom(std::vector<int>& list, int min, int max_included, int amount);

  // ---- List and array queries ----

  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>* list) {
    return !list || list->empty();
  }
  template <class T>
  static T& First(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("index");
    return list.front();
  }
  template <class T>
  static T& Last(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("index");
    return list.back();
  }
  template <class T, class P>
  static T Find(const std::vector<T>& list, P predicate) {
    for (auto& v : list)
      if (predicate(v)) return v;
    return T{};
  }
  template <class T>
  static int IndexOf(const std::vector<T>& array, const T& value) {
    if constexpr (std::is_pointer_v<T>)
      if (!value) throw std::invalid_argument("value");
    for (size_t i = 0; i < array.size(); ++i)
      if (array[i] == value) return static_cast<int>(i);
    return -1;
  }
  template <class T>
  static std::vector<T> Resize(const std::vector<T>& array, int size) {
    if (size < 0) throw std::out_of_range("size");
    std::vector<T> out(static_cast<size_t>(size));
    std::copy_n(array.begin(), std::min(array.size(), out.size()), out.begin());
    return out;
  }

  // ---- Component searches ----

  // Every component of `type` under each root of the active scene, in root order.
  static std::vector<engine::Component*> FindAllObjectsInScene(const engine::Object* me, const engine::TypeInfo& type,
                                                               bool include_inactive);
  template <class T>
  static std::vector<T*> FindAllObjectsInScene(const engine::Object* /*me*/, bool include_inactive) {
    std::vector<T*> out;
    if (engine::Scene* s = engine::Scene::Active())
      for (engine::SceneObject* root : s->root_objects())
        for (T* c : root->GetComponentsInChildren<T>(include_inactive)) out.push_back(c);
    return out;
  }
  // Inactive ones included.
  template <class T, class P>
  static T* GetComponentInChildren(const engine::Component* me, P predicate) {
    for (T* c : me->scene_object()->GetComponentsInChildren<T>(true))
      if (predicate(c)) return c;
    return nullptr;
  }
  template <class T, class U>
  static std::vector<T*> GetAllComponents(const std::vector<U*>& from, bool include_inactive) {
    std::vector<T*> out;
    for (U* u : from) {
      if (!u || (!include_inactive && !u->scene_object()->active_in_hierarchy())) continue;
      for (T* c : u->scene_object()->template GetComponents<T>()) out.push_back(c);
    }
    return out;
  }
  template <class T, class U>
  static std::vector<T*> GetAllComponentsInChildren(const std::vector<U*>& from) {
    std::vector<T*> out;
    for (U* u : from)
      if (u)
        for (T* c : u->scene_object()->template GetComponentsInChildren<T>(false)) out.push_back(c);
    return out;
  }
  template <class T, class U>
  static std::vector<T*> GetComponentFromEach(const std::vector<U*>& from) {
    std::vector<T*> out;
    for (U* u : from)
      if (T* c = u ? u->scene_object()->template GetComponent<T>() : nullptr) out.push_back(c);
    return out;
  }
  template <class T, class U>
  static std::vector<T*> GetComponentInChildrenFromEach(const std::vector<U*>& from) {
    std::vector<T*> out;
    for (U* u : from)
      if (T* c = u ? u->scene_object()->template GetComponentInChildren<T>(false) : nullptr) out.push_back(c);
    return out;
  }

  // ---- Vector, rectangle and colour one-liners ----

  static Vector3 Multiply(Vector3 me, Vector3 other) { return {me.x * other.x, me.y * other.y, me.z * other.z}; }
  static Vector3 Divide(Vector3 me, Vector3 with) { return {me.x / with.x, me.y / with.y, me.z / with.z}; }
  static engine::Rect Multiply(engine::Rect me, engine::Rect with) {
    return {me.x * with.x, me.y * with.y, me.width * with.width, me.height * with.height};
  }
  static engine::Rect Add(engine::Rect me, engine::Rect with) {
    return {me.x + with.x, me.y + with.y, me.width + with.width, me.height + with.height};
  }
  static Vector3 Clamp(Vector3 me, Vector3 bottom, Vector3 top);
  static Vector3 MaxValues(Vector3 me, Vector3 other);
  static Vector3 MinValues(Vector3 me, Vector3 other);
  static Vector3 GetXDifference(Vector3 me, Vector3 other) { return {me.x - other.x, 0, 0}; }
  static Vector3 GetYDifference(Vector3 me, Vector3 other) { return {0, me.y - other.y, 0}; }
  static Vector3 GetZDifference(Vector3 me, Vector3 other) { return {0, 0, me.z - other.z}; }
  static float SqrDistance(Vector3 a, Vector3 b) { return (a - b).sqr_magnitude(); }
  static float SqrDistance(Vector2 a, Vector2 b) { return (a - b).sqr_magnitude(); }
  static float InverseLerp(Vector3 current, Vector3 first, Vector3 second);
  static float InverseLerpXY(Vector3 current, Vector3 first, Vector3 second);
  static Vector3 MakeVector3(const void* /*me*/, float value) { return {value, value, value}; }

  // ---- Setters of one property ----

  static void SetPosition(engine::Transform* me, Vector3 wher) { me->set_position(wher); }
  static void SetLocalPosition(engine::Transform* me, Vector3 wher) { me->set_local_position(wher); }
  static void SetScale(engine::Transform* me, Vector3 value) { me->set_local_scale(value); }
  static void SetXScale(engine::Transform* me, float value);
  static void SetYScale(engine::Transform* me, float value);
  static void SetZScale(engine::Transform* me, float value);
  static void SetLocalRotation(engine::Transform* me, Vector3 rotation) { me->set_local_euler_angles(rotation); }
  static void SetXRotation(engine::Transform* me, float value);
  static void SetYRotation(engine::Transform* me, float value);
  static void SetZRotation(engine::Transform* me, float value);
  static void SetAlpha(engine::SpriteRenderer* me, float value);
  static void SetAlpha(engine::Image* me, float value);
  static void SetColor(engine::SpriteRenderer* me, engine::Color value);
  static void SetOrthoSize(engine::Camera* camera, float value);

  // ---- Other operations ----

  // The camera a helper works through: the one given, else the main camera;
  // null, with one line until a camera turns up again, when there is neither.
  static engine::Camera* CameraOrMain(engine::Camera* camera, const char* purpose);
  // The pointer's current screen position turned into a world point by the
  // camera (the main camera when it is unset); none when there is no camera,
  // and the tap is refused.
  static std::optional<Vector3> WorldMousePosition(const engine::Camera* camera);
  // Sizes and centres the collider on world bounds, undoing the object's world scale.
  static void Fit(engine::BoxCollider2D* collider, const engine::Bounds& bounds);
  static void StopAndSetNullCoroutine(engine::Component* me, engine::RoutineHandle& routine);
  static void StopCoroutine(engine::Component* me, engine::RoutineHandle routine);

  // ---- Tweens ----

  using Instructions = std::vector<std::shared_ptr<LerpInstruction>>;

  // Drives every instruction from fraction 0 to past 1 over `time` seconds of
  // scaled time. The test precedes the time step, so the last fraction is
  // above 1 and clamped lerps land exactly on their targets. A time of 0
  // reaches the targets at the first step; a negative one (or not a number)
  // ends at once without a change.
  static Routine LerpAll(const void* me, float time, Instructions instructions);
  template <class T>
  static Routine Lerp(const void* me, float time, std::shared_ptr<LerpInstructionOf<T>> instruction) {
    return LerpAll(me, time, Instructions{std::move(instruction)});
  }
  template <class T>
  static Routine Lerp(const void* me, float time, T initial, T last, LerpMethod<T> lerp, SetValueMethod<T> set_value) {
    return Lerp<T>(me, time,
                   std::make_shared<LerpInstructionOf<T>>(std::move(initial), std::move(last), std::move(lerp),
                                                          std::move(set_value)));
  }
  // Moves the value towards `last` by at most speed x scaled frame time per
  // frame until it equals the target exactly; a start on the target ends at
  // once without calling the setter.
  template <class T>
  static Routine DoTowards(const void* /*me*/, float speed, T initial, T last, std::function<T(T, T, float)> do_towards,
                           SetValueMethod<T> set_value) {
    T value = std::move(initial);
    while (!(value == last)) {
      value = do_towards(value, last, speed * engine::Time::delta_time());
      set_value(value);
      co_yield nullptr;
    }
  }

  static Routine MoveOverTime(engine::Transform* me, Vector3 wher, float time);
  static Routine MoveOverTime(engine::Transform* me, Vector3 wher, float time, SetValueMethod<Vector3> set_position);
  static Routine Move(engine::Transform* me, Vector3 wher, float speed);
  static Routine Move(engine::Transform* me, Vector3 wher, float speed, SetValueMethod<Vector3> set_position);
  static Routine MoveLocal(engine::Transform* me, Vector3 wher, float speed);
  static Routine MoveLocal(engine::Transform* me, Vector3 wher, float speed, SetValueMethod<Vector3> set_position);
  // Euler angles as the engine reports them (0..360), component by component.
  static Routine RotateOverTime(engine::Transform* me, Vector3 how_much, float time);
  static Routine RotateOverTimeFinal(engine::Transform* me, Vector3 final_angles, float time);
  static Routine ScaleOverTime(engine::Transform* me, Vector3 end_value, float time);
  static Routine ScaleOverTime(engine::Transform* me, Vector3 start, Vector3 end, float time);
  static Routine ScaleSelf(engine::Transform* me, Vector3 end_value, float speed);
  static Routine SetAlphaOverTime(engine::SpriteRenderer* me, float initial_value, float final_value, float time);
  // Zooms and pans the camera together: size first, then position.
  static Routine Movement(engine::Camera* me, float orthographic_size, Vector3 position, float time);
  // The same with a time of its own for each; ends when the longer is done.
  static Routine Movement(engine::Camera* me, float orthographic_size, float size_time, Vector3 position,
                          float position_time);

  // The clamped lerps and the move-towards step the named tweens use.
  static float LerpReal(float a, float b, float t) { return engine::mathf::Lerp(a, b, t); }
  static Vector3 LerpVector(Vector3 a, Vector3 b, float t);
  static engine::Color LerpColor(engine::Color a, engine::Color b, float t);
  static Vector3 MoveTowardsVector(Vector3 current, Vector3 target, float max_step);
};
