#include <gtest/gtest.h>

#include "composer/form.h"
#include "runtime/testing/recording_run_time.h"

namespace vistrel {
namespace {

using Calls = std::vector<std::string>;

const std::string kShow = "ShowDialog(0x52010001, 0x1601001D, 0x0001001F) -> true";
const std::string kHandle = "GetWindowHandle(0x52010001, 0x16010006, 0x00020008) -> 4660";
const std::string kReadName = "ReadProperty(0x52010001, 0x1601001D, 10)";

TEST(OnSaveClicked, CancelledTakesNoSnapshotAndWritesNothing) {
  testing::RecordingRunTime runTime;
  runTime.dialogAnswers[通用对话框2] = false;
  runTime.snapshot = Bytes(3);
  OnSaveClicked();
  EXPECT_EQ(runTime.calls, (Calls{"ShowDialog(0x52010001, 0x1601001D, 0x0001001F) -> false"}));
  EXPECT_TRUE(runTime.files.empty());
}

struct SaveCase {
  std::string title;
  std::optional<Bytes> snapshot;
  std::optional<std::string> fileName;
  bool writeSucceeds;
  Calls calls;
};

class Save : public ::testing::TestWithParam<SaveCase> {};

// The snapshot goes to the file unchanged; the name is freed before the picture, a none never.
TEST_P(Save, WritesTheSnapshotAndFreesEachValueOnce) {
  const SaveCase& c = GetParam();
  testing::RecordingRunTime runTime;
  runTime.dialogAnswers[通用对话框2] = true;
  runTime.snapshot = c.snapshot;
  runTime.properties[{通用对话框2, kFileName}] = c.fileName;
  runTime.writesSucceed = c.writeSucceeds;
  OnSaveClicked();
  EXPECT_EQ(runTime.calls, c.calls);
  if (c.writeSucceeds) {
    EXPECT_EQ(runTime.files[c.fileName.value_or("")], c.snapshot.value_or(Bytes()));
  } else {
    EXPECT_TRUE(runTime.files.empty());
  }
  EXPECT_TRUE(runTime.Unfreed().empty());
  EXPECT_TRUE(runTime.badFrees.empty());
}

INSTANTIATE_TEST_SUITE_P(
    OnSaveClicked, Save,
    ::testing::Values(SaveCase{"Written",
                               Bytes(3, 0xD8),
                               "out.jpg",
                               true,
                               {kShow, kHandle, "TakeSnapshot(4660) -> #1", kReadName + " -> #2",
                                "WriteFileBytes(\"out.jpg\", bytes[3]) -> true", "FreeValue(#2)",
                                "FreeValue(#1)"}},
                      SaveCase{"NoSnapshotWritesZeroBytes",
                               std::nullopt,
                               "out.jpg",
                               true,
                               {kShow, kHandle, "TakeSnapshot(4660) -> none", kReadName + " -> #1",
                                "WriteFileBytes(\"out.jpg\", bytes[0]) -> true", "FreeValue(#1)"}},
                      SaveCase{"NoName",
                               Bytes(3),
                               std::nullopt,
                               true,
                               {kShow, kHandle, "TakeSnapshot(4660) -> #1", kReadName + " -> none",
                                "WriteFileBytes(\"\", bytes[3]) -> true", "FreeValue(#1)"}},
                      SaveCase{"FailedWriteIsReported",
                               Bytes(3),
                               "/ro/out.jpg",
                               false,
                               {kShow, kHandle, "TakeSnapshot(4660) -> #1", kReadName + " -> #2",
                                "WriteFileBytes(\"/ro/out.jpg\", bytes[3]) -> false",
                                "ShowFailure(\"图片未能保存到“/ro/out.jpg”。\")", "FreeValue(#2)",
                                "FreeValue(#1)"}}),
    [](const auto& test) { return test.param.title; });

}  // namespace
}  // namespace vistrel
