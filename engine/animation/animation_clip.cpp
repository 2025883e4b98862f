/*
 * Reads animation clips from JSON and samples their curves and sprite tracks by time. A loader
 * registered during static initialisation parses each ".anim.json" file and passes it to FromJson,
 * which builds the clip and skips entries it can't use while keeping the rest. Sampling relies on
 * keys being in time order and doesn't check it; FromJson sorts them, and code that fills keys in
 * another way must do the same.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace engine {

// Interpolates linearly between the two keys around t, and holds the first or last value outside
// them; an empty curve gives 0. With keys (0, 0) and (2, 10), t = 0.5 gives 2.5.
float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key later than t. The two range checks above mean there is such a key and one
  // before it, so stepping back by one is valid.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float span = b.time - a.time;
  return span <= 0 ? b.value : a.value + (b.value - a.value) * ((t - a.time) / span);
}

// Sprites don't blend: the last key at or before t holds until the next one. Before the first key
// the first sprite is already shown, and among keys with equal times the later one wins.
Sprite* SpriteTrack::At(float t) const {
  if (keys.empty()) return nullptr;
  const SpriteKey* pick = &keys.front();
  for (auto& k : keys) {
    if (k.time > t) break;
    pick = &k;
  }
  return pick->sprite.get();
}

void AnimationClip::AddEvent(AnimationEvent e) {
  // Inserting after events of the same time keeps the list sorted and leaves simultaneous events
  // in the order they were added.
  auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(it, std::move(e));
}

int AnimationClip::RemoveEvents(std::string_view function_name) {
  return static_cast<int>(
      std::erase_if(events_, [&](const AnimationEvent& e) { return e.function_name == function_name; }));
}

// Matches the whole name, case included. On false, out keeps its old value, so callers must check
// the result before using it.
bool ParseClipProperty(std::string_view p, ClipProperty& out) {
  static const std::pair<const char*, ClipProperty> kNames[] = {
      {"position.x", ClipProperty::PositionX}, {"position.y", ClipProperty::PositionY},
      {"position.z", ClipProperty::PositionZ}, {"rotation.x", ClipProperty::RotationX},
      {"rotation.y", ClipProperty::RotationY}, {"rotation.z", ClipProperty::RotationZ},
      {"scale.x", ClipProperty::ScaleX},       {"scale.y", ClipProperty::ScaleY},
      {"scale.z", ClipProperty::ScaleZ},       {"color.r", ClipProperty::ColorR},
      {"color.g", ClipProperty::ColorG},       {"color.b", ClipProperty::ColorB},
      {"color.a", ClipProperty::ColorA},       {"active", ClipProperty::Active},
  };
  for (auto& [n, v] : kNames)
    if (p == n) {
      out = v;
      return true;
    }
  return false;
}

namespace {
// Falls back to def when the key is missing or holds something other than a number, instead of
// throwing on the wrong type.
float Num(const Json& j, const char* key, float def) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : def;
}
}  // namespace

// Returns a new clip that the caller takes over, even when j is not an object; that case gives an
// empty clip and a logged error. The JSON's own "name" wins over the argument.
AnimationClip* AnimationClip::FromJson(const Json& j, const std::string& name) {
  auto* clip = new AnimationClip();
  std::string clip_name =
      j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : name;
  clip->set_name(clip_name);
  if (!j.is_object()) {
    Log::Error("Animation clip '" + clip_name + "' is not a JSON object; empty clip");
    return clip;
  }
  // A missing length means 1, and a negative one becomes 0.
  clip->length = std::max(0.0f, Num(j, "length", 1));
  clip->loop = j.value("loop", false);
  if (auto it = j.find("skeleton"); it != j.end() && it->is_string()) clip->skeleton_animation = it->get<std::string>();

  if (auto it = j.find("events"); it != j.end() && it->is_array()) {
    for (auto& e : *it) {
      if (!e.is_object() || !e.contains("function") || !e["function"].is_string()) {
        Log::Error("Animation clip '" + clip_name + "': event without a function name skipped");
        continue;
      }
      AnimationEvent ev;
      ev.time = Num(e, "time", 0);
      ev.function_name = e["function"].get<std::string>();
      // An event carries one argument, and the first usable of "int", "float" and "string" wins:
      // with int 3 and float 2.5 it gets 3.
      if (e.contains("int") && e["int"].is_number_integer())
        ev.argument = e["int"].get<int>();
      else if (e.contains("float") && e["float"].is_number())
        ev.argument = e["float"].get<float>();
      else if (e.contains("string") && e["string"].is_string())
        ev.argument = e["string"].get<std::string>();
      clip->AddEvent(std::move(ev));
    }
  }

  if (auto it = j.find("curves"); it != j.end() && it->is_array()) {
    for (auto& c : *it) {
      ClipCurve cc;
      std::string prop = c.is_object() ? c.value("property", "") : "";
      // An entry that isn't an object arrives here with an empty name and is skipped, so the
      // lookups below only ever run on objects.
      if (!ParseClipProperty(prop, cc.property)) {
        Log::Error("Animation clip '" + clip_name + "': unknown curve property '" + prop + "' skipped");
        continue;
      }
      cc.path = c.value("path", "");
      if (auto k = c.find("keys"); k != c.end() && k->is_array())
        for (auto& key : *k)
          if (key.is_array() && key.size() >= 2 && key[0].is_number() && key[1].is_number())
            cc.curve.keys.push_back({key[0].get<float>(), key[1].get<float>()});
      // The stable sort keeps file order for equal times, so two keys at the same moment inside a
      // curve make a jump from the first value to the second.
      std::stable_sort(cc.curve.keys.begin(), cc.curve.keys.end(),
                       [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
      if (!cc.curve.empty()) clip->curves.push_back(std::move(cc));
    }
  }

  if (auto it = j.find("sprites"); it != j.end() && it->is_array()) {
    for (auto& s : *it) {
      if (!s.is_object()) continue;
      SpriteTrack track;
      track.path = s.value("path", "");
      if (auto k = s.find("keys"); k != s.end() && k->is_array())
        for (auto& key : *k) {
          if (!key.is_object()) continue;
          SpriteKey sk;
          sk.time = Num(key, "time", 0);
          // A key without a sprite name is still kept with an empty sprite, so from its time on
          // the track yields null until the next key.
          if (auto sp = key.find("sprite"); sp != key.end() && sp->is_string() && !sp->get<std::string>().empty())
            sk.sprite = Resources::Load<Sprite>(sp->get<std::string>());
          track.keys.push_back(std::move(sk));
        }
      std::stable_sort(track.keys.begin(), track.keys.end(),
                       [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
      if (!track.keys.empty()) clip->sprite_tracks.push_back(std::move(track));
    }
  }
  return clip;
}

namespace {
// Initialising this constant is what registers the loader, before main uses it; the value itself
// is never read.
[[maybe_unused]] const bool kClipLoader = [] {
  Resources::RegisterLoader<AnimationClip>({".anim.json"},
                                           [](const std::string& file, const std::string& path) -> Object* {
                                             std::string text;
                                             if (!ReadFile(file, text)) return nullptr;
                                             // Parsing is told not to throw, so bad JSON comes
                                             // back as a discarded value and is tested for next.
                                             Json j = Json::parse(text, nullptr, false);
                                             if (j.is_discarded()) {
                                               Log::Error("Animation clip '" + path + "' is not valid JSON");
                                               return nullptr;
                                             }
                                             AnimationClip* clip = AnimationClip::FromJson(j, path);
                                             // A loaded clip is named by its resource path,
                                             // replacing any "name" from the JSON that FromJson
                                             // set.
                                             clip->set_name(path);
                                             return clip;
                                           });
  return true;
}();
}  // namespace

}  // namespace engine
