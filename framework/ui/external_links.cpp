/*
 * Turns button clicks into opened web addresses and puts link views into the ordered overlay
 * stack. Both button types work out their address through their own GetURL at the moment of the
 * click and pass it to OpenExternalUrl, the one place where the scheme is checked. The link view
 * joins the stack when enabled and leaves it when disabled or destroyed; in between, the stack's
 * callback decides whether its show or its hide actions run.
 */
#include "framework/ui/external_links.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/platform/url_opener.h"
#include "framework/core/vexo_settings.h"

namespace Vexo {

VEXO_REGISTER(OpenPolicyURL, PointerClickBase) { b.Field("openTermsOfUse", &OpenPolicyURL::openTermsOfUse); }
VEXO_REGISTER(OpenURL, PointerClickBase) {
  b.Field("URL", &OpenURL::URL).Field("overrideForIOS", &OpenURL::overrideForIOS);
}
VEXO_REGISTER(ExternalLinkComponent, engine::Behaviour) {
  b.Field("is_static", &ExternalLinkComponent::is_static)
      .Field("OnExternalLinkShow", &ExternalLinkComponent::OnExternalLinkShow)
      .Field("OnExternalLinkHide", &ExternalLinkComponent::OnExternalLinkHide);
}

namespace {
bool IsIos() { return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }
}  // namespace

bool OpenExternalUrl(const std::string& url) {
  if (!engine::IsOpenableUrl(url)) {
    engine::Log::Warning("Open URL refused: only http and https addresses open: " + url);
    return false;
  }
  return engine::Application::OpenURL(url);
}

std::string OpenPolicyURL::GetURL() const {
  const auto& s = VexoSettings::settings();
  if (IsIos()) return openTermsOfUse ? s.ios_terms_url : s.ios_policy_url;
  return openTermsOfUse ? s.android_terms_url : s.android_policy_url;
}

void OpenPolicyURL::Start() {
  // Only an empty address hides the button here; one with another scheme stays visible and is
  // refused on the click.
  if (GetURL().empty()) scene_object()->SetActive(false);
}

void OpenPolicyURL::Click(engine::PointerEventData&) { OpenExternalUrl(GetURL()); }

// An empty override counts as not set, so iOS then uses URL like the other platforms.
std::string OpenURL::GetURL() const { return IsIos() && !overrideForIOS.empty() ? overrideForIOS : URL; }

void OpenURL::Click(engine::PointerEventData&) { OpenExternalUrl(GetURL()); }

// Passing 0 asks for a place one above the current top, while a static link keeps -100 and so
// stays hidden as long as, say, a view of order 1 is registered.
void ExternalLinkComponent::OnEnable() { OrderedViewsManager::AddView(this, is_static ? staticOrder : 0); }
void ExternalLinkComponent::OnDisable() { OrderedViewsManager::RemoveView(this); }
void ExternalLinkComponent::OnDestroy() { OrderedViewsManager::RemoveView(this); }

void ExternalLinkComponent::OnVisibilityChanged(bool visible) {
  if (visible)
    OnExternalLinkShow.Invoke();
  else
    OnExternalLinkHide.Invoke();
}

}  // namespace Vexo
