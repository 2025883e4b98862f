#include "engine/scene/scene_loader.h"

#include <map>

#include "engine/core/log.h"

namespace engine {
namespace {

void ReadTransform(SceneObject* o, const Json& j, FieldContext& ctx) {
  Transform* t = o->transform();
  Vector3 v;
  if (j.contains("position") && FieldIO<Vector3>::Read(v, j["position"], ctx)) t->set_local_position(v);
  if (j.contains("rotation")) {
    const Json& r = j["rotation"];
    if (r.is_array() && r.size() == 4) {
      Quaternion q;
      if (FieldIO<Quaternion>::Read(q, r, ctx)) t->set_local_rotation(q);
    } else if (FieldIO<Vector3>::Read(v, r, ctx)) {
      t->set_local_euler_angles(v);
    }
  }
  if (j.contains("scale") && FieldIO<Vector3>::Read(v, j["scale"], ctx)) t->set_local_scale(v);
  if (auto* rt = o->rect_transform(); rt && j.contains("rect")) {
    const Json& r = j["rect"];
    Vector2 a;
    if (r.contains("anchor_min") && FieldIO<Vector2>::Read(a, r["anchor_min"], ctx)) rt->anchor_min = a;
    if (r.contains("anchor_max") && FieldIO<Vector2>::Read(a, r["anchor_max"], ctx)) rt->anchor_max = a;
    if (r.contains("pivot") && FieldIO<Vector2>::Read(a, r["pivot"], ctx)) rt->pivot = a;
    if (r.contains("size_delta") && FieldIO<Vector2>::Read(a, r["size_delta"], ctx)) rt->size_delta = a;
    if (r.contains("anchored_position") && FieldIO<Vector2>::Read(a, r["anchored_position"], ctx))
      rt->set_anchored_position(a);
    else
      rt->ApplyLayout();
  }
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
  if (parent) scene = parent->scene_object()->scene();
  SceneObject::HoldAwake(true);
  std::map<int, SceneObject*> ids;
  std::vector<std::pair<SceneObject*, const Json*>> made;
  FieldContext ctx;
  ctx.resolve = [&ids](int id) -> SceneObject* {
    auto it = ids.find(id);
    return it == ids.end() ? nullptr : it->second;
  };
  for (const Json& j : *objects) {
    std::string name = j.value("name", "GameObject");
    SceneObject* o = SceneObject::Create(name, scene, j.contains("rect"));
    if (j.contains("id") && j["id"].is_number_integer()) ids[j["id"].get<int>()] = o;
    made.emplace_back(o, &j);
  }
  // Hierarchy first, so transforms and layout read their parents.
  for (auto& [o, j] : made) {
    Transform* p = parent;
    bool parent_in_data = false;
    if (j->contains("parent") && (*j)["parent"].is_number_integer()) {
      int pid = (*j)["parent"].get<int>();
      auto it = ids.find(pid);
      if (it != ids.end()) {
        p = it->second->transform();
        parent_in_data = true;
      } else {
        ctx.Error(where + ", object '" + o->name() + "': no parent with id " + std::to_string(pid));
      }
    }
    if (p) o->transform()->SetParent(p, false);
    // Roots of the data, also when they are placed under `parent`.
    if (!parent_in_data) result.roots.push_back(o);
  }
  for (auto& [o, j] : made) {
    ctx.where = where + ", object '" + o->name() + "'";
    if (j->contains("tag") && (*j)["tag"].is_string()) o->set_tag((*j)["tag"].get<std::string>());
    if (j->contains("layer") && (*j)["layer"].is_number_integer()) o->set_layer((*j)["layer"].get<int>());
    if (!j->value("active", true)) o->SetActive(false);
    ReadTransform(o, *j, ctx);
    if (!j->contains("components")) continue;
    for (const Json& c : (*j)["components"]) {
      std::string type = c.value("type", "");
      const TypeInfo* info = TypeRegistry::Find(type);
      if (!info || !info->make_object) {
        ctx.Error("unknown component type '" + type + "'");
        continue;
      }
      if (info->type == typeid(Transform) || info->type == typeid(RectTransform)) continue;
      Component* comp = o->AddComponent(*info);
      if (!comp) {
        ctx.Error("'" + type + "' is not a component");
        continue;
      }
      Json fields = c;
      fields.erase("type");
      if (fields.contains("enabled")) {
        if (auto* b = dynamic_cast<Behaviour*>(comp)) b->set_enabled(fields["enabled"].get<bool>());
        fields.erase("enabled");
      }
      TypeRegistry::ReadFields(*info, comp, fields, ctx);
    }
  }
  for (auto& f : ctx.fixups) f();
  result.errors = ctx.errors;
  SceneObject::HoldAwake(false);
  if (!SceneObject::awake_held()) {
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

namespace {
void Collect(const SceneObject* o, std::vector<const SceneObject*>& out) {
  out.push_back(o);
  for (Transform* c : o->transform()->children()) Collect(c->scene_object(), out);
}
}  // namespace

Json SerializeTree(const SceneObject* root) {
  std::vector<const SceneObject*> all;
  Collect(root, all);
  std::map<const SceneObject*, int> ids;
  for (size_t i = 0; i < all.size(); ++i) ids[all[i]] = static_cast<int>(i) + 1;
  WriteContext ctx;
  ctx.local_id = [&ids](const SceneObject* o) {
    auto it = ids.find(o);
    return it == ids.end() ? -1 : it->second;
  };
  Json objects = Json::array();
  for (const SceneObject* o : all) {
    Json j;
    j["id"] = ids[o];
    j["name"] = o->name();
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
  BuildResult r = BuildObjects(t->doc, nullptr, parent, "template '" + t->name() + "'");
  return r.roots.empty() ? nullptr : r.roots.front();
}

SceneObject* Instantiate(const Template* t, Vector3 position, Quaternion rotation, Transform* parent) {
  SceneObject* o = Instantiate(t, parent);
  if (o) {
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
  Json doc = SerializeTree(original);
  BuildResult r = BuildObjects(doc, original->scene(), parent, "copy of '" + original->name() + "'");
  if (r.roots.empty()) return nullptr;
  SceneObject* o = r.roots.front();
  o->set_name(original->name() + "(Clone)");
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

[[maybe_unused]] static const bool kTemplateLoader = [] {
  Resources::RegisterLoader<Template>({".template.json"}, [](const std::string& file, const std::string&) -> Object* {
    std::string text;
    if (!ReadFile(file, text)) return nullptr;
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
      Log::Error("Template file is not valid JSON: " + file);
      return nullptr;
    }
    auto* t = new Template();
    t->doc = std::move(j);
    return t;
  });
  return true;
}();

}  // namespace engine
