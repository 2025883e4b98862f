#pragma once
// The ride's characters: the passengers with their tickets and tappable
// clouds, the runners behind the window and the carrier of the stop sign.
#include <vector>

#include "engine/core/delegate.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"
#include "game/foundation/characters/thought_cloud.h"
#include "game/foundation/characters/way.h"

// A passenger: the booth's customer with a ticket and a seat.
class SomeoneWithTicket : public Someone {
 public:
  engine::Ref<engine::SpriteRenderer> ticket;
  engine::Ref<::Sit> sit;
  bool DoneSitting = false;
  // The stop the passenger's ticket is for (a stop index of the route).
  int stopIndex = -1;

  engine::SpriteRenderer* Ticket() const { return ticket.get(); }
  engine::Color TicketColor() const { return ticket ? ticket->color : engine::Color::white(); }
  void SetTicketColor(engine::Color c) {
    if (auto* t = ticket.get()) t->color = c;
  }
  ::Sit* Sit() const { return sit.get(); }
};

// A passenger's cloud that the child taps to let the passenger off.
class ThoughtCloudClickMyPassenger : public ThoughtCloud {
 public:
  // Heard by the ride while it runs.
  static engine::Event<SomeoneWithTicket*>& Tapped();
  void OnPointerDown() override;
};

class BGDummy : public Dummy {
 public:
  engine::Ref<engine::SpriteRenderer> thingOnStick;

  engine::Sprite* ThingOnStick() const { return thingOnStick ? thingOnStick->sprite.get() : nullptr; }
  void SetThingOnStick(engine::Sprite* s) {
    if (auto* r = thingOnStick.get()) r->sprite = engine::Ref<engine::Sprite>(s);
  }
  // Back, forth and back again, for ever.
  void RunBackAndForth(engine::Vector3 back, engine::Vector3 forth);
  void RunToPoint(engine::Vector3 point);
  void StopRunning();
  bool Running() const { return static_cast<bool>(runningCoroutine); }

 private:
  void StartRunning(engine::Routine run);
  engine::Routine Running(engine::Vector3 back, engine::Vector3 forth);
  engine::Routine RunOnce(engine::Vector3 point);
  engine::RoutineHandle runningCoroutine;
};

class DummyWithSign : public Dummy {
 public:
  engine::Ref<engine::SpriteRenderer> signRenderer;
  engine::Sprite* SignSprite() const { return signRenderer ? signRenderer->sprite.get() : nullptr; }
  void SetSignSprite(engine::Sprite* s) {
    if (auto* r = signRenderer.get()) r->sprite = engine::Ref<engine::Sprite>(s);
  }
};
