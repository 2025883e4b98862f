/*
 * Shows a route map whose stops can be sold once each. Map numbers its stops in Init, slides and
 * fades in Show and Hide, and switches the stops' colliders with them. A tapped VehicleStopPoint
 * offers its index to booth_; if accepted, it closes itself and raises two events, one for the
 * pulse and one that gives VehicleStopCloud its picture. Init must come before Show, as the fades
 * use the renderers and the position recorded there.
 */
#include "game/bus_trip/ticket_booth/route_map.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/bus_trip/ticket_booth/button_pulse.h"

VEXO_REGISTER(VehicleStopPoint, CustomEditorComponent) {
  b.Field("img", &VehicleStopPoint::img)
      .Field("sprite", &VehicleStopPoint::sprite)
      .Field("info", &VehicleStopPoint::info)
      .Field("collider", &VehicleStopPoint::collider)
      .Method("SetDestination", &VehicleStopPoint::SetDestination);
}
VEXO_REGISTER(Map, CustomEditorComponent) {
  b.Field("points", &Map::points).Field("backGround", &Map::backGround).Field("moveTime", &Map::moveTime);
}
VEXO_REGISTER(VehicleStopCloud, CustomEditorComponent) {
  b.Field("_sprite", &VehicleStopCloud::_sprite).Field("_parent", &VehicleStopCloud::_parent);
}

namespace {
engine::Event<engine::Sprite*> g_cloud;
}  // namespace

engine::Event<ButtonPulasation*>& VehicleStopPoint::OnButtonWasChosen() {
  return ButtonAnimationController::buttonWasChosen();
}
engine::Event<engine::Sprite*>& VehicleStopPoint::OnSetRenderCloud() { return g_cloud; }

void VehicleStopPoint::Awake() { pulsation_ = GetComponent<ButtonPulasation>(); }

void VehicleStopPoint::SetInfo(VehicleStopPointInfo* value) {
  info = engine::Ref<VehicleStopPointInfo>(value);
  if (auto* r = img.get(); r && value) r->sprite = value->icon;
}

void VehicleStopPoint::SetTappable(bool on) {
  // A sold stop stays closed even when the whole map is made tappable again.
  if (auto* c = collider.get()) c->set_enabled(on && interactable_);
}

void VehicleStopPoint::SetDestination() {
  if (!interactable_) return;
  // A refusal leaves the stop as it was, open for another tap; closing, greying and the events
  // follow only a sale.
  if (!booth_.valid() || !booth_(Index)) return;
  interactable_ = false;
  SetTappable(false);
  // A sold stop looks greyed, so the child sees it takes no more taps; the
  // map's fades set only the alpha and leave this grey.
  for (auto* r : GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    engine::Color c = r->color;
    // The colour is darkened and drawn towards grey: (1, 0.5, 0) averages 0.5, so grey is 0.3 and
    // the result is (0.44, 0.34, 0.24).
    float grey = (c.r + c.g + c.b) / 3 * 0.6f;
    r->color = {grey + (c.r - grey) * 0.2f, grey + (c.g - grey) * 0.2f, grey + (c.b - grey) * 0.2f, c.a};
  }
  OnButtonWasChosen()(pulsation_);
  OnSetRenderCloud()(sprite.get());
}

VehicleStopPoint* Map::GetRandomPoint() const {
  if (points.empty()) return nullptr;
  return points[engine::Random::Range(0, static_cast<int>(points.size()))].get();
}

void Map::Init(MapInfo*) {
  initialPosition = transform()->position();
  for (size_t i = 0; i < points.size(); ++i)
    if (auto* p = points[i].get()) {
      p->Index = static_cast<int>(i);
      // Setting the info it already has puts the stop's icon on its renderer.
      p->SetInfo(p->Info());
    }
  renderers_.clear();
  for (auto* r : GetComponentsInChildren<engine::SpriteRenderer>(true)) renderers_.emplace_back(r);
  SetAlpha(0);
  SetTappable(false);
}

void Map::SetAlpha(float a) {
  for (auto& r : renderers_)
    if (r) r->color.a = a;
}

void Map::SetTappable(bool on) {
  for (auto& p : points)
    if (p) p->SetTappable(on);
}

std::vector<engine::Ref<VehicleStopPointInfo>> Map::GetStopInfos() const {
  std::vector<engine::Ref<VehicleStopPointInfo>> out;
  // A missing stop gives a null entry, so positions in the result match each stop's Index.
  for (auto& p : points) out.emplace_back(p ? p->Info() : nullptr);
  return out;
}

engine::Routine Map::Show(engine::Vector3 to) {
  engine::Ref<Map> self(this);
  scene_object()->SetActive(true);
  shown_ = true;
  SetTappable(true);
  engine::Vector3 from = transform()->position();
  // Only x and y slide; the map keeps its own depth.
  to.z = from.z;
  for (float t = 0; t < moveTime; t += engine::Time::delta_time()) {
    float k = std::clamp(t / moveTime, 0.0f, 1.0f);
    SetAlpha(k);
    transform()->set_position(from + (to - from) * k);
    co_yield nullptr;
    // The map may have been destroyed during the wait, so members are not touched before this
    // check.
    if (!self) co_return;
  }
  // The loop ends before k reaches 1, so the final values are set outright; a moveTime of 0 comes
  // straight here.
  SetAlpha(1);
  transform()->set_position(to);
}

engine::Routine Map::Hide() {
  engine::Ref<Map> self(this);
  shown_ = false;
  SetTappable(false);
  for (float t = 0; t < moveTime; t += engine::Time::delta_time()) {
    SetAlpha(1 - std::clamp(t / moveTime, 0.0f, 1.0f));
    co_yield nullptr;
    if (!self) co_return;
  }
  SetAlpha(0);
  // Moved back only once fully transparent, so the jump is not seen.
  transform()->set_position(initialPosition);
}

// Only an enabled cloud listens, so this component must not sit under an inactive _parent that
// Show is meant to switch on.
void VehicleStopCloud::OnEnable() {
  VehicleStopPoint::OnSetRenderCloud().Add(
      engine::Delegate<void(engine::Sprite*)>::Bind<&VehicleStopCloud::Show>(this));
}

void VehicleStopCloud::OnDisable() {
  VehicleStopPoint::OnSetRenderCloud().Remove(
      engine::Delegate<void(engine::Sprite*)>::Bind<&VehicleStopCloud::Show>(this));
}

void VehicleStopCloud::Show(engine::Sprite* picture) {
  if (auto* p = _parent.get()) p->SetActive(true);
  if (auto* r = _sprite.get()) r->sprite = engine::Ref<engine::Sprite>(picture);
}
