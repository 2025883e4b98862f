/*
 * Loads skeleton definitions from JSON and applies their animations to a live skeleton. FromJson()
 * reads atlas, bones, slots, skins, events and animations in that order, because each later
 * section resolves names against earlier ones and stores indexes. Bad entries are mostly logged
 * and skipped, so a partly wrong file still yields a usable object. Timelines are sorted by time
 * on loading, and Apply() depends on that when it searches the keys, mixing each sampled value
 * into the pose by weight and blend mode.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

SkeletonData::~SkeletonData() = default;

// A linear search that gives the position, or -1 for an unknown name. The loader relies on this -1
// to reject dangling references.
int SkeletonData::FindBoneIndex(std::string_view n) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == n) return static_cast<int>(i);
  return -1;
}
int SkeletonData::FindSlotIndex(std::string_view n) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == n) return static_cast<int>(i);
  return -1;
}
const BoneData* SkeletonData::FindBone(std::string_view n) const {
  int i = FindBoneIndex(n);
  // Points into the vector, so the result is good only until bones grows; the loader uses it
  // merely as an existence test while still adding.
  return i >= 0 ? &bones[i] : nullptr;
}
const SlotData* SkeletonData::FindSlot(std::string_view n) const {
  int i = FindSlotIndex(n);
  return i >= 0 ? &slots[i] : nullptr;
}
Skin* SkeletonData::FindSkin(std::string_view n) const { return FindSkinShared(n).get(); }
std::shared_ptr<Skin> SkeletonData::FindSkinShared(std::string_view n) const {
  for (auto& s : skins)
    if (s->name() == n) return s;
  return nullptr;
}
const Animation* SkeletonData::FindAnimation(std::string_view n) const {
  for (auto& a : animations)
    if (a.name == n) return &a;
  return nullptr;
}
const EventData* SkeletonData::FindEvent(std::string_view n) const {
  for (auto& e : events)
    if (e.name == n) return &e;
  return nullptr;
}
const AtlasRegion* SkeletonData::FindRegion(std::string_view n) const {
  for (auto& r : atlas_regions)
    if (r.name == n) return &r;
  return nullptr;
}

// One entry per occurrence, in the order of `events`, which the loader sorts by time.
std::vector<float> Animation::EventTimes(std::string_view n) const {
  std::vector<float> out;
  for (auto& e : events)
    if (e.name == n) out.push_back(e.time);
  return out;
}

// ---- applying ----

namespace {

// Index of the last key at or before t; -1 before the first.
template <class K>
int KeyAt(const std::vector<K>& keys, float t) {
  // Needs keys sorted by time. With keys at 0, 0.5 and 1, t = 0.5 gives index 1 and t = -0.1 gives
  // -1; of several keys at the same time, the last one counts.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

template <class K, class F>
void Sample(const std::vector<K>& keys, float t, F&& lerp) {
  // Needs at least one key, which callers check first. Outside the keyed range the nearest end key
  // holds, passed as both ends with fraction 0, so the callback needs no special case.
  int i = KeyAt(keys, t);
  if (i < 0) {
    lerp(keys.front(), keys.front(), 0.0f);
  } else if (i + 1 >= static_cast<int>(keys.size())) {
    lerp(keys[i], keys[i], 0.0f);
  } else {
    float span = keys[i + 1].time - keys[i].time;
    // For keys at 1 and 3, t = 1.5 gives (1.5 - 1) / 2 = 0.25. The test keeps a zero span from
    // dividing.
    lerp(keys[i], keys[i + 1], span > 0 ? (t - keys[i].time) / span : 1.0f);
  }
}

// Setup ignores the current value, Replace moves from it to the key, and Add puts the key's offset
// from setup on top. With v = 10, setup = 4, keyed = 8 and alpha = 0.5 they give 6, 9 and 12.
float Mix(float v, float setup, float keyed, float alpha, MixBlend blend) {
  switch (blend) {
    case MixBlend::Setup:
      return setup + (keyed - setup) * alpha;
    case MixBlend::Replace:
      return v + (keyed - v) * alpha;
    case MixBlend::Add:
      return v + (keyed - setup) * alpha;
  }
  return v;
}

float MixAngle(float v, float setup, float keyed, float alpha, MixBlend blend) {
  // Turn the short way when blending towards a pose from an unrelated current angle.
  if (blend == MixBlend::Replace) return v + mathf::DeltaAngle(v, keyed) * alpha;
  return Mix(v, setup, keyed, alpha, blend);
}

}  // namespace

// Changes just the local pose, slot colours and attachments; the caller has to run
// UpdateWorldTransform() afterwards. Bones and slots without a timeline keep what they have, so
// several animations can be layered by calling this in turn.
void Animation::Apply(Skeleton& sk, float time, bool loop, float alpha, MixBlend blend, bool attachments) const {
  if (loop && duration > 0) {
    // With a duration of 2, time 5 wraps to 1. fmod keeps the sign, so -0.5 stays negative and the
    // next line brings it to 1.5. A time equal to the duration wraps to the start.
    time = std::fmod(time, duration);
    if (time < 0) time += duration;
  }
  auto& bones_rt = sk.bones();
  for (auto& tl : bones) {
    if (tl.bone < 0 || tl.bone >= static_cast<int>(bones_rt.size())) continue;
    Bone& b = *bones_rt[tl.bone];
    const BoneData& bd = b.data();
    if (!tl.rotate.empty())
      Sample(tl.rotate, time, [&](auto& k0, auto& k1, float f) {
        // Keys hold offsets from the setup rotation and are joined linearly, so going from 0 to
        // 270 turns the long way round as keyed.
        float angle = k0.angle + (k1.angle - k0.angle) * f;
        b.rotation = MixAngle(b.rotation, bd.rotation, bd.rotation + angle, alpha, blend);
      });
    if (!tl.translate.empty())
      Sample(tl.translate, time, [&](auto& k0, auto& k1, float f) {
        // Translation keys are offsets too: a setup x of 2 and a key of 0.5 place the bone at 2.5.
        b.x = Mix(b.x, bd.x, bd.x + k0.x + (k1.x - k0.x) * f, alpha, blend);
        b.y = Mix(b.y, bd.y, bd.y + k0.y + (k1.y - k0.y) * f, alpha, blend);
      });
    if (!tl.scale.empty())
      Sample(tl.scale, time, [&](auto& k0, auto& k1, float f) {
        // Scale keys multiply the setup scale: a setup of 2 with a key of 1.5 gives 3, and a key
        // of 1 leaves the setup scale.
        b.scale_x = Mix(b.scale_x, bd.scale_x, bd.scale_x * (k0.x + (k1.x - k0.x) * f), alpha, blend);
        b.scale_y = Mix(b.scale_y, bd.scale_y, bd.scale_y * (k0.y + (k1.y - k0.y) * f), alpha, blend);
      });
  }
  auto& slots_rt = sk.slots();
  for (auto& tl : slots) {
    if (tl.slot < 0 || tl.slot >= static_cast<int>(slots_rt.size())) continue;
    Slot& s = *slots_rt[tl.slot];
    // An attachment can't be half shown, so `alpha` has no say here and the caller decides with
    // `attachments`; an animator clip passes true from weight 0.5 upwards.
    if (attachments && !tl.attachment.empty()) {
      // The key's name holds until the next key, with no blending. An empty name, or one that
      // neither skin has, leaves the slot showing nothing.
      int i = KeyAt(tl.attachment, time);
      // Before the first key the setup attachment shows (when posing from the setup pose).
      if (i >= 0)
        s.SetAttachment(sk.GetAttachment(tl.slot, tl.attachment[i].name));
      else if (blend == MixBlend::Setup)
        s.SetAttachment(sk.GetAttachment(tl.slot, s.data().attachment_name));
    }
    if (!tl.color.empty())
      Sample(tl.color, time, [&](auto& k0, auto& k1, float f) {
        // Unlike the bone keys, a colour key is the full colour, not an offset or factor, and
        // replaces the setup colour at full weight.
        Color keyed = Color::Lerp(k0.color, k1.color, f);
        const Color& setup = s.data().color;
        Color& v = s.color;
        v = {Mix(v.r, setup.r, keyed.r, alpha, blend), Mix(v.g, setup.g, keyed.g, alpha, blend),
             Mix(v.b, setup.b, keyed.b, alpha, blend), Mix(v.a, setup.a, keyed.a, alpha, blend)};
      });
  }
}

// ---- loading ----

namespace {

// A missing key, a value of the wrong type and a `j` that isn't an object all give the default, so
// optional numbers need no checks by the caller.
float Num(const Json& j, const char* key, float def) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : def;
}

std::string Str(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Takes a colour string or an array of three or four numbers, with alpha 1 when the fourth is
// absent. Other JSON types return false and leave `out` as it was.
bool ReadColor(const Json& v, Color& out) {
  if (v.is_string()) return Color::Parse(v.get<std::string>().c_str(), out);
  if (v.is_array() && v.size() >= 3) {
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f};
    return true;
  }
  return false;
}

}  // namespace

SkeletonData* SkeletonData::FromJson(const Json& j, const std::string& name) {
  // Allocated here and returned on each normal path, even for unusable input, so callers get an
  // object and not null.
  auto* d = new SkeletonData();
  d->set_name(name);
  auto err = [&](const std::string& m) { Log::Error("Skeleton data '" + name + "': " + m); };
  if (!j.is_object()) {
    err("not a JSON object; empty skeleton");
    return d;
  }
  float scale = Num(j, "scale", 1);
  float ppu = Num(j, "pixels_per_unit", 100);
  // ppu divides region sizes below, so zero or a negative value falls back to the default.
  if (ppu <= 0) ppu = 100;

  if (auto at = j.find("atlas"); at != j.end() && at->is_object()) {
    std::string tex_path = Str(*at, "texture");
    Texture* tex = tex_path.empty() ? nullptr : Resources::Load<Texture>(tex_path);
    if (!tex) err("atlas texture '" + tex_path + "' not found; its regions draw nothing");
    if (auto rs = at->find("regions"); rs != at->end() && rs->is_object())
      for (auto& [rn, rv] : rs->items()) {
        AtlasRegion r;
        r.name = rn;
        // The region is kept without a texture, so attachments still find it by name and can take
        // their size from its rectangle.
        r.texture = tex;
        if (rv.is_array() && rv.size() == 4)
          r.rect = {rv[0].get<float>(), rv[1].get<float>(), rv[2].get<float>(), rv[3].get<float>()};
        else
          err("atlas region '" + rn + "' is not [x, y, w, h]");
        d->atlas_regions.push_back(std::move(r));
      }
  }

  if (auto bs = j.find("bones"); bs != j.end() && bs->is_array()) {
    for (auto& bj : *bs) {
      std::string bn = bj.is_object() ? Str(bj, "name") : "";
      // Names are the lookup keys for parents, slots and timelines, so the first bone with a name
      // wins and nameless ones couldn't be reached.
      if (bn.empty() || d->FindBone(bn)) {
        err("bone without a name, or a duplicate, skipped");
        continue;
      }
      BoneData b;
      // The index is the position the bone will have in the list. Skipped bones leave no gap, and
      // a bone skipped below never uses up its index.
      b.index = static_cast<int>(d->bones.size());
      b.name = bn;
      std::string parent = Str(bj, "parent");
      if (!parent.empty()) {
        // Searches only bones already read, so a parent's index is lower than its child's.
        // Skeleton::UpdateWorldTransform() needs that order, and it also rules out cycles.
        b.parent = d->FindBoneIndex(parent);
        if (b.parent < 0) {
          err("bone '" + bn + "': parent '" + parent + "' must come first; skipped");
          continue;
        }
      }
      // `scale` applies to lengths and offsets, not to angles or scale factors: with 0.01, an x of
      // 250 becomes 2.5.
      b.x = Num(bj, "x", 0) * scale;
      b.y = Num(bj, "y", 0) * scale;
      b.rotation = Num(bj, "rotation", 0);
      // The uniform value is the default for both axes: "scale" 2 with "scale_y" 3 gives 2 and 3.
      float s = Num(bj, "scale", 1);
      b.scale_x = Num(bj, "scale_x", s);
      b.scale_y = Num(bj, "scale_y", s);
      b.length = Num(bj, "length", 0) * scale;
      d->bones.push_back(std::move(b));
    }
  }

  if (auto ss = j.find("slots"); ss != j.end() && ss->is_array()) {
    for (auto& sj : *ss) {
      std::string sn = sj.is_object() ? Str(sj, "name") : "";
      if (sn.empty() || d->FindSlot(sn)) {
        err("slot without a name, or a duplicate, skipped");
        continue;
      }
      SlotData s;
      s.index = static_cast<int>(d->slots.size());
      s.name = sn;
      std::string bone = Str(sj, "bone");
      s.bone = d->FindBoneIndex(bone);
      // A slot with no bone given ends here too, as no bone has an empty name. Skeleton's
      // constructor drops slots without a bone, which would shift the indexes that skins and
      // timelines use.
      if (s.bone < 0) {
        err("slot '" + sn + "': unknown bone '" + bone + "'; skipped");
        continue;
      }
      s.attachment_name = Str(sj, "attachment");
      // A bad colour is only logged; the slot itself is kept.
      if (auto c = sj.find("color"); c != sj.end() && !ReadColor(*c, s.color)) err("slot '" + sn + "': bad colour");
      d->slots.push_back(std::move(s));
    }
  }

  // Runs after slots and atlas are read, because entries are stored by slot index and copy their
  // region at once.
  auto read_skin = [&](const std::string& skin_name, const Json& atts) {
    auto skin = std::make_shared<Skin>(skin_name);
    if (atts.is_object())
      for (auto& [slot_name, list] : atts.items()) {
        int si = d->FindSlotIndex(slot_name);
        if (si < 0 || !list.is_object()) {
          err("skin '" + skin_name + "': unknown slot '" + slot_name + "'; skipped");
          continue;
        }
        for (auto& [an, aj] : list.items()) {
          // An entry without a type is a region. One that isn't an object gets an empty type and
          // ends in the unknown-type branch.
          std::string type = aj.is_object() ? aj.value("type", "region") : "";
          if (type == "region") {
            auto ra = std::make_shared<RegionAttachment>(an);
            std::string sprite = Str(aj, "sprite"), region = Str(aj, "region");
            float region_ppu = ppu;
            if (!sprite.empty()) {
              ra->path = sprite;
              if (Sprite* sp = Resources::Load<Sprite>(sprite)) {
                ra->region = {sprite, sp->texture, sp->rect};
                // The sprite brings its own pixel density, which replaces the file's for the size
                // worked out below.
                region_ppu = sp->pixels_per_unit;
              } else {
                err("attachment '" + an + "': sprite '" + sprite + "' not found; it draws nothing");
              }
            } else {
              // Without "region" the attachment's own name serves as the region name, so the usual
              // case needs no extra key.
              std::string rn = region.empty() ? an : region;
              ra->path = rn;
              if (const AtlasRegion* r = d->FindRegion(rn))
                ra->region = *r;
              else
                err("attachment '" + an + "': no atlas region '" + rn + "'; it draws nothing");
            }
            ra->x = Num(aj, "x", 0) * scale;
            ra->y = Num(aj, "y", 0) * scale;
            ra->rotation = Num(aj, "rotation", 0);
            ra->scale_x = Num(aj, "scale_x", 1);
            ra->scale_y = Num(aj, "scale_y", 1);
            // A given width is in file units and gets `scale`. Otherwise pixels are divided by
            // density, without `scale`: 200 pixels at 100 per unit make 2.
            ra->width = aj.contains("width") ? Num(aj, "width", 1) * scale : ra->region.rect.width / region_ppu;
            ra->height = aj.contains("height") ? Num(aj, "height", 1) * scale : ra->region.rect.height / region_ppu;
            if (auto c = aj.find("color"); c != aj.end()) ReadColor(*c, ra->color);
            // Stored even when its image wasn't found, so the name still resolves in this skin.
            skin->SetAttachment(si, an, ra);
          } else if (type == "boundingbox") {
            auto bb = std::make_shared<BoundingBoxAttachment>(an);
            if (auto vs = aj.find("vertices"); vs != aj.end() && vs->is_array())
              for (size_t i = 0; i + 1 < vs->size(); i += 2)
                bb->vertices.push_back({(*vs)[i].get<float>() * scale, (*vs)[i + 1].get<float>() * scale});
            // Stored all the same; BoundingBoxFollower treats a box this small as none shown.
            // Vertices are read in pairs, so an odd last number is dropped and five numbers make
            // two points.
            if (bb->vertices.size() < 3) err("bounding box '" + an + "' has fewer than three points");
            skin->SetAttachment(si, an, bb);
          } else {
            err("attachment '" + an + "' has unknown type '" + type + "'; skipped");
          }
        }
      }
    // Checked after reading, so the first skin of a name stays and this one is discarded whole,
    // though its entries have already been checked and logged.
    if (d->FindSkin(skin_name)) {
      err("duplicate skin '" + skin_name + "' skipped");
      return;
    }
    d->skins.push_back(skin);
    // Shares ownership with the list; Skeleton falls back to this skin when the current one lacks
    // an attachment.
    if (skin_name == "default") d->default_skin_ = skin;
  };
  if (auto sk = j.find("skins"); sk != j.end()) {
    // Two layouts are accepted: an array of objects with "name" and "attachments", or an object
    // that maps skin names straight to attachments. Nameless array entries are passed over without
    // a message.
    if (sk->is_array()) {
      for (auto& s : *sk)
        if (s.is_object() && !Str(s, "name").empty()) read_skin(Str(s, "name"), s.value("attachments", Json::object()));
    } else if (sk->is_object()) {
      for (auto& [sn, atts] : sk->items()) read_skin(sn, atts);
    }
  }

  if (auto es = j.find("events"); es != j.end() && es->is_object())
    for (auto& [en, ej] : es->items()) {
      EventData e;
      e.name = en;
      // An event that isn't an object is still defined by its name, just without values of its
      // own.
      if (ej.is_object()) {
        e.int_value = static_cast<int>(Num(ej, "int", 0));
        e.float_value = Num(ej, "float", 0);
        e.string_value = Str(ej, "string");
      }
      d->events.push_back(std::move(e));
    }

  if (auto as = j.find("animations"); as != j.end() && as->is_object()) {
    for (auto& [an, aj] : as->items()) {
      Animation anim;
      anim.name = an;
      float end = 0;
      // Gathers the latest key time over all timelines and events, the default for the duration.
      auto track_end = [&](float t) { end = std::max(end, t); };
      if (auto bt = aj.find("bones"); bt != aj.end() && bt->is_object())
        for (auto& [bn, tj] : bt->items()) {
          BoneTimeline tl;
          tl.bone = d->FindBoneIndex(bn);
          if (tl.bone < 0) {
            err("animation '" + an + "': unknown bone '" + bn + "'; timeline skipped");
            continue;
          }
          if (auto r = tj.find("rotate"); r != tj.end() && r->is_array())
            for (auto& k : *r) tl.rotate.push_back({Num(k, "time", 0), Num(k, "angle", 0)});
          if (auto t = tj.find("translate"); t != tj.end() && t->is_array())
            for (auto& k : *t)
              tl.translate.push_back({Num(k, "time", 0), Num(k, "x", 0) * scale, Num(k, "y", 0) * scale});
          // A missing axis defaults to 1, the neutral factor, so keying x alone leaves y at its
          // setup scale. These are factors, so the file's `scale` doesn't apply.
          if (auto s = tj.find("scale"); s != tj.end() && s->is_array())
            for (auto& k : *s) tl.scale.push_back({Num(k, "time", 0), Num(k, "x", 1), Num(k, "y", 1)});
          // Files may list keys in any order, while KeyAt() needs them ascending. The stable sort
          // keeps file order for equal times, so the later one in the file takes effect.
          auto by_time = [](auto& a, auto& b) { return a.time < b.time; };
          std::stable_sort(tl.rotate.begin(), tl.rotate.end(), by_time);
          std::stable_sort(tl.translate.begin(), tl.translate.end(), by_time);
          std::stable_sort(tl.scale.begin(), tl.scale.end(), by_time);
          // After sorting, the last key is the latest one; back() on an empty list would be
          // undefined.
          if (!tl.rotate.empty()) track_end(tl.rotate.back().time);
          if (!tl.translate.empty()) track_end(tl.translate.back().time);
          if (!tl.scale.empty()) track_end(tl.scale.back().time);
          anim.bones.push_back(std::move(tl));
        }
      if (auto st = aj.find("slots"); st != aj.end() && st->is_object())
        for (auto& [sn, tj] : st->items()) {
          SlotTimeline tl;
          tl.slot = d->FindSlotIndex(sn);
          if (tl.slot < 0) {
            err("animation '" + an + "': unknown slot '" + sn + "'; timeline skipped");
            continue;
          }
          // A key without a name is kept with an empty one, which hides the slot's attachment from
          // that time on.
          if (auto a = tj.find("attachment"); a != tj.end() && a->is_array())
            for (auto& k : *a) tl.attachment.push_back({Num(k, "time", 0), Str(k, "name")});
          if (auto c = tj.find("color"); c != tj.end() && c->is_array())
            for (auto& k : *c) {
              Color col;
              if (k.contains("color")) ReadColor(k["color"], col);
              tl.color.push_back({Num(k, "time", 0), col});
            }
          auto by_time = [](auto& a, auto& b) { return a.time < b.time; };
          std::stable_sort(tl.attachment.begin(), tl.attachment.end(), by_time);
          std::stable_sort(tl.color.begin(), tl.color.end(), by_time);
          if (!tl.attachment.empty()) track_end(tl.attachment.back().time);
          if (!tl.color.empty()) track_end(tl.color.back().time);
          anim.slots.push_back(std::move(tl));
        }
      if (auto ev = aj.find("events"); ev != aj.end() && ev->is_array())
        for (auto& k : *ev) {
          std::string en = Str(k, "name");
          // Null for an event that isn't defined under "events"; such a key is still accepted and
          // its missing values become zero or empty.
          const EventData* ed = d->FindEvent(en);
          if (en.empty()) {
            err("animation '" + an + "': event without a name skipped");
            continue;
          }
          SkeletonEvent e;
          e.name = en;
          e.time = Num(k, "time", 0);
          // Each value is overridden separately: with a defined int of 5, a key without "int" gets
          // 5, while a key with "int" 0 gets 0.
          e.int_value = k.contains("int") ? static_cast<int>(Num(k, "int", 0)) : ed ? ed->int_value : 0;
          e.float_value = k.contains("float") ? Num(k, "float", 0) : ed ? ed->float_value : 0;
          e.string_value = k.contains("string") ? Str(k, "string") : ed ? ed->string_value : "";
          track_end(e.time);
          anim.events.push_back(std::move(e));
        }
      std::stable_sort(anim.events.begin(), anim.events.end(),
                       [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
      // An explicit duration wins even when it is shorter than the last key. With a last key at
      // 1.5 and a duration of 2, the final pose holds for half a second before a loop restarts.
      anim.duration = std::max(0.0f, Num(aj, "duration", end));
      d->animations.push_back(std::move(anim));
    }
  }
  return d;
}

SkeletonData* SkeletonData::FromJsonText(const std::string& text, const std::string& name) {
  // With exceptions turned off, bad text comes back as a discarded value, which is swapped for an
  // empty object so that FromJson() still returns a skeleton.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    Log::Error("Skeleton data '" + name + "' is not valid JSON; empty skeleton");
    j = Json::object();
  }
  return FromJson(j, name);
}

namespace {
// Registers the loader as a side effect of static initialisation; the value itself is unused,
// hence maybe_unused.
[[maybe_unused]] const bool kSkeletonLoader = [] {
  Resources::RegisterLoader<SkeletonData>({".skeleton.json"},
                                          [](const std::string& file, const std::string& path) -> Object* {
                                            std::string text;
                                            // An unreadable file gives null, unlike readable text
                                            // with bad JSON, which gives an empty skeleton.
                                            if (!ReadFile(file, text)) return nullptr;
                                            return SkeletonData::FromJsonText(text, path);
                                          });
  return true;
}();
}  // namespace

VEXO_REGISTER(SkeletonData, void) {}

}  // namespace engine
