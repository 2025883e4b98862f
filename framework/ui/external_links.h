#pragma once
// Ways out of the app: buttons that open the privacy policy, the terms of use
// or a fixed web address (through the platform's URL opener, http and https
// only), and the link view that parent-facing links use to hide while another
// overlay view or a full-screen ad is up.
#include <string>

#include "engine/core/action_list.h"
#include "framework/ui/click_bases.h"
#include "framework/ui/ordered_views.h"

namespace Vexo {

// Opens an address if it is http or https; false (and a warning) otherwise.
bool OpenExternalUrl(const std::string& url);

class OpenPolicyURL : public PointerClickBase {
 public:
  bool openTermsOfUse = false;

  // The settings' address for this platform: iOS has its own, every other platform the Android one.
  std::string GetURL() const;
  void Start() override;  // no address: the button hides itself
  void Click(engine::PointerEventData& data) override;
};

class OpenURL : public PointerClickBase {
 public:
  std::string URL = "https://vexo.games";
  std::string overrideForIOS;  // used instead on iOS when set

  std::string GetURL() const;
  void Click(engine::PointerEventData& data) override;
};

class IExternalLinkView {
 public:
  virtual ~IExternalLinkView() = default;
  virtual bool IsStatic() const = 0;
  virtual void Show(bool visible) = 0;
};

class ExternalLinkComponent : public engine::Behaviour, public IOrderedView, public IExternalLinkView {
 public:
  static constexpr int staticOrder = -100;
  bool is_static = false;  // a fixed low place: shown only while nothing higher is up
  engine::ActionList OnExternalLinkShow;
  engine::ActionList OnExternalLinkHide;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnVisibilityChanged(bool visible) override;
  bool IsStatic() const override { return is_static; }
  void Show(bool visible) override { OnVisibilityChanged(visible); }
};

// Kept for callers that register their links; the ordered views do the work.
class ExternalLinksManager {
 public:
  static void AddLink(IExternalLinkView*) {}
  static void DeleteLink(IExternalLinkView*) {}
};

}  // namespace Vexo
