#pragma once
// Scene offers: plug-ins asked on every scene change while the screen is dark.
// An offer may let the change pass, only act, redirect it to its own scene
// (the requested target is kept as the suspended scene) or show a full-screen ad.
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Vexo {

enum class OfferReply : uint8_t { Skipped = 0, ShownNoAds = 1, ShowWithAds = 2 };

class ISceneOffer {
 public:
  virtual ~ISceneOffer() = default;
  virtual bool IsEmpty() = 0;
  virtual bool IsValid() = 0;
  virtual int priority() const = 0;
  virtual OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) = 0;
  virtual std::set<std::string> ScenesList() = 0;
  // Empty or "None" for no scene of its own.
  virtual std::string OfferScene() = 0;
};

// Short type name of an offer, for log lines.
std::string OfferTypeName(const ISceneOffer& offer);

namespace SceneManagement {

// Registers an offer type to be created when the registry is first built:
//   VEXO_INITIALIZE_SCENE_OFFER(RateMeOffer);
bool RegisterMarkedOffer(const char* name, std::function<std::shared_ptr<ISceneOffer>()> make);
struct MarkedOffer {
  std::string name;
  std::function<std::shared_ptr<ISceneOffer>()> make;
};
const std::vector<MarkedOffer>& MarkedOffers();

class SceneOfferBase : public ISceneOffer, public std::enable_shared_from_this<SceneOfferBase> {
 public:
  static constexpr float default_interval = 65;
  float last_show_time = std::numeric_limits<float>::lowest();
  bool allowOnSameScene = false;

  OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
  std::set<std::string> ScenesList() override = 0;
  bool IsValid() override { return true; }
  bool IsEmpty() override;
  virtual bool CanBeShown(const std::string& current_scene);
  virtual float Interval(const std::string&) { return default_interval; }
  virtual OfferReply OnShow(const std::string&) { return OfferReply::ShownNoAds; }
  // The offer scene calls this when it is done: the interrupted change goes on.
  virtual void OnComplete();
  virtual OfferReply OnClose() { return OfferReply::Skipped; }

  std::string target_scene() const;
  bool IsDelayShowPassed(const std::string& current_scene);
  bool IsInvalidOfferScene(const std::string& scene_name);
  static bool IsInvalidScenesList(const std::set<std::string>& list) { return list.empty(); }
  bool SceneExistInBuild(const std::string& scene_name);
};

}  // namespace SceneManagement

class SceneOfferExtension {
 public:
  static void CompleteOffer(ISceneOffer* offer);
};

}  // namespace Vexo

#define VEXO_INITIALIZE_SCENE_OFFER(Type)                              \
  [[maybe_unused]] static const bool VEXO_CAT(vexo_offer_, __LINE__) = \
      ::Vexo::SceneManagement::RegisterMarkedOffer(#Type, [] { return std::make_shared<Type>(); })
