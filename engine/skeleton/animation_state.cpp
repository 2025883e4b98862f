/*
 * Plays animations on numbered tracks, separating time, notification and posing. Update moves each
 * track's entry, queues the timeline events it passed and hands over to the entries waiting behind
 * it, with SetCurrent making each switch. All notices collect in pending_ and go out in Drain at
 * the end of Update. Apply only reads the resulting times and blend state, so it should follow
 * Update in a frame.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

// With start 1, end 3 and track time 5, a looping entry gives 1 + fmod(5, 2) = 2, while a one-shot
// holds at 3.
float TrackEntry::AnimationTime() const {
  float dur = animation_end - animation_start;
  if (loop) {
    // An empty range would make fmod divide by zero and return NaN.
    if (dur <= 0) return animation_start;
    float t = std::fmod(std::max(track_time, 0.0f), dur);
    return animation_start + t;
  }
  return std::min(animation_start + std::max(track_time, 0.0f), animation_end);
}

const Animation* AnimationState::Find(std::string_view name) const {
  const Animation* a = data_ ? data_->FindAnimation(name) : nullptr;
  if (!a)
    Log::Warning("Skeleton '" + (data_ ? data_->name() : std::string()) + "': no animation named '" +
                 std::string(name) + "'");
  return a;
}

// The animation must not be null; both callers check it first.
std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation* a, bool loop) {
  auto e = std::make_shared<TrackEntry>();
  e->animation = a;
  e->track_index = track;
  e->loop = loop;
  e->animation_end = a->duration;
  e->mix_duration = default_mix;
  return e;
}

// interrupt is true when a caller replaces the entry and false when a queued entry takes over in
// its turn. The notices are queued as interrupt, end, start, and the old entry's end does not wait
// for the blend to finish.
void AnimationState::SetCurrent(int track, std::shared_ptr<TrackEntry> entry, bool interrupt) {
  if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
  std::shared_ptr<TrackEntry> from = tracks_[track];
  tracks_[track] = entry;
  if (from) {
    if (interrupt) pending_.push_back({Pending::Interrupt, from, {}});
    pending_.push_back({Pending::End, from, {}});
    // Cutting both links drops whatever was queued behind the old entry and any blend it was still
    // in, so at most two entries mix and replaced ones do not pile up in a chain.
    from->next = nullptr;
    from->mixing_from = nullptr;
    if (entry->mix_duration > 0) {
      entry->mixing_from = from;
      entry->mix_time = 0;
    }
    // Bones the replaced animation keyed go back to the setup pose before the new one applies.
    if (track == 0) reset_bones_ = true;
  }
  entry->started_ = true;
  pending_.push_back({Pending::Start, entry, {}});
}

// An unknown name reaches the other overload as null, which leaves the track as it was.
std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  return SetAnimation(track, Find(name), loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const Animation* a, bool loop) {
  if (!a || track < 0) return nullptr;
  auto entry = NewEntry(track, a, loop);
  SetCurrent(track, entry, true);
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  return AddAnimation(track, Find(name), loop, delay);
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const Animation* a, bool loop, float delay) {
  if (!a || track < 0) return nullptr;
  auto entry = NewEntry(track, a, loop);
  std::shared_ptr<TrackEntry> last = track < static_cast<int>(tracks_.size()) ? tracks_[track] : nullptr;
  if (!last) {
    // On an empty track the entry becomes current at once and waits out its delay there; Update
    // counts it down.
    entry->delay = std::max(0.0f, delay);
    SetCurrent(track, entry, true);
    return entry;
  }
  while (last->next) last = last->next;
  last->next = entry;
  if (delay <= 0) {
    float dur = last->animation_end - last->animation_start;
    if (dur > 0) {
      // Finds the end of the current pass, then starts early by the mix time so the blend ends
      // with the pass. For a looping entry of length 2 at track time 3, delay 0 and mix 0.5 give 2
      // * (1 + 1) - 0.5 = 3.5.
      if (last->loop)
        delay += dur * (1 + std::floor(last->track_time / dur));
      else
        delay += std::max(dur, last->track_time);
      delay -= entry->mix_duration;
    } else {
      // An entry of no length has no end to wait for, so the new one is due at once.
      delay = last->track_time;
    }
  }
  entry->delay = std::max(0.0f, delay);
  return entry;
}

// The slot stays, so other tracks keep their indexes. Queued entries are dropped with the current
// one, and the end notice waits for the next Drain.
void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track]) return;
  pending_.push_back({Pending::End, tracks_[track], {}});
  tracks_[track]->next = nullptr;
  tracks_[track] = nullptr;
  if (track == 0) reset_bones_ = true;
}

void AnimationState::ClearTracks() {
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

TrackEntry* AnimationState::GetCurrent(int track) const { return GetCurrentShared(track).get(); }

std::shared_ptr<TrackEntry> AnimationState::GetCurrentShared(int track) const {
  return track >= 0 && track < static_cast<int>(tracks_.size()) ? tracks_[track] : nullptr;
}

// Covers times after from up to and including to, so back-to-back calls raise each event once. A
// from of -1 lets events at time 0 fire on the first call.
void AnimationState::QueueTimeEvents(const std::shared_ptr<TrackEntry>& e, float from, float to) {
  if (!(to > from) || !e->animation) return;
  const Animation& a = *e->animation;
  float start = e->animation_start, end = e->animation_end;
  float dur = end - start;
  auto in_range = [&](const SkeletonEvent& ev) { return ev.time >= start && ev.time <= end; };
  struct Item {
    float t;
    bool complete;
    const SkeletonEvent* ev;
  };
  std::vector<Item> items;
  if (e->loop && dur > 0) {
    if (to - from > dur * 64) from = to - dur * 64;  // a huge step raises a bounded number of passes
    long k0 = static_cast<long>(std::floor(std::max(from, 0.0f) / dur));
    long k1 = static_cast<long>(std::floor(to / dur));
    // Visits each pass the step touches. With length 2, an event at 0.5 and a step from 1.5 to
    // 4.5, this gives completion at 2, the event at 2.5, completion at 4 and the event at 4.5.
    for (long k = k0; k <= k1; ++k) {
      float base = static_cast<float>(k) * dur;
      for (auto& ev : a.events) {
        float t = base + (ev.time - start);
        if (in_range(ev) && t > from && t <= to) items.push_back({t, false, &ev});
      }
      float done = base + dur;
      if (done > from && done <= to) items.push_back({done, true, nullptr});
    }
  } else {
    for (auto& ev : a.events) {
      float t = ev.time - start;
      if (in_range(ev) && t > from && t <= to) items.push_back({t, false, &ev});
    }
    // True only for the step that crosses the end, so a one-shot completes once; so does a looping
    // entry of no length.
    if (from < dur && to >= dur) items.push_back({std::max(dur, 0.0f), true, nullptr});
  }
  // Stability matters at equal times: an event at the very end of a pass stays before that pass's
  // completion, and one at the start of the next pass stays after it.
  std::stable_sort(items.begin(), items.end(), [](const Item& x, const Item& y) { return x.t < y.t; });
  for (auto& it : items) {
    if (it.complete) {
      e->completed_ = true;
      pending_.push_back({Pending::Complete, e, {}});
    } else {
      pending_.push_back({Pending::EventFired, e, *it.ev});
    }
  }
}

void AnimationState::Update(float delta) {
  delta *= time_scale;
  // Time never runs backwards, and a NaN or infinite step would spoil the track times for good.
  if (!std::isfinite(delta) || delta < 0) delta = 0;
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
    std::shared_ptr<TrackEntry> cur = tracks_[i];
    if (!cur) continue;
    float d = delta * cur->time_scale;
    if (cur->delay > 0) {
      cur->delay -= d;
      if (cur->delay > 0) continue;
      // Only the time beyond the delay counts: a delay of 0.2 and a step of 0.5 leave 0.3 to play.
      d = -cur->delay;
      cur->delay = 0;
    }
    if (auto from = cur->mixing_from) {
      // The blend runs on the state's time, not the entry's time_scale. The outgoing entry moves
      // on for its pose, but raises no more timeline events.
      cur->mix_time += delta;
      if (cur->mix_time >= cur->mix_duration)
        cur->mixing_from = nullptr;
      else
        from->track_time += delta * from->time_scale;
    }
    cur->track_time += d;
    QueueTimeEvents(cur, cur->track_last_, cur->track_time);
    cur->track_last_ = cur->track_time;
    // Start queued entries that are due, carrying the time left over into them.
    for (int guard = 0; cur->next && cur->track_time >= cur->next->delay && guard < 64; ++guard) {
      std::shared_ptr<TrackEntry> nx = cur->next;
      float over = cur->track_time - nx->delay;
      // The leftover is turned back into unscaled time before the next entry's scale applies. At
      // time_scale 2, track time 5 and a next delay of 4 leave 1, which is 0.5 unscaled.
      float over_real = cur->time_scale != 0 ? over / cur->time_scale : 0;
      cur->next = nullptr;
      nx->delay = 0;
      SetCurrent(i, nx, false);
      nx->track_time = over_real * nx->time_scale;
      QueueTimeEvents(nx, -1, nx->track_time);
      nx->track_last_ = nx->track_time;
      cur = nx;
    }
    // cur may be a newly started entry by now, and it is that entry's track_end that counts.
    if (cur->track_time >= cur->track_end) ClearTrack(i);
  }
  Drain();
}

void AnimationState::Drain() {
  // An Update called from a handler returns here; the outer loop delivers what it queued.
  if (draining_) return;
  draining_ = true;
  // Callbacks may queue more (a Complete handler setting the next animation).
  for (size_t i = 0; i < pending_.size() && i < 100000; ++i) {
    // Copied because a handler may grow pending_ and move its elements; the copy also keeps the
    // entry alive.
    Pending p = pending_[i];
    TrackEntry* e = p.entry.get();
    try {
      switch (p.kind) {
        case Pending::Start:
          e->start(e);
          start(e);
          break;
        case Pending::Interrupt:
          e->interrupt(e);
          interrupt(e);
          break;
        case Pending::End:
          e->end(e);
          end(e);
          break;
        case Pending::Complete:
          e->complete(e);
          complete(e);
          break;
        case Pending::EventFired:
          e->event(e, p.ev);
          event(e, p.ev);
          break;
      }
    } catch (const std::exception& ex) {
      // A throwing handler is logged; the other callbacks still run.
      Log::Exception(ex);
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
  pending_.clear();
  draining_ = false;
}

bool AnimationState::Apply(Skeleton& sk) const {
  bool any = false;
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
    const TrackEntry* e = tracks_[i].get();
    bool mixing = e && e->mixing_from && e->mix_duration > 0 && e->mixing_from->animation;
    // Comes before the skip below so that a cleared track 0 still returns the bones to the setup
    // pose once. While mixing it runs on every call, as the incoming pose is added on top.
    if (i == 0 && (reset_bones_ || mixing)) {
      sk.SetBonesToSetupPose();
      reset_bones_ = false;
    }
    if (!e || e->delay > 0 || !e->animation) continue;
    any = true;
    MixBlend blend = i == 0 ? MixBlend::Setup : MixBlend::Replace;
    if (mixing) {
      // The weights are complementary: a mix time of 0.25 out of 1 gives the outgoing entry 0.75
      // and the incoming one 0.25, each times its own alpha. The last argument passes from one to
      // the other at the halfway point.
      float a = mathf::Clamp01(e->mix_time / e->mix_duration);
      const TrackEntry& f = *e->mixing_from;
      f.animation->Apply(sk, f.AnimationTime(), false, (1 - a) * f.alpha, blend, a < 0.5f);
      e->animation->Apply(sk, e->AnimationTime(), false, a * e->alpha, i == 0 ? MixBlend::Add : MixBlend::Replace,
                          a >= 0.5f);
    } else {
      e->animation->Apply(sk, e->AnimationTime(), false, e->alpha, blend, true);
    }
  }
  return any;
}

}  // namespace engine
