/*
 * Plays the sliding-box puzzle: one box has to reach the place that is free at the start. Start
 * loads the board, notes that goal, picks and paints the wanted box and then colours the others,
 * in this order because each step reads what the one before has set. Taps move boxes through
 * C_Element, while the finger hint and the help button both ask NextBox for the next move of a
 * shortest solution. Once the box arrives, play stops, BOX_FIND is posted and Update only glides
 * the box to its end point.
 */
#include "game/shop_story/porter/c_porter_controller.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/finger_tutorial/tap_gestures.h"
#include "game/shop_story/porter/c_element.h"

namespace {
constexpr uint32_t kDefaultLayer = 1;

void Post(PersonEventType e, engine::Component* sender) {
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(e, sender);
}

bool IsFree(const engine::SceneObject* cell) { return cell && cell->CompareTag(C_Element::kEmptyTag); }

// These words must equal the file names of the box sprites, since FindSpriteByName compares them
// exactly. A colour not listed gives an empty name.
std::string ColourName(BoxColour c) {
  switch (c) {
    case BoxColour::BLACK:
      return "black";
    case BoxColour::BLUE:
      return "blue";
    case BoxColour::GREEN:
      return "green";
    case BoxColour::RED:
      return "red";
    case BoxColour::WHITE:
      return "white";
    case BoxColour::YELLOW:
      return "yellow";
  }
  return {};
}

void SetPicture(engine::SceneObject* cell, engine::Sprite* sprite) {
  if (auto* r = cell ? cell->GetComponent<engine::SpriteRenderer>() : nullptr)
    r->sprite = engine::Ref<engine::Sprite>(sprite);
}
}  // namespace

C_PorterController::Cells& C_PorterController::CurrentBox() { return C_Element::CurrentBoard(); }

void C_PorterController::Start() {
  Post(PersonEventType::SCENE_PORTER_ACTIVATED, this);
  SetCurrentBoxAndFillPole();
  FindEmptyElementCoords();
  SetTargetObj();
  SetColoursToAllBoxes();
}

void C_PorterController::SetCurrentBoxAndFillPole() {
  level = kPlayedLevel;
  if (level < static_cast<int>(levels.size()) && levels[level]) {
    levels[level]->SetActive(true);
    // SlideObject reads the point's local position, so the point is hung under the level to have
    // it measured there.
    if (auto* p = pointDestination.get()) p->SetParent(levels[level]->transform(), true);
  }
  CurrentBox() = box2X3;
  constexpr int kColumns = 2, kRows = 3;
  Pole.assign(kRows, std::vector<Coords>(kColumns));
  // Pole is filled from the back of the list: with six cells the first row gets cells 5 and 4, the
  // second 3 and 2, the third 1 and 0. Entries the list cannot fill get default Coords.
  int next = static_cast<int>(box2X3.size()) - 1;
  for (auto& row : Pole)
    for (auto& entry : row) entry = next >= 0 ? C_Element::CoordsOf(box2X3[next--].get()) : Coords();
}

porter::Grid C_PorterController::grid() const {
  // Columns first, then rows, read from Pole; for the layout filled above that is 2 by 3.
  return {Pole.empty() ? 0 : static_cast<int>(Pole[0].size()), static_cast<int>(Pole.size())};
}

engine::SceneObject* C_PorterController::FreePlace() const {
  for (auto& cell : CurrentBox())
    if (IsFree(cell.get())) return cell.get();
  return nullptr;
}

engine::SceneObject* C_PorterController::CellAt(Coords c) const {
  for (auto& cell : CurrentBox())
    if (cell && C_Element::CoordsOf(cell.get()) == c) return cell.get();
  return nullptr;
}

void C_PorterController::FindEmptyElementCoords() {
  auto* free = FreePlace();
  if (!free) {
    engine::Log::Error("Porter: the layout has no free place");
    return;
  }
  // The goal is kept twice, as a world position for the solved test and as grid coordinates for
  // the solver. Both are taken before the first move, because the free place wanders during play
  // while the goal stays.
  engine::Vector3 p = free->transform()->position();
  destination = {p.x, p.y, 0};
  goal_ = C_Element::CoordsOf(free);
}

void C_PorterController::SetTargetObj() {
  auto* gc = C_GameController::Instance();
  boxColour = gc ? gc->boxColour : static_cast<BoxColour>(0);
  // Any box but the free place can be wanted (the free place as the wanted
  // box could never be solved); the last cell only when nothing else is left.
  const Cells& cells = CurrentBox();
  std::vector<int> boxes;
  for (int i = 0; i + 1 < static_cast<int>(cells.size()); ++i)
    if (cells[i] && !IsFree(cells[i].get())) boxes.push_back(i);
  if (boxes.empty() && !cells.empty() && cells.back() && !IsFree(cells.back().get()))
    boxes.push_back(static_cast<int>(cells.size()) - 1);
  if (boxes.empty()) {
    engine::Log::Error("Porter: the layout has no box to fetch");
    return;
  }
  // boxes holds board indexes, so the draw picks an entry of that list and not a cell directly.
  // With cells 0, 1 and 3 allowed, a draw of 2 means cell 3.
  index = boxes[engine::Random::Range(0, static_cast<int>(boxes.size()))];
  targetObject = cells[index];
  if (auto* sparkle = particleSystem.get()) {
    sparkle->transform()->SetParent(targetObject->transform(), true);
    sparkle->transform()->set_position(targetObject->transform()->position());
  }
  const int c = static_cast<int>(boxColour);
  if (c >= static_cast<int>(BoxColour::BLACK) && c <= static_cast<int>(BoxColour::YELLOW))
    SetPicture(targetObject.get(), FindSpriteByName(ColourName(boxColour)));
}

engine::Sprite* C_PorterController::FindSpriteByName(const std::string& name) const {
  auto* gc = C_GameController::Instance();
  if (!gc) return nullptr;
  for (auto& s : gc->spritesBoxColours) {
    if (!s) continue;
    // Loaded sprites are named by their resource path; the file name is the colour.
    const std::string& path = s->name();
    const size_t slash = path.rfind('/');
    // A sprite named "boxes/red" matches "red"; a name without a slash is compared whole.
    if ((slash == std::string::npos ? path : path.substr(slash + 1)) == name) return s.get();
  }
  return nullptr;
}

void C_PorterController::SetColoursToAllBoxes() {
  auto* gc = C_GameController::Instance();
  if (!gc || gc->spritesBoxColours.empty()) return;
  C_GameController::MixElements(gc->spritesBoxColours);
  const int count = static_cast<int>(gc->spritesBoxColours.size());
  int counter = 0;
  for (auto& cell : CurrentBox()) {
    if (!cell || cell == targetObject) continue;
    // Pictures are reused in turn: with four sprites the fifth box gets the first one again, and
    // no more than six are used. The wanted box keeps its own picture, and neither it nor the free
    // place uses one up.
    if (counter >= 6 || counter >= count) counter = 0;
    if (IsFree(cell.get())) continue;
    SetPicture(cell.get(), gc->spritesBoxColours[counter].get());
    ++counter;
  }
}

engine::SceneObject* C_PorterController::CheckPoint() const {
  auto* cam = engine::Camera::main();
  if (!cam) return nullptr;
  // The pointer is in screen pixels and the colliders are in world units, so it is converted
  // before the overlap test.
  engine::Vector3 p = cam->ScreenToWorldPoint(engine::Input::mouse_position());
  auto* hit = engine::Physics2D::OverlapPoint({p.x, p.y}, kDefaultLayer);
  return hit ? hit->scene_object() : nullptr;
}

void C_PorterController::Update() {
  // Once solved, taps and hints are no longer read, and the frames only move the box.
  if (stop) {
    SlideObject();
    return;
  }
  if (engine::Input::GetMouseButtonDown(0)) Tap();
  // Tested again because the tap just handled may have solved the puzzle.
  if (!stop) Hint();
  if (engine::Input::GetMouseButtonUp(0) && mc_ButType) {
    mc_ButType->f_StartScaleUp();
    mc_ButType.reset();
  }
}

void C_PorterController::Hint() {
  idle_ += engine::Time::delta_time();
  // An existing finger blocks a second one; it stays until the next press. If no move is known,
  // idle_ keeps its value and the next frame tries again.
  if (idle_ < hintDelay || finger_) return;
  auto* next = NextBox();
  if (!next) return;
  // The leading :: is needed, as inside this class plain Tap means the method below and not the
  // gesture.
  auto tap = std::make_shared<::Tap>(next->transform()->position());
  tap->SetLoops(-1);
  finger_ = std::make_unique<Vexo_Tutorials::FingerTutorial>(tap);
  finger_->Play();
}

void C_PorterController::Tap() {
  // Any press restarts the idle time and takes the finger away, even one that hits nothing.
  idle_ = 0;
  if (finger_) finger_->Stop();
  finger_.reset();
  if (auto* sparkle = particleSystem.get()) sparkle->Play();
  engine::SceneObject* hit = CheckPoint();
  if (!hit) return;
  if (hit->CompareTag("buttonHelp")) {
    if (auto* button = hit->GetComponent<C_ButtonType>())
      mc_ButType = engine::Ref<C_ButtonType>(button->f_StartScaleDown());
    // Help plays one real move for the player, so the solved test at the end applies to it just as
    // to a tapped box.
    GoRightStep(targetObject.get());
  } else if (auto* cell = hit->GetComponent<C_Element>(); cell && !IsFree(hit) && cell->CheckElementsBeside()) {
    // The neighbour check in the condition has just stored the free place that Change moves into;
    // a box not next to it stays put.
    cell->Change();
  }
  CheckSolved();
}

engine::SceneObject* C_PorterController::NextBox() const {
  auto* free = FreePlace();
  if (!targetObject || !free) return nullptr;
  // unused
  auto way =
      porter::ShortestSolution(grid(), C_Element::CoordsOf(targetObject.get()), C_Element::CoordsOf(free), goal_);
  // The way is worked out from the present board on every call, so it still holds after the
  // player's detours. Its first entry is the cell to move next; no way or an empty one gives null.
  return way && !way->empty() ? CellAt(way->front()) : nullptr;
}

bool C_PorterController::GoRightStep(engine::SceneObject* target) {
  if (!target || target != targetObject.get()) return false;
  auto* box = NextBox();
  auto* cell = box ? box->GetComponent<C_Element>() : nullptr;
  // Not just a test: it also records the free place, without which Change would do nothing.
  if (!cell || !cell->CheckElementsBeside()) return false;
  cell->Change();
  return true;
}

bool C_PorterController::IsInDestnation() const {
  if (!targetObject) return false;
  engine::Vector3 p = targetObject->transform()->position();
  // Both points have z set to 0, so depth cannot spoil the match. The tiny tolerance only absorbs
  // float error, as boxes move by whole cells.
  return (engine::Vector3{p.x, p.y, 0} - destination).magnitude() < 0.00001f;
}

void C_PorterController::CheckSolved() {
  if (!IsInDestnation()) return;
  stop = true;
  solvedAt_ = engine::Time::time();
  slideFrom_ = targetObject->transform()->local_position();
  // Handed over before the notification goes out, so listeners to BOX_FIND already find the box in
  // the game controller.
  if (auto* gc = C_GameController::Instance()) gc->targetBox = targetObject;
  PostNotificationBoxFind();
}

void C_PorterController::PostNotificationBoxFind() { Post(PersonEventType::BOX_FIND, this); }

void C_PorterController::SlideObject() {
  auto* box = targetObject.get();
  auto* to = pointDestination.get();
  if (!box || !to) return;
  // Timed from the moment of solving, so the box glides whenever that was.
  const float t = slideTime > 0 ? std::clamp((engine::Time::time() - solvedAt_) / slideTime, 0.0f, 1.0f) : 1.0f;
  // With a slideTime of 2, half a second after solving t is 0.25 and the box is a quarter of the
  // way along. The clamp holds it at the end point afterwards, and a slideTime of 0 or less puts
  // it there at once.
  box->transform()->set_local_position(engine::Vector3::Lerp(slideFrom_, to->local_position(), t));
}

VEXO_REGISTER(C_PorterController, C_MyPersonListener) {
  b.Field("levels", &C_PorterController::levels)
      .Field("box2X2", &C_PorterController::box2X2)
      .Field("box3X2", &C_PorterController::box3X2)
      .Field("box4X2", &C_PorterController::box4X2)
      .Field("box2X3", &C_PorterController::box2X3)
      .Field("box3X3", &C_PorterController::box3X3)
      .Field("particleSystem", &C_PorterController::particleSystem)
      .Field("pointDestination", &C_PorterController::pointDestination)
      .Field("slideTime", &C_PorterController::slideTime)
      .Field("hintDelay", &C_PorterController::hintDelay)
      .Method("PostNotificationBoxFind", &C_PorterController::PostNotificationBoxFind);
}
