// Every bound event reaches the handler that does its job, and the two idle ones do nothing.
#include "composer/form.h"

#include <gtest/gtest.h>

#include "assets/assets.h"
#include "runtime/core/events.h"
#include "runtime/testing/recording_run_time.h"

namespace vistrel {
namespace {

struct BindingCase {
  ControlId control;
  std::int32_t event;
  std::vector<std::string> calls;  // what raising the event makes the run time do
};

class BoundEvent : public ::testing::TestWithParam<BindingCase> {};

TEST_P(BoundEvent, RunsItsHandler) {
  const BindingCase& expected = GetParam();
  std::vector<const EventBinding*> bound;
  for (const EventBinding& binding : k窗口1Form.events) {
    if (binding.control == expected.control && binding.event == expected.event) {
      bound.push_back(&binding);
    }
  }
  ASSERT_EQ(bound.size(), 1U);

  testing::RecordingRunTime runTime;
  runTime.properties[{图片框1, kVisibleFlag}] = 1;
  core::Call(bound.front()->handler, {1, 2, 3});
  EXPECT_EQ(runTime.calls, expected.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Form, BoundEvent,
    ::testing::Values(
        BindingCase{窗口1,
                    0,
                    {"CreateObject(0x52010001, 0x16010006, 0x00020008, 0, 0) -> 7",
                     "SetObjectPicture(0x52010001, 0x16010006, 0x00020008, 7, bytes[" +
                         std::to_string(assets::kOverlayPng.size()) + "])"}},
        BindingCase{按钮1, 0, {"ShowDialog(0x52010001, 0x1601001E, 0x0001001F) -> false"}},
        BindingCase{按钮3, 0, {"ShowDialog(0x52010001, 0x1601001D, 0x0001001F) -> false"}},
        BindingCase{按钮2,
                    0,
                    {"ReadProperty(0x52010001, 0x1601000D, 5) -> 1",
                     "WriteProperty(0x52010001, 0x1601000D, 5, 0)",
                     "WriteProperty(0x52010001, 0x16010014, 10, \"显示服务图标管理\")"}},
        BindingCase{图片框1, -1, {}}, BindingCase{动画框1, 0, {}}));

}  // namespace
}  // namespace vistrel
