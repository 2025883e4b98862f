/*
 * Keeps the process-wide tables of types, enumerations and tagged free functions, and uses them to
 * read, write and call objects by name. Registrations fill the tables while statics initialise;
 * later lookups go by type or by name and follow base types upward. Reading JSON matches each key
 * to a field and runs that field's reader, while a FieldContext carries the path that error lines
 * print. All tables sit in one Reg, without locking.
 */
#include "engine/core/registry.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/static_entry.h"

namespace engine {
namespace {
struct Reg {
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> by_type;
  std::unordered_map<std::string, TypeInfo*> by_name;
  std::unordered_map<std::string, std::type_index> aliases;
  std::unordered_map<std::type_index, std::vector<std::pair<std::string, long long>>> enums;
  std::vector<std::unique_ptr<StaticEntry>> statics;
  AssetFieldLoader asset_loader;
};
// Built on first use, because registrations in other source files run during static
// initialisation, in no fixed order between files.
Reg& R() {
  static Reg r;
  return r;
}
std::string ShortName(const std::string& full) {
  auto p = full.rfind("::");
  return p == std::string::npos ? full : full.substr(p + 2);
}
}  // namespace

std::string BriefJson(const Json& v) {
  switch (v.type()) {
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array: {
      // Short lists of plain values (vectors, colours) are shown as they are.
      std::string shown = "[";
      // Checked before any element is formatted: [1,2,3] is shown whole, five numbers become "a
      // list".
      if (v.size() > 4) return "a list";
      for (const Json& e : v) {
        if (e.is_structured()) return "a list";
        shown += (shown.size() > 1 ? "," : "") + BriefJson(e);
      }
      return shown + "]";
    }
    case Json::value_t::string: {
      const auto& s = v.get_ref<const std::string&>();
      // Cutting may split a UTF-8 sequence: replace it rather than throw.
      return (s.size() > 40 ? Json(s.substr(0, 40) + "...") : v).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    case Json::value_t::number_float: {
      // JSON has no spelling for these, and dump() would say null.
      double d = v.get<double>();
      if (std::isnan(d)) return "NaN";
      if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
      return v.dump();
    }
    default:
      return v.dump();
  }
}

std::string ShortTypeName(std::type_index type) {
  if (const TypeInfo* info = TypeRegistry::Find(type)) return info->name;
  return ShortName(Demangle(type.name()));
}

std::string FieldContext::Here() const {
  if (field.empty()) return where;
  // With where "scene 'A'", field "steps[2].delay" and owner "Foo" this gives "scene 'A': field
  // 'steps[2].delay' of Foo".
  std::string f = "field '" + field + "'" + (owner.empty() ? "" : " of " + owner);
  return where.empty() ? f : where + ": " + f;
}

void FieldContext::Error(const std::string& message) {
  ++errors;
  std::string here = Here();
  Log::Error(here.empty() ? message : here + ": " + message);
}

// Saves the current path, then extends it. Only the outermost field sets the owner; nested keys
// are appended, so "steps" then "delay" reads "steps.delay" and still belongs to the first owner.
FieldPath::FieldPath(FieldContext& ctx, const std::string& key, const std::string& owner)
    : ctx_(ctx), field_(ctx.field), owner_(ctx.owner) {
  if (ctx.field.empty()) {
    ctx.field = key;
    ctx.owner = owner;
  } else {
    ctx.field += "." + key;
  }
}

FieldPath::FieldPath(FieldContext& ctx, size_t index) : ctx_(ctx), field_(ctx.field), owner_(ctx.owner) {
  ctx.field += "[" + std::to_string(index) + "]";
}

// Puts back the saved path, also when a read throws, so paths must end in the reverse order of
// their creation.
FieldPath::~FieldPath() {
  ctx_.field = std::move(field_);
  ctx_.owner = std::move(owner_);
}

// The base is looked up at each call, so a type may register before its base does; until then, or
// with no base, this is null and walks up the chain stop here.
const TypeInfo* TypeInfo::base_type() const { return base ? TypeRegistry::Find(*base) : nullptr; }

bool TypeInfo::IsA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base_type())
    if (t == other) return true;
  return false;
}

// Searches the type itself before its bases, so a derived field hides a base field of the same
// name.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base_type())
    for (auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base_type())
    for (auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

const Json* TypeInfo::FindMarker(std::string_view kind) const {
  for (auto& [k, meta] : markers)
    if (k == kind) return &meta;
  return nullptr;
}

TypeInfo& TypeRegistry::Add(std::type_index type, std::string full_name) {
  auto& r = R();
  auto& slot = r.by_type[type];
  // Adding a type again reuses its TypeInfo, so pointers already handed out stay good, but the
  // fields, methods and markers it holds are kept too.
  if (!slot) slot = std::make_unique<TypeInfo>();
  slot->type = type;
  // The written name may lack its namespaces; the type itself knows them.
  slot->full_name = Demangle(type.name());
  slot->name = ShortName(full_name);
  // Three spellings lead to the same entry. When two types share a short name, the one added last
  // takes it; the full names still tell them apart.
  r.by_name[slot->name] = slot.get();
  r.by_name[full_name] = slot.get();
  r.by_name[slot->full_name] = slot.get();
  return *slot;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  auto& r = R();
  auto it = r.by_type.find(type);
  return it == r.by_type.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& r = R();
  auto it = r.by_name.find(std::string(name));
  // Registered names win over aliases. An alias holds only the type index, so it may be added
  // before its type and finds null until that type registers.
  if (it != r.by_name.end()) return it->second;
  auto a = r.aliases.find(std::string(name));
  return a == r.aliases.end() ? nullptr : Find(a->second);
}

bool TypeRegistry::AddAlias(std::string name, std::type_index type) {
  R().aliases.insert_or_assign(std::move(name), type);
  return true;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [k, v] : R().by_type) out.push_back(v.get());
  // The map has no useful order; sorting by full name keeps listings the same from run to run.
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->full_name < b->full_name; });
  return out;
}

std::vector<const TypeInfo*> TypeRegistry::WithMarker(std::string_view kind) {
  std::vector<const TypeInfo*> out;
  for (auto* t : All())
    if (t->FindMarker(kind)) out.push_back(t);
  return out;
}

void TypeRegistry::ReadFields(const TypeInfo& type, void* instance, const Json& json, FieldContext& ctx) {
  for (auto& [key, value] : json.items()) {
    const FieldInfo* f = type.FindField(key);
    if (!f) {
      ctx.Error("unknown field '" + key + "' of " + type.name);
      continue;
    }
    // Declared outside the try block so the path still names this key when the handler reports.
    // Deeper paths have unwound by then, and reading goes on with the next key.
    FieldPath path(ctx, key, type.name);
    try {
      f->read(instance, value, ctx);
    } catch (const std::exception& e) {
      ctx.Error(e.what());
    }
  }
}

void TypeRegistry::WriteFields(const TypeInfo& type, const void* instance, Json& out, WriteContext& ctx) {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = &type; t; t = t->base_type()) chain.push_back(t);
  // Bases are written first, so where a derived type repeats a field name its own value is written
  // last, matching the field that FindField picks.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& f : (*it)->fields) f.write(instance, out[f.name], ctx);
}

bool TypeRegistry::Invoke(Object* target, std::string_view method, const MethodArg& arg) {
  if (!target) return false;
  const TypeInfo* t = target->GetType();
  const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
  // A method returning Routine fills `routine` and leaves `call` empty, so it is reported as
  // absent here.
  if (!m || !m->call) {
    Log::Error("No method '" + std::string(method) + "' on " + (t ? t->name : Demangle(typeid(*target).name())));
    return false;
  }
  m->call(target, arg);
  return true;
}

void EnumRegistry::Add(std::type_index type, std::vector<std::pair<std::string, long long>> names) {
  R().enums[type] = std::move(names);
}

const std::vector<std::pair<std::string, long long>>* EnumRegistry::Find(std::type_index type) {
  auto& r = R();
  auto it = r.enums.find(type);
  return it == r.enums.end() ? nullptr : &it->second;
}

bool StaticRegistry::Add(std::string kind, std::string name, std::function<void()> func) {
  return Add(std::move(kind), std::move(name), std::move(func), Json());
}

bool StaticRegistry::Add(std::string kind, std::string name, std::function<void()> func, const Json& meta) {
  // Each entry has its own allocation, so pointers from OfKind survive the vector growing.
  R().statics.push_back(
      std::make_unique<StaticEntry>(StaticEntry{std::move(kind), std::move(name), std::move(func), meta}));
  return true;
}

void AddMarker(TypeInfo& type, const char* kind, const Json* meta) {
  type.markers.emplace_back(kind, meta ? *meta : Json::object());
}

std::vector<const StaticEntry*> StaticRegistry::OfKind(std::string_view kind) {
  std::vector<const StaticEntry*> out;
  for (auto& e : R().statics)
    if (e->kind == kind) out.push_back(e.get());
  return out;
}

void SetAssetFieldLoader(AssetFieldLoader loader) { R().asset_loader = std::move(loader); }

Object* LoadAssetForField(const std::string& path, std::type_index type) {
  auto& r = R();
  // Null until a loader has been installed.
  return r.asset_loader ? r.asset_loader(path, type) : nullptr;
}

// The engine's own base types, so subclass-aware lookups reach them.
VEXO_REGISTER(Component, void) {}
// Component has void as its base, so an IsA walk from RectTransform passes Transform and ends at
// Component.
VEXO_REGISTER(Behaviour, Component) {}
VEXO_REGISTER(Transform, Component) {}
VEXO_REGISTER(RectTransform, Transform) {}

}  // namespace engine
