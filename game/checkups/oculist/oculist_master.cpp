/*
 * Drives the eye chart test as a chain of routines on the master, while charts, answer buttons and
 * the helper reach it through its singleton instance. Start speaks a line and opens the charts; a
 * tap or the helper's timer enters SelectTable, which fixes the chart and asks the first question
 * through SelectObject. Answers go through CompareWithSelected, which moves currentRow_ and asks
 * again until FinishTest sets ending_ and EndGame leaves the scene. isGame_ holds the buttons back
 * until the second line is spoken. The helper follows the steps through the master's event lists.
 */
#include "game/checkups/oculist/oculist_master.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/checkups/common/doc_buffer.h"
#include "game/foundation/finger_tutorial/tap_gestures.h"
#include "game/foundation/utilities/extensions.h"

using engine::Routine;
using engine::Vector3;

VEXO_REGISTER(OculistObject, CustomEditorComponent) {
  b.Field("linkedSprite", &OculistObject::linkedSprite).Field("audioID", &OculistObject::audioID);
}
// A plain struct rather than a component, so its base is void. It is the inner list that makes
// OculistTable::rows a list of rows of symbols.
VEXO_REGISTER(OculistObjectArr, void) { b.Field("arr", &OculistObjectArr::arr); }
VEXO_REGISTER(OculistTable, CustomEditorComponent) {
  b.Field("rows", &OculistTable::rows)
      .Field("renderer", &OculistTable::renderer)
      .Field("spriteRenderer", &OculistTable::spriteRenderer)
      .Field("firstColor", &OculistTable::firstColor)
      .Field("secondColor", &OculistTable::secondColor)
      .Field("colorTime", &OculistTable::colorTime);
}
VEXO_REGISTER(OculistClickableObject, CustomEditorComponent) {
  b.Field("image", &OculistClickableObject::image)
      .Method("Button_CompareToSelectedObject", &OculistClickableObject::Button_CompareToSelectedObject);
}
// The event lists are not registered here: handlers are added from code, as OculistHelper::Start
// does.
VEXO_REGISTER(OculistMaster, CustomEditorComponent) {
  using M = OculistMaster;
  b.Field("lumox", &M::lumox)
      .Field("minRow", &M::minRow)
      .Field("maxRow", &M::maxRow)
      .Field("circle", &M::circle)
      .Field("tables", &M::tables)
      .Field("clickableObjectsParent", &M::clickableObjectsParent)
      .Field("clickableParentNextPos", &M::clickableParentNextPos)
      .Field("_symbolPanelHidePosition", &M::_symbolPanelHidePosition)
      .Field("lumoxBesideChart", &M::lumoxBesideChart)
      .Field("clickableObjects", &M::clickableObjects)
      .Field("camera", &M::camera)
      .Field("fingerDelay", &M::fingerDelay)
      .Field("_start", &M::_start)
      .Field("_objects", &M::_objects)
      .Field("_wrong", &M::_wrong)
      .Field("_end", &M::_end)
      .Field("buttonSource", &M::buttonSource)
      .Method("FinishTest", &M::FinishTest)
      .Method("PlayButtonSound", &M::PlayButtonSound);
}
VEXO_REGISTER(OculistHelper, CustomEditorComponent) {
  b.Field("table", &OculistHelper::table)
      .Field("tableHelperDelay", &OculistHelper::tableHelperDelay)
      .Field("wrongObjestoToHelper", &OculistHelper::wrongObjestoToHelper)
      .Field("skipButton", &OculistHelper::skipButton)
      .Method("SkipTest", &OculistHelper::SkipTest);
}
VEXO_REGISTER(OculistSkipButton, CustomEditorComponent) {
  b.Field("myTransform", &OculistSkipButton::myTransform)
      .Field("showPoint", &OculistSkipButton::showPoint)
      .Field("helper", &OculistSkipButton::helper)
      .Method("Show", &OculistSkipButton::Show)
      .Method("Hide", &OculistSkipButton::Hide)
      .Method("SkipTest", &OculistSkipButton::SkipTest);
}

// ---- Charts and buttons ----

void OculistTable::Awake() { SetInteractable(interactable_); }

// Stops any running blink before deciding on a new one, so repeated calls don't leave two routines
// painting the same sprite. A closed chart, or one with its blink colour switched off, goes back
// to firstColor.
void OculistTable::SetInteractable(bool value) {
  interactable_ = value;
  if (blink_) StopRoutine(blink_);
  blink_ = {};
  if (value && interactableColor_) {
    blink_ = StartRoutine(Blink());
  } else if (auto* r = spriteRenderer.get()) {
    r->color = firstColor;
  }
}

void OculistTable::SetInteractableColor(bool value) {
  // Setting the unchanged flag again makes the blink start or stop at once, not at the next change
  // of interactable_.
  interactableColor_ = value;
  SetInteractable(interactable_);
}

// With colorTime 1 and frames of 0.25 s, a sweep paints 0, 0.25, 0.5 and 0.75 of the way, and the
// next sweep starts on the colour this one was heading for. colorTime must be above zero, as the
// only yield sits inside the timed loop.
Routine OculistTable::Blink() {
  for (bool up = true;; up = !up) {
    engine::Color from = up ? firstColor : secondColor, to = up ? secondColor : firstColor;
    for (float t = 0; t < colorTime; t += engine::Time::delta_time()) {
      if (auto* r = spriteRenderer.get()) r->color = Extensions::LerpColor(from, to, t / colorTime);
      co_yield nullptr;
    }
  }
}

void OculistTable::OnPointerDown() {
  if (!interactable_) return;
  if (auto* m = OculistMaster::Instance()) m->SelectTable(this);
}

void OculistClickableObject::SetObject(OculistObject* o) {
  object_ = engine::Ref<OculistObject>(o);
  // A null object clears the picture, so the button doesn't keep showing the previous question's
  // symbol.
  if (auto* i = image.get()) i->sprite = engine::Ref<engine::Sprite>(o ? o->LinkedSprite() : nullptr);
}

void OculistClickableObject::Button_CompareToSelectedObject() {
  OculistMaster* m = OculistMaster::Instance();
  // Taps are dropped without a sound until MidGame opens the game, and again once FinishTest
  // closes it.
  if (!m || !m->IsGame()) return;
  m->PlayButtonSound();
  m->CompareWithSelected(object_.get());
}

// ---- The test ----

float OculistMaster::CircleScale(int row) {
  static const float kScales[] = {0.2f, 0.15f, 0.1f, 0.1f, 0.08f};
  // Rows outside the table use its nearest end: row 7 gives 0.08 and row -1 gives 0.2.
  return kScales[std::clamp(row, 0, 4)];
}

// Walks the list itself, so a handler must not add to the same event while it runs: a growing
// vector would break the loop.
void OculistMaster::Raise(const Event& e) {
  for (auto f : e)
    if (f) f();
}

void OculistMaster::Start() {
  SetTablesInteration(false);
  // Kept before any zoom, because EndGame returns the camera to this size.
  if (engine::Camera* c = camera.get()) originalOrthoSize_ = c->orthographic_size;
  StartRoutine(StartGame());
}

// The key is held by reference across the wait, so it must outlive the line; callers pass elements
// of the master's own lists. With no mascot or an empty key it ends at once.
Routine OculistMaster::Say(const std::string& key) {
  if (Dummy* l = lumox.get(); l && !key.empty()) co_yield l->Say(key);
}

Routine OculistMaster::StartGame() {
  if (!_start.empty()) co_yield Say(_start[0]);
  SetTablesInteration(true);
}

void OculistMaster::SetTablesInteration(bool value) {
  // Only opening the charts raises the event, which starts the helper's timer. Closing them is
  // silent.
  if (value) Raise(OnTablesActive);
  for (auto& t : tables)
    if (OculistTable* table = t.get()) table->SetInteractable(value);
}

void OculistMaster::SelectTable(OculistTable* table) {
  // The first chart wins: selectedTable_ is not cleared afterwards, so a tap and the helper's
  // timer can both call this and the later call does nothing.
  if (!table || selectedTable_.get()) return;
  SetTablesInteration(false);
  // No chart takes a tap again, so none needs to stay inside the close view.
  for (auto& t : tables)
    if (OculistTable* each = t.get())
      if (auto* box = each->scene_object()->GetComponent<engine::Collider2D>()) box->set_enabled(false);
  selectedTable_ = engine::Ref<OculistTable>(table);
  // The other charts fade, their symbols with them: a neighbour's symbols in
  // full colour beside the answers read as answers too.
  const engine::Color faded{1, 1, 1, 0.5f};
  for (auto& t : tables)
    if (OculistTable* other = t.get(); other && other != table) {
      if (auto* r = other->renderer.get()) r->color = faded;
      for (auto& row : other->rows)
        for (auto& o : row.arr)
          if (OculistObject* symbol = o.get())
            if (auto* r = symbol->scene_object()->GetComponent<engine::SpriteRenderer>()) r->color = faded;
    }
  Raise(OnTableSelected);
  currentRow_ = 0;
  // No finger yet: the camera routine below creates it after the move, so its delay doesn't run
  // while the view is still closing in.
  SelectObject(false);
  if (engine::Camera* c = camera.get()) {
    Vector3 p = table->transform()->position();
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine. Captures would die with the temporary lambda while the routine still runs.
    StartRoutine([](OculistMaster* m, engine::Camera* c, Vector3 to) -> Routine {
      co_yield Extensions::Movement(c, 2.2f, to, 1);
      m->CreateFinger();
    }(this, c, {p.x, p.y - 0.5f, -10}));
  }
  // The panel rides with the camera: it slides to the shown place in the
  // camera's own space, so it lands beside whichever chart the camera closes in on.
  if (auto* panel = clickableObjectsParent.get(); panel && clickableParentNextPos.get()) {
    // Checked on each step of the slide, since the panel may be gone before it ends.
    engine::Ref<engine::Transform> moved(panel);
    StartRoutine(Extensions::Lerp<Vector3>(panel, 0.5f, panel->local_position(),
                                           clickableParentNextPos->local_position(), &Extensions::LerpVector,
                                           [moved](Vector3 v) {
                                             if (auto* t = moved.get()) t->set_local_position(v);
                                           }));
  }
  if (Dummy* l = lumox.get(); l && lumoxBesideChart != Vector3::zero()) {
    Vector3 chart = table->transform()->position(), at = l->transform()->position();
    // Only the x offset is used: a chart at x 3 with an offset of -2 sends the mascot to x 1, at
    // its own height and depth.
    Vector3 to{chart.x + lumoxBesideChart.x, at.y, at.z};
    l->StartRoutine([](engine::Ref<Dummy> d, Vector3 to, Vector3 chart) -> Routine {
      if (Dummy* m = d.get()) co_yield m->Move(to, true, 1.5f);
      if (Dummy* m = d.get()) m->LookAt(chart);
    }(engine::Ref<Dummy>(l), to, chart));
  }
  StartRoutine(MidGame());
}

Routine OculistMaster::MidGame() {
  // The question is already on screen, but the buttons stay dead until the second line has been
  // spoken.
  isGame_ = false;
  if (_start.size() > 1) co_yield Say(_start[1]);
  isGame_ = true;
}

void OculistMaster::SelectObject(bool createFinger) {
  OculistTable* table = selectedTable_.get();
  // A missing row, or one without symbols, leaves the previous question standing.
  if (!table || currentRow_ < 0 || currentRow_ >= static_cast<int>(table->rows.size())) return;
  std::vector<OculistObject*> left;
  for (auto& o : table->rows[currentRow_].arr)
    if (o.get()) left.push_back(o.get());
  if (left.empty()) return;
  int pick = engine::Random::Range(0, static_cast<int>(left.size()));
  selectedObject_ = engine::Ref<OculistObject>(left[pick]);
  // Taken out of the pool so that no wrong button is given the answer's own object.
  left.erase(left.begin() + pick);
  if (engine::Transform* c = circle.get()) {
    c->set_position(selectedObject_->transform()->position());
    float s = CircleScale(currentRow_);
    c->set_local_scale({s, s, 0});
  }
  // All buttons go off first, so those beyond n stay hidden in a short row.
  for (auto& b : clickableObjects)
    if (b.get()) b->scene_object()->SetActive(false);
  // One button for the answer plus one per remaining symbol, capped by the buttons there are. Five
  // symbols and four buttons give min(4 + 1, 4) = 4, so one symbol is left out; three symbols give
  // 3 and the fourth button stays hidden.
  int n = std::min(static_cast<int>(left.size()) + 1, static_cast<int>(clickableObjects.size()));
  int k = engine::Random::Range(0, n);
  for (int i = 0; i < n; ++i) {
    OculistClickableObject* b = clickableObjects[i].get();
    if (!b) continue;
    b->scene_object()->SetActive(true);
    if (i == k) {
      b->SetObject(selectedObject_.get());
      correct_ = clickableObjects[i];
      engine::Log::Info("Oculist: row " + std::to_string(currentRow_) + ", the answer is button " + std::to_string(i));
      continue;
    }
    // Drawn without putting back, so no two wrong buttons get the same entry of the row.
    int r = engine::Random::Range(0, static_cast<int>(left.size()));
    b->SetObject(left.empty() ? nullptr : left[r]);
    if (!left.empty()) left.erase(left.begin() + r);
  }
  if (createFinger) CreateFinger();
}

void OculistMaster::CompareWithSelected(OculistObject* object) {
  // ending_ is tested here as well as isGame_ in the button, because MidGame sets isGame_ without
  // looking at ending_.
  if (ending_ || !object) return;
  // Compares the object itself, not its picture.
  if (object == selectedObject_.get()) {
    ++currentRow_;
    // With maxRow 4, a right answer on row 4 makes currentRow_ 5 and ends the test.
    if (currentRow_ > maxRow) {
      // The last row is read: the end at once, with nothing more asked.
      engine::Log::Info("Oculist: the last row is read; the test ends");
      FinishTest();
      return;
    }
    Raise(OnCorrectObject);
    int id = object->AudioID();
    // An audioID outside the list just means no line is spoken.
    if (id >= 0 && id < static_cast<int>(_objects.size())) StartRoutine(Say(_objects[id]));
  } else {
    // With minRow 0, a wrong answer on row 0 gives max(0, -1) = 0: the row stays, but SelectObject
    // draws a new symbol from it.
    currentRow_ = std::max(minRow, currentRow_ - 1);
    Raise(OnWrongObject);
    if (!_wrong.empty()) StartRoutine(Say(_wrong[engine::Random::Range(0, static_cast<int>(_wrong.size()))]));
  }
  SelectObject(true);
}

void OculistMaster::CreateFinger() {
  // Each new question removes the old hint and restarts the wait. It comes before the ending_
  // test, so a late call during the ending still clears the finger.
  DeleteFinger();
  if (ending_) return;
  delay_ = StartRoutine(FingerAfterDelay());
}

Routine OculistMaster::FingerAfterDelay() {
  // Counts unscaled time, so a change of time scale doesn't alter the delay.
  for (float t = 0; t < fingerDelay; t += engine::Time::unscaled_delta_time()) co_yield nullptr;
  // Read after the wait, so the finger points at the button where it stands now, with the panel
  // already moved.
  OculistClickableObject* b = correct_.get();
  if (!b || ending_) co_return;
  auto tap = std::make_shared<Tap>(b->transform()->position());
  tap->SetLoops(-1);
  finger_ = std::make_unique<Vexo_Tutorials::FingerTutorial>(tap);
  finger_->Play();
}

void OculistMaster::DeleteFinger() {
  // Both stages are covered: a wait that hasn't shown its finger yet, and a finger already
  // playing.
  if (delay_) StopRoutine(delay_);
  delay_ = {};
  if (finger_) finger_->Stop();
  finger_.reset();
}

void OculistMaster::FinishTest() {
  // The right answer, the skip button and a scene control all end here once.
  if (ending_) return;
  ending_ = true;
  isGame_ = false;
  StartRoutine(EndGame());
}

Routine OculistMaster::EndGame() {
  DeleteFinger();
  // The camera and the panel move while the closing lines play. The size is the saved one, but the
  // position is a fixed point.
  if (engine::Camera* c = camera.get()) StartRoutine(Extensions::Movement(c, originalOrthoSize_, 1, {0, 0, -10}, 0.5f));
  if (auto* panel = clickableObjectsParent.get())
    StartRoutine(Extensions::MoveOverTime(panel, _symbolPanelHidePosition, 1));
  for (const std::string& k : _end) co_yield Say(k);
  DocBuffer::CheckAndSwitchScene();
}

void OculistMaster::PlayButtonSound() {
  if (auto* s = buttonSource.get()) s->Play();
}

// ---- Helper ----

void OculistHelper::Start() {
  OculistMaster* m = OculistMaster::Instance();
  if (!m) return;
  // The handlers are not removed from the master's lists, so they hold a Ref and do nothing once
  // the helper is gone.
  engine::Ref<OculistHelper> self(this);
  m->OnWrongObject.push_back([self] {
    if (auto* h = self.get()) h->WrongObjectSelected();
  });
  m->OnTablesActive.push_back([self] {
    if (auto* h = self.get()) h->StartTablesHelper();
  });
  m->OnTableSelected.push_back([self] {
    if (auto* h = self.get()) h->StopTablesHelper();
  });
}

void OculistHelper::StartTablesHelper() {
  engine::Log::Info("Started Tables Helper");
  // Opening the charts again restarts the wait instead of adding a second timer.
  StopTablesHelper();
  tableHelper_ = StartRoutine([](OculistHelper* h, float wait) -> Routine {
    co_yield engine::WaitSeconds{wait};
    if (auto* m = OculistMaster::Instance()) m->SelectTable(h->table.get());
  }(this, tableHelperDelay));
}

void OculistHelper::StopTablesHelper() {
  if (tableHelper_) StopRoutine(tableHelper_);
  tableHelper_ = {};
}

void OculistHelper::WrongObjectSelected() {
  // Equals zero only once: from 5, the fifth wrong answer shows the button, and the sixth makes it
  // -1 and does nothing.
  if (--wrongObjestoToHelper == 0)
    if (auto* s = skipButton.get()) s->Show();
}

void OculistHelper::SkipTest() {
  if (auto* m = OculistMaster::Instance()) m->FinishTest();
}

// ---- Skip button ----

void OculistSkipButton::Start() {
  // The parked place must be read before any slide, as Hide returns to it.
  if (auto* t = myTransform.get()) initPosition_ = t->anchored_position();
  SetTappable(false);
}

// Parked out of view it takes no tap (a tap could not reach it anyway).
void OculistSkipButton::SetTappable(bool on) {
  if (auto* b = GetComponent<engine::Button>()) b->interactable = on;
}

void OculistSkipButton::SlideTo(engine::Vector2 to) {
  engine::RectTransform* t = myTransform.get();
  if (!t) return;
  // Ends a slide still running, or Show and Hide in quick succession would pull the button two
  // ways.
  engine::Tweens::Kill(t);
  engine::DOAnchorPos(t, to, slideSeconds);
}

void OculistSkipButton::Show() {
  SetTappable(true);
  if (auto* p = showPoint.get()) SlideTo(p->anchored_position());
}

void OculistSkipButton::Hide() {
  SetTappable(false);
  SlideTo(initPosition_);
}

void OculistSkipButton::SkipTest() {
  if (auto* h = helper.get()) h->SkipTest();
  Hide();
}
