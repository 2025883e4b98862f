/*
 * Builds a keypad window on a canvas of its own and runs a callback once the typed digits equal
 * the expected code. A host component on the canvas owns the window, so destroying the canvas
 * object ends both, and the buttons hold plain pointers to a window that lives as long as they do.
 * Open does all the wiring; after that the buttons drive typing, checking and cancelling.
 */
#include "services/hidden_menu/access_gate_window.h"

#include <memory>

#include "engine/core/registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/layout.h"

namespace Vexo::Utility {
namespace {
// Owns the window on its canvas, so both go together.
class AccessGateHost : public engine::Behaviour {
 public:
  std::unique_ptr<AccessGateWindow> window;
};

// A row filling its line, its buttons sharing the width.
engine::RectTransform* Row(engine::RectTransform* line) {
  engine::RectTransform* row = CanvasConstructor::AddHorizontal(line);
  row->set_anchors({0, 0}, {1, 1});
  row->set_size_delta({0, 0});
  row->scene_object()->GetComponent<engine::HorizontalLayoutGroup>()->padding = {0, 0, 0, 0};
  return row;
}
engine::Ref<AccessGateHost> g_current;
}  // namespace
VEXO_REGISTER(AccessGateHost, engine::Behaviour) {}

// Gives the window opened last, or null when there is none.
AccessGateWindow* AccessGateWindow::current() { return g_current ? g_current->window.get() : nullptr; }

AccessGateWindow::AccessGateWindow(engine::RectTransform* canvas) : CanvasConstructor("AccessGate", canvas) {
  canvasTran = canvas;
}

// The callback receives the return scene's name, not the code. The field takes four characters, so
// a longer code can't be entered with the buttons.
AccessGateWindow* AccessGateWindow::Open(std::string code, std::function<void(const std::string&)> on_success,
                                         std::string return_to_scene_on_cancel, bool destroy_on_success) {
  engine::RectTransform* canvas = CreateSimpleCanvas();
  auto* gate = new AccessGateWindow(canvas);
  auto* host = canvas->scene_object()->AddComponent<AccessGateHost>();
  // From here the host owns the window; the pointer returned to the caller must not be deleted.
  host->window.reset(gate);
  g_current = host;
  gate->targetValue = std::move(code);
  gate->OnSuccess = std::move(on_success);
  gate->returnToSceneOnCancel = std::move(return_to_scene_on_cancel);
  gate->destroyWindowOnSuccses = destroy_on_success;

  engine::RectTransform* base = gate->baseTran;
  base->anchor_min = {0.2f, 0.25f};
  base->anchor_max = {0.8f, 0.65f};
  base->set_size_delta({0, 0});
  // Four stacked parts, 10 apart: the field, two rows of digits, the actions.
  auto stack = [base](int i) {
    engine::RectTransform* rt = nullptr;
    // Each part takes a quarter of the height, counted from the top: i = 0 spans 0.75 to 1 and i =
    // 3 spans 0 to 0.25.
    AddObject("Line", base, rt, {0, 1 - (i + 1) / 4.0f, 1, 1 - i / 4.0f}, {0, 0, 0, -10}, 0.5f, 0.5f);
    return rt;
  };
  gate->passwordInput = AddInputField(stack(0));
  engine::RectTransform* field = gate->passwordInput->scene_object()->rect_transform();
  field->set_anchors({0, 0}, {1, 1});
  field->set_size_delta({0, 0});
  gate->passwordInput->content_type = engine::ContentType::Pin;
  gate->passwordInput->character_limit = 4;
  int line = 1;
  for (const char* digits : {"12345", "67890"}) {
    engine::RectTransform* row = Row(stack(line++));
    for (const char* d = digits; *d; ++d) {
      // Copied for the lambda, because d has moved on by the time the button is pressed.
      char digit = *d;
      AddButton(row, std::string(1, digit), [gate, digit] { gate->TypeDigit(digit); });
    }
  }
  engine::RectTransform* actions = Row(stack(line));
  AddButton(actions, "<", [gate] { gate->EraseDigit(); });
  AddButton(actions, "Enter", [gate] { gate->CheckValidPassword(); });
  AddButton(actions, "Cancel", [gate] { gate->CancelGate(); });
  return gate;
}

void AccessGateWindow::TypeDigit(char digit) {
  // The field's own typing needs focus; the buttons type into it directly, by its rules.
  if (!passwordInput || digit < '0' || digit > '9') return;
  const std::string& text = passwordInput->text();
  // A limit of zero or less means no limit.
  if (passwordInput->character_limit > 0 && static_cast<int>(text.size()) >= passwordInput->character_limit) return;
  passwordInput->set_text(text + digit);
}

void AccessGateWindow::EraseDigit() {
  if (!passwordInput) return;
  std::string text = passwordInput->text();
  if (!text.empty()) text.pop_back();
  passwordInput->set_text(text);
}

// A wrong code, or a window without a callback, changes nothing: the window stays open and the
// text is kept.
void AccessGateWindow::CheckValidPassword() {
  if (!OnSuccess || !passwordInput || passwordInput->text() != targetValue) return;
  // Copied first, because destroying the canvas releases this window and its members, and the
  // callback runs after that.
  auto on_success = OnSuccess;
  std::string scene = returnToSceneOnCancel;
  if (destroyWindowOnSuccses) DestroyWindow();
  on_success(scene);
}

// With a return scene set, the window is not destroyed here; the scene is loaded in Single mode
// instead.
void AccessGateWindow::CancelGate() {
  if (returnToSceneOnCancel.empty())
    DestroyWindow();
  else
    engine::SceneManager::LoadSceneAsync(returnToSceneOnCancel, engine::LoadSceneMode::Single);
}

// Takes the host and this object along with the canvas, so callers must not use members
// afterwards.
void AccessGateWindow::DestroyWindow() {
  if (canvasTran) engine::Destroy(canvasTran->scene_object());
}

}  // namespace Vexo::Utility
