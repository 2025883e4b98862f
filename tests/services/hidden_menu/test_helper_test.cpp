#include "services/hidden_menu/test_helper.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/core/service_container.h"
#include "services/hidden_menu/hidden_window.h"
#include "tests/support/test_engine.h"

using engine::testing::TestEngine;
using Vexo::TestHelper;

// Errors and exceptions are counted and collected with their first stack lines,
// warnings and plain lines are not; switching the overlay off removes it.
TEST(TestHelperTest, CountsErrorsWhileOn) {
  TestEngine te;
  Vexo::HiddenWindow::ToggleTestHelper(true);
  te.Step();
  TestHelper* helper = TestHelper::Instance();
  ASSERT_NE(helper, nullptr);
  engine::Log::Info("plain");
  engine::Log::Warning("careful");
  engine::Log::Error("broken");
  engine::Log::Exception(std::runtime_error("thrown"));
  EXPECT_EQ(helper->errorsCount, 2);
  std::string list = helper->errorsList();
  EXPECT_NE(list.find("-- broken\n"), std::string::npos);
  EXPECT_EQ(list.find("careful"), std::string::npos);

  Vexo::HiddenWindow::ToggleTestHelper(false);
  te.Step();
  EXPECT_EQ(TestHelper::Instance(), nullptr);
  engine::Log::Error("after");  // no listener left behind
  te.Step();
}

TEST(TestHelperTest, SliderStepsOfHalf) {
  const std::pair<float, float> cases[] = {{0, 0}, {0.9f, 0}, {1, 0.5f}, {2, 1}, {5.5f, 2.5f}, {6, 3}, {9, 3}};
  for (auto [value, scale] : cases) EXPECT_EQ(TestHelper::ScaleForSlider(value), scale) << value;
}
