/*
 * Fades one image frame by frame on game time. Waking finds the image, makes the default time
 * usable and clears the alpha; ChangeAlphaTo only builds a target colour and leaves the timing to
 * ChangeColorTo.
 */
#include "game/foundation/screen/black_screen.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

VEXO_REGISTER(BlackScreen, CustomEditorComponent) {
  b.Field("time", &BlackScreen::time).Field("blackScreen", &BlackScreen::blackScreen);
}

void BlackScreen::SingletonAwake() {
  if (!blackScreen.get()) blackScreen = engine::Ref<engine::Image>(GetComponent<engine::Image>());
  if (time <= 0) time = 0.1f;
  if (auto* i = blackScreen.get()) i->color.a = 0;
}

bool BlackScreen::ActiveSelf() const { return scene_object()->active_self(); }
void BlackScreen::SetActiveSelf(bool active) { scene_object()->SetActive(active); }

engine::Routine BlackScreen::ChangeColorTo(engine::Color target, float t) {
  // SingletonAwake has already raised a field of 0 or less to 0.1, which keeps the division by t
  // below finite.
  if (t <= 0) t = time;
  engine::Image* img = blackScreen.get();
  if (!img) co_return;
  engine::Color start = img->color;
  float p = 0;
  while (p < 1) {
    co_yield nullptr;
    p += engine::Time::delta_time() / t;
    if (p > 1) p = 1;
    // The reference is read again after every yield because the image may be destroyed while the
    // routine waits.
    if (engine::Image* i = blackScreen.get()) i->color = engine::Color::Lerp(start, target, p);
  }
}

engine::Routine BlackScreen::ChangeAlphaTo(float targetAlpha, float t) {
  engine::Image* img = blackScreen.get();
  if (!img) co_return;
  engine::Color c = img->color;
  c.a = targetAlpha;
  co_yield ChangeColorTo(c, t);
}
