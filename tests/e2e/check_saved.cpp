// Checks a saved snapshot of the animation box: a JPEG of its whole rectangle that shows the card
// under the overlay, with the dialog picture hidden.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <array>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace {

constexpr QSize kBoxSize{460, 878};
// The picture box, in the animation box's coordinates.
constexpr QRect kPictureBox{35, 169, 372, 435};
// The overlay's opaque band, rows 603 to 876.
constexpr QRect kBand{0, 603, 460, 274};
// Mean error per channel that the saved JPEG may add; a one-pixel shift of the card gives more.
constexpr double kTolerance = 6.0;

using Difference = std::array<double, 3>;  // red, green, blue

struct Failure {
  std::string message;
};

[[noreturn]] void Fail(const std::string& message) { throw Failure{message}; }

QImage LoadAsset(const char* path) {
  QImage image(QString::fromLocal8Bit(path));
  if (image.isNull()) {
    Fail(std::string("cannot read the picture ") + path);
  }
  return image;
}

QImage LoadSaved(const char* path) {
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) {
    Fail(std::string("cannot open ") + path + ": " + file.errorString().toStdString());
  }
  const QByteArray bytes = file.readAll();
  if (!bytes.startsWith("\xFF\xD8")) {
    Fail(std::string(path) + " does not start with a JPEG start-of-image marker");
  }
  QImage image = QImage::fromData(bytes, "JPEG");
  if (image.isNull()) {
    Fail(std::string(path) + " does not decode as a JPEG");
  }
  if (image.size() != kBoxSize) {
    Fail(std::string(path) + " is " + std::to_string(image.width()) + "x" +
         std::to_string(image.height()) + ", not the animation box's 460x878");
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

// What the box draws: the card at natural size from its top-left corner, the overlay over it.
// Pixels that neither covers fully stay partly transparent and are not compared.
QImage Expected(const QImage& card, const QImage& overlay) {
  QImage image(kBoxSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.drawImage(QPoint(0, 0), card);
  painter.drawImage(QPoint(0, 0), overlay);
  return image;
}

// The same with the picture box shown over it, clipped to its rectangle.
QImage WithDialog(const QImage& expected, const QImage& dialog) {
  QImage image = expected;
  QPainter painter(&image);
  painter.setClipRect(kPictureBox);
  painter.drawImage(kPictureBox.topLeft(), dialog);
  return image;
}

// Mean absolute difference per channel between the mean colours of 4x4 blocks of `area` that
// `expected` covers fully. Block means smooth out JPEG's chroma subsampling and ringing at sharp
// edges, which a real picture's detail would otherwise push past the tolerance, while a picture
// moved by a single pixel still stands out.
Difference MeanDifference(const QImage& saved, const QImage& expected, QRect area,
                          const char* name) {
  constexpr int kBlock = 4;
  Difference sum{};
  long blocks = 0;
  for (int top = area.top(); top <= area.bottom(); top += kBlock) {
    for (int left = area.left(); left <= area.right(); left += kBlock) {
      const QRect block = QRect(left, top, kBlock, kBlock) & area;
      std::array<int, 3> want{};
      std::array<int, 3> got{};
      bool covered = true;
      for (int y = block.top(); y <= block.bottom() && covered; ++y) {
        for (int x = block.left(); x <= block.right() && covered; ++x) {
          const QRgb expectedPixel = expected.pixel(x, y);
          const QRgb savedPixel = saved.pixel(x, y);
          covered = qAlpha(expectedPixel) == 255;
          want = {want[0] + qRed(expectedPixel), want[1] + qGreen(expectedPixel),
                  want[2] + qBlue(expectedPixel)};
          got = {got[0] + qRed(savedPixel), got[1] + qGreen(savedPixel),
                 got[2] + qBlue(savedPixel)};
        }
      }
      if (!covered) {
        continue;
      }
      const auto pixels = static_cast<double>(block.width() * block.height());
      for (std::size_t channel = 0; channel < sum.size(); ++channel) {
        sum[channel] += std::abs(got[channel] - want[channel]) / pixels;
      }
      ++blocks;
    }
  }
  if (blocks == 0) {
    Fail(std::string("the pictures cover nothing of the ") + name + " to compare");
  }
  for (double& channel : sum) {
    channel /= static_cast<double>(blocks);
  }
  return sum;
}

bool Matches(const Difference& difference) {
  return difference[0] < kTolerance && difference[1] < kTolerance && difference[2] < kTolerance;
}

std::string Describe(const Difference& difference) {
  return "mean difference R " + std::to_string(difference[0]) + ", G " +
         std::to_string(difference[1]) + ", B " + std::to_string(difference[2]);
}

void ExpectMatch(const QImage& saved, const QImage& expected, QRect area, const char* name) {
  const Difference difference = MeanDifference(saved, expected, area, name);
  std::cout << name << ": " << Describe(difference) << "\n";
  if (!Matches(difference)) {
    Fail(std::string("the ") + name +
         " differs from the expected picture: " + Describe(difference));
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 5) {
    std::cerr << "usage: check_saved FILE CARD_JPG OVERLAY_PNG DIALOG_JPG\n";
    return 2;
  }
  try {
    const QImage saved = LoadSaved(argv[1]);
    const QImage expected = Expected(LoadAsset(argv[2]), LoadAsset(argv[3]));
    ExpectMatch(saved, expected, kBand, "overlay band");
    ExpectMatch(saved, expected, kPictureBox, "picture-box rectangle");
    ExpectMatch(saved, expected, QRect(QPoint(0, 0), kBoxSize), "whole box");

    const QImage shown = WithDialog(expected, LoadAsset(argv[4]));
    const Difference toDialog = MeanDifference(saved, shown, kPictureBox, "picture box");
    std::cout << "picture-box rectangle against the dialog picture: " << Describe(toDialog) << "\n";
    if (Matches(toDialog)) {
      Fail("the picture-box rectangle matches the dialog picture, which should be hidden: " +
           Describe(toDialog));
    }
  } catch (const Failure& failure) {
    std::cerr << "check_saved: " << failure.message << "\n";
    return 1;
  }
  std::cout << "check_saved: " << argv[1] << " holds the card under the overlay\n";
  return 0;
}
