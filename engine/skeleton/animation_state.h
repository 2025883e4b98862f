#pragma once
// Tracks of skeleton animations.
//
// Each track has a current entry and a queue of entries to follow it.
// Update(delta) advances the entries' track times (delta x state time_scale x
// entry time_scale), raises timeline events and loop completions the time
// passed, and starts a queued entry once the current one's track time reaches
// the queued entry's delay. Apply(skeleton) poses the skeleton: track 0 from
// the setup pose, higher tracks over it; an entry with mix_duration > 0
// blends from the entry it replaced. Callbacks (start, event, complete, end)
// run at the end of Update, after every track moved, so a callback may set
// or queue animations safely.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class Skeleton;

class TrackEntry {
 public:
  const Animation* animation = nullptr;
  int track_index = 0;
  bool loop = false;
  float delay = 0;       // track time of the previous entry at which this one starts (queued entries)
  float track_time = 0;  // seconds this entry has played (scaled by its time_scale)
  float track_end = std::numeric_limits<float>::infinity();
  float animation_start = 0;
  float animation_end = 0;  // the animation's duration unless changed
  float time_scale = 1;
  float alpha = 1;
  float mix_duration = 0;
  float mix_time = 0;
  std::shared_ptr<TrackEntry> next;         // queued after this one
  std::shared_ptr<TrackEntry> mixing_from;  // the entry it replaced, while blending

  Event<TrackEntry*> start, interrupt, end, complete;
  Event<TrackEntry*, const SkeletonEvent&> event;

  std::string animation_name() const { return animation ? animation->name : std::string(); }
  // Seconds into the animation (wrapped when looping).
  float AnimationTime() const;
  // A one-shot entry that played to its end, or a looping one that finished a pass.
  bool IsComplete() const { return completed_; }

 private:
  friend class AnimationState;
  float track_last_ = -1;  // track time up to which events were raised
  bool completed_ = false;
  bool started_ = false;
};

class AnimationState {
 public:
  explicit AnimationState(const SkeletonData* data) : data_(data) {}

  float time_scale = 1;
  float default_mix = 0;  // seconds of blending when an entry replaces another

  // Replaces the track's entries; null (and a warning) for an unknown name.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  std::shared_ptr<TrackEntry> SetAnimation(int track, const Animation* animation, bool loop);
  // Queues after the last entry of the track. delay <= 0 means "when the last entry
  // ends" (its duration, or the end of its current pass when looping) plus delay.
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
  std::shared_ptr<TrackEntry> AddAnimation(int track, const Animation* animation, bool loop, float delay);
  void ClearTrack(int track);
  void ClearTracks();
  TrackEntry* GetCurrent(int track) const;
  std::shared_ptr<TrackEntry> GetCurrentShared(int track) const;
  int track_count() const { return static_cast<int>(tracks_.size()); }

  void Update(float delta);
  // Poses the skeleton from the current entries; false when no track is playing.
  bool Apply(Skeleton& skeleton) const;

  // Raised for every entry, after the entry's own callbacks.
  Event<TrackEntry*> start, interrupt, end, complete;
  Event<TrackEntry*, const SkeletonEvent&> event;

 private:
  struct Pending {
    enum Kind { Start, Interrupt, End, Complete, EventFired } kind;
    std::shared_ptr<TrackEntry> entry;
    SkeletonEvent ev;
  };
  std::shared_ptr<TrackEntry> NewEntry(int track, const Animation* a, bool loop);
  void SetCurrent(int track, std::shared_ptr<TrackEntry> entry, bool interrupt);
  void QueueTimeEvents(const std::shared_ptr<TrackEntry>& e, float from, float to);
  void Drain();
  const Animation* Find(std::string_view name) const;

  const SkeletonData* data_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  std::vector<Pending> pending_;
  bool draining_ = false;
  mutable bool reset_bones_ = false;
};

}  // namespace engine
