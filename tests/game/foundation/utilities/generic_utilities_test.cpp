/*
 * Checks a linked list that sorts itself as it is filled, and the helpers that look up and start
 * skeleton animations. The list test drives one list through adds, extractions and removals, so
 * each expectation depends on what the earlier steps left in it. The animation test builds a small
 * skeleton from JSON text, asks for durations and event times by name, then starts the walk on
 * track 0 and reads the start point from the returned entry's track_time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/skeleton_animation.h"
#include "game/foundation/utilities/linked_list_auto_sort.h"
#include "game/foundation/utilities/olvaster_utils.h"
#include "tests/support/test_engine.h"

namespace {

std::vector<int> Values(LinkedListAutoSort<int>& list) {
  std::vector<int> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

TEST(LinkedListAutoSort, StaysSortedStableAndConsistentThroughRemovals) {
  LinkedListAutoSort<int> list([](const int& item, const int& element) { return item < element; });
  // Extracting from an empty list yields 0 for int and must leave the count at 0, not -1.
  EXPECT_EQ(list.ExtractFirst(), 0);
  EXPECT_EQ(list.Count(), 0);
  for (int v : {5, 1, 3}) list.Add(v);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(list.ExtractFirst(), 1);
  EXPECT_EQ(list.Count(), 2);

  // Equal keys keep their arrival order.
  LinkedListAutoSort<std::pair<int, char>> pairs(
      [](const std::pair<int, char>& a, const std::pair<int, char>& b) { return a.first < b.first; });
  pairs.Add({2, 'a'});
  pairs.Add({1, 'x'});
  pairs.Add({2, 'b'});
  EXPECT_EQ(pairs[1].second, 'a');
  EXPECT_EQ(pairs[2].second, 'b');

  // The cursor survives removals around it; the tail follows the last element.
  list.Add(4);  // 3 4 5
  // Index 1 is read before the removal on purpose: once 3, the element ahead of it, is gone, 4 has
  // to be found at index 0.
  EXPECT_EQ(list[1], 4);
  list.Remove(3);
  EXPECT_EQ(list[0], 4);
  list.Remove(5);
  EXPECT_EQ(list.tail()->value, 4);
  list.Add(9);
  EXPECT_EQ(list.tail()->value, 9);
  list.Remove([](const int& v) { return v == 4; });
  list.Remove(42);
  EXPECT_EQ(Values(list), (std::vector<int>{9}));
  EXPECT_EQ(list.head(), list.tail());
  EXPECT_THROW(list[3], std::out_of_range);
}

TEST(OlvasterUtils, DurationsEventsAndStartPoints) {
  engine::testing::TestEngine te;
  auto* data = engine::SkeletonData::FromJsonText(R"({
    "bones": [{"name": "root"}],
    "events": {"step": {}},
    "animations": {
      "Walk": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 10}]}},
               "events": [{"time": 0.5, "name": "step"}]},
      "Talk": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 5}]}}}}})",
                                                  "Hero");
  ASSERT_NE(data, nullptr);
  engine::SceneObject* o = engine::SceneObject::Create("Hero");
  auto* anim = o->AddComponent<engine::SkeletonAnimation>();
  anim->SetSkeletonData(data);
  const engine::Skeleton* skeleton = anim->skeleton();
  ASSERT_NE(skeleton, nullptr);

  EXPECT_FLOAT_EQ(Olvaster::Utils::GetAnimationDuration(skeleton, "Walk"), 2);
  EXPECT_FLOAT_EQ(Olvaster::Utils::GetAnimationEventTime(skeleton, "step"), 0.5f);
  EXPECT_EQ(Olvaster::Utils::GetAnimationDuration(skeleton, "Run"), 0);
  EXPECT_TRUE(te.HasLog("The skeleton Hero does not have the required animation: Run"));
  // The event sits in Walk alone, so a lookup limited to Talk finds nothing, returns 0 and logs.
  EXPECT_EQ(Olvaster::Utils::GetAnimationEventTime(skeleton, "Talk", "step"), 0);
  EXPECT_TRUE(te.HasLog("The skeleton Hero does not have the required event: step"));

  // The last argument is out of range on both sides: 150 is held to the animation's end, 2 s, and
  // -10 to its start, 0.
  EXPECT_FLOAT_EQ(Olvaster::Utils::SetAnimationWithDuration(anim->state(), 0, "Walk", true, 150)->track_time, 2);
  EXPECT_FLOAT_EQ(Olvaster::Utils::SetAnimationWithDuration(anim->state(), 0, "Walk", true, -10)->track_time, 0);
  float t = Olvaster::Utils::SetAnimationAtRandomFrame(anim->state(), 0, "Walk", true)->track_time;
  EXPECT_TRUE(t >= 0 && t <= 2);
}

}  // namespace
