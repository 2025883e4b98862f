/*
 * Turns JSON scene data into live objects and writes live trees back in the same format, so
 * copying an object is a write followed by a build. BuildObjects works in passes: create the
 * objects and note their ids, check parent links on the data, link the hierarchy, read fields and
 * components, run deferred fixups, then wake the roots. The order matters, since references need
 * their targets to exist and Awake should see finished objects. Bad input is reported through one
 * FieldContext and the rest still loads. The Instantiate overloads end in BuildObjects.
 */
#include "engine/scene/scene_loader.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {
namespace {

// Scene data comes from files and bundles: a field nested deeper than this is
// refused before anything walks it recursively (copying, printing, reading).
constexpr int kMaxFieldDepth = 64;
// Objects nest at most this deep in one piece of data; live trees are walked
// recursively (waking, activation, copying, world poses).
constexpr int kMaxObjectDepth = 256;

// Null means the key is absent or `j` is no object. A key holding JSON null still gives a pointer,
// so callers test for that themselves.
const Json* Member(const Json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

// Callers check is_number_integer() first. Unsigned values are compared on their own because a
// huge one would wrap when read as signed: 18446744073709551615 would become -1 and pass.
bool FitsInt(const Json& v) {
  if (v.is_number_unsigned()) return v.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX);
  long long n = v.get<long long>();
  return n >= INT_MIN && n <= INT_MAX;
}

// Depth of a value, without recursion: a scalar is 0, [] and {} are 1.
int Depth(const Json& root, int limit) {
  // Each entry pairs a value with the number of containers around it. For {"a": [1]} the object is
  // at 0 and raises the result to 1, the list at 1 raises it to 2, and the scalar is skipped.
  std::vector<std::pair<const Json*, int>> stack{{&root, 0}};
  int deepest = 0;
  while (!stack.empty()) {
    auto [v, d] = stack.back();
    stack.pop_back();
    if (!v->is_structured()) continue;
    deepest = std::max(deepest, d + 1);
    // Stops at the first container past the limit, so the result is then limit + 1 and not the
    // full depth.
    if (deepest > limit) return deepest;
    for (const Json& child : *v) stack.emplace_back(&child, d + 1);
  }
  return deepest;
}

bool TooDeep(const Json& v) { return Depth(v, kMaxFieldDepth) > kMaxFieldDepth; }

std::string TooDeepText(const std::string& field, const std::string& of = "") {
  return "field '" + field + "'" + (of.empty() ? "" : " of " + of) + " nests deeper than " +
         std::to_string(kMaxFieldDepth) + " levels";
}

// A short, safe rendering of a bad value for an error line.
std::string Brief(const Json& v) {
  // Containers are only named, never dumped, so a deeply nested one cannot cause deep recursion
  // here.
  switch (v.type()) {
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::string: {
      const auto& s = v.get_ref<const std::string&>();
      // Cutting may split a UTF-8 sequence: replace it rather than throw.
      return (s.size() > 40 ? Json(s.substr(0, 40) + "...") : v).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    default:
      return v.dump();
  }
}

std::string ObjectWhere(const std::string& where, const SceneObject* o) {
  return where + ", object '" + o->name() + "'";
}

// Runs after the hierarchy is linked, because the values are local to the parent. An absent or
// unreadable field leaves the object's current value in place.
void ReadTransform(SceneObject* o, const Json& j, FieldContext& ctx) {
  // Each transform field is read on its own, so one bad value costs only itself.
  auto field = [&](const Json& in, const char* key, const std::string& label, auto&& apply) {
    const Json* v = Member(in, key);
    if (!v) return;
    if (TooDeep(*v)) {
      ctx.Error(TooDeepText(label));
      return;
    }
    FieldPath path(ctx, label, "");
    try {
      apply(*v);
    } catch (const std::exception& e) {
      ctx.Error(e.what());
    }
  };
  Transform* t = o->transform();
  field(j, "position", "position", [&](const Json& v) {
    Vector3 p;
    if (FieldIO<Vector3>::Read(p, v, ctx)) t->set_local_position(p);
  });
  field(j, "rotation", "rotation", [&](const Json& r) {
    Vector3 e;
    // Four numbers are a quaternion, the form SerializeTree writes; anything else is read as Euler
    // angles, the form for hand-written data.
    if (r.is_array() && r.size() == 4) {
      Quaternion q;
      if (FieldIO<Quaternion>::Read(q, r, ctx)) t->set_local_rotation(q);
    } else if (FieldIO<Vector3>::Read(e, r, ctx)) {
      t->set_local_euler_angles(e);
    }
  });
  field(j, "scale", "scale", [&](const Json& v) {
    Vector3 s;
    if (FieldIO<Vector3>::Read(s, v, ctx)) t->set_local_scale(s);
  });
  auto* rt = o->rect_transform();
  const Json* r = Member(j, "rect");
  if (!rt || !r) return;
  if (!r->is_object()) {
    ctx.Error("field 'rect' expected an object, got " + Brief(*r));
    return;
  }
  // Writes to the target only after a successful read, so a half-read vector never reaches the
  // layout.
  auto vec2 = [&](const char* key, Vector2& out) {
    field(*r, key, std::string("rect.") + key, [&](const Json& v) {
      Vector2 a;
      if (FieldIO<Vector2>::Read(a, v, ctx)) out = a;
    });
  };
  vec2("anchor_min", rt->anchor_min);
  vec2("anchor_max", rt->anchor_max);
  vec2("pivot", rt->pivot);
  vec2("size_delta", rt->size_delta);
  // The anchors, pivot and size above are plain member writes, so the layout has to be brought up
  // to date after them. Setting the anchored position comes last for that reason, and ApplyLayout
  // stands in when no position was read.
  bool placed = false;
  field(*r, "anchored_position", "rect.anchored_position", [&](const Json& v) {
    Vector2 a;
    if (FieldIO<Vector2>::Read(a, v, ctx)) {
      rt->set_anchored_position(a);
      placed = true;
    }
  });
  if (!placed) rt->ApplyLayout();
}

}  // namespace

BuildResult BuildObjects(const Json& doc, Scene* scene, Transform* parent, const std::string& where) {
  BuildResult result;
  const Json* objects = doc.is_object() && doc.contains("objects") ? &doc["objects"] : nullptr;
  if (!objects || !objects->is_array()) {
    Log::Error(where + ": no \"objects\" list");
    result.errors = 1;
    return result;
  }
  // A parent decides the scene, overriding the argument, so a child is not created in a different
  // scene from its parent.
  if (parent) scene = parent->scene_object()->scene();
  // Keeps Awake from running on half-built objects while components are added. The matching
  // release comes after the fixups, so a new return in between must release the hold too.
  SceneObject::HoldAwake(true);
  std::map<int, SceneObject*> ids;
  std::vector<std::pair<SceneObject*, const Json*>> made;
  FieldContext ctx;
  // Gives null for an unknown id. It refers to the local map, so it is usable only during this
  // call, fixups included.
  ctx.resolve = [&ids](int id) -> SceneObject* {
    auto it = ids.find(id);
    return it == ids.end() ? nullptr : it->second;
  };
  static const Json kEmpty = Json::object();
  for (size_t i = 0; i < objects->size(); ++i) {
    const Json& entry = (*objects)[i];
    const Json* j = &entry;
    if (!entry.is_object()) {
      ctx.Error(where + ", object #" + std::to_string(i) + ": expected an object, got " + Brief(entry));
      // A bad entry still becomes an object with default values, which keeps made[i] in step with
      // entry i of the list. The empty object is static because `made` keeps a pointer to it.
      j = &kEmpty;
    }
    std::string name = "GameObject";
    if (const Json* n = Member(*j, "name")) {
      if (n->is_string())
        name = n->get<std::string>();
      else
        ctx.Error(where + ", object #" + std::to_string(i) + ": field 'name' expected a text, got " + Brief(*n));
    }
    // The mere presence of the key decides this, since it is needed at creation; the content of
    // "rect" is checked later in ReadTransform.
    bool ui = j->contains("rect");
    SceneObject* o = SceneObject::Create(name, scene, ui);
    if (const Json* id = Member(*j, "id")) {
      // When two entries share an id, the later object takes it, and parent links and references
      // to that id lead there.
      if (id->is_number_integer() && FitsInt(*id))
        ids[id->get<int>()] = o;
      else
        ctx.Error(ObjectWhere(where, o) + ": field 'id' expected a whole number, got " + Brief(*id));
    }
    made.emplace_back(o, j);
  }
  // Hierarchy first, so transforms and layout read their parents. A link
  // that would close a cycle is refused and its object stays a root. Links
  // are checked on the data (a union-find over objects, then one pass down
  // the trees), never by walking live parent chains, so any hierarchy builds
  // in linear time.
  std::unordered_map<const SceneObject*, size_t> place;
  // Maps an object found by id back to its index, which the passes below use in place of pointers.
  place.reserve(made.size());
  for (size_t i = 0; i < made.size(); ++i) place[made[i].first] = i;
  std::vector<size_t> group(made.size());
  for (size_t i = 0; i < group.size(); ++i) group[i] = i;
  // Returns the head of a group and shortens the path on the way. With links 0 to 1 to 2 to 3,
  // find(0) points 0 at 2, moves there, and then reaches 3.
  auto find = [&group](size_t i) {
    while (group[i] != i) i = group[i] = group[group[i]];
    return i;
  };
  constexpr size_t kNone = SIZE_MAX;
  std::vector<size_t> parent_of(made.size(), kNone);
  for (size_t i = 0; i < made.size(); ++i) {
    auto& [o, j] = made[i];
    const Json* pj = Member(*j, "parent");
    if (!pj || pj->is_null()) continue;
    if (!pj->is_number_integer() || !FitsInt(*pj)) {
      ctx.Error(ObjectWhere(where, o) + ": field 'parent' expected an object id, got " + Brief(*pj));
      continue;
    }
    int pid = pj->get<int>();
    auto it = ids.find(pid);
    if (it == ids.end()) {
      ctx.Error(ObjectWhere(where, o) + ": no parent with id " + std::to_string(pid));
      continue;
    }
    if (it->second == o) {
      ctx.Error(ObjectWhere(where, o) + ": is its own parent");
      continue;
    }
    size_t p = place[it->second];
    // `o` has no parent yet, so it heads its tree: `p` in the same tree is below it.
    if (find(p) == find(i)) {
      ctx.Error(ObjectWhere(where, o) + ": parent " + std::to_string(pid) + " would make a cycle");
      continue;
    }
    // Recording the link also merges the groups. If object 0 names 1 as parent, group[0] becomes
    // 1; when 1 then names 0, both finds give 1 and the link is refused.
    parent_of[i] = p;
    group[find(i)] = find(p);
  }
  // Depth, top down; an object past the limit stays a root of the data.
  std::vector<std::vector<size_t>> kids(made.size());
  std::vector<size_t> level;
  for (size_t i = 0; i < made.size(); ++i)
    if (parent_of[i] == kNone)
      level.push_back(i);
    else
      kids[parent_of[i]].push_back(i);
  std::vector<int> depth(made.size(), 0);
  // `level` grows while it is walked, so it is indexed rather than iterated. The links hold no
  // cycle, so each object enters it once, after its parent, whose depth is then final.
  for (size_t k = 0; k < level.size(); ++k) {
    size_t i = level[k];
    for (size_t c : kids[i]) {
      depth[c] = depth[i] + 1;
      // Depth 256 is still allowed. In a chain of 300 objects, number 257 counting from 0 is cut
      // loose and restarts at depth 0, so the last one ends at depth 42.
      if (depth[c] > kMaxObjectDepth) {
        ctx.Error(ObjectWhere(where, made[c].first) + ": nests deeper than " + std::to_string(kMaxObjectDepth) +
                  " levels; it stays at the top");
        parent_of[c] = kNone;
        depth[c] = 0;
      }
      level.push_back(c);
    }
  }
  for (size_t i = 0; i < made.size(); ++i) {
    SceneObject* o = made[i].first;
    if (parent_of[i] != kNone) {
      o->transform()->SetParent(made[parent_of[i]].first->transform(), false);
    } else {
      if (parent) o->transform()->SetParent(parent, false);
      // Roots of the data, also when they are placed under `parent`.
      result.roots.push_back(o);
    }
  }
  for (auto& [o, j] : made) {
    std::string object_where = ObjectWhere(where, o);
    // From here on messages carry only the field text, and this context names the object. The
    // earlier passes put the location in the message itself.
    ctx.where = object_where;
    if (const Json* tag = Member(*j, "tag")) {
      if (tag->is_string())
        o->set_tag(tag->get<std::string>());
      else
        ctx.Error("field 'tag' expected a text, got " + Brief(*tag));
    }
    if (const Json* layer = Member(*j, "layer")) {
      if (layer->is_number_integer() && FitsInt(*layer))
        o->set_layer(layer->get<int>());
      else
        ctx.Error("field 'layer' expected a whole number, got " + Brief(*layer));
    }
    if (const Json* active = Member(*j, "active")) {
      if (!active->is_boolean())
        ctx.Error("field 'active' expected true or false, got " + Brief(*active));
      else if (!active->get<bool>())
        o->SetActive(false);
    }
    ReadTransform(o, *j, ctx);
    const Json* comps = Member(*j, "components");
    if (!comps) continue;
    if (!comps->is_array()) {
      ctx.Error("field 'components' expected a list, got " + Brief(*comps));
      continue;
    }
    for (const Json& c : *comps) {
      if (!c.is_object()) {
        ctx.Error("a component entry expected an object, got " + Brief(c));
        continue;
      }
      const Json* tj = Member(c, "type");
      if (!tj || !tj->is_string()) {
        ctx.Error("component field 'type' expected a type name, got " + (tj ? Brief(*tj) : std::string("nothing")));
        continue;
      }
      const std::string& type = tj->get_ref<const std::string&>();
      const TypeInfo* info = TypeRegistry::Find(type);
      if (!info || !info->make_object) {
        ctx.Error("unknown component type '" + type + "'");
        continue;
      }
      // The object already has its transform, whose values ReadTransform took from the entry
      // itself.
      if (info->type == typeid(Transform) || info->type == typeid(RectTransform)) continue;
      Component* comp = o->AddComponent(*info);
      if (!comp) {
        ctx.Error("'" + type + "' is not a component");
        continue;
      }
      for (auto& [key, value] : c.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
          if (!value.is_boolean())
            ctx.Error("field 'enabled' of " + type + " expected true or false, got " + Brief(value));
          else if (auto* b = dynamic_cast<Behaviour*>(comp))
            b->set_enabled(value.get<bool>());
          continue;
        }
        const FieldInfo* f = info->FindField(key);
        if (!f) {
          ctx.Error("unknown field '" + key + "' of " + info->name);
          continue;
        }
        if (TooDeep(value)) {
          ctx.Error(TooDeepText(key, info->name));
          continue;
        }
        FieldPath path(ctx, key, info->name);
        try {
          // An exception from a reader costs this one field; the component stays, and its
          // remaining fields are still read.
          f->read(comp, value, ctx);
        } catch (const std::exception& e) {
          ctx.Error(e.what());
        }
      }
    }
  }
  // By now all objects and components exist, so a reference may point to an entry later in the
  // data. The error count is taken afterwards to include what the fixups report.
  for (auto& f : ctx.fixups) f();
  result.errors = ctx.errors;
  SceneObject::HoldAwake(false);
  // If an outer hold is still in force, such as a build inside another build, nothing is woken
  // here and the roots are returned as they are.
  if (!SceneObject::awake_held()) {
    // Waking runs component code that may destroy other roots too, so Ref handles are tested
    // before each call instead of keeping raw pointers.
    std::vector<Ref<SceneObject>> roots(result.roots.begin(), result.roots.end());
    for (auto& r : roots)
      if (r) r->AwakeTree();
    // A root may have destroyed itself during Awake.
    result.roots.clear();
    for (auto& r : roots)
      if (r) result.roots.push_back(r.get());
  }
  return result;
}

// The document is allocated at once, so doc() can be dereferenced before a loader fills it.
Template::Template() : doc_(std::make_unique<Json>()) {}
Template::~Template() = default;

namespace {
// Pre-order, without recursion: a tree built by code may be deeper than data allows.
void Collect(const SceneObject* root, std::vector<const SceneObject*>& out) {
  std::vector<const SceneObject*> stack{root};
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    out.push_back(o);
    const auto& children = o->transform()->children();
    // Children are pushed in reverse so the first is popped first. For A with children B and C,
    // and D under B, the output is A, B, D, C.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->scene_object());
  }
}
}  // namespace

Json SerializeTree(const SceneObject* root) {
  std::vector<const SceneObject*> all;
  Collect(root, all);
  std::map<const SceneObject*, int> ids;
  for (size_t i = 0; i < all.size(); ++i) ids[all[i]] = static_cast<int>(i) + 1;
  WriteContext ctx;
  // Objects outside the tree give -1, which matches none of the ids written here, as those start
  // at 1.
  ctx.local_id = [&ids](const SceneObject* o) {
    auto it = ids.find(o);
    return it == ids.end() ? -1 : it->second;
  };
  Json objects = Json::array();
  for (const SceneObject* o : all) {
    Json j;
    j["id"] = ids[o];
    j["name"] = o->name();
    // The root's own parent is left out because it is not in the data. For the others, pre-order
    // collection guarantees that the parent has an id.
    if (o != root) j["parent"] = ids[o->transform()->parent()->scene_object()];
    j["active"] = o->active_self();
    j["tag"] = o->tag();
    j["layer"] = o->layer();
    const Transform* t = o->transform();
    Vector3 p = t->local_position(), s = t->local_scale();
    Quaternion q = t->local_rotation();
    j["position"] = {p.x, p.y, p.z};
    j["rotation"] = {q.x, q.y, q.z, q.w};
    j["scale"] = {s.x, s.y, s.z};
    if (auto* rt = o->rect_transform()) {
      j["rect"] = {{"anchor_min", {rt->anchor_min.x, rt->anchor_min.y}},
                   {"anchor_max", {rt->anchor_max.x, rt->anchor_max.y}},
                   {"pivot", {rt->pivot.x, rt->pivot.y}},
                   {"size_delta", {rt->size_delta.x, rt->size_delta.y}},
                   {"anchored_position", {rt->anchored_position().x, rt->anchored_position().y}}};
    }
    Json comps = Json::array();
    // Starts past the first component, as the transform's values are already in the entry.
    for (size_t i = 1; i < o->components().size(); ++i) {
      Component* c = o->components()[i];
      if (c->is_destroying()) continue;
      const TypeInfo* info = c->GetType();
      if (!info) {
        Log::Warning("Cannot copy an unregistered component on '" + o->name() + "'");
        continue;
      }
      Json cj = Json::object();
      TypeRegistry::WriteFields(*info, c, cj, ctx);
      // Set after the fields, so the reserved keys win over a field of the same name.
      cj["type"] = info->name;
      if (auto* b = dynamic_cast<Behaviour*>(c)) cj["enabled"] = b->enabled();
      comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    objects.push_back(std::move(j));
  }
  return Json{{"objects", std::move(objects)}};
}

SceneObject* Instantiate(const Template* t, Transform* parent) {
  if (!t) {
    Log::Error("Instantiate: the template is null");
    return nullptr;
  }
  BuildResult r = BuildObjects(t->doc(), nullptr, parent, "template '" + t->name() + "'");
  // All roots of the template are built, but only the first is returned. The result is null when
  // the list is empty or no root survived Awake.
  return r.roots.empty() ? nullptr : r.roots.front();
}

SceneObject* Instantiate(const Template* t, Vector3 position, Quaternion rotation, Transform* parent) {
  SceneObject* o = Instantiate(t, parent);
  if (o) {
    // The pose is set after the build, so unless waking is held, Awake has already run with the
    // pose from the template.
    o->transform()->set_position(position);
    o->transform()->set_rotation(rotation);
  }
  return o;
}

SceneObject* Instantiate(const SceneObject* original, Transform* parent) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is null");
    return nullptr;
  }
  // Going through data gives the copy its own ids, so references within the tree lead to the
  // copied objects and not to the originals.
  Json doc = SerializeTree(original);
  BuildResult r = BuildObjects(doc, original->scene(), parent, "copy of '" + original->name() + "'");
  if (r.roots.empty()) return nullptr;
  SceneObject* o = r.roots.front();
  o->set_name(original->name() + "(Clone)");
  // With a parent given, the copied local values stay and apply relative to that new parent.
  if (!parent) {
    // Without a parent the copy keeps the original's world pose.
    o->transform()->set_position(original->transform()->position());
    o->transform()->set_rotation(original->transform()->rotation());
  }
  return o;
}

SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
  SceneObject* o = Instantiate(original, parent);
  if (o) {
    o->transform()->set_position(position);
    o->transform()->set_rotation(rotation);
  }
  return o;
}

SceneObject* InstantiateResource(const std::string& path, Transform* parent) {
  return Instantiate(Resources::Load<Template>(path), parent);
}

VEXO_REGISTER(Template, void) {}

// The constant exists so that its initialiser registers the loader during static initialisation,
// with no call from elsewhere.
[[maybe_unused]] static const bool kTemplateLoader = [] {
  Resources::RegisterLoader<Template>({".template.json"}, [](const std::string& file, const std::string&) -> Object* {
    std::string text;
    if (!ReadFile(file, text)) return nullptr;
    // With exceptions turned off, a syntax error gives a discarded value, which is tested next.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
      Log::Error("Template file is not valid JSON: " + file);
      return nullptr;
    }
    auto* t = new Template();
    // Only the syntax has been checked. A document without an "objects" list still loads as a
    // template, and BuildObjects logs the error when it is instantiated.
    t->doc() = std::move(j);
    return t;
  });
  return true;
}();

}  // namespace engine
