/*
 * Registers two behaviours with the engine and holds their short bodies: one steps an object along
 * its right axis, the other sends its stored event type to the event bus, naming itself as the
 * sender.
 */
#include "game/foundation/events/person_listener.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

VEXO_REGISTER(C_MyPersonListener, engine::Behaviour) {
  b.Field("rdb", &C_MyPersonListener::rdb)
      .Field("velosity", &C_MyPersonListener::velosity)
      .Field("speed", &C_MyPersonListener::speed)
      .Method("Move", &C_MyPersonListener::Move);
}

VEXO_REGISTER(PostNotification, engine::Behaviour) {
  b.Field("notification", &PostNotification::notification)
      .Method("PostStoredNotification", &PostNotification::PostStoredNotification);
}

void C_MyPersonListener::Move() {
  engine::Transform* t = transform();
  t->set_position(t->position() + t->right() * (speed * engine::Time::delta_time()));
}

void PostNotification::PostStoredNotification() {
  // Without a bus the call does nothing.
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(notification, this);
}
