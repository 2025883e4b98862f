// Building sequences: tweens, intervals and callbacks on one timeline.
#include "engine/tween/tween_manager.h"

namespace engine {

// ---- sequence ----

Sequence& Sequence::Append(const TweenHandle& t) {
  auto& m = M();
  if (!m.EditableSequence(*this)) return *this;
  SeqItem it;
  if (!m.Adopt(index_, t, it)) return *this;
  // The start is read before the item is added, so the tween begins where the sequence currently
  // ends. At duration 2, AppendInterval(0.5) followed by Append starts it at 2.5. last_insert
  // keeps the start for Join.
  it.start = m.H(index_).duration;
  m.C(index_).last_insert = it.start;
  m.AddItem(index_, std::move(it));
  m.RecomputeDuration(index_);
  return *this;
}
Sequence& Sequence::Join(const TweenHandle& t) {
  auto& m = M();
  if (!m.EditableSequence(*this)) return *this;
  SeqItem it;
  if (!m.Adopt(index_, t, it)) return *this;
  // last_insert is read but not changed, so several joins in a row share one start time.
  it.start = m.C(index_).last_insert;
  m.AddItem(index_, std::move(it));
  m.RecomputeDuration(index_);
  return *this;
}
Sequence& Sequence::Insert(float at, const TweenHandle& t) {
  auto& m = M();
  if (!m.EditableSequence(*this)) return *this;
  SeqItem it;
  if (!m.Adopt(index_, t, it)) return *this;
  // A negative time is clamped to 0. A Join that follows starts at this same time.
  it.start = std::max(0.0f, at);
  m.C(index_).last_insert = it.start;
  m.AddItem(index_, std::move(it));
  m.RecomputeDuration(index_);
  return *this;
}
Sequence& Sequence::Prepend(const TweenHandle& t) {
  auto& m = M();
  if (!m.EditableSequence(*this)) return *this;
  SeqItem it;
  if (!m.Adopt(index_, t, it)) return *this;
  // The shift comes before AddItem so that the new tween itself stays at 0.
  m.ShiftAll(index_, it.full);
  it.start = 0;
  m.C(index_).last_insert = 0;
  m.AddItem(index_, std::move(it));
  m.RecomputeDuration(index_);
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  // Only the duration grows. last_insert stays, so a Join after the interval still starts together
  // with the previous tween.
  if (Hot* s = M().EditableSequence(*this)) s->duration += std::max(0.0f, seconds);
  return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
  if (M().EditableSequence(*this)) M().ShiftAll(index_, std::max(0.0f, seconds));
  return *this;
}
Sequence& Sequence::AppendCallback(TweenCallback cb) {
  auto& m = M();
  if (Hot* s = m.EditableSequence(*this)) {
    SeqItem it;
    it.is_callback = true;
    // Placed at the current end, where a callback without length cannot extend the sequence, so no
    // recompute follows.
    it.start = s->duration;
    it.cb = std::move(cb);
    m.AddItem(index_, std::move(it));
  }
  return *this;
}
Sequence& Sequence::InsertCallback(float at, TweenCallback cb) {
  auto& m = M();
  if (m.EditableSequence(*this)) {
    SeqItem it;
    it.is_callback = true;
    it.start = std::max(0.0f, at);
    it.cb = std::move(cb);
    m.AddItem(index_, std::move(it));
    m.RecomputeDuration(index_);
  }
  return *this;
}
// Unlike Prepend, this shifts nothing.
Sequence& Sequence::PrependCallback(TweenCallback cb) { return InsertCallback(0, std::move(cb)); }

}  // namespace engine
