/*
 * Moves the trampoline with the pointer and bounces the toys that hit its centre. The pointer
 * hooks turn the screen position into a world point and pass it on: Press stores the grab offset,
 * DragTo places the trampoline by it, and Release ends the holders' run. All three do nothing
 * while the trampoline is disabled. The centre pushes toys only after SetToyForce, and passes the
 * catch animation back through the trampoline to both holders.
 */
#include "game/firefighters/catch_ppl/trampoline.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collision2d.h"
#include "game/firefighters/catch_ppl/catch_ppl_objects.h"
#include "game/foundation/utilities/extensions.h"

using engine::Vector3;

VEXO_REGISTER(Trampoline, BoundedObject) {
  b.Field("fireDog", &Trampoline::fireDog)
      .Field("fireRacoon", &Trampoline::fireRacoon)
      .Field("camera", &Trampoline::camera)
      .Field("offset", &Trampoline::offset);
}
VEXO_REGISTER(TrampolineCenter, CustomEditorComponent) { b.Field("trampoline", &TrampolineCenter::trampoline); }

void Trampoline::SetAnimatorTransition(const std::string& name, bool value) {
  for (Dummy* d : {fireDog.get(), fireRacoon.get()})
    if (d) d->SetAnimatorTransition(name, value);
}

void Trampoline::SetAnimatorTrigger(const std::string& name) {
  for (Dummy* d : {fireDog.get(), fireRacoon.get()})
    if (d) d->SetAnimatorTrigger(name);
}

void Trampoline::SetAnimatorState(const std::string& name) {
  for (Dummy* d : {fireDog.get(), fireRacoon.get()})
    if (d) d->SetAnimatorState(name);
}

bool Trampoline::IsInTransition() const {
  Dummy *a = fireDog.get(), *b = fireRacoon.get();
  return (a && a->IsInTransition()) || (b && b->IsInTransition());
}

std::optional<Vector3> Trampoline::Pointer() const { return Extensions::WorldMousePosition(camera.get()); }

void Trampoline::Press(Vector3 pointer) {
  if (!enabled()) return;
  // Raised by each press while enabled, so a listener that wants only the first has to tell them
  // apart.
  pressed();
  Vector3 p = transform()->position();
  // Keeps the grabbed spot under the pointer: grabbed at x 3 with the trampoline at 5, the offset
  // is 2, and a drag to 4 asks for 6.
  offset = {p.x - pointer.x, p.y - pointer.y};
  SetAnimatorTransition("Run", true);
}

void Trampoline::DragTo(Vector3 pointer) {
  if (!enabled()) return;
  Vector3 p = transform()->position();
  Vector3 next{pointer.x + offset.x, pointer.y + offset.y, 0};
  // Past an edge the grab point slides along it instead of leaving the pointer behind.
  if (WorldBounds* b = bounds.get(); b && b->IsOutOfBounds(next)) offset = {p.x - pointer.x, p.y - pointer.y};
  transform()->set_position(next);
}

void Trampoline::Release() {
  if (!enabled()) return;
  SetAnimatorTransition("Run", false);
}

void Trampoline::OnPointerDown() {
  if (auto p = Pointer()) Press(*p);
}
void Trampoline::OnPointerDrag() {
  if (auto p = Pointer()) DragTo(*p);
}
void Trampoline::OnPointerUp() { Release(); }

void TrampolineCenter::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::SceneObject* o = collision.scene_object;
  ToyToCatch* toy = o ? o->GetComponent<ToyToCatch>() : nullptr;
  if (!toy || !hasToyForce_) return;
  engine::Log::Info("CatchPpl: a toy bounced on the trampoline");
  // The impulse adds to the speed the toy already has, so the height of the bounce also depends on
  // how it came down.
  if (auto* body = toy->Rigidbody()) body->AddForce(toyForce_, engine::ForceMode2D::Impulse);
  if (Trampoline* t = trampoline.get()) t->SetAnimatorTrigger("Catch");
}
