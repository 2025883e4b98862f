/*
 * Supplies largely independent helpers for transforms, animation, hashing, time stamps, fading and
 * text, with fallback results for null or missing input. The stamp functions share one format:
 * SetCurrentTimeToPref encodes the wall clock and stores it as decimal text, and HasTimePassed
 * parses and decodes that text and compares it with the same clock. The device id lives in the
 * preference store too, and both writers call NextFrameCall::SavePrefs after setting their value.
 * FadeAction is a coroutine that moves one step per resume.
 */
#include "framework/core/utils.h"

#include <openssl/evp.h>
#include <uuid/uuid.h>

#include <cstdio>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/routines/routine.h"
#include "engine/ui/canvas_group.h"
#include "framework/core/exceptions.h"
#include "framework/core/next_frame_call.h"

namespace Vexo {

int Utils::ChildCount(const engine::Transform* t) { return t ? t->child_count() : 0; }
engine::Transform* Utils::Child(const engine::Transform* t, int i) { return t ? t->GetChild(i) : nullptr; }

float Utils::GetClipLength(engine::Animator* animator, const std::string& clip_name) {
  if (animator) {
    if (const engine::AnimatorController* c = animator->runtime_controller())
      for (const engine::AnimationClip* clip : c->clips())
        if (clip && clip->name() == clip_name) return clip->length;
  }
  // A null animator, a missing controller and an unmatched name all end here, so the message has
  // to cope with a null animator.
  engine::Log::Error("Animator [" + (animator ? animator->scene_object()->name() : std::string()) +
                     "] have no clip with name: " + clip_name);
  return 0;
}
namespace {
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr uint64_t kTickMask = (1ULL << 62) - 1;
constexpr uint64_t kLocalBit = 1ULL << 63;
}  // namespace

void Utils::LogException(const std::exception& e, std::string_view prefix) { CatchedException::Log(prefix, e); }

std::string Utils::GetUID() {
  std::string uid = engine::Prefs::GetString("UID");
  if (!uid.empty()) return uid;
  uuid_t u;
  uuid_generate_random(u);
  // The text form of a UUID has 36 characters, plus the terminating zero.
  char text[37];
  uuid_unparse_lower(u, text);
  uid = text;
  engine::Prefs::SetString("UID", uid);
  NextFrameCall::SavePrefs();
  return uid;
}

std::string Utils::Md5Sum(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(text.data(), text.size(), digest, &len, EVP_md5(), nullptr);
  std::string out;
  char hex[3];
  for (unsigned int i = 0; i < len; ++i) {
    // Zero padding keeps two digits per byte (10 gives "0a"), so the 16-byte digest is always 32
    // lower-case characters.
    std::snprintf(hex, sizeof hex, "%02x", digest[i]);
    out += hex;
  }
  return out;
}

// One millisecond is 10000 ticks. The top bit makes the result negative: unix_ms 0 gives
// 621355968000000000 ticks and is stored as -8602016068854775808. DecodeStamp masks the top two
// bits off again and gets 0 back.
int64_t Utils::EncodeStamp(int64_t unix_ms) {
  uint64_t ticks = static_cast<uint64_t>(kUnixEpochTicks + unix_ms * 10000);
  return static_cast<int64_t>((ticks & kTickMask) | kLocalBit);
}

bool Utils::DecodeStamp(int64_t stamp, int64_t& unix_ms) {
  int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(stamp) & kTickMask);
  unix_ms = (ticks - kUnixEpochTicks) / 10000;
  return true;
}

static int64_t NowUnixMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(engine::WallClock::Now().time_since_epoch()).count();
}

void Utils::SetCurrentTimeToPref(const std::string& key) {
  engine::Prefs::SetString(key, std::to_string(EncodeStamp(NowUnixMs())));
  NextFrameCall::SavePrefs();
}

// An absent key, text that is not a number, a number too large for 64 bits and trailing characters
// all give def_val. The comparison is strict: with a stamp at 1000000 ms and a delay of 60
// seconds, the result turns true at 1060001 ms.
bool Utils::HasTimePassed(const std::string& key, double delay_seconds, bool def_val) {
  std::string text = engine::Prefs::GetString(key);
  if (text.empty()) return def_val;
  int64_t stamp = 0;
  try {
    size_t used = 0;
    stamp = std::stoll(text, &used);
    if (used != text.size()) return def_val;
  } catch (const std::exception&) {
    return def_val;
  }
  int64_t stored_ms = 0;
  if (!DecodeStamp(stamp, stored_ms)) return def_val;
  return static_cast<double>(NowUnixMs()) > static_cast<double>(stored_ms) + delay_seconds * 1000.0;
}

engine::Routine Utils::FadeAction(engine::CanvasGroup* group_ptr, float target, float duration,
                                  std::function<void()> callback, bool toggle_object) {
  engine::Ref<engine::CanvasGroup> group(group_ptr);
  target = std::clamp(target, 0.0f, 1.0f);
  if (!group) co_return;
  if (target > 0.99f && toggle_object) group->scene_object()->SetActive(true);
  if (duration > 0) {
    // The speed is fixed from the starting distance, so the fade takes the full duration wherever
    // it begins: from 0.2 to 1 in 2 seconds is 0.4 per second, and a frame of 0.1 seconds adds
    // 0.04.
    float speed = std::abs(target - group->alpha) / duration;
    while (group && group->alpha != target) {
      float step = speed * engine::Time::unscaled_delta_time();
      float d = target - group->alpha;
      // Landing exactly on the target when the rest is within one step prevents overshoot and lets
      // the inequality in the loop condition end the loop.
      group->alpha = std::abs(d) <= step || std::abs(d) < 1e-5f ? target : group->alpha + (d > 0 ? step : -step);
      co_yield nullptr;
    }
    // The group is tested again after each yield; if it has gone, the fade ends without running
    // the callback.
    if (!group) co_return;
  } else {
    group->alpha = target;
  }
  if (toggle_object && target < 0.01f) group->scene_object()->SetActive(false);
  if (callback) callback();
}

float Utils::GetAspectDelta(float min_aspect, float max_aspect) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return 0;
  float lo = std::min(min_aspect, max_aspect), hi = std::max(min_aspect, max_aspect);
  // Equal bounds would divide by zero below. With the default bounds, an aspect of 1.5 gives
  // 0.1667 / 0.4444, or 0.375.
  if (hi == lo) return 0;
  float a = std::clamp(cam->aspect(), lo, hi);
  return (a - lo) / (hi - lo);
}

std::string Utils::UnencodeHtml(std::string text) {
  size_t from = 0;
  while (true) {
    size_t a = text.find("&#", from);
    if (a == std::string::npos) break;
    size_t b = text.find(';', a);
    if (b == std::string::npos) break;
    // Numeric references are removed, not turned into characters: "a&#39;b" becomes "ab". The
    // search resumes at the gap, so a reference directly behind the removed one is found as well.
    text.erase(a, b - a + 1);
    from = a;
  }
  return text;
}

}  // namespace Vexo
