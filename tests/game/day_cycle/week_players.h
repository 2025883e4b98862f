#pragma once
// Players of the profession branch's activities and the picture book on the
// game's own content, each from its scene's load to its end, as a child plays
// them: by taps at screen positions where that is reliable, else by the
// objects' own pointer handlers (the walking carriers and the moving jet).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/scene/find.h"
#include "game/bus_trip/inside_bus/bus_master.h"
#include "game/checkups/dress_me/dress_me_master.h"
#include "game/constellations/astronomer_master.h"
#include "game/constellations/dummy_astronomer.h"
#include "game/firefighters/catch_ppl/catch_ppl_master.h"
#include "game/hide_and_seek/hide_and_seek_master.h"
#include "game/hide_and_seek/hiding_object.h"
#include "game/hide_and_seek/linked_dummy.h"
#include "game/picture_book/book_master.h"
#include "game/picture_book/book_page.h"
#include "game/picture_book/bookmark_button.h"
#include "game/school/guessing_someone.h"
#include "game/school/school_master.h"
#include "tests/game/bus_trip/trip_fixture.h"
#include "tests/game/shop_story/shop_fixture.h"

namespace week_test {

inline bool In(const char* scene) { return day_test::SceneNow() == scene; }

// Steps until `done` or until the scene is left; false only on the time limit.
template <class F>
bool UntilOrLeft(engine::testing::TestEngine& te, const char* scene, F done, int seconds = 120) {
  return te.StepUntil([&] { return !In(scene) || done(); }, 60 * seconds);
}

// An object by name, shown or not.
inline engine::SceneObject* FindAny(const std::string& name) {
  engine::SceneObject* found = nullptr;
  engine::detail::ForEachObject(true, [&](engine::SceneObject* o) {
    if (o->name() == name) found = o;
    return found != nullptr;
  });
  return found;
}

// A tap on an object: at its canvas position for a control, at its world position otherwise.
inline void TapObject(engine::testing::TestEngine& te, const char* name) {
  engine::SceneObject* o = engine::FindObject(name);
  ASSERT_NE(o, nullptr) << name;
  if (o->GetComponentInParent<engine::Canvas>())
    day_test::TapUi(te, name);
  else
    shop_test::Tap(te, o->transform()->position());
}

inline void PlayTicketBooth(engine::testing::TestEngine& te) {
  TicketGameMaster* m = TicketGameMaster::Instance();
  ASSERT_NE(m, nullptr);
  for (int sale = 0; sale < 8 && In("TicketBooth"); ++sale) {
    ASSERT_TRUE(UntilOrLeft(te, "TicketBooth", [&] { return m->AllowGuessing(); }));
    if (!In("TicketBooth")) break;
    ASSERT_TRUE(trip_test::SellOne(te, m));
    te.Step(2);
  }
}

inline void PlayInsideBus(engine::testing::TestEngine& te) {
  BusMaster* b = BusMaster::Instance();
  ASSERT_NE(b, nullptr);
  // Each passenger to the seat of its ticket's colour, then off at its stop.
  for (int seated = 0; seated < 8 && b->CurrentSomeone(); ++seated) {
    SomeoneWithTicket* p = b->CurrentSomeone();
    b->CheckSit(p->Sit());
    te.Step(2);
  }
  for (int stops = 0; stops < 10 && In("InsideBus"); ++stops) {
    ASSERT_TRUE(UntilOrLeft(
        te, "InsideBus", [&] { return !b->PeopleToRemove().empty() || b->Finger(); }, 60));
    if (!In("InsideBus")) break;
    auto off = b->PeopleToRemove();
    if (off.empty()) {
      ASSERT_TRUE(UntilOrLeft(
          te, "InsideBus", [&] { return !b->Finger(); }, 60));
      continue;
    }
    for (auto& p : off) b->TriggerPassenger(p.get());
    ASSERT_TRUE(UntilOrLeft(
        te, "InsideBus", [&] { return b->PeopleToRemove().empty(); }, 60));
  }
}

inline void PlayDressMe(engine::testing::TestEngine& te) {
  DressMeMaster* m = DressMeMaster::Instance();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(UntilOrLeft(te, "DressMe", [&] { return m->IsGame(); }));
  if (!In("DressMe")) return;
  for (auto& o : m->dressObjects)
    if (o->Set() == m->RequiredSet()) {
      m->Select(o.get());
      return;
    }
  FAIL() << "no dress shows the cloud's set";
}

inline void PlayHideAndSeek(engine::testing::TestEngine& te) {
  HideAndSeekMaster* m = HideAndSeekMaster::Instance();
  ASSERT_NE(m, nullptr);
  for (auto& place : m->hidingObjects) {
    if (!place->GetLinkedDummy()) continue;
    // A tap during the lines or another reveal is refused: the place stays tappable.
    for (int tries = 0; tries < 100 && place->Tappable(); ++tries) {
      ASSERT_TRUE(UntilOrLeft(
          te, "HideAndSeek", [&] { return m->CanMoveObject(); }, 60));
      if (!In("HideAndSeek")) return;
      place->OnPointerDown();
      te.Step(2);
    }
  }
  std::string left;
  for (auto& place : m->hidingObjects)
    if (place->GetLinkedDummy() && place->Tappable()) left += place->scene_object()->name() + " ";
  EXPECT_TRUE(UntilOrLeft(
      te, "HideAndSeek", [&] { return m->Ended(); }, 30))
      << "still hidden: " << left;
}

inline void PlaySchool(engine::testing::TestEngine& te) {
  SchoolMaster* m = SchoolMaster::Instance();
  ASSERT_NE(m, nullptr);
  for (int cycle = 0; cycle < 10 && !m->Ended(); ++cycle) {
    auto cloud = [m] {
      GuessingSomeone* right = m->CorrectSomeone();
      return right ? static_cast<ThoughtCloudClickCompareSprite*>(right->ThoughtCloud()) : nullptr;
    };
    ASSERT_TRUE(UntilOrLeft(
        te, "School", [&] { return m->AllowCompare() && cloud() && !cloud()->IsInAction(); }, 60));
    if (!In("School")) return;
    cloud()->OnPointerDown();
    te.Step(2);
  }
}

// The trampoline under each falling toy, then the jet swept up and down
// through its range until the fires are out.
inline void PlayCatchPpl(engine::testing::TestEngine& te) {
  CatchPplMaster* m = CatchPplMaster::Instance();
  ASSERT_NE(m, nullptr);
  Trampoline* t = m->trampoline.get();
  ASSERT_NE(t, nullptr);
  te.Step();
  t->Press(t->transform()->position());
  ASSERT_TRUE(UntilOrLeft(te, "CatchPpl", [&] {
    bool all = true;
    for (auto& toy : m->toys) {
      if (toy->Falling() && t->enabled()) t->DragTo({toy->transform()->position().x, t->transform()->position().y, 0});
      all = all && toy->Landed();
    }
    return all && m->WaterParticleSystem()->is_playing();
  }));
  int frame = 0;
  m->AimPress({0, 0, 0});
  ASSERT_TRUE(UntilOrLeft(te, "CatchPpl", [&] {
    float y = 2.5f * std::sin(frame++ / 60.0f);
    m->AimDrag({0, y, 0});
    return m->Ended();
  }));
  m->AimRelease();
}

// Taps the carrier of a star when the star in its hand is under an empty slot.
inline void PlayAstronomer(engine::testing::TestEngine& te) {
  AstronomerMaster* m = AstronomerMaster::Instance();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(UntilOrLeft(
      te, "Astronomer",
      [&] {
        PerspectiveConstellation* sky = m->CurrentConstellation();
        if (m->Ended() || !sky) return m->Ended();
        for (auto& c : m->peopleWithStars) {
          if (!c || !c->obj || !c->CarriesStar()) continue;
          float x = c->obj->transform()->position().x;  // the star in the hand goes straight up
          for (auto& slot : sky->stars)
            if (slot && !slot->HasActualStar() && std::fabs(slot->transform()->position().x - x) < 0.15f) {
              c->Click();
              break;
            }
        }
        return false;
      },
      240))
      << [&] {
           int empty = 0;
           if (auto* sky = m->CurrentConstellation())
             for (auto& slot : sky->stars) empty += slot && !slot->HasActualStar();
           return std::to_string(empty) + " slot(s) still empty";
         }();
}

// The first visit opens the sky page and taps its star catching; a later one goes home.
inline void PlayBook(engine::testing::TestEngine& te, bool catchStars) {
  auto opened = [] {
    auto* m = engine::FindObjectOfType<Book::BookMaster>(true);
    auto* mark = m ? m->_pages[0]->_responsibleMark.get() : nullptr;
    return mark && mark->scene_object()->active_in_hierarchy();
  };
  ASSERT_TRUE(UntilOrLeft(te, "Book", opened, 30));
  te.StepSeconds(1);
  if (!catchStars) {
    TapObject(te, "Menu Button");
    return;
  }
  engine::SceneObject* play = FindAny("Play AstronomerNew");
  ASSERT_NE(play, nullptr);
  if (!play->active_in_hierarchy()) {
    engine::SceneObject* mark = FindAny("Bookmark sky");
    ASSERT_NE(mark, nullptr);
    mark->GetComponent<Book::BookmarkButton>()->OnPointerUpAsButton();
    ASSERT_TRUE(te.StepUntil([&] { return play->active_in_hierarchy(); }, 60 * 5));
    te.StepSeconds(1);
  }
  TapObject(te, "Play AstronomerNew");
}

// Taps the four children's spots in turn, four times a second, as the run does.
inline void PlayStarCatching(engine::testing::TestEngine& te, const std::function<void(const std::string&)>& shot) {
  const float xs[] = {-4.8f, -1.6f, 1.6f, 4.8f};
  te.StepSeconds(4);
  for (int i = 0; i < 60 * 4 * 2 && In("AstronomerNew"); ++i) {
    if (i == 40) shot("AstronomerNew_playing");
    shop_test::Tap(te, {xs[i % 4], -2.2f, 0});
    te.Step(13);
  }
}

}  // namespace week_test
