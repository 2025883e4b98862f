/*
 * Finds registered types by module, treating the module name as a namespace prefix of a type's
 * full name; TryGetTypes filters the registry through InModule, and TryGetType takes the first
 * name match from that result.
 */
#include "framework/core/used_assemblies.h"

namespace Vexo::Utility {
namespace {
bool InModule(const std::string& assembly, const std::string& full_name) {
  if (assembly.ends_with("-Editor") || assembly.empty()) return false;
  if (assembly == UsedAssemblies::custom) return !full_name.starts_with("Vexo::") && !full_name.starts_with("engine::");
  std::string prefix = assembly;
  // The search resumes two characters on, past the "::" just written, so "Vexo.AssetBundles"
  // becomes "Vexo::AssetBundles". The "::" appended below keeps a namespace like
  // "Vexo::AssetBundlesX" from matching.
  for (size_t p = prefix.find('.'); p != std::string::npos; p = prefix.find('.', p + 2)) prefix.replace(p, 1, "::");
  return full_name.starts_with(prefix + "::");
}
}  // namespace

std::vector<const engine::TypeInfo*> UsedAssemblies::TryGetTypes(const std::string& assembly_name) {
  std::vector<const engine::TypeInfo*> out;
  for (const engine::TypeInfo* t : engine::TypeRegistry::All())
    if (InModule(assembly_name, t->full_name)) out.push_back(t);
  return out;
}

const engine::TypeInfo* UsedAssemblies::TryGetType(const std::string& assembly_name, const std::string& type_name) {
  for (const engine::TypeInfo* t : TryGetTypes(assembly_name))
    if (t->name == type_name || t->full_name == type_name) return t;
  return nullptr;
}

}  // namespace Vexo::Utility
