/*
 * Checks a sliding box puzzle on a grid two cells wide and three high, first on small boards built
 * as JSON and then in the game's own porter scene. On the built boards taps go in through the
 * engine's input, and the tests read back where the cells stand, whether the game has stopped and
 * how many BOX_FIND events came. A brute-force search gives the fewest slides, which the help
 * button has to match. The scene test follows the solved box further, until the raccoon carries it
 * and GO_TO_WAREHOUSE is posted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/find.h"
#include "game/foundation/events/event_manager.h"
#include "game/shop_story/porter/c_element.h"
#include "game/shop_story/porter/c_porter_controller.h"
#include "game/shop_story/porter/porter_grid.h"
#include "tests/support/test_engine.h"

namespace {

// Cells are numbered row by row from the bottom left, and the tests use these numbers throughout.
// A number names the object for good, even after it has slid to another place.
constexpr int kColumns = 2, kRows = 3, kCells = kColumns * kRows;

// Gives the starting place of a cell: 3 is (1, 1), 4 is (0, 2) and 5, the top right, is (1, 2).
Coords At(int cell) { return {cell % kColumns, cell / kColumns}; }

// The board of the played level with the free place on cell `free`: cells
// 0..5 laid out row by row from the bottom left, under a moved level object.
std::string Board(int free) {
  // `cells` holds whole objects, each with a leading comma because they follow the "Level 3"
  // object in the array. `list` holds the references for `box2X3`, with commas only between
  // entries.
  std::string cells, list;
  for (int i = 0; i < kCells; ++i) {
    // Ids 30 to 35 stay clear of the fixed ids below, and each cell names object 20 as its parent,
    // so its position is local to the moved and scaled level.
    const int id = 30 + i;
    cells += R"(,{"id": )" + std::to_string(id) + R"(, "name": "Cell )" + std::to_string(i) + R"(", "parent": 20)" +
             (i == free ? R"(, "tag": "empty")" : "") + R"(, "position": [)" + std::to_string(At(i).X) + ", " +
             std::to_string(At(i).Y) + R"(, 0], "components": [{"type": "SpriteRenderer"},
              {"type": "BoxCollider2D", "size": [0.9, 0.9]}, {"type": "C_Element"}]})";
    list += (i ? "," : "") + std::string(R"({"ref": )") + std::to_string(id) + "}";
  }
  // Only the fourth entry of `levels` leads to the board; the first three share one inactive,
  // empty object.
  return R"({"objects": [
    {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographic_size": 5.4}]},
    {"id": 2, "name": "Bus", "components": [{"type": "EvenetManager"}]},
    {"id": 10, "name": "Help", "tag": "buttonHelp", "position": [5, 3, 0],
     "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": "C_ButtonType"}]},
    {"id": 11, "name": "Pick-up", "position": [6, -3, 0]},
    {"id": 12, "name": "Unused level", "active": false},
    {"id": 20, "name": "Level 3", "active": false, "position": [-1.3, -1.7, 0], "scale": [1.1, 1.1, 1]})" +
         cells + R"(,
    {"id": 9, "name": "Porter", "components": [{"type": "C_PorterController",
      "levels": [{"ref": 12}, {"ref": 12}, {"ref": 12}, {"ref": 20}], "pointDestination": {"ref": 11},
      "slideTime": 2, "box2X3": [)" +
         list + "]}]}]}";
}

// Counts BOX_FIND alone: the comparison adds 1 for that event and 0 for another.
struct Recorder : IListener {
  int found = 0;
  void OnEvent(PersonEventType e, engine::Component*, engine::Object*) override {
    found += e == PersonEventType::BOX_FIND;
  }
};

// One loaded board with its controller, driven by taps. The seed is set before the scene loads, so
// that a target drawn while loading or in the first step is the same on each run. The listener is
// added after loading, since the scene itself brings the EvenetManager, and before the first step,
// so that no later event is missed.
struct Porter {
  engine::testing::TestEngine te;
  std::shared_ptr<Recorder> rec = std::make_shared<Recorder>();
  C_PorterController* game = nullptr;

  explicit Porter(int free, uint64_t seed = 1) {
    engine::Random::InitState(seed);
    te.LoadSceneJson(Board(free));
    EvenetManager::Instance()->AddListener(PersonEventType::BOX_FIND, rec);
    te.Step();
    game = engine::FindObject("Porter")->GetComponent<C_PorterController>();
  }
  engine::SceneObject* Cell(int i) const { return engine::FindObject("Cell " + std::to_string(i)); }
  // Replaces the drawn target with a chosen cell; the tests call it before the first tap, so the
  // puzzle can't already be solved for another box.
  void Want(int cell) { game->targetObject = engine::Ref<engine::SceneObject>(Cell(cell)); }
  // Where each cell stands now.
  std::vector<Coords> Layout() const {
    // The index is the cell's own number and the value its present place. After box 3 slides into
    // free place 5, entry 3 is (1, 2) and entry 5 is (1, 1).
    std::vector<Coords> out;
    for (int i = 0; i < kCells; ++i) out.push_back(C_Element::CoordsOf(Cell(i)));
    return out;
  }
  // Input takes screen positions, so the world point goes through the main camera first. Press and
  // release each get a frame of their own, so the game sees both.
  void TapAt(engine::Vector3 world) {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    engine::Input::InjectPointerDown({s.x, s.y});
    te.Step();
    engine::Input::InjectPointerUp({s.x, s.y});
    te.Step();
  }
  void Tap(const char* object) { TapAt(engine::FindObject(object)->transform()->position()); }
  void TapCell(int i) { TapAt(Cell(i)->transform()->position()); }
};

// Fewest slides that bring the wanted box onto the goal, by trying every
// sequence of growing length: slow, but independent of the search under test.
int Fewest(Coords wanted, Coords free, Coords goal) {
  // A slide swaps the free place with a neighbour `n`. If the wanted box stands on `n` it moves to
  // the old free place, otherwise it stays where it is.
  porter::Grid grid{kColumns, kRows};
  std::function<bool(Coords, Coords, int)> within = [&](Coords w, Coords f, int depth) {
    if (w == goal) return true;
    if (depth == 0) return false;
    for (Coords d : {Coords(0, 1), Coords(1, 0), Coords(-1, 0), Coords(0, -1)}) {
      Coords n(f.X + d.X, f.Y + d.Y);
      if (grid.Contains(n) && within(n == w ? f : w, n, depth - 1)) return true;
    }
    return false;
  };
  // Depth grows by one, so the first success is the minimum. With the wanted box on 3 and the free
  // place and goal on 5, depth 0 fails and depth 1 finds the step (0, -1), giving 1. The result is
  // -1 if 19 slides are not enough.
  for (int depth = 0; depth < 20; ++depth)
    if (within(wanted, free, depth)) return depth;
  return -1;
}

TEST(Porter, EveryStartLayoutIsSolvedByHelpInTheFewestMoves) {
  // Every place of the free one (0 is the bottom-left corner, where the cells
  // start) and every box as the wanted one.
  for (int free = 0; free < kCells; ++free) {
    for (int wanted = 0; wanted < kCells; ++wanted) {
      if (wanted == free) continue;
      SCOPED_TRACE("free " + std::to_string(free) + ", wanted " + std::to_string(wanted));
      Porter p(free);
      p.Want(wanted);
      // The goal is the place that is free at the start, hence `At(free)` twice. The wanted box
      // never starts there, so the answer must be above 0.
      const int fewest = Fewest(At(wanted), At(free), At(free));
      ASSERT_GT(fewest, 0);
      int presses = 0;
      // Allows one press more than the minimum, so a longer solution ends the loop and fails the
      // checks below instead of running on.
      while (!p.game->stop && presses <= fewest) {
        auto before = p.Layout();
        p.Tap("Help");
        ++presses;
        // Exactly one box slid.
        auto after = p.Layout();
        int moved = 0;
        // A slide changes two entries, the box and the free cell it swaps with, so the free cell
        // is left out of the count.
        for (int i = 0; i < kCells; ++i) moved += !(before[i] == after[i]) && i != free;
        // Once solved the box glides off the grid.
        if (!p.game->stop) {
          EXPECT_EQ(moved, 1);
        }
      }
      EXPECT_TRUE(p.game->stop);
      EXPECT_EQ(presses, fewest);
      EXPECT_EQ(p.rec->found, 1);
    }
  }
}

TEST(Porter, TheWantedBoxIsDrawnAmongTheBoxesOnly) {
  for (int free = 0; free < kCells; ++free) {
    // Several seeds for each free place, since a single draw could miss the free cell by luck.
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      Porter p(free, seed);
      ASSERT_TRUE(p.game->targetObject);
      EXPECT_NE(p.game->targetObject.get(), p.Cell(free)) << "free " << free << ", seed " << seed;
      // Five boxes counted from 0 end at index 4, so 5 would be one past the last.
      EXPECT_NE(p.game->index, kCells - 1) << "free " << free << ", seed " << seed;
      EXPECT_TRUE(p.Cell(free)->CompareTag("empty"));
    }
  }
}

TEST(Porter, OnlyABoxBesideTheFreePlaceSlides) {
  Porter p(5);  // free place at the top right
  // Box 0 is wanted so that box 3, sliding onto the goal at the end, doesn't solve the puzzle and
  // `found` stays 0.
  p.Want(0);
  const auto start = p.Layout();
  p.TapCell(0);           // far corner: no free neighbour
  p.TapCell(5);           // the free place itself
  p.TapAt({0, 4.5f, 0});  // nothing there
  p.TapCell(2);           // diagonal to the free place
  EXPECT_EQ(p.Layout(), start);
  p.TapCell(3);  // below the free place
  EXPECT_EQ(C_Element::CoordsOf(p.Cell(3)), At(5));
  EXPECT_EQ(C_Element::CoordsOf(p.Cell(5)), At(3));
  EXPECT_EQ(p.rec->found, 0);
}

TEST(Porter, SolvedBoxGlidesFromTheMomentOfSolvingAndFurtherTapsDoNothing) {
  Porter p(5);
  p.Want(3);  // right below the free place: one slide solves it
  // The long wait is far above the `slideTime` of 2. A glide timed from the scene's start would
  // already be over at the tap and put the box on the pick-up point at once.
  p.te.StepSeconds(25);
  p.TapCell(3);
  ASSERT_TRUE(p.game->stop);
  EXPECT_EQ(p.rec->found, 1);
  auto* pickup = engine::FindObject("Pick-up")->transform();
  // The goal is near (-0.2, 0.5) in the world and the pick-up at (6, -3), about 7 units apart, so
  // the limit of 1 leaves room for the glide's first frame.
  const float left = (p.Cell(3)->transform()->position() - pickup->position()).magnitude();
  EXPECT_GT(left, 1.0f) << "the box jumped to the pick-up point";
  const auto layout = p.Layout();
  p.TapCell(1);  // beside the free place now, yet the puzzle is over
  p.Tap("Help");
  EXPECT_EQ(p.rec->found, 1);
  EXPECT_EQ(C_Element::CoordsOf(p.Cell(1)), layout[1]);
  // Just over the `slideTime` of 2, by when the glide must have ended.
  p.te.StepSeconds(2.1f);
  EXPECT_LT((p.Cell(3)->transform()->position() - pickup->position()).magnitude(), 0.001f);
}

}  // namespace

#include "game/shop_story/porter/c_racon_porter_listener.h"
#include "tests/game/shop_story/shop_fixture.h"

namespace {

TEST(PorterScene, HelpSolvesItAndTheRaccoonCarriesTheBoxBackToTheWarehouse) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  auto* gc = C_GameController::Instance();
  // Set before the scene opens, because the wanted box's sprite is checked against this colour
  // right after. The two flags are cleared so that finding them true shows that opening the scene
  // set them.
  gc->boxColour = BoxColour::BLUE;
  gc->scenePorterDone = gc->warehouse2 = false;
  auto rec = day_test::Record();
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::Porter));
  EXPECT_TRUE(gc->scenePorterDone && gc->warehouse2);
  auto* game = engine::FindObjectOfType<C_PorterController>();
  ASSERT_NE(game, nullptr);
  auto* wanted = game->targetObject.get();
  ASSERT_NE(wanted, nullptr);
  auto* blue = engine::Resources::Load<engine::Sprite>("Sprite/Porter/box/blue");
  EXPECT_EQ(wanted->GetComponent<engine::SpriteRenderer>()->sprite.get(), blue);
  // A child who waits is shown the box to slide next, tapped again and again.
  te.StepSeconds(game->hintDelay - 0.5f);
  // Still half a second short of `hintDelay`; the next second steps past it, so the two checks
  // bracket the moment the finger appears.
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);
  te.StepSeconds(1);
  auto* next = game->NextBox();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(game->FingerShown());
  EXPECT_TRUE(shop_test::FingerAt(next->transform()->position()));
  te.StepSeconds(3);
  EXPECT_TRUE(shop_test::FingerAt(next->transform()->position()));
  auto* help = engine::FindWithTag("buttonHelp");
  ASSERT_NE(help, nullptr);
  // The limit of 12 only keeps an unsolved board from looping forever; the assertion after the
  // loop then fails.
  for (int presses = 0; !game->stop && presses < 12; ++presses) {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(help->transform()->position());
    engine::Input::InjectPointerDown({s.x, s.y});
    te.Step();
    engine::Input::InjectPointerUp({s.x, s.y});
    te.Step();
  }
  ASSERT_TRUE(game->stop);
  EXPECT_EQ(shop_test::ShownFinger(), nullptr);  // gone at the first press
  EXPECT_EQ(gc->targetBox.get(), wanted);
  auto* raccoon = engine::FindObjectOfType<C_RaconPorterListener>();
  ASSERT_NE(raccoon, nullptr);
  ASSERT_TRUE(te.StepUntil([&] { return rec->Count(PersonEventType::GO_TO_WAREHOUSE) == 1; }, 60 * 30));
  EXPECT_FALSE(wanted->active_self());  // taken into the raccoon's arms
  EXPECT_TRUE(raccoon->raconBox->active_self());
  EXPECT_EQ(raccoon->raconBox->GetComponent<engine::SpriteRenderer>()->sprite.get(), blue);
}

}  // namespace
