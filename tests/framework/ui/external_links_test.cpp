/*
 * Checks which addresses the link buttons open and when link views show. The button tests run on
 * simulated platforms and compare the whole list of opened addresses, so an extra or missing
 * opening fails as well. The last test places links in the ordered view stack and records their
 * show and hide events.
 */
#include "framework/ui/external_links.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/platform/url_opener.h"
#include "framework/core/vexo_settings.h"
#include "tests/support/test_engine.h"

using namespace Vexo;
using engine::testing::TestEngine;

namespace {
// The platform is part of the engine options, so it is fixed before the engine and the components
// are created.
engine::testing::TestEngineOptions On(const char* platform) {
  engine::testing::TestEngineOptions o;
  o.platform = platform;
  return o;
}
}  // namespace

// Which address each button opens on each platform, and which buttons hide.
TEST(ExternalLinks, PolicyAndWebButtons) {
  // One row gives the platform, the kind of document and the configured iOS terms address, with
  // the expected result. For example, iOS terms with an empty address hide the button, while the
  // same row with an address opens it; Linux gets the Android policy.
  struct Case {
    const char* platform;
    bool terms;
    const char* ios_terms;
    const char* opened;  // empty: the button hides itself
  } cases[] = {
      {"ios", true, "", ""},
      {"android", true, "", "https://vexo.games/terms/android"},
      {"ios", false, "", "https://vexo.games/policy/ios"},
      {"linux", false, "", "https://vexo.games/policy/android"},
      {"ios", true, "https://vexo.games/terms/ios", "https://vexo.games/terms/ios"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + (c.terms ? " terms" : " policy"));
    TestEngine te(On(c.platform));
    auto settings = std::make_unique<VexoSettingsData>();
    settings->ios_terms_url = c.ios_terms;
    // The settings must be in place before the step below, in which the button decides whether to
    // hide.
    VexoSettings::Use(std::move(settings));
    auto* o = engine::SceneObject::Create("Policy");
    auto* b = o->AddComponent<OpenPolicyURL>();
    // The choice between terms and policy is also made before that step, because it affects
    // whether the button hides.
    b->openTermsOfUse = c.terms;
    te.Step();
    EXPECT_EQ(o->active_self(), *c.opened != 0);
    engine::PointerEventData click;
    if (o->active_self()) b->Click(click);
    // A hidden button is not clicked, so its row expects an empty list.
    EXPECT_EQ(te.opened_urls().opened(), (*c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{}));
  }
}

TEST(ExternalLinks, WebAddressesAndSchemes) {
  for (const char* platform : {"android", "ios"}) {
    SCOPED_TRACE(platform);
    TestEngine te(On(platform));
    auto* u = engine::SceneObject::Create("Web")->AddComponent<OpenURL>();
    engine::PointerEventData click;
    u->Click(click);  // no override: URL everywhere
    u->overrideForIOS = "https://vexo.games/ios";
    u->Click(click);
    // Both fields get the refused address, so whichever one the platform picks is refused.
    u->URL = u->overrideForIOS = "javascript:alert(1)";
    u->Click(click);
    u->URL = u->overrideForIOS = "file:///etc/passwd";
    u->Click(click);
    const bool ios = std::string(platform) == "ios";
    // Four clicks give two openings. The second one differs by platform: iOS takes the override,
    // Android stays with URL.
    EXPECT_EQ(te.opened_urls().opened(),
              (std::vector<std::string>{"https://vexo.games", ios ? "https://vexo.games/ios" : "https://vexo.games"}));
    EXPECT_EQ(te.CountLog("Open URL refused: only http and https addresses open: javascript:alert(1)"), 1);
  }
}

// A link shows while it is the top view; a static one sits low and shows only while nothing higher is up.
TEST(ExternalLinks, LinkViewsFollowTheStack) {
  TestEngine te;
  // The overlay reacts to nothing; it is there to hold a place in the stack between the static
  // link and the ordinary one.
  struct Probe : IOrderedView {
    void OnVisibilityChanged(bool) override {}
  } overlay;
  OrderedViewsManager::AddView(&overlay, 0);
  std::vector<std::string> told;
  auto make = [&](const char* name, bool is_static) {
    auto* o = engine::SceneObject::Create(name);
    // The object is inactive while the component is set up, so is_static and the listeners are
    // ready before the view first enters the stack.
    o->SetActive(false);
    auto* l = o->AddComponent<ExternalLinkComponent>();
    l->is_static = is_static;
    l->OnExternalLinkShow.AddListener({l, [&told, name] { told.push_back(std::string(name) + "+"); }});
    l->OnExternalLinkHide.AddListener({o, [&told, name] { told.push_back(std::string(name) + "-"); }});
    return o;
  };
  auto* fixed = make("static", true);
  auto* link = make("link", false);
  fixed->SetActive(true);  // below the overlay: hidden
  link->SetActive(true);   // above it: the new top
  EXPECT_EQ(told, (std::vector<std::string>{"static-", "link+"}));
  told.clear();
  link->SetActive(false);
  OrderedViewsManager::RemoveView(&overlay);
  // Switching the link off leaves the overlay on top, so the static link stays hidden until the
  // overlay goes too. The link's own deactivation adds no "link-" to the list.
  EXPECT_EQ(told, (std::vector<std::string>{"static+"}));
  OrderedViewsManager::RemoveView(fixed->GetComponent<ExternalLinkComponent>());
}
