#include <gtest/gtest.h>

#include "composer/form.h"
#include "runtime/testing/recording_run_time.h"

namespace vistrel {
namespace {

using Stored = testing::RecordingRunTime::Stored;

constexpr std::string_view kShow = "显示服务图标管理";
constexpr std::string_view kHide = "隐藏服务图标管理";

Stored Caption(std::string_view text) { return std::optional<std::string>(text); }

TEST(OnToggleClicked, AlternatesFromTheFormsStartState) {
  testing::RecordingRunTime runTime;
  runTime.properties[{图片框1, kVisibleFlag}] = 1;
  runTime.properties[{按钮2, kCaption}] = Caption("不要服务图标管理");

  struct Step {
    std::int32_t flag;
    std::string_view caption;
  };
  const Step after[] = {{0, kShow}, {1, kHide}, {0, kShow}, {1, kHide}, {0, kShow}};
  for (const Step& step : after) {
    OnToggleClicked();
    EXPECT_EQ((runTime.properties[{图片框1, kVisibleFlag}]), Stored(step.flag));
    EXPECT_EQ((runTime.properties[{按钮2, kCaption}]), Caption(step.caption));
  }
}

struct FlagCase {
  std::int32_t read;
  std::int32_t written;
  std::string_view caption;
};

class ToggleFromFlag : public ::testing::TestWithParam<FlagCase> {};

// One read of the flag, then the flag and the caption that belongs to it, in that order.
TEST_P(ToggleFromFlag, WritesFlagThenCaption) {
  const FlagCase& c = GetParam();
  testing::RecordingRunTime runTime;
  runTime.properties[{图片框1, kVisibleFlag}] = c.read;
  OnToggleClicked();
  EXPECT_EQ(runTime.calls,
            (std::vector<std::string>{
                "ReadProperty(0x52010001, 0x1601000D, 5) -> " + std::to_string(c.read),
                "WriteProperty(0x52010001, 0x1601000D, 5, " + std::to_string(c.written) + ")",
                "WriteProperty(0x52010001, 0x16010014, 10, \"" + std::string(c.caption) + "\")"}));
  EXPECT_TRUE(runTime.Unfreed().empty());
  EXPECT_TRUE(runTime.badFrees.empty());
}

// Only exactly 1 counts as shown.
INSTANTIATE_TEST_SUITE_P(OnToggleClicked, ToggleFromFlag,
                         ::testing::Values(FlagCase{1, 0, kShow}, FlagCase{0, 1, kHide},
                                           FlagCase{2, 1, kHide}, FlagCase{-1, 1, kHide}));

}  // namespace
}  // namespace vistrel
