// The parking cartoon on the game's own content, at 16:9 and on a 4:3 tablet:
// the cars park whole on screen and the children walk from their cars, in
// view, to their side of the school door.
#include "game/day_cycle/trips/parking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/find.h"
#include "engine/skeleton/skeleton_animation.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

struct View {
  float x0, x1;
  bool Holds(const engine::Bounds& b) const { return b.min().x >= x0 - 0.01f && b.max().x <= x1 + 0.01f; }
};

View MainView() {
  engine::Camera* cam = engine::Camera::main();
  float w = cam->orthographic_size * cam->aspect();
  float x = cam->transform()->position().x;
  return {x - w, x + w};
}

TEST(Parking, CarsParkOnScreenAndChildrenWalkInViewToTheirSideOfTheDoor) {
  struct Case {
    int w, h;
    float waiter;  // between the cars; 0.1 s sends the children out before the last car has parked
  };
  for (auto [w, h, waiter] : {Case{1280, 720, 0.5f}, Case{1024, 768, 0.5f}, Case{1280, 720, 0.1f}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " waiting " + std::to_string(waiter));
    auto o = game_test::GameOptions();
    o.width = w;
    o.height = h;
    engine::testing::TestEngine te(o);
    ASSERT_TRUE(game_test::Settle(te));
    ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::Parking));
    // The first car has just set off.
    engine::FindObjectsOfType<ParkingSceneController>().at(0)->waiter = waiter;
    engine::Camera* cam = engine::Camera::main();
    const float size = cam->orthographic_size;
    const View view = MainView();
    const engine::Vector3 door = engine::FindObject("School Door")->transform()->position();
    std::vector<engine::Ref<CarController>> cars;
    for (CarController* car : engine::FindObjectsOfType<CarController>()) cars.emplace_back(car);
    ASSERT_EQ(cars.size(), 3u);

    std::string cut;
    int arrived = 0;
    for (int frame = 0; frame < 60 * 12 && arrived < 3; ++frame) {
      te.Step(1);
      ASSERT_EQ(day_test::SceneNow(), "Parking") << "the school arrival came before the children reached the door";
      // Until the camera rises towards the school, each child who has set
      // out is wholly in view, and so is each car standing in its place.
      bool still = cam->orthographic_size == size && cam->transform()->position().y == 0;
      arrived = 0;
      for (auto& ref : cars) {
        CarController* car = ref.get();
        ASSERT_NE(car, nullptr);
        if (car->path.empty()) continue;
        engine::Transform* child = car->childAnimator->transform();
        if (still && !view.Holds(child->GetComponent<engine::SkeletonAnimation>()->bounds()))
          cut = child->scene_object()->name() + " at frame " + std::to_string(frame);
        if (still && car->AtPlace() && !view.Holds(car->GetComponentInChildren<engine::SpriteRenderer>()->bounds()))
          cut = car->scene_object()->name() + " at frame " + std::to_string(frame);
        arrived += (child->position() - car->path.back()).magnitude() < 0.01f;
      }
    }
    EXPECT_EQ(arrived, 3);
    EXPECT_EQ(cut, "") << "cut by the screen's side";
    for (auto& ref : cars) {
      CarController* car = ref.get();
      SCOPED_TRACE(car->scene_object()->name());
      float x = car->path.back().x;
      EXPECT_EQ(x < door.x, car->moveToLeft) << "ends on the other car's side, at " << x;
      EXPECT_NEAR(std::abs(x - door.x), ParkingSceneController::kBesideDoor, 0.01f);
      EXPECT_NEAR(car->path.back().y, door.y, 0.01f);
    }
  }
}

}  // namespace
