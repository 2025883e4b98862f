/*
 * Holds an ordered list of bundle names and hashes and converts it to and from JSON. The vector
 * keeps the order, while index_ maps each name to its place there; Add is what keeps the two in
 * step, and FromJson builds its result through it.
 */
#include "engine/bundles/bundle_manifest.h"

#include <nlohmann/json.hpp>

#include "engine/bundles/asset_bundle.h"
#include "engine/core/log.h"

namespace engine {

void BundleManifest::Add(const std::string& name, const Hash128& hash) {
  // bundles_.size() is the place the new entry will take. Adding a, b, then a again leaves the
  // order a, b, with the first hash replaced.
  auto [it, added] = index_.try_emplace(name, bundles_.size());
  if (!added) {
    bundles_[it->second].second = hash;
    return;
  }
  bundles_.emplace_back(name, hash);
}

// The pointer leads into bundles_, so it must not be kept across an Add, which may move the
// entries.
const Hash128* BundleManifest::Find(std::string_view name) const {
  auto it = index_.find(std::string(name));
  return it == index_.end() ? nullptr : &bundles_[it->second].second;
}

std::vector<std::string> BundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  names.reserve(bundles_.size());
  for (auto& [n, h] : bundles_) names.push_back(n);
  return names;
}

Hash128 BundleManifest::GetAssetBundleHash(std::string_view name) const {
  const Hash128* h = Find(name);
  return h ? *h : Hash128{};
}

bool BundleManifest::Contains(std::string_view name) const { return Find(name) != nullptr; }

std::string BundleManifest::ToJson() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (auto& [n, h] : bundles_) {
    nlohmann::ordered_json e;
    e["name"] = n;
    e["hash"] = h.ToString();
    list.push_back(std::move(e));
  }
  nlohmann::ordered_json doc;
  doc["bundles"] = std::move(list);
  return doc.dump(2) + "\n";
}

std::optional<BundleManifest> BundleManifest::FromJson(std::string_view text) {
  // The last argument turns exceptions off: bad text gives a discarded value, tested next.
  auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_array()) {
    Log::Error("BundleManifest: not a manifest (expected {\"bundles\": [...]})");
    return std::nullopt;
  }
  BundleManifest m;
  for (auto& e : doc["bundles"]) {
    // Stays all-zero, thus invalid, when the field is missing or not a string, so the one
    // is_valid() test below covers those cases too.
    Hash128 hash;
    if (e.is_object() && e.contains("hash") && e["hash"].is_string())
      hash = Hash128::Parse(e["hash"].get<std::string>());
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty() ||
        !hash.is_valid()) {
      Log::Error("BundleManifest: skipped an invalid entry: " + e.dump());
      continue;
    }
    m.Add(e["name"].get<std::string>(), hash);
  }
  return m;
}

std::optional<BundleManifest> BundleManifest::LoadFrom(const AssetBundle& bundle) {
  auto text = bundle.LoadAssetText(kAssetName);
  if (!text) return std::nullopt;
  return FromJson(*text);
}

}  // namespace engine
