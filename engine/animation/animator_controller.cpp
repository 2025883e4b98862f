/*
 * Loads animator controllers from JSON and answers name lookups on them. Loading runs in
 * dependency order: parameters, inline clips, then each layer with its states before its
 * transitions, since later parts refer to earlier ones. Names in transitions and conditions are
 * resolved to list indexes once, here, so the lists must keep their order afterwards. Bad entries
 * are logged and dropped while the rest still loads, and text that is not JSON gives an empty
 * controller rather than null. A loader registered at start-up connects this to Resources.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace engine {

float AnimatorStateData::length() const {
  // A zero-length clip still takes a frame, so exit times and events stay well defined.
  if (!clip) return 1;
  // The floor is one frame at 60 per second: a clip of length 0 reports about 0.0167 s. Without a
  // clip the state lasts 1 s, so at speed 1 its normalized time equals seconds.
  return std::max(clip->length, 1.0f / 60.0f);
}

int AnimatorLayerData::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

AnimatorController::~AnimatorController() = default;

// The index returned is the parameter's identity: conditions store it and Animator uses it to
// address its values. -1 means unknown.
int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindLayer(std::string_view n) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == n) return static_cast<int>(i);
  return -1;
}

// Paths are tried before plain names. Layer -1 searches all layers and the first match wins;
// otherwise only the given layer can match. The outputs are written only on success.
bool AnimatorController::FindState(std::string_view n, int layer, int& out_layer, int& out_state) const {
  // A full path "Layer.State": the layer name is the longest prefix before a dot that names a layer.
  for (size_t dot = n.rfind('.'); dot != std::string_view::npos && dot > 0; dot = n.rfind('.', dot - 1)) {
    // Dots are tried from the right. "A.B.Run" is first read as layer "A.B" with state "Run", then
    // as layer "A" with state "B.Run".
    int li = FindLayer(n.substr(0, dot));
    if (li >= 0 && (layer < 0 || layer == li)) {
      int si = layers[li].FindState(n.substr(dot + 1));
      if (si >= 0) {
        out_layer = li;
        out_state = si;
        return true;
      }
    }
    if (dot == 0) break;
  }
  // No path matched, so the whole text is taken as a state name, which may itself contain dots.
  for (int li = 0; li < static_cast<int>(layers.size()); ++li) {
    if (layer >= 0 && li != layer) continue;
    int si = layers[li].FindState(n);
    if (si >= 0) {
      out_layer = li;
      out_state = si;
      return true;
    }
  }
  return false;
}

// Searches only the clips written inline in this controller; FromJson turns to Resources when this
// returns null.
AnimationClip* AnimatorController::FindClip(std::string_view n) const {
  for (AnimationClip* c : clip_ptrs_)
    if (c->name() == n) return c;
  return nullptr;
}

namespace {

// Drops underscores and spaces as well as case, so "Not_Equal" and "not equal" both become
// "notequal".
std::string Lower(std::string s) {
  std::string out;
  for (char c : s)
    if (c != '_' && c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Leaves `out` untouched when the text is unknown; the caller then drops the transition.
bool ParseMode(const std::string& text, ConditionMode& out) {
  std::string m = Lower(text);
  if (m == "if" || m == "true")
    out = ConditionMode::If;
  else if (m == "ifnot" || m == "false")
    out = ConditionMode::IfNot;
  else if (m == "greater")
    out = ConditionMode::Greater;
  else if (m == "less")
    out = ConditionMode::Less;
  else if (m == "equals")
    out = ConditionMode::Equals;
  else if (m == "notequal")
    out = ConditionMode::NotEqual;
  else
    return false;
  return true;
}

// Booleans count as 1 or 0, so a bool parameter can have "default": true. A missing key or another
// type, such as a string, gives `def`.
float Num(const Json& j, const char* key, float def) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (it->is_number()) return it->get<float>();
  if (it->is_boolean()) return it->get<bool>() ? 1.0f : 0.0f;
  return def;
}

}  // namespace

AnimatorController* AnimatorController::FromJson(const Json& j, const std::string& name) {
  auto* c = new AnimatorController();
  c->set_name(name);
  auto err = [&](const std::string& m) { Log::Error("Animator controller '" + name + "': " + m); };
  if (!j.is_object()) {
    err("not a JSON object; empty controller");
    return c;
  }

  // Parameters come first because transition conditions look them up by name further down.
  if (auto it = j.find("parameters"); it != j.end() && it->is_array()) {
    for (auto& p : *it) {
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
        err("parameter without a name skipped");
        continue;
      }
      AnimatorParameter ap;
      ap.name = p["name"].get<std::string>();
      std::string type = Lower(p.value("type", "bool"));
      if (type == "float")
        ap.type = AnimatorParameterType::Float;
      else if (type == "int" || type == "integer")
        ap.type = AnimatorParameterType::Int;
      else if (type == "bool")
        ap.type = AnimatorParameterType::Bool;
      else if (type == "trigger")
        ap.type = AnimatorParameterType::Trigger;
      else {
        err("parameter '" + ap.name + "' has unknown type '" + type + "'; skipped");
        continue;
      }
      ap.default_value = Num(p, "default", 0);
      // The first definition wins. Names have to be unique, since FindParameter could never reach
      // a second one.
      if (c->FindParameter(ap.name) >= 0) {
        err("duplicate parameter '" + ap.name + "' skipped");
        continue;
      }
      c->parameters.push_back(ap);
    }
  }

  if (auto it = j.find("clips"); it != j.end() && it->is_array()) {
    for (auto& cj : *it) {
      std::unique_ptr<AnimationClip> clip(AnimationClip::FromJson(cj, "clip"));
      // The plain pointer must be taken before the move on the next line, which leaves `clip`
      // null. owned_clips_ keeps the object alive, clip_ptrs_ serves FindClip.
      c->clip_ptrs_.push_back(clip.get());
      c->owned_clips_.push_back(std::move(clip));
    }
  }

  // Returns false when the transition is to be skipped, after logging unless the entry is not an
  // object. Both ends are looked up in `layer`, so a transition cannot lead into another layer.
  auto parse_transition = [&](const Json& t, AnimatorLayerData& layer, bool& any, AnimatorTransition& out) {
    if (!t.is_object()) return false;
    std::string from = t.value("from", "");
    std::string to = t.value("to", "");
    any = t.value("any", false) || from == "Any State" || from == "*";
    // -1 stands for any state here, which is why the check below accepts a negative source only
    // when `any` is set.
    out.from = any ? -1 : layer.FindState(from);
    out.to = layer.FindState(to);
    if ((!any && out.from < 0) || out.to < 0) {
      err("layer '" + layer.name + "': transition '" + from + "' -> '" + to + "' names an unknown state; skipped");
      return false;
    }
    out.has_exit_time = t.value("has_exit_time", false);
    out.exit_time = Num(t, "exit_time", 1);
    // Negative durations become 0: -0.5 loads as 0.
    out.duration = std::max(0.0f, Num(t, "duration", 0));
    out.fixed_duration = t.value("fixed_duration", true);
    out.offset = Num(t, "offset", 0);
    out.can_transition_to_self = t.value("can_transition_to_self", false);
    if (auto cs = t.find("conditions"); cs != t.end() && cs->is_array()) {
      for (auto& cj : *cs) {
        AnimatorCondition cond;
        std::string pname = cj.is_object() ? cj.value("parameter", "") : "";
        cond.parameter = c->FindParameter(pname);
        // One bad condition drops the whole transition. Dropping just the condition would let the
        // transition fire with fewer tests than the file asks for.
        if (cond.parameter < 0) {
          err("transition '" + from + "' -> '" + to + "': unknown parameter '" + pname + "'; transition skipped");
          return false;
        }
        std::string mode = cj.value("mode", "if");
        if (!ParseMode(mode, cond.mode)) {
          err("transition '" + from + "' -> '" + to + "': unknown condition mode '" + mode + "'; transition skipped");
          return false;
        }
        cond.threshold = Num(cj, "threshold", 0);
        out.conditions.push_back(cond);
      }
    }
    if (!out.has_exit_time && out.conditions.empty()) {
      // It would fire on every update and never let the state play.
      err("transition '" + from + "' -> '" + to + "' has neither conditions nor an exit time; skipped");
      return false;
    }
    return true;
  };

  if (auto it = j.find("layers"); it != j.end() && it->is_array()) {
    for (auto& lj : *it) {
      if (!lj.is_object()) continue;
      AnimatorLayerData layer;
      // The fallback number counts layers already loaded: an unnamed first layer is "Base Layer",
      // an unnamed second one "Layer 1".
      layer.name =
          lj.value("name", c->layers.empty() ? std::string("Base Layer") : "Layer " + std::to_string(c->layers.size()));
      // The first layer gets full weight whatever the file says, matching
      // Animator::SetLayerWeight, which refuses layer 0.
      layer.weight = c->layers.empty() ? 1.0f : Num(lj, "weight", 1);
      if (auto st = lj.find("states"); st != lj.end() && st->is_array()) {
        for (auto& sj : *st) {
          if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string()) {
            err("layer '" + layer.name + "': state without a name skipped");
            continue;
          }
          AnimatorStateData s;
          s.name = sj["name"].get<std::string>();
          // State names must be unique within a layer, because transitions and lookups find states
          // by name; the first one is kept.
          if (layer.FindState(s.name) >= 0) {
            err("layer '" + layer.name + "': duplicate state '" + s.name + "' skipped");
            continue;
          }
          s.full_path = layer.name + "." + s.name;
          s.speed = Num(sj, "speed", 1);
          s.speed_parameter = sj.value("speed_parameter", "");
          if (auto cl = sj.find("clip"); cl != sj.end() && cl->is_string() && !cl->get<std::string>().empty()) {
            std::string cn = cl->get<std::string>();
            // Inline clips take precedence over a resource of the same name.
            AnimationClip* clip = c->FindClip(cn);
            if (!clip) clip = Resources::Load<AnimationClip>(cn);
            if (!clip) err("state '" + s.name + "': clip '" + cn + "' not found; the state plays without a clip");
            s.clip = clip;
          }
          if (auto bs = sj.find("behaviours"); bs != sj.end() && bs->is_array())
            for (auto& bj : *bs) {
              if (!bj.is_object() || !bj.contains("type") || !bj["type"].is_string()) {
                err("state '" + s.name + "': behaviour without a type skipped");
                continue;
              }
              BehaviourEntry entry;
              entry.type = bj["type"].get<std::string>();
              // Works on a copy so that "type" can be removed, leaving just the fields that
              // Animator::Build hands to ReadFields for each object it makes. The shared pointer
              // lets copies of the state use one Json.
              Json fields = bj;
              fields.erase("type");
              entry.fields = std::make_shared<const Json>(std::move(fields));
              s.behaviours.push_back(std::move(entry));
            }
          layer.states.push_back(std::move(s));
        }
      }
      std::string def = lj.value("default", "");
      // Without a "default" the first state is used. The index is 0 even when the layer has no
      // states, so readers must check for that, as Animator::Rebind does.
      layer.default_state = def.empty() ? 0 : layer.FindState(def);
      if (layer.default_state < 0) {
        err("layer '" + layer.name + "': default state '" + def + "' not found; using the first state");
        layer.default_state = 0;
      }
      // Runs after the layer's states are complete, so a transition may name a state listed
      // anywhere in the layer. Entries marked as any-state go to any_transitions whichever key
      // they came from.
      auto read_list = [&](const char* key) {
        if (auto ts = lj.find(key); ts != lj.end() && ts->is_array())
          for (auto& tj : *ts) {
            AnimatorTransition t;
            bool any = false;
            if (!parse_transition(tj, layer, any, t)) continue;
            (any ? layer.any_transitions : layer.transitions).push_back(std::move(t));
          }
      };
      read_list("transitions");
      read_list("any_state_transitions");
      // Moving the layer is fine because its transitions hold indexes, not pointers into it.
      c->layers.push_back(std::move(layer));
    }
  }
  return c;
}

AnimatorController* AnimatorController::FromJsonText(const std::string& text, const std::string& name) {
  // With exceptions turned off, a syntax error gives a discarded value instead of throwing.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    Log::Error("Animator controller '" + name + "' is not valid JSON; empty controller");
    j = Json::object();
  }
  return FromJson(j, name);
}

namespace {
// The constant exists for its initializer, which registers the loader during static
// initialization.
[[maybe_unused]] const bool kControllerLoader = [] {
  Resources::RegisterLoader<AnimatorController>({".controller.json"},
                                                [](const std::string& file, const std::string& path) -> Object* {
                                                  std::string text;
                                                  // An unreadable file gives null, unlike bad JSON,
                                                  // which still gives an empty controller.
                                                  if (!ReadFile(file, text)) return nullptr;
                                                  return AnimatorController::FromJsonText(text, path);
                                                });
  return true;
}();
}  // namespace

VEXO_REGISTER(AnimatorController, void) {}
VEXO_REGISTER(AnimationClip, void) {}

}  // namespace engine
