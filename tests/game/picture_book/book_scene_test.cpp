#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/find.h"
#include "engine/skeleton/attachment.h"
#include "game/day_cycle/selections/pro_selection.h"
#include "game/picture_book/book_holder.h"
#include "game/picture_book/book_master.h"
#include "game/picture_book/book_page.h"
#include "game/picture_book/book_page_turner.h"
#include "game/picture_book/bookmark_button.h"
#include "game/picture_book/pressed_button.h"
#include "tests/game/foundation/game_fixture.h"

namespace {

// The scene "Book" on the game's own content: its kept book, its bookmarks
// and the page pictures its skeleton shows.
struct BookSceneTest : ::testing::Test {
  engine::testing::TestEngine te{game_test::GameOptions()};

  void SetUp() override { ASSERT_TRUE(game_test::Settle(te)); }

  void Visit(const std::string& scene) {
    Vexo::SceneManagement::SceneLoaderBase::SwitchToScene(scene, 0);
    ASSERT_TRUE(game_test::Settle(te));
  }

  static Book::BookMaster* Master() { return engine::FindObjectOfType<Book::BookMaster>(true); }
  // Waits until the book has risen and its bookmarks show.
  bool Opened() {
    return te.StepUntil([] {
      auto* m = Master();
      auto* mark = m ? m->_pages[0]->_responsibleMark.get() : nullptr;
      return mark && mark->scene_object()->active_in_hierarchy();
    });
  }
  // The page picture shown in a slot ("" when the slot shows none).
  static std::string Shown(const char* slot) {
    auto* turner = engine::FindObjectOfType<Book::BookPageTurner>(true);
    auto* s = turner->skeletonAnimation->skeleton()->FindSlot(slot);
    auto* a = s ? dynamic_cast<engine::RegionAttachment*>(s->attachment()) : nullptr;
    return a ? a->region.name : "";
  }
  static std::string Picture(int sprite) { return "Art/Book/page_" + std::to_string(sprite); }
  static Book::BookmarkButton* Mark(int page) { return Master()->_pages[page]->_responsibleMark.get(); }
  // Taps a bookmark and lets the leaf turn to the end.
  bool Turn(int page) {
    Mark(page)->OnPointerUpAsButton();
    te.StepSeconds(1.5f);
    return Master()->openPage() == page;
  }
};

TEST_F(BookSceneTest, BookmarksTurnBothWaysAndTheOpenPagesShowTheirPictures) {
  Visit("Book");
  ASSERT_TRUE(Opened());
  Book::BookMaster* m = Master();
  const int pages = static_cast<int>(m->_pages.size());
  ASSERT_GE(pages, 3);
  const int open = m->openPage();
  ASSERT_GE(open, 0);
  EXPECT_TRUE(te.HasLog("Book: opening at page " + std::to_string(open)));
  EXPECT_EQ(Shown("p3"), Picture(2 * open));
  EXPECT_EQ(Shown("p4"), Picture(2 * open + 1));

  // The open page's own bookmark turns nothing.
  Mark(open)->OnPointerUpAsButton();
  te.StepSeconds(1.5f);
  EXPECT_EQ(m->openPage(), open);
  EXPECT_FALSE(te.HasLogContaining("newCP"));

  // A right-hand bookmark turns forward, the left-hand one back; either way
  // the open pages end on the chosen double page.
  for (int page : {2, 0, 1, 0}) {
    if (page == m->openPage()) continue;
    ASSERT_TRUE(Turn(page)) << "to page " << page;
    EXPECT_EQ(Shown("p3"), Picture(2 * page)) << "left page of " << page;
    EXPECT_EQ(Shown("p4"), Picture(2 * page + 1)) << "right page of " << page;
    EXPECT_EQ(Shown("p5"), "") << "no leaf in the air once the turn has ended";
    for (int p = 0; p < pages; ++p)
      EXPECT_FLOAT_EQ(Mark(p)->transform()->local_scale().x, p == page ? Mark(p)->_chosenSize : Mark(p)->_basicSize)
          << "bookmark " << p << " on page " << page;
    for (int p = 0; p < pages; ++p) {
      auto* page_obj = m->_pages[p].get();
      EXPECT_EQ(page_obj->_minigames->active_self(), p == page) << "buttons of page " << p;
      EXPECT_EQ(page_obj->_background->active_self(), p == page) << "backdrop of page " << p;
    }
    EXPECT_EQ(m->_pages[page]->_background->GetComponent<engine::SpriteRenderer>()->color.a, 1) << "faded in";
  }
}

TEST_F(BookSceneTest, ATapDuringATurnStartsNoSecondTurn) {
  Visit("Book");
  ASSERT_TRUE(Opened());
  Book::BookMaster* m = Master();
  const int open = m->openPage();
  const int first = (open + 1) % 3, second = (open + 2) % 3;
  Mark(first)->OnPointerUpAsButton();
  te.Step(20);
  Mark(second)->OnPointerUpAsButton();  // in the middle of the turn
  te.StepSeconds(2);
  EXPECT_EQ(m->openPage(), first);
  EXPECT_EQ(te.CountLog("newCP: " + std::to_string(2 * first)), 1);
  EXPECT_FALSE(te.HasLog("newCP: " + std::to_string(2 * second)));
  // Once the leaf is down the bookmarks answer again.
  ASSERT_TRUE(Turn(second));
  EXPECT_EQ(Shown("p3"), Picture(2 * second));
}

TEST_F(BookSceneTest, TheBookIsMadeOnceHiddenWhileAwayAndOpensAgainOnTheNextVisit) {
  Visit("Book");
  ASSERT_TRUE(Opened());
  ASSERT_EQ(engine::FindObjectsOfType<Book::BookHolder>(true).size(), 1u);
  Book::BookMaster* m = Master();
  engine::SceneObject* visual = m->transform()->parent()->scene_object();
  const engine::Vector3 rest = visual->transform()->local_position();
  // A canvas on the kept book follows each visit's main camera.
  Book::BookHolder* holder = engine::FindObjectsOfType<Book::BookHolder>(true)[0];
  auto* canvas = engine::SceneObject::CreateChild(holder->transform(), "Canvas", true)->AddComponent<engine::Canvas>();
  canvas->render_mode = engine::RenderMode::ScreenSpaceCamera;
  holder->_canvas = canvas;

  Visit("Clock");
  EXPECT_EQ(Master(), m) << "the book outlives the scene";
  EXPECT_FALSE(visual->active_self());
  EXPECT_FALSE(Mark(0)->scene_object()->active_in_hierarchy());
  EXPECT_NE(visual->transform()->local_position(), rest) << "back below the screen, closed";

  te.ClearLog();
  Visit("Book");
  EXPECT_EQ(engine::FindObjectsOfType<Book::BookHolder>(true).size(), 1u) << "no second book";
  ASSERT_TRUE(Opened());
  EXPECT_TRUE(te.HasLogContaining("Book: opening at page "));
  EXPECT_EQ(visual->transform()->local_position(), rest);
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(canvas->world_camera.get(), engine::Camera::main()) << "this visit's camera";
  const int open = m->openPage();
  EXPECT_EQ(Shown("p3"), Picture(2 * open));
}

// A minigame button of the open page darkens to half its colour when pressed
// and leaves for its game through the scene's selection master.
TEST_F(BookSceneTest, AMinigameButtonDarkensAndLeavesThroughTheSelectionMaster) {
  Visit("Book");
  ASSERT_TRUE(Opened());
  te.StepSeconds(0.5f);
  Book::BookPage* page = Master()->_pages[Master()->openPage()].get();
  ASSERT_GT(page->_minigames->transform()->child_count(), 0);
  engine::SceneObject* button = page->_minigames->transform()->GetChild(0)->scene_object();
  auto* go = button->GetComponent<GoToTeacher>();
  auto* picture = button->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(go && picture && button->GetComponent<Book::PressedButton>());
  ASSERT_NE(ProSelectionMaster::Instance(), nullptr);
  const engine::Color before = picture->color;

  button->GetComponent<Book::PressedButton>()->OnPointerDown();
  go->OnPointerUpAsButton();
  te.StepSeconds(0.3f);
  EXPECT_NEAR(picture->color.r, before.r / 2, 1e-3f);
  EXPECT_NEAR(picture->color.a, before.a / 2, 1e-3f);
  const std::string game = go->afterTeacherScene;
  EXPECT_TRUE(te.StepUntil([&] { return engine::Scene::Active()->name() == game; }, 300));
  EXPECT_FALSE(te.HasLogContaining("no profession-selection master"));
}

// The bookmarks wiggle after 5 s without a press, 0.3 s apart by index; a
// tap on a wiggling one must still leave every bookmark at its size.
TEST_F(BookSceneTest, ATapOnAWigglingBookmarkStillLeavesEveryBookmarkAtItsSize) {
  Visit("Book");
  ASSERT_TRUE(Opened());
  Book::BookMaster* m = Master();
  const int open = m->openPage();
  const int pages = static_cast<int>(m->_pages.size());
  // Bookmarks 1 and 2 wiggle their size; tap one of them while it does.
  const int target = open == 1 ? 2 : 1;
  const engine::Vector3 rest = Mark(target)->transform()->local_scale();
  ASSERT_TRUE(te.StepUntil([&] { return !(Mark(target)->transform()->local_scale() == rest); }, 700));
  ASSERT_TRUE(Turn(target));
  te.StepSeconds(2);
  for (int p = 0; p < pages; ++p)
    EXPECT_FLOAT_EQ(Mark(p)->transform()->local_scale().x, p == target ? Mark(p)->_chosenSize : Mark(p)->_basicSize)
        << "bookmark " << p;
}

}  // namespace
