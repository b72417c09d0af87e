#include "composer/entry.h"

#include <gtest/gtest.h>

#include "runtime/testing/recording_run_time.h"

namespace vistrel {
namespace {

using Calls = std::vector<std::string>;

TEST(ProgramEntry, LoadsTheMainWindowRunsTheLoopThenEnds) {
  testing::RecordingRunTime runTime;
  kProgramImage.entry();
  EXPECT_EQ(runTime.calls, (Calls{"RegisterRoutine(3)", "LoadWindow(0x52010001)",
                                  "RunMessageLoop(0)", "EndProgram()"}));
  EXPECT_EQ(runTime.registeredRoutine, &RunTimeHook);
}

TEST(ProgramEntry, HooksCallNothing) {
  testing::RecordingRunTime runTime;
  EntryPrologue();
  RunTimeHook();
  EXPECT_TRUE(runTime.calls.empty());
}

}  // namespace
}  // namespace vistrel
