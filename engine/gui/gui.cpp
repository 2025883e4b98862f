/*
 * Offers immediate-mode widgets on top of Dear ImGui, drawn as an overlay on the SDL renderer.
 * Start creates the context and registers RunFrame, which feeds input, opens an ImGui frame, calls
 * OnGUI on the active components and renders the result. The widget functions work only inside
 * that frame; outside it they draw nothing and return the value passed in or false. Widget ids
 * come from the order of calls, so state such as scroll positions carries over only while that
 * order stays the same.
 */
#include "engine/gui/gui.h"

#include <SDL.h>
#include <imgui.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/gui/third_party/imgui_impl_sdlrenderer.h"
#include "engine/input/input.h"
#include "engine/platform/clipboard.h"
#include "engine/render/graphics.h"

namespace engine {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Glyphs are rasterised once at this size, and ApplyFont scales them to the size wanted.
constexpr float kAtlasFontSize = 24;

struct GuiState {
  bool context = false;
  SDL_Renderer* backend_renderer = nullptr;
  // Checked together with the pointer: the same address with a different epoch counts as a new
  // renderer.
  unsigned long backend_epoch = 0;
  int overlay_id = 0;
  long frames = 0;
  bool in_frame = false;
  bool idle = false;  // the last frame had no component to call, so no GUI frame ran
  float font_px = 0;
  int next_id = 0;
  // Used as a stack, because ImGui needs End for a window and EndChild for a child, in reverse
  // order of opening.
  std::vector<bool> scroll_windows;  // per open scroll view: own window (true) or child (false)
  // Keyed by the call-order id, holding the position each scroll view returned last time.
  std::map<int, Vector2> scroll_returned;
  // Holds the pasted text, because ImGui receives a bare pointer that must stay valid after the
  // callback returns.
  std::string clipboard_buffer;
};
GuiState& S() {
  static GuiState s;
  return s;
}

// Paired by index with kImKeys: both arrays need the same length and order, since Start walks them
// together.
const KeyCode kKeys[] = {KeyCode::Tab,       KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow,
                         KeyCode::DownArrow, KeyCode::PageUp,    KeyCode::PageDown,   KeyCode::Home,
                         KeyCode::End,       KeyCode::Delete,    KeyCode::Backspace,  KeyCode::Space,
                         KeyCode::Return,    KeyCode::Escape,    KeyCode::A,          KeyCode::C,
                         KeyCode::V,         KeyCode::X,         KeyCode::Y,          KeyCode::Z};
const ImGuiKey kImKeys[] = {ImGuiKey_Tab,       ImGuiKey_LeftArrow, ImGuiKey_RightArrow, ImGuiKey_UpArrow,
                            ImGuiKey_DownArrow, ImGuiKey_PageUp,    ImGuiKey_PageDown,   ImGuiKey_Home,
                            ImGuiKey_End,       ImGuiKey_Delete,    ImGuiKey_Backspace,  ImGuiKey_Space,
                            ImGuiKey_Enter,     ImGuiKey_Escape,    ImGuiKey_A,          ImGuiKey_C,
                            ImGuiKey_V,         ImGuiKey_X,         ImGuiKey_Y,          ImGuiKey_Z};

void FeedInput(int height) {
  ImGuiIO& io = ImGui::GetIO();
  Vector3 m = Input::mouse_position();
  // Input counts y upwards from the bottom and ImGui downwards from the top: at height 600, a
  // mouse y of 100 becomes 500.
  io.MousePos = ImVec2(m.x, static_cast<float>(height) - m.y);
  // A press and release within one frame still reaches the GUI as a press.
  for (int b = 0; b < 3; ++b) io.MouseDown[b] = Input::GetMouseButton(b) || Input::GetMouseButtonDown(b);
  if (!Input::input_string().empty()) io.AddInputCharactersUTF8(Input::input_string().c_str());
  // KeysDown is indexed by the engine's own key codes, which works because Start writes the same
  // codes into KeyMap. A key added to the arrays must have a code that fits in KeysDown.
  for (KeyCode k : kKeys) io.KeysDown[static_cast<int>(k)] = Input::GetKey(k);
  io.KeyCtrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
  io.KeyShift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  io.KeyAlt = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
}

// Dropping the renderer backend; its textures die with a renderer that is gone already.
void DropBackend() {
  if (!S().backend_renderer) return;
  // A matching epoch means the renderer still exists, so the backend can free its own textures.
  // Otherwise only ImGui's references are cleared, as a shutdown would touch textures that are
  // already gone.
  if (Graphics::RendererEpoch(S().backend_renderer) == S().backend_epoch && S().backend_epoch != 0) {
    ImGui_ImplSDLRenderer_Shutdown();
  } else {
    ImGui::GetIO().BackendRendererUserData = nullptr;
    ImGui::GetIO().BackendRendererName = nullptr;
    ImGui::GetIO().Fonts->SetTexID(nullptr);
  }
  S().backend_renderer = nullptr;
  S().backend_epoch = 0;
}

void ApplyFont() {
  // The scale is relative to the loaded font's size: 12 pixels from a 24 pixel atlas gives 0.5.
  // Without a requested size the text is 16 pixels high. The scale belongs to the current window,
  // so this has to run after Begin.
  float base = ImGui::GetIO().Fonts->Fonts.empty() ? 13 : ImGui::GetIO().Fonts->Fonts[0]->FontSize;
  ImGui::SetWindowFontScale(S().font_px > 0 ? S().font_px / base : 16 / base);
}

int NextId() { return ++S().next_id; }

// Every top-level widget is a window of its own, so these flags remove whatever would show that:
// decoration, dragging, saved positions, and coming to the front when clicked, which could cover a
// neighbouring widget.
constexpr ImGuiWindowFlags kBareWindow = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                         ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                                         ImGuiWindowFlags_NoBringToFrontOnFocus;

// Runs `draw` for a widget occupying `r`: in its own borderless window at
// top level, or at `r` inside the open scroll view.
template <class F>
void Place(Rect r, F&& draw) {
  if (!S().in_frame) return;
  char id[32];
  // ImGui hides everything from ## onwards but still uses it for the id, so two buttons with the
  // same text stay distinct.
  std::snprintf(id, sizeof id, "##gui%d", NextId());
  // ImGui reads a size of zero as a request for automatic sizing, hence the minimum of 1.
  ImVec2 size(std::max(1.0f, r.width), std::max(1.0f, r.height));
  if (S().scroll_windows.empty()) {
    ImGui::SetNextWindowPos(ImVec2(r.x, r.y));
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    // The default minimum window size would enlarge small widgets. Begin reads these three values,
    // so they are popped right after it and do not affect what is drawn inside.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
    ImGui::Begin(id, nullptr, kBareWindow);
    ImGui::PopStyleVar(3);
    ApplyFont();
    ImGui::SetCursorPos(ImVec2(0, 0));
    draw(size, id);
    ImGui::End();
  } else {
    ApplyFont();
    // The cursor position is relative to the scroll view's content, so the widget moves as the
    // view scrolls.
    ImGui::SetCursorPos(ImVec2(r.x, r.y));
    draw(size, id);
  }
}

// Pieces of one line with their colours (tags other than colour are dropped).
std::vector<std::pair<std::string, Color>> ColorSegments(const std::string& line) {
  std::vector<std::pair<std::string, Color>> out;
  // The top of the stack is the current colour, so a closing tag returns to the enclosing one:
  // text before, inside and after a coloured part becomes three segments, the outer two white.
  // Unknown tags and colours that do not parse stay in the text.
  std::vector<Color> stack{Color::white()};
  std::string cur;
  auto flush = [&] {
    if (!cur.empty()) out.emplace_back(std::move(cur), stack.back());
    // A moved-from string has no guaranteed content, so it is cleared before being used again.
    cur.clear();
  };
  for (size_t i = 0; i < line.size();) {
    if (line[i] == '<') {
      size_t close = line.find('>', i);
      if (close != std::string::npos) {
        std::string tag = line.substr(i + 1, close - i - 1);
        Color c;
        if (tag.rfind("color=", 0) == 0 && Color::Parse(tag.substr(6).c_str(), c)) {
          flush();
          stack.push_back(c);
          i = close + 1;
          continue;
        }
        if (tag == "/color") {
          flush();
          // The white at the bottom is never popped, so a stray closing tag cannot empty the
          // stack.
          if (stack.size() > 1) stack.pop_back();
          i = close + 1;
          continue;
        }
        if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" || tag.rfind("size=", 0) == 0) {
          i = close + 1;
          continue;
        }
      }
    }
    cur += line[i++];
  }
  flush();
  return out;
}

}  // namespace

// Removes known tags and keeps other angle brackets: "<b>Hi</b> x < y" becomes "Hi x < y". Unlike
// ColorSegments, it also removes a colour tag that does not parse. If color is given, it receives
// the first colour that parses, or white if there is none.
std::string Gui::StripTags(const std::string& text, Color* color) {
  std::string out;
  bool colored = false;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string::npos) {
        std::string tag = text.substr(i + 1, close - i - 1);
        bool known = tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/color" || tag == "/size" ||
                     tag.rfind("size=", 0) == 0 || tag.rfind("color=", 0) == 0;
        if (known) {
          if (tag.rfind("color=", 0) == 0 && color && !colored) {
            Color c;
            if (Color::Parse(tag.substr(6).c_str(), c)) {
              *color = c;
              colored = true;
            }
          }
          i = close + 1;
          continue;
        }
      }
    }
    out += text[i++];
  }
  if (color && !colored) *color = Color::white();
  return out;
}

// Lasts until the next GUI frame begins, where RunFrame resets it, so a size set by one component
// also applies to those called after it. Zero or less selects the default size.
void Gui::SetFontSize(float pixels) { S().font_px = pixels; }
bool Gui::in_frame() { return S().in_frame; }
// The context is tested first because GetIO needs one. On idle frames ImGui's flag is left over
// from an earlier frame, so it is ignored.
bool Gui::wants_pointer() { return S().context && !S().idle && ImGui::GetIO().WantCaptureMouse; }

bool Gui::Button(Rect r, const std::string& text) {
  bool clicked = false;
  Place(r, [&](ImVec2 size, const char* id) { clicked = ImGui::Button((StripTags(text) + id).c_str(), size); });
  return clicked;
}

bool Gui::Toggle(Rect r, bool value, const std::string& text) {
  bool out = value;
  Place(r, [&](ImVec2 size, const char* id) {
    // A toggle is a button that wears the pressed colour while on. Push and pop both test value,
    // which a click does not change, so they stay balanced.
    if (value) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
    if (ImGui::Button((StripTags(text) + id).c_str(), size)) out = !value;
    if (value) ImGui::PopStyleColor();
  });
  return out;
}

void Gui::Label(Rect r, const std::string& text) {
  Place(r, [&](ImVec2 size, const char*) {
    float left = ImGui::GetCursorPosX();
    ImGui::PushTextWrapPos(left + size.x);
    size_t start = 0;
    // The comparison includes the end of the text, so a trailing newline still produces a last,
    // empty line. Colours are parsed line by line and do not carry over a newline.
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::vector<std::pair<std::string, Color>> segments = ColorSegments(text.substr(start, end - start));
      if (segments.empty()) ImGui::NewLine();
      // One colour wraps at the rect; mixed colours sit side by side on one line.
      for (size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) ImGui::SameLine(0, 0);
        const Color& c = segments[i].second;
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(c.r, c.g, c.b, c.a));
        // The text is passed as an argument and not as the format, so percent signs in it are
        // printed as they are.
        if (segments.size() == 1)
          ImGui::TextWrapped("%s", segments[i].first.c_str());
        else
          ImGui::TextUnformatted(segments[i].first.c_str());
        ImGui::PopStyleColor();
      }
      if (end == text.size()) break;
      start = end + 1;
      // ImGui starts the next item at the window's left edge, so a label placed further right
      // inside a scroll view needs its own edge restored.
      ImGui::SetCursorPosX(left);
    }
    ImGui::PopTextWrapPos();
  });
}

float Gui::HorizontalSlider(Rect r, float value, float min, float max) {
  float v = value;
  Place(r, [&](ImVec2 size, const char* id) {
    ImGui::SetNextItemWidth(size.x);
    // The id has no visible part and the format is empty, so neither a label nor a number is
    // drawn.
    ImGui::SliderFloat(id, &v, min, max, "");
  });
  return v;
}

Vector2 Gui::BeginScrollView(Rect r, Vector2 scroll_position, Rect view) {
  if (!S().in_frame) return scroll_position;
  int key = NextId();
  char id[32];
  std::snprintf(id, sizeof id, "##scroll%d", key);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                           ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                           ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_NoBringToFrontOnFocus;
  // Applies to the next window opened, so it must come before Begin or BeginChild.
  ImGui::SetNextWindowContentSize(ImVec2(view.width, view.height));
  // An outermost view opens a window at screen coordinates, while a nested one becomes a child
  // placed inside the view around it.
  bool own = S().scroll_windows.empty();
  // No padding: content rects start at the view's corner and nothing is clipped at its edge.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  if (own) {
    ImGui::SetNextWindowPos(ImVec2(r.x, r.y));
    ImGui::SetNextWindowSize(ImVec2(std::max(1.0f, r.width), std::max(1.0f, r.height)));
    ImGui::Begin(id, nullptr, flags);
  } else {
    ImGui::SetCursorPos(ImVec2(r.x, r.y));
    ImGui::BeginChild(id, ImVec2(std::max(1.0f, r.width), std::max(1.0f, r.height)), false, flags);
  }
  ImGui::PopStyleVar();
  S().scroll_windows.push_back(own);
  // A position other than the one returned last frame was asked for: scroll there.
  auto it = S().scroll_returned.find(key);
  Vector2 current{ImGui::GetScrollX(), ImGui::GetScrollY()};
  Vector2 result = current;
  // If the last call returned (0, 40) and the caller passes (0, 40) back, the user's own scrolling
  // stands and is returned. If it passes (0, 0), the view jumps there. A view seen for the first
  // time also takes the caller's position.
  if (it == S().scroll_returned.end() || !(it->second == scroll_position)) {
    ImGui::SetScrollX(scroll_position.x);
    ImGui::SetScrollY(scroll_position.y);
    // ImGui applies a new scroll position later, so the requested one is returned instead of the
    // current one.
    result = scroll_position;
  }
  S().scroll_returned[key] = result;
  return result;
}

void Gui::EndScrollView() {
  // An extra call with no view open does nothing, which keeps ImGui's Begin and End calls matched.
  if (S().scroll_windows.empty()) return;
  bool own = S().scroll_windows.back();
  S().scroll_windows.pop_back();
  if (own)
    ImGui::End();
  else
    ImGui::EndChild();
}

void GuiSystem::Start(const EngineOptions&) {
  GuiState& s = S();
  // The context, key map and font are set up only if no context exists; the clipboard and the
  // overlay are registered on every start.
  if (!s.context) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    s.context = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the program
    io.LogFilename = nullptr;
    for (size_t i = 0; i < sizeof kKeys / sizeof kKeys[0]; ++i) io.KeyMap[kImKeys[i]] = static_cast<int>(kKeys[i]);
    io.SetClipboardTextFn = [](void*, const char* text) { Clipboard::Set(text ? text : ""); };
    io.GetClipboardTextFn = [](void*) -> const char* {
      S().clipboard_buffer = Clipboard::Get();
      return S().clipboard_buffer.c_str();
    };
    // The file is tried first because ImGui asserts when it cannot load a font. The Cyrillic
    // ranges include basic Latin as well.
    if (std::ifstream(kFontPath).good())
      io.Fonts->AddFontFromFileTTF(kFontPath, kAtlasFontSize, nullptr, io.Fonts->GetGlyphRangesCyrillic());
    else
      io.Fonts->AddFontDefault();
  }
  // The system clipboard where a display exists; the in-memory copy otherwise.
  Clipboard::SetBackend({
      [](std::string& out) {
        if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return false;
        char* text = SDL_GetClipboardText();
        if (!text) return false;
        out = text;
        // SDL allocates the returned string, so it is copied first and then released with SDL's
        // own function.
        SDL_free(text);
        return true;
      },
      [](const std::string& text) { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0; },
  });
  s.frames = 0;
  s.overlay_id = Graphics::AddOverlay(INT_MAX, [](SDL_Renderer* r) { RunFrame(r); });
}

void GuiSystem::RunFrame(SDL_Renderer* renderer) {
  GuiState& s = S();
  // The in_frame test stops a nested call, for instance from rendering inside an OnGUI, as ImGui
  // cannot open a frame within a frame.
  if (!s.context || !renderer || s.in_frame) return;
  if (!Graphics::running_hooks()) {
    // A picture of the frame already run: draw what its calls made.
    if (!s.idle && s.backend_renderer == renderer && ImGui::GetDrawData())
      ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    return;
  }
  // With no component to call (the debug UI hidden), a frame would draw
  // nothing: skip it, and its input and drawing, entirely.
  bool any = false;
  Lifecycle::ForEachActiveWith(kHookOnGUI, [&any](Component*) { any = true; });
  s.idle = !any;
  if (s.idle) {
    ++s.frames;
    return;
  }
  // The old backend is dropped before the new one starts, because ImGui keeps a single renderer
  // backend per context.
  if (s.backend_renderer != renderer || Graphics::RendererEpoch(renderer) != s.backend_epoch) {
    DropBackend();
    ImGui_ImplSDLRenderer_Init(renderer);
    s.backend_renderer = renderer;
    s.backend_epoch = Graphics::RendererEpoch(renderer);
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  // Returning before NewFrame leaves no ImGui frame half open when there is no area to draw on.
  if (w <= 0 || h <= 0) return;
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
  // ImGui needs a positive time step, so a frame that took no time is given a tiny one.
  io.DeltaTime = std::max(1e-4f, Time::unscaled_delta_time());
  FeedInput(h);
  // This creates the font texture from the atlas pixels if needed, so it has to come before those
  // pixels are released.
  ImGui_ImplSDLRenderer_NewFrame();
  // The atlas pixels live on in the renderer's texture; a new backend builds them again.
  if (io.Fonts->TexID) io.Fonts->ClearTexData();
  ImGui::NewFrame();
  s.in_frame = true;
  s.next_id = 0;
  s.font_px = 0;
  Lifecycle::ForEachActiveWith(kHookOnGUI, [](Component* c) {
    // Catching per component lets the remaining ones run and makes sure that in_frame is reset and
    // Render closes the frame.
    try {
      c->OnGUI();
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
    // An OnGUI that left a scroll view open must not break the next one.
    while (!S().scroll_windows.empty()) Gui::EndScrollView();
  });
  s.in_frame = false;
  // Render ends the ImGui frame even when nothing is drawn. Its draw data stays available, so a
  // later call outside the hooks can draw the same GUI again.
  ImGui::Render();
  if (Graphics::drawing()) ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
  // Drawing the GUI sets clip rectangles on the renderer; clearing them keeps later drawing from
  // being cut off.
  SDL_RenderSetClipRect(renderer, nullptr);
  ++s.frames;
}

long GuiSystem::frames() { return S().frames; }

void GuiSystem::Shutdown() {
  GuiState& s = S();
  // The overlay goes first so that RunFrame is no longer called during the teardown. The backend
  // goes before the context because DropBackend still uses ImGui's IO.
  if (s.overlay_id) Graphics::RemoveOverlay(s.overlay_id);
  s.overlay_id = 0;
  if (s.context) {
    DropBackend();
    ImGui::DestroyContext();
    s.context = false;
  }
  s.scroll_windows.clear();
  s.scroll_returned.clear();
  // Removes the callbacks that call into SDL, so the clipboard no longer depends on it after
  // shutdown.
  Clipboard::SetBackend({});
}

VEXO_SYSTEM(GuiSystem, 700);

}  // namespace engine
