#pragma once
// Selection buttons that lead through the dress-up scene: a profession button
// (dress-up, then its own scene) and the medical check-up chain's button
// (dress-up, a test drawn at random, the thermometer, the hub).
#include "game/day_cycle/selections/pro_selection.h"

class GoToTeacherAndDress : public GoToTeacher {
 public:
  // The costume the mascot must put on in the dress-up scene.
  int skin = -1;
  void SwitchScene() override;

 protected:
  virtual bool KeepsDrawnScene() const { return false; }
};

class GoToTeacherAndDressDocSQ : public GoToTeacherAndDress {
 public:
  void Button_GoToScene() override;

 protected:
  bool KeepsDrawnScene() const override { return true; }
};
