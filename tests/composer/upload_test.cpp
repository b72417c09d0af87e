#include <gtest/gtest.h>

#include "composer/form.h"
#include "runtime/testing/recording_run_time.h"

namespace vistrel {
namespace {

using Calls = std::vector<std::string>;

const std::string kShow = "ShowDialog(0x52010001, 0x1601001E, 0x0001001F) -> true";
const std::string kReadName = "ReadProperty(0x52010001, 0x1601001E, 10)";
const std::string kWritePicture = "WriteProperty(0x52010001, 0x16010006, 10, ";

TEST(OnUploadClicked, CancelledReadsAndChangesNothing) {
  testing::RecordingRunTime runTime;
  runTime.dialogAnswers[通用对话框1] = false;
  runTime.properties[{通用对话框1, kFileName}] = std::optional<std::string>("card.jpg");
  runTime.files["card.jpg"] = Bytes(5);
  OnUploadClicked();
  EXPECT_EQ(runTime.calls, (Calls{"ShowDialog(0x52010001, 0x1601001E, 0x0001001F) -> false"}));
}

struct LoadCase {
  std::string title;
  std::optional<std::string> fileName;  // what the dialog holds
  std::optional<Bytes> file;            // that file's content; none: it cannot be read
  Calls calls;
};

class Load : public ::testing::TestWithParam<LoadCase> {};

// The name is freed before the picture is written, the picture right after; a none never.
TEST_P(Load, WritesWhatWasReadAndFreesEachValueOnce) {
  const LoadCase& c = GetParam();
  testing::RecordingRunTime runTime;
  runTime.dialogAnswers[通用对话框1] = true;
  runTime.properties[{通用对话框1, kFileName}] = c.fileName;
  if (c.file) {
    runTime.files[c.fileName.value_or("")] = *c.file;
  }
  OnUploadClicked();
  EXPECT_EQ(runTime.calls, c.calls);
  EXPECT_EQ((runTime.properties[{动画框1, kPicture}]), testing::RecordingRunTime::Stored(c.file));
  EXPECT_TRUE(runTime.Unfreed().empty());
  EXPECT_TRUE(runTime.badFrees.empty());
}

INSTANTIATE_TEST_SUITE_P(
    OnUploadClicked, Load,
    ::testing::Values(LoadCase{"Readable",
                               "card.jpg",
                               Bytes(5, 0xFF),
                               {kShow, kReadName + " -> #1", "ReadFileBytes(\"card.jpg\") -> #2",
                                "FreeValue(#1)", kWritePicture + "bytes[5])", "FreeValue(#2)"}},
                      LoadCase{"Empty",
                               "empty.jpg",
                               Bytes(),
                               {kShow, kReadName + " -> #1", "ReadFileBytes(\"empty.jpg\") -> #2",
                                "FreeValue(#1)", kWritePicture + "bytes[0])", "FreeValue(#2)"}},
                      LoadCase{"Unreadable",
                               "gone.jpg",
                               std::nullopt,
                               {kShow, kReadName + " -> #1", "ReadFileBytes(\"gone.jpg\") -> none",
                                "FreeValue(#1)", kWritePicture + "none)"}},
                      LoadCase{"NoName",
                               std::nullopt,
                               std::nullopt,
                               {kShow, kReadName + " -> none", "ReadFileBytes(\"\") -> none",
                                kWritePicture + "none)"}}),
    [](const auto& test) { return test.param.title; });

}  // namespace
}  // namespace vistrel
