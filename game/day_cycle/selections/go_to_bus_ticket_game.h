#pragma once
// The selection screen's bus-trip button: picks the vehicle (bus, train,
// plane or boat; a negative index draws one), dresses the mascot for it and
// leads through the teacher and the dress-up scene to the ticket booth.
#include "game/day_cycle/selections/teacher_and_dress.h"

class GoToBusTicketGame : public GoToTeacherAndDress {
 public:
  int gameIndex = -1;
  int busSkin = 0, trainSkin = 0, airSkin = 0, boatSkin = 0;

  // The vehicle of the last press.
  int ChosenVehicle() const { return chosen_; }
  void Button_GoToScene() override;

 private:
  int chosen_ = -1;
};
