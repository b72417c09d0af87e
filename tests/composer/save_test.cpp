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
  std::string writeFailure;  // empty: the write succeeds
  bool replaced;             // the file then holds the snapshot, else what it held before
  Calls calls;
};

class Save : public ::testing::TestWithParam<SaveCase> {};

// The snapshot goes to the file unchanged, or the failure is shown with its reason; the name is
// freed before the picture, a none never.
TEST_P(Save, WritesTheSnapshotOrSaysWhyNotAndFreesEachValueOnce) {
  const SaveCase& c = GetParam();
  testing::RecordingRunTime runTime;
  runTime.dialogAnswers[通用对话框2] = true;
  runTime.snapshot = c.snapshot;
  runTime.properties[{通用对话框2, kFileName}] = c.fileName;
  runTime.writeFailure = c.writeFailure;
  const std::string name = c.fileName.value_or("");
  const Bytes before{'o', 'l', 'd'};
  runTime.files[name] = before;
  OnSaveClicked();
  EXPECT_EQ(runTime.calls, c.calls);
  EXPECT_EQ(runTime.files[name], c.replaced ? c.snapshot : before);
  EXPECT_TRUE(runTime.Unfreed().empty());
  EXPECT_TRUE(runTime.badFrees.empty());
}

INSTANTIATE_TEST_SUITE_P(
    OnSaveClicked, Save,
    ::testing::Values(
        SaveCase{
            "Written",
            Bytes(3, 0xD8),
            "out.jpg",
            "",
            true,
            {kShow, kHandle, "TakeSnapshot(4660) -> #1", kReadName + " -> #2",
             "WriteFileBytes(\"out.jpg\", bytes[3]) -> \"\"", "FreeValue(#2)", "FreeValue(#1)"}},
        SaveCase{"NoSnapshotWritesNothingAndSaysSo",
                 std::nullopt,
                 "out.jpg",
                 "",
                 false,
                 {kShow, kHandle, "TakeSnapshot(4660) -> none", kReadName + " -> #1",
                  "ShowFailure(\"图片未能保存到“out.jpg”。\", \"未能截取画面\")", "FreeValue(#1)"}},
        SaveCase{"NoName",
                 Bytes(3),
                 std::nullopt,
                 "No such file or directory",
                 false,
                 {kShow, kHandle, "TakeSnapshot(4660) -> #1", kReadName + " -> none",
                  "WriteFileBytes(\"\", bytes[3]) -> \"No such file or directory\"",
                  "ShowFailure(\"图片未能保存到“”。\", \"No such file or directory\")",
                  "FreeValue(#1)"}},
        SaveCase{"FailedWriteIsReportedWithItsReason",
                 Bytes(3),
                 "/ro/out.jpg",
                 "Permission denied",
                 false,
                 {kShow, kHandle, "TakeSnapshot(4660) -> #1", kReadName + " -> #2",
                  "WriteFileBytes(\"/ro/out.jpg\", bytes[3]) -> \"Permission denied\"",
                  "ShowFailure(\"图片未能保存到“/ro/out.jpg”。\", \"Permission denied\")",
                  "FreeValue(#2)", "FreeValue(#1)"}}),
    [](const auto& test) { return test.param.title; });

}  // namespace
}  // namespace vistrel
