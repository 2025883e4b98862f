#pragma once
// The eye chart test: the child picks a chart (or one is picked after a
// wait), the camera closes in, a circle marks a symbol of the top row and the
// answer buttons beside the chart show the row's pictures. A right answer
// moves the circle a row down, a wrong one a row up; past the last row the
// test ends. After five wrong answers a skip button slides in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"
#include "game/foundation/characters/dummy.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"

class OculistObject : public CustomEditorComponent {
 public:
  engine::Ref<engine::Sprite> linkedSprite;
  int audioID = 0;
  engine::Sprite* LinkedSprite() const { return linkedSprite.get(); }
  int AudioID() const { return audioID; }
};

struct OculistObjectArr {
  std::vector<engine::Ref<OculistObject>> arr;
};

class OculistTable : public CustomEditorComponent {
 public:
  std::vector<OculistObjectArr> rows;
  engine::Ref<engine::SpriteRenderer> renderer, spriteRenderer;
  engine::Color firstColor = engine::Color::white();
  engine::Color secondColor{1, 0, 0, 1};
  float colorTime = 1;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  bool InteractableColor() const { return interactableColor_; }
  void SetInteractableColor(bool value);

  void Awake() override;
  void OnPointerDown() override;

 private:
  engine::Routine Blink();
  bool interactable_ = true;
  bool interactableColor_ = true;
  engine::RoutineHandle blink_;
};

class OculistClickableObject : public CustomEditorComponent {
 public:
  engine::Ref<engine::SpriteRenderer> image;
  OculistObject* Object() const { return object_.get(); }
  void SetObject(OculistObject* o);
  void Button_CompareToSelectedObject();
  void OnPointerDown() override { Button_CompareToSelectedObject(); }

 private:
  engine::Ref<OculistObject> object_;
};

class OculistHelper;

class OculistMaster : public Singleton<OculistMaster> {
 public:
  using Event = std::vector<std::function<void()>>;
  Event OnCorrectObject, OnWrongObject, OnTablesActive, OnTableSelected;

  engine::Ref<Dummy> lumox;
  int minRow = 0, maxRow = 4;
  engine::Ref<engine::Transform> circle;
  std::vector<engine::Ref<OculistTable>> tables;
  engine::Ref<engine::Transform> clickableObjectsParent, clickableParentNextPos;
  engine::Vector3 _symbolPanelHidePosition;
  // Where the mascot walks when a chart is chosen, from the chart's x (its own y
  // kept), so the one who speaks stands in the close view; zero: it stays.
  engine::Vector3 lumoxBesideChart;
  std::vector<engine::Ref<OculistClickableObject>> clickableObjects;
  engine::Ref<engine::Camera> camera;
  float fingerDelay = 5;
  std::vector<std::string> _start{"zvaddnew-74", "zvaddnew-75"};
  std::vector<std::string> _objects;
  std::vector<std::string> _wrong{"zvaddnew-76", "zvaddnew-77"};
  std::vector<std::string> _end{"zvaddnew-30"};
  engine::Ref<engine::AudioSource> buttonSource;

  int CurrentRow() const { return currentRow_; }
  OculistObject* SelectedObject() const { return selectedObject_.get(); }
  OculistTable* SelectedTable() const { return selectedTable_.get(); }
  OculistClickableObject* CorrectClickableObject() const { return correct_.get(); }
  bool IsGame() const { return isGame_; }
  bool Ending() const { return ending_; }
  Vexo_Tutorials::FingerTutorial* Finger() const { return finger_.get(); }
  // The circle's scale on a row.
  static float CircleScale(int row);

  void SetTablesInteration(bool value);
  void SelectTable(OculistTable* table);
  void SelectObject(bool createFinger);
  void CompareWithSelected(OculistObject* object);
  void CreateFinger();
  void DeleteFinger();
  void FinishTest();
  void PlayButtonSound();

  void Start() override;

 protected:
  void SingletonAwake() override {}
  void SingletonDestroy() override { DeleteFinger(); }

 private:
  static void Raise(const Event& e);
  engine::Routine StartGame();
  engine::Routine MidGame();
  engine::Routine EndGame();
  engine::Routine Say(const std::string& key);
  engine::Routine FingerAfterDelay();

  int currentRow_ = 0;
  bool isGame_ = false;
  bool ending_ = false;
  float originalOrthoSize_ = 5.4f;
  engine::Ref<OculistObject> selectedObject_;
  engine::Ref<OculistTable> selectedTable_;
  engine::Ref<OculistClickableObject> correct_;
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> finger_;
  engine::RoutineHandle delay_;
};

class OculistHelper;

// The skip button: waits off its place and slides in (and out) over 1 s.
class OculistSkipButton : public CustomEditorComponent {
 public:
  static constexpr float slideSeconds = 1;

  engine::Ref<engine::RectTransform> myTransform;
  engine::Ref<engine::RectTransform> showPoint;
  engine::Ref<OculistHelper> helper;

  void Start() override;
  void Show();
  void Hide();
  // Bound to the button: ends the test, then slides away.
  void SkipTest();

 private:
  void SlideTo(engine::Vector2 to);
  void SetTappable(bool on);
  engine::Vector2 initPosition_;
};

class OculistHelper : public CustomEditorComponent {
 public:
  engine::Ref<OculistTable> table;
  float tableHelperDelay = 5;
  int wrongObjestoToHelper = 5;
  engine::Ref<OculistSkipButton> skipButton;

  void StartTablesHelper();
  void StopTablesHelper();
  void WrongObjectSelected();
  void SkipTest();

  void Start() override;

 private:
  engine::RoutineHandle tableHelper_;
};
