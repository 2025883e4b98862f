/*
 * Moves thrown stars and junk between a carrier's hand, the sky, a slot and the pit. Release turns
 * a carried object into a moving body; trigger contacts then send it to the pit handling or to a
 * slot. A star and its slot point at each other, and either side can set the link, so both setters
 * store their own half before calling the other. Junk that comes close to a filled slot frees the
 * star, which cannot settle again until it has been in the pit.
 */
#include "game/constellations/astronomer_objects.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "framework/audio/vibration.h"

VEXO_REGISTER(AstronomerObject, engine::Behaviour) {
  b.Field("starPlaceholderHitSortingOrder", &AstronomerObject::starPlaceholderHitSortingOrder)
      .Field("renderer", &AstronomerObject::renderer)
      .Field("rigidbody", &AstronomerObject::rigidbody)
      .Field("boneFollower", &AstronomerObject::boneFollower);
}
VEXO_REGISTER(Star, AstronomerObject) { b.Field("speedMultiplier", &Star::speedMultiplier); }
VEXO_REGISTER(AstronomerJunk, AstronomerObject) { b.Field("_shotDistance", &AstronomerJunk::_shotDistance); }
VEXO_REGISTER(StarPlaceholder, engine::Behaviour) {
  b.Field("particles", &StarPlaceholder::particles)
      .Field("finalEffect", &StarPlaceholder::finalEffect)
      .Field("spriteRenderer", &StarPlaceholder::spriteRenderer)
      .Field("collider", &StarPlaceholder::collider)
      .Field("actualStar", &StarPlaceholder::actualStar);
}

// ---- thrown objects ----

engine::SkeletonAnimation* AstronomerObject::SkeletonToFollow() const {
  return boneFollower && boneFollower->enabled() ? boneFollower->skeleton_animation.get() : nullptr;
}

void AstronomerObject::SetSkeletonToFollow(engine::SkeletonAnimation* skeleton) {
  if (!boneFollower) return;
  boneFollower->SetSkeleton(skeleton);
  // A disabled follower is how SkeletonToFollow tells a free object from a carried one.
  boneFollower->set_enabled(skeleton != nullptr);
}

void AstronomerObject::Freeze() {
  if (!rigidbody) return;
  rigidbody->set_velocity({0, 0});
  rigidbody->set_is_kinematic(true);
}

void AstronomerObject::Release(float force) {
  SetSkeletonToFollow(nullptr);
  if (!rigidbody) return;
  rigidbody->set_is_kinematic(false);
  rigidbody->AddForce({0, force}, engine::ForceMode2D::Impulse);
}

void AstronomerObject::Start() {
  engine::SceneObject* parent = setUp_.parent.get();
  if (!parent) return;
  engine::SkeletonAnimation* followed = SkeletonToFollow();
  // Off the skeleton while the parent changes, then back on. SetSkeleton is called directly
  // because SetSkeletonToFollow(nullptr) would also disable the follower.
  if (followed) boneFollower->SetSkeleton(nullptr);
  transform()->SetParent(parent->transform(), true);
  if (followed) boneFollower->SetSkeleton(followed);
}

void AstronomerObject::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  if (hasSetUp_ && other->scene_object()->layer() == setUp_.pitLayer) {
    // A carried object brushing the pit stays with its carrier.
    if (SkeletonToFollow()) return;
    // Listeners run first, so the master has already pooled the object when OnPitEntered clears a
    // star's falling state.
    pitEntered.Invoke(this);
    OnPitEntered();
    return;
  }
  if (auto* slot = other->scene_object()->GetComponent<StarPlaceholder>()) {
    if (renderer) renderer->sorting_order = starPlaceholderHitSortingOrder;
    OnStarPlaceholderEntered(slot);
  }
}

// ---- stars ----

void Star::Update() {
  if (!isFalling && SkeletonToFollow()) return;
  if (!setUp_.degree.valid()) return;
  transform()->set_euler_angles({setUp_.degree(transform()->position()), 0, 0});
}

void Star::OnStarPlaceholderEntered(StarPlaceholder* slot) {
  // A knocked-out star may pass slots on its way down; it is ignored, as is a star that already
  // has a slot or meets a filled one.
  if (isFalling || starPlaceholder || slot->HasActualStar()) return;
  SetStarPlaceholder(slot);
  placed.Invoke();
}

void Star::SetStarPlaceholder(StarPlaceholder* slot) {
  if (settling) {
    StopRoutine(settling);
    settling = {};
  }
  starPlaceholder = slot;
  if (!slot) return;
  slot->SetActualStar(this);
  settling = StartRoutine(MoveToPlaceholder());
}

bool Star::Settling() const { return engine::Routines::IsRunning(settling); }

engine::Routine Star::MoveToPlaceholder() {
  engine::Ref<StarPlaceholder> slot = starPlaceholder;
  if (!slot) co_return;
  // Read before Freeze, which sets the velocity to zero.
  const float vy = rigidbody ? rigidbody->velocity().y : 0;
  Freeze();
  engine::Vector3 finalScale = slot->transform()->lossy_scale();
  // The picture may have its own scale inside the star, so it is divided out: a slot of world
  // scale 0.5 and a picture scale of 2 give a star scale of 0.25, and the picture ends at 0.5.
  const float pictureScale = renderer ? renderer->transform()->local_scale().x : 1;
  if (pictureScale != 0) finalScale = finalScale * (1 / pictureScale);
  float speed = vy * speedMultiplier;
  // On its way down the star would move away from the slot for ever.
  if (speed < 0) speed = kMinSettleSpeed;
  // A star without vertical speed, such as one at rest when Init runs, skips the glide and snaps
  // into place below.
  if (speed != 0) {
    for (;;) {
      if (!slot) co_return;
      const engine::Vector3 target = slot->transform()->position();
      const float step = speed * engine::Time::delta_time();
      transform()->set_local_scale(engine::Vector3::MoveTowards(transform()->local_scale(), finalScale, step));
      const engine::Vector3 next = engine::Vector3::MoveTowards(transform()->position(), target, step);
      if (rigidbody) rigidbody->set_position(next);
      transform()->set_position(next);
      if (engine::Vector3::Distance(next, target) < 1e-4f) break;
      co_yield nullptr;
    }
  }
  if (!slot) co_return;
  // The loop ends on position alone, so the scale may not have arrived yet and is set here.
  transform()->set_local_scale(finalScale);
  transform()->set_position(slot->transform()->position());
  if (rigidbody) rigidbody->set_position(slot->transform()->position());
  slot->ShowFinalEffect();
}

void Star::Free() {
  if (!starPlaceholder) return;
  isFalling = true;
  if (settling) {
    StopRoutine(settling);
    settling = {};
  }
  if (rigidbody) rigidbody->set_velocity({0, 0});
  engine::Ref<StarPlaceholder> slot = starPlaceholder;
  // Cleared before the slot is told, otherwise SetActualStar would call back into
  // SetStarPlaceholder.
  starPlaceholder = {};
  slot->SetActualStar(nullptr);
  if (rigidbody) rigidbody->set_is_kinematic(false);
  knockedOut.Invoke();
}

void Star::OnPitEntered() {
  isFalling = false;
  Freeze();
}

// ---- junk ----

void AstronomerJunk::OnStarPlaceholderEntered(StarPlaceholder* slot) {
  Star* star = slot->ActualStar();
  if (!star) return;
  if (engine::Vector3::Distance(transform()->position(), slot->transform()->position()) >= _shotDistance) return;
  engine::Log::Info("Resulted");
  if (rigidbody) {
    engine::Vector2 v = rigidbody->velocity();
    rigidbody->set_velocity({v.x, -v.y});
  }
  star->Free();
}

// ---- slots ----

void StarPlaceholder::SetActualStar(Star* star) {
  // Also ends the mutual calls: when the star's setter calls back with the same star, nothing is
  // left to do.
  if (actualStar.get() == star) return;
  engine::Ref<Star> before = actualStar;
  actualStar = star;
  if (before && before->GetStarPlaceholder() == this) before->SetStarPlaceholder(nullptr);
  if (!star) {
    if (particles) particles->Play();
    return;
  }
  if (star->GetStarPlaceholder() != this) star->SetStarPlaceholder(this);
  if (particles) particles->Stop();
}

void StarPlaceholder::Init() {
  Star* star = ActualStar();
  if (!star) return;
  star->transform()->SetParent(nullptr, true);
  // Both halves of the link are cleared first. Otherwise SetActualStar would see the same star and
  // return before stopping the particles. The star then settles as a thrown one does, but placed
  // is not raised.
  star->SetStarPlaceholder(nullptr);
  actualStar = {};
  star->SetStarPlaceholder(this);
}

void StarPlaceholder::ShowFinalEffect() {
  Vexo::ButtonClickSound::Play();
  if (finalEffect) finalEffect->Play();
}
