// Pictures the shared layer leaves to Windows decode through WIC, behind the layer's header check.
#include "tests/runtime/fixture.h"
#include "tests/samples/samples.h"

namespace vistrel {
namespace {

TEST_F(MainWindow, BmpLoadsThroughWicUnderTheOverlay) {
  const auto path = dir_.Path() / "card.bmp";
  WriteFile(path, samples::Bmp(images::Filled({200, 700}, 0x2080FF)));
  ConfirmNextDialog(path);
  platform_.Click(按钮1);
  platform_.Click(按钮2);

  const images::Image shown = Snapshot();
  const images::Image blue = images::Filled(images::kBoxSize, 0x2080FF);
  EXPECT_LT(images::Difference(shown, blue, {0, 0, 200, 603}), 6);
  EXPECT_LT(images::Difference(shown, images::CardWithOverlay(), images::kBand), 6);
  EXPECT_GT(images::Difference(shown, blue, {210, 0, 250, 603}), 50);
}

}  // namespace
}  // namespace vistrel
