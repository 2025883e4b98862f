/*
 * Links the coin's hooks to the booth: each call looks up the TicketGameMaster instance and passes
 * the request on. Without a booth the hints do nothing, and the mouse position falls back to the
 * main camera.
 */
#include "game/bus_trip/ticket_booth/ticket_game_coin.h"

#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "game/bus_trip/ticket_booth/ticket_game_master.h"

VEXO_REGISTER(TicketGameCoin, Coin) {
  b.Field("_puufCoin", &TicketGameCoin::_puufCoin).Method("EnableParticle", &TicketGameCoin::EnableParticle);
}

void TicketGameCoin::ResumeFinger() {
  if (auto* m = TicketGameMaster::Instance()) m->ResumeFinger();
}
void TicketGameCoin::StopFinger() {
  if (auto* m = TicketGameMaster::Instance()) m->StopFinger();
}
engine::Vector3 TicketGameCoin::WorldMousePosition() {
  auto* m = TicketGameMaster::Instance();
  engine::Camera* cam = m ? m->Camera() : engine::Camera::main();
  return cam ? cam->ScreenToWorldPoint(engine::Input::mouse_position()) : engine::Vector3{};
}
engine::Sprite* TicketGameCoin::NeededCoinSprite() {
  auto* m = TicketGameMaster::Instance();
  return m ? m->NeededCoin() : nullptr;
}
void TicketGameCoin::OnCallback_Pass() {
  // This stops the booth's current routines and starts the thank-you phase; the particles belong
  // to the coin and play regardless.
  if (auto* m = TicketGameMaster::Instance()) m->FinishCoinPhase(spriteRenderer.get());
  EnableParticle();
}
bool TicketGameCoin::HintResumesAfterReturn() {
  auto* m = TicketGameMaster::Instance();
  // Finishing turns true after the last customer's thanks, so no hint comes back then.
  return m && !m->Finishing();
}
void TicketGameCoin::EnableParticle() {
  if (auto* p = _puufCoin.get()) p->Play();
}
