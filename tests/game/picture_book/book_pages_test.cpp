/*
 * Checks the picture book piece by piece: page sprites on skeleton slots, bookmarks, the
 * controller joining them, and the small button effects. The page tests share a fixture with a
 * six-slot skeleton and six sprites cut from one texture, so a slot's content can be read back as
 * a sprite number. No turn animation plays there; the tests call its events by hand, in the order
 * before, middle, end. The effect tests step a test engine through time, except for the idle
 * clock, which is ticked directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/picture_book/animate_on_enable.h"
#include "game/picture_book/book_controller.h"
#include "game/picture_book/bookmarks.h"
#include "game/picture_book/idle_animation.h"
#include "game/picture_book/mix_and_match.h"
#include "game/picture_book/page_changer.h"
#include "game/picture_book/pressed_button.h"
#include "game/picture_book/tip_for_minigames.h"
#include "tests/support/test_engine.h"

namespace {

// Six page slots whose template attachments each have a name of their own,
// kept in a skin of their own: the book is driven by the slot entries alone.
const char* kBook = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "under", "bone": "root"}, {"name": "leaf_back", "bone": "root"},
            {"name": "left", "bone": "root"}, {"name": "right", "bone": "root"},
            {"name": "leaf_front", "bone": "root"}, {"name": "leaf_left", "bone": "root"}],
  "skins": [{"name": "default", "attachments": {}},
            {"name": "pages", "attachments": {
    "under": {"sheet_under": {"region": "t1"}}, "leaf_back": {"reverse": {"region": "t2"}},
    "left": {"verso": {"region": "t3"}}, "right": {"recto": {"region": "t4"}},
    "leaf_front": {"face": {"region": "t5"}}, "leaf_left": {"back_face": {"region": "t6"}}}}]
})";
// Kept in the order of the slots in kBook: SetUp fills entry k from row k, while Shown reads the
// skeleton's slot k.
const char* kSlots[6][2] = {{"under", "sheet_under"}, {"leaf_back", "reverse"}, {"left", "verso"},
                            {"right", "recto"},       {"leaf_front", "face"},   {"leaf_left", "back_face"}};

class BookPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    data_.reset(engine::SkeletonData::FromJsonText(kBook, "Book"));
    ASSERT_TRUE(data_);
    skeleton_ = std::make_unique<engine::Skeleton>(data_.get());
    // Three double pages: six sprites on one sheet, told apart by their rectangle's x.
    texture_ = engine::Texture::CreateSolid(64, 8, engine::Color::white());
    // Sprite s starts at x = 8 * s, which lets Shown work back from the rectangle: x = 24 gives 24
    // / 8 = 3.
    for (int s = 0; s < 6; ++s) sprites_.push_back(engine::Sprite::Create(texture_, {float(s * 8), 0, 8, 8}));
    // Handed out in reverse, so entry 0 holds sprite 5 and entry 5 holds sprite 0. A slot dressed
    // from its entry can then be told from one that merely follows the sprite order.
    for (int k = 0; k < 6; ++k) mix_.entries[k] = {kSlots[k][0], kSlots[k][1], sprites_[5 - k]};
    mix_.templateAttachmentsSkin = "pages";
    mix_.sprites = sprites_;
    // Runs after the entries, template skin and sprites are filled in, as the attachments are made
    // from them.
    mix_.Setup(skeleton_.get());
    changer_.mixMatch = &mix_;
  }
  void TearDown() override {
    // The fixture holds sprites and texture as plain pointers and has to destroy them itself, the
    // sprites before the texture they are cut from.
    for (auto* s : sprites_) engine::DestroyNow(s);
    engine::DestroyNow(texture_);
  }
  // Which sprite each of the six slots shows (-1: none of the pages).
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (int k = 0; k < 6; ++k) {
      auto* a = dynamic_cast<engine::RegionAttachment*>(skeleton_->slots()[k]->attachment());
      // An empty slot and a region on another texture, such as a repacked atlas, both give -1.
      out.push_back(a && a->region.texture.get() == texture_ ? int(a->region.rect.x) / 8 : -1);
    }
    return out;
  }

  // Declared before the skeleton built on it, so that it is destroyed after it.
  std::unique_ptr<engine::SkeletonData> data_;
  std::unique_ptr<engine::Skeleton> skeleton_;
  engine::Texture* texture_ = nullptr;
  std::vector<engine::Sprite*> sprites_;
  Book::MixAndMatch mix_;
  Book::PageChanger changer_;
};

TEST_F(BookPagesTest, OpeningThenTurningForwardAndBackShowsTheRightSprites) {
  // Each of the 6 slots gets an attachment for each of the 6 sprites: 6 * 6 = 36.
  ASSERT_EQ(mix_.attachments().size(), 36u);
  // Opening at double page 1: its sprites are 2 (left) and 3 (right).
  changer_.OpeningPageRefresh(2);
  // Opening dresses the two open pages and the leaf's front and left; the first two slots stay
  // without a page until a turn fills them.
  EXPECT_EQ(Shown(), (std::vector<int>{-1, -1, 2, 3, 3, 2}));

  std::vector<bool> slides;
  changer_.slide = [&](bool v) { slides.push_back(v); };
  // Forward to double page 2 (sprites 4, 5); the leaf's faces take the old
  // right page and the new left page.
  changer_.SetCombination(4);
  changer_.BeforeForward();
  EXPECT_EQ(Shown()[0], 5) << "slot 1 shows the right-hand sprite of page P";
  changer_.Forward();
  // The second slot holds 2, the left page that was open before the turn; the others show the new
  // pair, 4 on the left and 5 on the right.
  EXPECT_EQ(Shown(), (std::vector<int>{5, 2, 4, 5, 5, 4}));
  changer_.ForwardEnd();
  EXPECT_EQ(changer_.currentPage(), 4);
  EXPECT_EQ(changer_.previousPage(), 2);

  // Back to double page 0 (sprites 0, 1).
  changer_.SetCombination(0);
  changer_.BeforeBack();
  // Compared with the forward turn's result, just the second slot has changed, from 2 to 0, the
  // left page being turned to.
  EXPECT_EQ(Shown(), (std::vector<int>{5, 0, 4, 5, 5, 4})) << "the leaf still shows the page being left";
  changer_.Back();
  changer_.BackEnd();
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 0, 1, 1, 0}));
  // Each turn reports false and then true, which is how the bookmarks learn to refuse taps while
  // the leaf moves.
  EXPECT_EQ(slides, (std::vector<bool>{false, true, false, true}));
}

TEST_F(BookPagesTest, AnIndexBeyondTheAttachmentsIsLoggedAndChangesNothing) {
  // The highest valid start: it uses sprites 4 and 5, the last of the six. A refused refresh must
  // leave all six slots alone, not just the open pages.
  changer_.OpeningPageRefresh(4);
  const auto before = Shown();
  changer_.OpeningPageRefresh(6);  // sprite 6 and 7 do not exist
  EXPECT_EQ(Shown(), before);
}

TEST_F(BookPagesTest, TheControllerOpensAtAPageAndTurnsToATappedBookmark) {
  Book::Bookmarks marks;
  // The first flag puts a bookmark on the left, so its tap turns back; the second marks the open
  // page's own. None is marked here, because OpenBookAt has to do it.
  marks.marks = {{true, false, true}, {false, false, true}, {false, false, true}};
  Book::BookController book;
  book.bookmarks = &marks;
  book.pageChanger = &changer_;
  std::vector<std::string> triggers;
  std::vector<int> shown_pages;
  book.trigger = [&](const std::string& t) { triggers.push_back(t); };
  book.showPage = [&](int i) { shown_pages.push_back(i); };
  // Joins the page changer to the bookmarks: without this link a tap in the middle of a turn would
  // be accepted.
  changer_.slide = [&](bool v) { marks.EnabledToSlide(v); };
  book.Bind();

  book.OpenBookAt(2);
  // Pages count double pages and the changer counts sprites, so page 2 becomes sprite 2 * 2 = 4.
  EXPECT_EQ(changer_.currentPage(), 4);
  EXPECT_EQ(Shown(), (std::vector<int>{-1, -1, 4, 5, 5, 4}));
  EXPECT_EQ(marks.checkedIndex(), 2);

  // The left-hand bookmark of page 0 turns back; the animation's events follow.
  EXPECT_TRUE(marks.Tap(0));
  changer_.BeforeBack();
  EXPECT_FALSE(marks.Tap(1)) << "no second turn while the leaf turns";
  changer_.Back();
  changer_.BackEnd();
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 0, 1, 1, 0}));
  // Then forward to page 1.
  EXPECT_TRUE(marks.Tap(1));
  changer_.BeforeForward();
  changer_.Forward();
  changer_.ForwardEnd();
  // Page 1 is sprites 2 and 3; the 0 in the second slot is the left page just turned away from.
  EXPECT_EQ(Shown(), (std::vector<int>{3, 0, 2, 3, 3, 2}));
  EXPECT_EQ(triggers, (std::vector<std::string>{"OpenBook", "PreviousPage", "NextPage"}));
  EXPECT_EQ(shown_pages, (std::vector<int>{2, 0, 1}));
}

TEST(BookmarksTest, TapsTurnByTheBookmarksSideAndTheTurnsSlideEventsCloseAndOpenThem) {
  Book::Bookmarks marks;
  // Bookmark 1 starts as the checked one, so its tap is refused although no turn is running.
  marks.marks = {{true, false, true}, {false, true, true}, {false, false, true}};
  std::vector<std::pair<int, bool>> turns;
  marks.onTurn = [&](int i, bool back) { turns.emplace_back(i, back); };

  EXPECT_FALSE(marks.Tap(1)) << "its page is open";
  EXPECT_TRUE(marks.Tap(2));
  marks.EnabledToSlide(false);  // the turn's first event
  EXPECT_FALSE(marks.Tap(0));
  EXPECT_FALSE(marks.Accepts(0));
  marks.EnabledToSlide(true);  // its last
  EXPECT_TRUE(marks.Tap(0));
  EXPECT_EQ(turns, (std::vector<std::pair<int, bool>>{{2, false}, {0, true}}));
  // The checked bookmark moves with accepted taps; the one refused during the turn left no trace
  // in turns.
  EXPECT_EQ(marks.checkedIndex(), 0);
}

// Apply dresses the six slots in their entries' sprites; repacked, all six
// draw from one runtime atlas, their regions two pixels apart at least.
TEST_F(BookPagesTest, ApplyShowsEachEntrysSpriteAndRepacksThemIntoOneAtlas) {
  mix_.repack = false;
  mix_.Apply();
  // The reversed sprites from SetUp: slot k shows sprite 5 - k.
  EXPECT_EQ(Shown(), (std::vector<int>{5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(mix_.runtimeAtlas(), nullptr);

  mix_.repack = true;
  mix_.Apply();
  engine::Texture* atlas = mix_.runtimeAtlas();
  ASSERT_NE(atlas, nullptr);
  EXPECT_LE(atlas->width(), 1024);
  // Repacking dresses the skeleton in a separate skin, which leaves the custom skin's attachments
  // on the original texture.
  EXPECT_EQ(skeleton_->skin(), mix_.repackedSkin());
  std::vector<engine::Rect> rects;
  for (int k = 0; k < 6; ++k) {
    auto* a = dynamic_cast<engine::RegionAttachment*>(skeleton_->slots()[k]->attachment());
    ASSERT_NE(a, nullptr) << "slot " << k;
    EXPECT_EQ(a->region.texture.get(), atlas) << "slot " << k;
    rects.push_back(a->region.rect);
  }
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const engine::Rect &a = rects[i], &b = rects[j];
      // Two regions are apart when a gap of 2 or more separates them on at least one axis: next to
      // an 8 wide region at x = 0, the neighbour may start at x = 10.
      const bool apart = a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x || a.y + a.height + 2 <= b.y ||
                         b.y + b.height + 2 <= a.y;
      EXPECT_TRUE(apart) << "regions " << i << " and " << j;
    }
  // A page turn afterwards goes back to the custom skin's pictures.
  changer_.OpeningPageRefresh(2);
  // Shown gives -1 for atlas regions, so 2 and 3 prove that these slots draw from the original
  // texture again.
  EXPECT_EQ(Shown()[2], 2);
  EXPECT_EQ(Shown()[3], 3);
}

TEST(PressedButtonTest, DarkeningStartsFromTheOriginalColourOnEveryVisit) {
  engine::testing::TestEngine te;
  auto* button = engine::SceneObject::Create("Button", nullptr, true);
  auto* icon = engine::SceneObject::CreateChild(button->transform(), "Icon", true)->AddComponent<engine::Image>();
  icon->color = engine::Color(0.8f, 0.4f, 0.2f, 1);
  auto* pressed = button->AddComponent<Book::PressedButton>();
  pressed->buttonImages = {engine::Ref<engine::Image>(icon)};
  pressed->darkeningTime = 0.25f;
  // The book is kept: each visit hides it and shows it again.
  for (int visit = 0; visit < 2; ++visit) {
    pressed->OnPointerDown();
    // Twice the darkening time, so the fade has ended. Every channel is halved, alpha included:
    // 0.8 to 0.4, 0.2 to 0.1, 1 to 0.5.
    te.StepSeconds(0.5f);
    const engine::Color c = icon->color;
    EXPECT_NEAR(c.r, 0.4f, 1e-4f) << "visit " << visit;
    EXPECT_NEAR(c.b, 0.1f, 1e-4f) << "visit " << visit;
    EXPECT_NEAR(c.a, 0.5f, 1e-4f) << "visit " << visit;
    // Hiding and showing must bring the original colour back; otherwise the second visit would
    // halve 0.4 to 0.2.
    button->SetActive(false);
    button->SetActive(true);
    EXPECT_EQ(icon->color, engine::Color(0.8f, 0.4f, 0.2f, 1)) << "shown again in its own colour";
  }
}

TEST(IdleClockTest, BookmarksWiggleAtFirstIdleThenEverySecondIdleAndAPressRestartsTheCount) {
  Book::IdleClock clock;  // 5 s, then every 10 s, 0.3 s apart
  const std::vector<bool> checked = {false, true, false};
  std::vector<float> at;
  std::vector<std::pair<int, float>> first;
  const float dt = 0.1f;
  float now = 0;
  auto run_until = [&](float end, float press_at) {
    // Ticks the clock in steps of 0.1 s from where the last run stopped. The 1e-4 margins absorb
    // the rounding that piles up in now, so that the press falls in a single tick; a negative
    // press_at means no press.
    for (; now < end - 1e-4f; now += dt) {
      const bool press = press_at >= 0 && now >= press_at - 1e-4f && now < press_at + dt - 1e-4f;
      auto started = clock.Tick(dt, press, checked);
      if (!started.empty()) {
        // Tick has already consumed dt, so the wiggle belongs to the end of the step.
        at.push_back(now + dt);
        if (first.empty()) first = started;
      }
    }
  };
  run_until(26, -1);
  // In 26 s the wiggles fall at about 5, 15 and 25 s.
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[0], 5, 0.15f);
  EXPECT_NEAR(at[1] - at[0], 10, 0.15f);
  EXPECT_NEAR(at[2] - at[1], 10, 0.15f);
  ASSERT_EQ(first.size(), 2u) << "the open page's bookmark keeps still";
  EXPECT_EQ(first[0].first, 0);
  EXPECT_EQ(first[1].first, 2);
  // The delay is the index times 0.3 s, so bookmark 2 waits 0.6 s although bookmark 1 is left out.
  EXPECT_FLOAT_EQ(first[1].second, 0.6f) << "the skipped index still counts";
  // A press 5 s after the last wiggle puts the next one 10 s after the press.
  at.clear();
  const float last = now;
  run_until(last + 20, last + 5);
  ASSERT_FALSE(at.empty());
  // The run starts near 26 s and presses near 31 s, so the next wiggle is due near 41 s. Had the
  // press not restarted the count, one would have come near 35 s.
  EXPECT_NEAR(at[0] - (last + 5), 10, 0.15f);
}

TEST(AnimateOnEnableTest, PopInAndFadeInStartFromNothingEveryTimeTheObjectIsEnabled) {
  engine::testing::TestEngine te;
  auto* o = engine::SceneObject::Create("Button", nullptr, true);
  auto* image = o->AddComponent<engine::Image>();
  // Switched off before the two effects are added, so their settings are complete when the object
  // is first enabled.
  o->SetActive(false);
  auto* pop = o->AddComponent<Book::ScaleOnEnable>();
  pop->basicScale = 2;
  pop->duration = 0.5f;
  pop->delay = 0.2f;
  auto* fade = o->AddComponent<Book::FadeOnEnable>();
  fade->basicFade = 0.8f;
  fade->duration = 0.5f;
  for (int visit = 0; visit < 2; ++visit) {
    o->SetActive(true);
    // Checked before any step: scale and alpha have to drop to 0 on enabling itself, or the button
    // would flash at full size. The second visit matters most, as the first left them at 2 and
    // 0.8.
    EXPECT_EQ(o->transform()->local_scale().x, 0.0f) << "visit " << visit;
    EXPECT_EQ(image->color.a, 0.0f) << "visit " << visit;
    te.StepSeconds(0.1f);
    EXPECT_EQ(o->transform()->local_scale().x, 0.0f) << "still waiting for its delay";
    te.StepSeconds(1);
    // By now 1.1 s have passed, more than the 0.2 s delay plus the 0.5 s duration, so both effects
    // rest at their own end values.
    EXPECT_NEAR(o->transform()->local_scale().x, 2, 1e-4f);
    EXPECT_NEAR(image->color.a, 0.8f, 1e-4f);
    o->SetActive(false);
  }
}

TEST(TipForMinigamesTest, OneButtonBouncesASecondAfterThePageOpensThenRestsAndBouncesAgain) {
  engine::testing::TestEngine te;
  auto* page = engine::SceneObject::Create("Page", nullptr, true);
  page->SetActive(false);
  std::vector<engine::SceneObject*> buttons;
  auto* tip = page->AddComponent<Book::TipForMinigames>();
  for (const char* name : {"Stars", "Sky"}) {
    buttons.push_back(engine::SceneObject::CreateChild(page->transform(), name, true));
    tip->minigames.emplace_back(buttons.back());
  }
  // Reading x alone is enough to see a bounce.
  auto scale = [](engine::SceneObject* o) { return o->transform()->local_scale().x; };
  page->SetActive(true);
  te.StepSeconds(0.9f);
  EXPECT_EQ(tip->bouncing(), nullptr);
  te.StepSeconds(0.25f);
  engine::SceneObject* b = tip->bouncing();
  ASSERT_NE(b, nullptr);
  // Either button may be picked, so the test follows the chosen one and expects the other never to
  // change size.
  engine::SceneObject* other = b == buttons[0] ? buttons[1] : buttons[0];
  // At 1.15 s the bounce is about 0.15 s old, inside its first 0.2 s swing, so the scale is
  // clearly above 1.
  EXPECT_GT(scale(b), 1.01f) << "bouncing";
  te.StepSeconds(1.2f);  // six swings of 0.2 s end where they began
  // The six swings last from 1 s to 1 + 6 * 0.2 = 2.2 s, and the clock is now at 2.35 s.
  EXPECT_NEAR(scale(b), 1, 1e-3f);
  te.StepSeconds(2.5f);
  EXPECT_NEAR(scale(b), 1, 1e-3f) << "resting";
  te.StepSeconds(0.6f);
  // Rest was still seen at 4.85 s; at 5.45 s the next round is under way.
  EXPECT_GT(scale(b), 1.01f) << "the same button bounces again";
  EXPECT_EQ(scale(other), 1);
  page->SetActive(false);
  // The page closes in the middle of a bounce, so the scale must be reset on closing rather than
  // left where the swing stopped.
  EXPECT_EQ(scale(b), 1) << "put back when the page closes";
}

}  // namespace
