/*
 * Passes a coin's hint calls, lookups and payment on to the live C_Loc2, fetched anew on each
 * call. With no counter alive, the hint and payment calls do nothing.
 */
#include "game/shop_story/counter/loc2_coin.h"

#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/shop_story/counter/c_loc2.h"

void Loc2Coin::ResumeFinger() {
  if (auto* m = C_Loc2::Instance()) m->ResumeFinger();
}
void Loc2Coin::StopFinger() {
  if (auto* m = C_Loc2::Instance()) m->StopFinger();
}
engine::Vector3 Loc2Coin::WorldMousePosition() {
  auto* m = C_Loc2::Instance();
  // The counter's own camera comes first, then the engine's main one; with neither, the default
  // vector is returned.
  engine::Camera* cam = m && m->MainCamera() ? m->MainCamera() : engine::Camera::main();
  return cam ? cam->ScreenToWorldPoint(engine::Input::mouse_position()) : engine::Vector3{};
}
engine::Sprite* Loc2Coin::NeededCoinSprite() {
  auto* m = C_Loc2::Instance();
  return m ? m->NeededCoin() : nullptr;
}
void Loc2Coin::OnCallback_Pass() {
  if (auto* m = C_Loc2::Instance()) m->FinishCoinPhase(spriteRenderer.get());
}
bool Loc2Coin::HintResumesAfterReturn() {
  auto* m = C_Loc2::Instance();
  return m && !m->FinishingCoinPhase();
}

VEXO_REGISTER(Loc2Coin, Coin) {}
