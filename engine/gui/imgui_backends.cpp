// Compiles the Dear ImGui SDL_Renderer backend shipped as an example by the Debian
// package (copied unmodified into third_party/). It is not our code, so
// its warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "engine/gui/third_party/imgui_impl_sdlrenderer.cpp"
#pragma GCC diagnostic pop
