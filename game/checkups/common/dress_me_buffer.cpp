/*
 * Its own event type switches the introduction off; playedClips stays untouched.
 */
#include "game/checkups/common/dress_me_buffer.h"

void DressMeBuffer::OnEvent(PersonEventType event_type, engine::Component*, engine::Object*) {
  if (event_type == GetEventType()) startClips = false;
}
