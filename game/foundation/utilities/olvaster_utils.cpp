/*
 * Starts animations part of the way in and looks up animation lengths and event times by name. The
 * two setters let the animation state create the track entry and then move that entry's track
 * time. The lookups search the skeleton's data and answer a miss with one error line and 0, so the
 * returned number alone does not tell a missing event from one at time 0. Nothing is kept between
 * calls.
 */
#include "game/foundation/utilities/olvaster_utils.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Olvaster {
namespace {

// The name of the data comes first and the skin name is the fallback. A null skeleton gives an
// empty name, so the error helpers can be called without one.
std::string SkeletonName(const engine::Skeleton* skeleton) {
  if (!skeleton) return {};
  if (skeleton->data() && !skeleton->data()->name().empty()) return skeleton->data()->name();
  return skeleton->skin_name();
}

void MissingAnimation(const engine::Skeleton* skeleton, std::string_view name) {
  engine::Log::Error("The skeleton " + SkeletonName(skeleton) +
                     " does not have the required animation: " + std::string(name));
}

void MissingEvent(const engine::Skeleton* skeleton, std::string_view name) {
  engine::Log::Error("The skeleton " + SkeletonName(skeleton) +
                     " does not have the required event: " + std::string(name));
}

// The first event of that name in the animation, in time order.
const engine::SkeletonEvent* FindEvent(const engine::Animation& a, std::string_view name) {
  for (auto& e : a.events)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace

std::shared_ptr<engine::TrackEntry> Utils::SetAnimationAtRandomFrame(engine::AnimationState* state, int track_index,
                                                                     std::string_view animation_name, bool loop) {
  if (!state) return nullptr;
  auto entry = state->SetAnimation(track_index, animation_name, loop);
  // The time can only be moved after SetAnimation, which returns the entry. An entry without an
  // animation has no length to draw from and goes back to the caller as it is.
  if (entry && entry->animation) entry->track_time = engine::Random::Range(0.0f, entry->animation->duration);
  return entry;
}

// A duration of 25 on an animation of 2 seconds starts it at 0.5, and 150 is cut to 100 and starts
// it at the end.
std::shared_ptr<engine::TrackEntry> Utils::SetAnimationWithDuration(engine::AnimationState* state, int track_index,
                                                                    std::string_view animation_name, bool loop,
                                                                    float duration) {
  if (!state) return nullptr;
  auto entry = state->SetAnimation(track_index, animation_name, loop);
  if (entry && entry->animation)
    entry->track_time = entry->animation->duration * std::clamp(duration / 100.0f, 0.0f, 1.0f);
  return entry;
}

// A null skeleton, missing data and an unknown name all fall through to the same error.
float Utils::GetAnimationDuration(const engine::Skeleton* skeleton, std::string_view animation_name) {
  if (skeleton && skeleton->data())
    if (const engine::Animation* a = skeleton->data()->FindAnimation(animation_name)) return a->duration;
  MissingAnimation(skeleton, animation_name);
  return 0;
}

// The first animation in the list that has the event decides the time. When several share an event
// name, use the overload that also takes the animation's name.
float Utils::GetAnimationEventTime(const engine::Skeleton* skeleton, std::string_view event_name) {
  if (skeleton && skeleton->data())
    for (auto& a : skeleton->data()->animations)
      if (auto* e = FindEvent(a, event_name)) return e->time;
  MissingEvent(skeleton, event_name);
  return 0;
}

float Utils::GetAnimationEventTime(const engine::Skeleton* skeleton, std::string_view animation_name,
                                   std::string_view event_name) {
  // Remembers whether the animation exists at all, so that the error below names what is really
  // missing: the event or the animation.
  bool found = false;
  if (skeleton && skeleton->data())
    for (auto& a : skeleton->data()->animations) {
      if (a.name != animation_name) continue;
      found = true;
      if (auto* e = FindEvent(a, event_name)) return e->time;
    }
  if (found)
    MissingEvent(skeleton, event_name);
  else
    MissingAnimation(skeleton, animation_name);
  return 0;
}

}  // namespace Olvaster
