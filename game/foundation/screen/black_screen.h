#pragma once
// A scene's own full-screen fader: an image over the scene whose colour a
// scene script animates, for cut-scene changes inside one scene. It starts
// invisible; it is independent of the framework's transition fade.
#include "engine/routines/routine.h"
#include "engine/ui/image.h"
#include "game/foundation/core/singleton.h"

class BlackScreen : public Singleton<BlackScreen> {
 public:
  float time = 1;
  engine::Ref<engine::Image> blackScreen;

  bool ActiveSelf() const;
  void SetActiveSelf(bool active);
  // Changes the colour over `time` seconds of game time (0 or less: the field's).
  engine::Routine ChangeColorTo(engine::Color target, float time = -1);
  engine::Routine ChangeAlphaTo(float targetAlpha, float time = -1);

 protected:
  void SingletonAwake() override;
  void SingletonDestroy() override {}
};
