/*
 * Builds the debug menu on a canvas in the current scene and takes the user back to an earlier
 * scene when it closes. Open attaches the window to a host component, whose Start runs Build as a
 * coroutine: it collects the registered extensions, then adds the information text, the control
 * lines and the larger blocks, with a frame between the stages. A running height is passed from
 * stage to stage and becomes the scroll content's size. Closing by button or by destruction of the
 * host goes through RunClosed, which notifies the extensions once.
 */
#include "services/hidden_menu/hidden_window.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/static_entry.h"
#include "engine/platform/system_info.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/scroll_rect.h"
#include "framework/core/service_container.h"
#include "framework/scene_management/scene_loader_base.h"
#include "services/hidden_menu/hidden_information.h"
#include "services/hidden_menu/test_helper.h"
#include "services/review/in_app_review.h"

namespace Vexo {

// Owns the window on its canvas: the menu is built from here, and destroying
// it (a scene change without Close) still runs the closing extensions.
class HiddenWindowHost : public engine::Behaviour {
 public:
  std::unique_ptr<HiddenWindow> window;
  void Start() override {
    // The coroutine uses the window through its this pointer, so it runs on the component that
    // owns the window.
    if (window) StartRoutine(window->Build());
  }
  void OnDestroy() override {
    // After CloseWindow this call finds the window already marked closed and does nothing.
    if (window) window->RunClosed();
  }
};
VEXO_REGISTER(HiddenWindowHost, engine::Behaviour) {}

namespace {
// Open points this at the newest host; current() goes through it to reach the window.
engine::Ref<HiddenWindowHost> g_current;

const char* KindName(HiddenMenuExtension type) {
  switch (type) {
    case HiddenMenuExtension::BuildInfo:
      return "BuildInfo";
    case HiddenMenuExtension::Utility:
      return "Utility";
    case HiddenMenuExtension::GUILine:
      return "GUILine";
    case HiddenMenuExtension::GUIBlock:
      return "GUIBlock";
    case HiddenMenuExtension::OnClosed:
      return "OnClosed";
  }
  // Reached only by a value outside the enum. With no default case, compilers can warn when a new
  // kind is not handled.
  return "?";
}

engine::Image* AddImage(const std::string& name, engine::Transform* parent, engine::Vector4 anchors,
                        engine::Color color) {
  engine::RectTransform* rt = nullptr;
  auto* image =
      CanvasConstructor::AddObject(name, parent, rt, anchors, {0, 0, 0, 0}, 0.5f, 0.5f)->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

std::string MemoryText() {
  // sysconf returns -1 for a value it cannot give, which ends up as "?". The cast comes before the
  // multiplication because long may have 32 bits: 1048576 pages of 4096 bytes is 4 GiB, shown as
  // 4096MB.
  long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGE_SIZE);
  return pages > 0 && page > 0 ? std::to_string(static_cast<long long>(pages) * page / (1024 * 1024)) + "MB" : "?";
}
}  // namespace

HiddenWindow::HiddenWindow(std::string back_to_scene, engine::RectTransform* canvas)
    : CanvasConstructor("HiddenMenu", canvas), backToSceneName(std::move(back_to_scene)) {}

HiddenWindow* HiddenWindow::current() { return g_current ? g_current->window.get() : nullptr; }

HiddenWindow* HiddenWindow::Open(const std::string& back_to_scene) {
  engine::RectTransform* canvas = CreateSimpleCanvas();
  auto* window = new HiddenWindow(back_to_scene, canvas);
  auto* host = canvas->scene_object()->AddComponent<HiddenWindowHost>();
  // From here the host owns the window, and the raw pointer returned is valid only as long as the
  // host is.
  host->window.reset(window);
  g_current = host;
  HiddenInformation::isOpened = true;
  // At least 1, so the division below cannot be by zero.
  float screen_h = static_cast<float>(std::max(1, engine::Screen::height()));
  float canvas_h = canvas->rect().height > 0 ? canvas->rect().height : screen_h;
  // Converts the inset from screen pixels to canvas units: an inset of 120 on a 2400 pixel screen
  // with a canvas 1200 high gives 60.
  window->safeAreaTopOffset = canvas_h * (engine::Screen::safe_area().y / screen_h);
  return window;
}

// Turns registry entries into a typed list. A malformed entry or an unknown kind is logged and
// skipped, so one bad registration does not stop the menu; a missing or non-integer priority
// counts as 0.
std::vector<HiddenWindow::Extension> HiddenWindow::FindExtensions() {
  std::vector<Extension> list;
  for (const engine::StaticEntry* e : engine::StaticRegistry::OfKind("hidden_menu.extension")) {
    const auto& meta = e->meta;
    if (!meta.is_object() || !meta.contains("kind") || !meta["kind"].is_number_integer() || !e->func) {
      engine::Log::Error("Hidden menu: extension " + e->name + " is not registered properly; skipped");
      continue;
    }
    int kind = meta["kind"].get<int>();
    if (kind < 0 || kind > static_cast<int>(HiddenMenuExtension::OnClosed)) {
      engine::Log::Error("Hidden menu: extension " + e->name + " has an unknown kind; skipped");
      continue;
    }
    int priority = meta.contains("priority") && meta["priority"].is_number_integer() ? meta["priority"].get<int>() : 0;
    list.push_back({static_cast<HiddenMenuExtension>(kind), priority, e->name, e->func});
  }
  // The stable sort keeps registry order among equal priorities: 0 (first), 100, 0 (second)
  // becomes 100, 0 (first), 0 (second).
  std::stable_sort(list.begin(), list.end(),
                   [](const Extension& a, const Extension& b) { return a.priority > b.priority; });
  return list;
}

// Runs the extensions of one kind in list order and returns how many finished. An exception is
// logged and the rest still run. Utility and GUIBlock have their own loops, since they need the
// context set anew for each call.
int HiddenWindow::AttachExtensions(HiddenMenuExtension type) {
  int ran = 0;
  for (const Extension& e : extensions) {
    if (e.type != type) continue;
    try {
      e.method();
      ++ran;
    } catch (const std::exception& ex) {
      engine::Log::Error(std::string("Hidden menu attach ") + KindName(type) + " extension failed. Target: " + e.name +
                         ". " + ex.what());
    }
  }
  return ran;
}

std::string HiddenWindow::BaseInfo() {
  utsname os{};
  std::string system = uname(&os) == 0 ? std::string(os.sysname) + " " + os.release : "?";
  // On Android uname reports the Linux kernel, so the platform name is put in front and the kernel
  // stays in brackets.
  if (engine::Application::platform() == engine::RuntimePlatform::Android) system = "Android (" + system + ")";
  std::string text = engine::Application::identifier() + ": <b>" + engine::Application::version() + "</b>\n";
  // Our engine has no version of its own: the platform branch it runs is what testers need.
  text += std::string("Platform: <b>") + engine::PlatformName(engine::Application::platform()) + "</b> Prototype: <b>" +
          frameworkVersion + "</b>\n";
  // Frequency and graphics memory only where the platform reports them.
  const int mhz = engine::SystemInfo::ProcessorFrequencyMHz();
  const int gpu = engine::SystemInfo::GraphicsMemoryMB();
  // hardware_concurrency may return 0 when the core count is not known.
  text += "Core: " + std::to_string(std::thread::hardware_concurrency()) + "x" +
          (mhz > 0 ? std::to_string(mhz) + "MHz " : std::string("unknown MHz ")) + system + " RAM: " + MemoryText() +
          " GPU: " + (gpu > 0 ? std::to_string(gpu) + "MB" : std::string("unknown")) + "\n";
  return text;
}

void HiddenWindow::SetProgress(float value) {
  // The bar grows by moving its right anchor: 0.4 fills the left 40% of its parent. The reference
  // is null once Build has finished.
  if (loadProgressRect) loadProgressRect->set_anchors({0, 0.45f}, {value, 0.55f});
}

float HiddenWindow::BuildInfoText(float height) {
  std::string text = BaseInfo();
  HiddenMenuContext::set_current_block(nullptr);
  // Extensions append to this local string through the context, so the pointer is reset to null
  // before the function returns and the string goes away.
  HiddenMenuContext::set_info_text(&text);
  AttachExtensions(HiddenMenuExtension::BuildInfo);
  HiddenMenuContext::set_info_text(nullptr);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // Trailing newlines are gone by now, so lines are newlines plus one. The three base lines plus
  // one from an extension give 4 lines and a height of 120.
  int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  float text_height = 30.0f * lines;
  infoText = AddText(text, mainContentTran.get(), text_height, height);
  infoText->color = engine::Color{1, 1, 1, 1};
  infoText->resize_text_max_size = 30;
  infoText->alignment = engine::TextAnchor::UpperCenter;
  infoText->scene_object()->AddComponent<engine::Outline>();
  return height + text_height;
}

float HiddenWindow::BuildLines(float height) {
  engine::RectTransform* lines = nullptr;
  AddObject("Lines", mainContentTran.get(), lines, {0, 1, 1, 1}, {0, -height, 0, 0}, 0.5f, 1);
  linesTran = lines;

  engine::RectTransform* first = AddHorizontal(lines);
  AddButton(first, "Rate app", [] { OpenRateAppURL(); });
  AddToggle(first, "Test Helper", TestHelper::Instance() != nullptr,
            [](ChangeToggle*, bool on) { ToggleTestHelper(on); });
  // Acts at once without asking for confirmation. Save follows directly, so the deletion does not
  // wait for a later save.
  AddButton(first, "Clear data", [] {
    engine::Prefs::DeleteAll();
    engine::Prefs::Save();
    engine::Log::Info("Hidden menu: every saved preference deleted");
  });
  // Capturing this is valid because the button sits on the canvas whose host owns the window.
  AddButton(first, "Close", [this] { CloseWindow(); });

  // Utility controls share rows: 7 a row in landscape, 4 in portrait.
  const bool portrait = engine::Screen::height() > engine::Screen::width();
  // In portrait, five controls fill one row with four and put the fifth on a second row.
  const int per_row = portrait ? 4 : 7;
  int placed = 0;
  engine::RectTransform* row = nullptr;
  for (const Extension& e : extensions) {
    if (e.type != HiddenMenuExtension::Utility) continue;
    if (placed % per_row == 0) {
      row = AddHorizontal(lines);
    }
    HiddenMenuContext::set_current_block(row);
    // Compared with the count after the call, so an extension that returned without adding a
    // control does not count as placed. One that adds several still counts once.
    int before = row->child_count();
    try {
      e.method();
    } catch (const std::exception& ex) {
      engine::Log::Error(std::string("Hidden menu attach Utility extension failed. Target: ") + e.name + ". " +
                         ex.what());
    }
    if (row->child_count() > before) ++placed;
  }
  // A row an extension left empty takes no room.
  if (row && row->child_count() == 0) engine::DestroyImmediate(row->scene_object());

  // From here the block is the whole container, so each object added by a handler or a GUILine
  // extension becomes a line of its own.
  HiddenMenuContext::set_current_block(lines);
  for (auto& handler : HiddenInformation::onCreateGUI().GetInvocationList()) {
    try {
      handler(lines);
    } catch (const std::exception& ex) {
      engine::Log::Exception(ex);
    }
  }
  AttachExtensions(HiddenMenuExtension::GUILine);
  HiddenMenuContext::set_current_block(nullptr);

  // Every line, a row or a control added by an extension, is one line high.
  for (int i = 0; i < lines->child_count(); ++i)
    if (auto* rt = dynamic_cast<engine::RectTransform*>(lines->GetChild(i))) {
      rt->pivot = {0.5f, 1};
      rt->set_anchors({0, 1}, {1, 1});
      // Each line leaves 5 units free on the left and right and 3 above and below. With a line
      // height of 60, the line at index 2 would be 54 high and start at -123.
      rt->set_size_delta({-10, singleControllLineHeight - 6});
      rt->set_anchored_position({0, -singleControllLineHeight * static_cast<float>(i) - 3});
    }
  float lines_height = singleControllLineHeight * static_cast<float>(lines->child_count());
  lines->set_size_delta({0, lines_height});
  return height + lines_height;
}

// Each co_yield lets a frame pass, so the loading cover and its progress can be drawn between the
// slower stages. The stages run in this order because each starts at the height the previous one
// returned.
engine::Routine HiddenWindow::Build() {
  // The top inset is part of the content's starting height, which is why the view's vertical
  // anchors below can span the full screen.
  float height = safeAreaTopOffset + 5;
  AddImage("Background", baseTran, {0, 0, 1, 1}, engine::Color{0, 0.208f, 0.208f, 1});
  engine::RectTransform* view = nullptr;
  mainContentTran = AddRectView(baseTran, height, view);
  mainScrollRect = view;
  engine::Rect safe = engine::Screen::safe_area();
  float sw = static_cast<float>(std::max(1, engine::Screen::width()));
  // Only the horizontal safe area becomes anchors: x 100 and width 2200 on a 2400 pixel screen
  // give about 0.04 and 0.96.
  view->anchor_min = {safe.x / sw, 0};
  view->anchor_max = {(safe.x + safe.width) / sw, 1};
  view->set_size_delta({0, 0});
  view->set_anchored_position({0, 0});
  mainContentTran->set_size_delta({-rightScrollOffset, height});
  // The content is narrower by the scroll offset; moving it left by half of that leaves the free
  // strip on the right.
  mainContentTran->set_anchored_position({-rightScrollOffset / 2, 0});
  auto* loading = AddImage("Loading", baseTran, {0, 0, 1, 1}, engine::Color{0.5f, 0.5f, 0.5f, 1});
  loadProgressRect =
      AddImage("Progress", loading->scene_object()->rect_transform(), {0, 0.45f, 0, 0.55f}, {0.2f, 0.8f, 0.2f, 1})
          ->scene_object()
          ->rect_transform();
  co_yield nullptr;

  // The list is kept for the later stages and for RunClosed. If the window goes away before this
  // point, the list is empty and no closing extension runs.
  extensions = FindExtensions();
  SetProgress(0.4f);
  co_yield nullptr;

  height = BuildInfoText(height);
  mainContentTran->set_size_delta({-rightScrollOffset, height});
  SetProgress(0.5f);
  co_yield nullptr;

  height = BuildLines(height);
  mainContentTran->set_size_delta({-rightScrollOffset, height});
  SetProgress(0.7f);
  co_yield nullptr;

  for (const Extension& e : extensions) {
    if (e.type != HiddenMenuExtension::GUIBlock) continue;
    // A block that fails leaves the height as it was before it.
    HiddenMenuContext::set_current_block(mainContentTran.get());
    HiddenMenuContext::set_block_height(height);
    try {
      e.method();
      // Read back only after a normal return: if a block starting at 800 throws, the next one also
      // starts at 800.
      height = HiddenMenuContext::block_height();
    } catch (const std::exception& ex) {
      engine::Log::Error(std::string("Hidden menu attach GUIBlock extension failed. Target: ") + e.name + ". " +
                         ex.what());
    }
  }
  HiddenMenuContext::set_current_block(nullptr);
  mainContentTran->set_size_delta({-rightScrollOffset, height});
  engine::Destroy(loading->scene_object());
  loadProgressRect = nullptr;
  built = true;
  engine::Log::Info("Hidden menu open");
}

void HiddenWindow::RunClosed() {
  if (closed_) return;
  // Set before the extensions run, so a call that comes back here through one of them returns at
  // the guard.
  closed_ = true;
  HiddenMenuContext::set_current_block(nullptr);
  AttachExtensions(HiddenMenuExtension::OnClosed);
}

void HiddenWindow::CloseWindow() {
  if (closed_) return;
  // The extensions are told before the load starts, while the menu's objects still exist.
  RunClosed();
  auto op = engine::SceneManager::LoadSceneAsync(backToSceneName, engine::LoadSceneMode::Single);
  // A way back that is not in the build must not leave the menu without an exit.
  if (!op)
    op = engine::SceneManager::LoadSceneAsync(SceneManagement::SceneLoaderBase::first_scene(),
                                              engine::LoadSceneMode::Single);
  if (!op) return;
  // The callback captures nothing from the window, which is gone once the single-mode load
  // completes; the static variable only provides a lasting address as key.
  static int key = 0;
  op->completed.Add(engine::Delegate<void(engine::AsyncOperation*)>(
      &key, [](engine::AsyncOperation*) { CanvasConstructor::CreateEventSystemIfNotExist(); }));
}

void HiddenWindow::OpenRateAppURL() { Services::InAppReview::Launch(); }

void HiddenWindow::ToggleTestHelper(bool on) {
  if (on) {
    // The check prevents a second helper when one is already running.
    if (!TestHelper::Instance()) ServiceContainer::AddComponent<TestHelper>();
  } else if (auto* helper = TestHelper::Instance()) {
    // Destroys the helper component itself, not the service object that carries it.
    engine::Destroy(helper);
  }
}

}  // namespace Vexo
