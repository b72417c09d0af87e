// Checks a saved snapshot of the animation box: a JPEG of its whole rectangle that shows the card
// under the overlay, with the dialog picture hidden.
// Portable, so that the Windows program's end-to-end test runs it under Wine too.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tests/shared/images.h"

namespace {

using vistrel::images::Area;
using vistrel::images::Image;
using vistrel::images::kBand;
using vistrel::images::kBoxSize;
constexpr Area kPictureBox = vistrel::images::kDialogArea;
// Mean error per channel that the saved JPEG may add; a one-pixel shift of the card gives more.
constexpr double kTolerance = 6.0;

using Difference = std::array<double, 3>;  // red, green, blue

struct Failure {
  std::string message;
};

[[noreturn]] void Fail(const std::string& message) { throw Failure{message}; }

vistrel::Bytes ReadFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Fail(std::string("cannot open ") + path);
  }
  return {std::istreambuf_iterator<char>(file), {}};
}

Image LoadAsset(const char* path) {
  Image image = vistrel::images::Decode(ReadFile(path));
  if (image.IsNull()) {
    Fail(std::string("cannot read the picture ") + path);
  }
  return image;
}

Image LoadSaved(const char* path) {
  const vistrel::Bytes bytes = ReadFile(path);
  if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
    Fail(std::string(path) + " does not start with a JPEG start-of-image marker");
  }
  Image image = vistrel::images::Decode(bytes);
  if (image.IsNull()) {
    Fail(std::string(path) + " does not decode as a JPEG");
  }
  if (image.size != kBoxSize) {
    Fail(std::string(path) + " is " + std::to_string(image.size.width) + "x" +
         std::to_string(image.size.height) + ", not the animation box's 460x878");
  }
  return image;
}

// What the box draws: the card at natural size from its top-left corner, the overlay over it.
// Pixels that neither covers fully stay partly transparent and are not compared.
Image Expected(const Image& card, const Image& overlay) {
  Image clear = vistrel::images::Filled(kBoxSize, 0);
  std::ranges::fill(clear.pixels, 0U);
  return vistrel::images::Over(vistrel::images::Over(clear, card), overlay);
}

// The same with the picture box shown over it, clipped to its rectangle.
Image WithDialog(const Image& expected, const Image& dialog) {
  return vistrel::images::Over(
      expected, vistrel::images::Crop(dialog, {0, 0, kPictureBox.width, kPictureBox.height}),
      kPictureBox.left, kPictureBox.top);
}

// Mean absolute difference per channel between the mean colours of 4x4 blocks of `area` that
// `expected` covers fully. Block means smooth out JPEG's chroma subsampling and ringing at sharp
// edges, which a real picture's detail would otherwise push past the tolerance, while a picture
// moved by a single pixel still stands out.
Difference MeanDifference(const Image& saved, const Image& expected, Area area, const char* name) {
  constexpr int kBlock = 4;
  const auto channels = [](std::uint32_t value) {
    return std::array<int, 3>{static_cast<int>((value >> 16) & 0xFFU),
                              static_cast<int>((value >> 8) & 0xFFU),
                              static_cast<int>(value & 0xFFU)};
  };
  Difference sum{};
  long blocks = 0;
  for (int top = area.top; top < area.top + area.height; top += kBlock) {
    for (int left = area.left; left < area.left + area.width; left += kBlock) {
      const int right = std::min(left + kBlock, area.left + area.width);
      const int bottom = std::min(top + kBlock, area.top + area.height);
      std::array<int, 3> want{};
      std::array<int, 3> got{};
      bool covered = true;
      for (int y = top; y < bottom && covered; ++y) {
        for (int x = left; x < right && covered; ++x) {
          const std::uint32_t expectedPixel = vistrel::images::Pixel(expected, x, y);
          covered = (expectedPixel >> 24) == 255;
          const std::array<int, 3> e = channels(expectedPixel);
          const std::array<int, 3> g = channels(vistrel::images::Pixel(saved, x, y));
          for (std::size_t channel = 0; channel < 3; ++channel) {
            want[channel] += e[channel];
            got[channel] += g[channel];
          }
        }
      }
      if (!covered) {
        continue;
      }
      const auto pixels = static_cast<double>((right - left) * (bottom - top));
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

void ExpectMatch(const Image& saved, const Image& expected, Area area, const char* name) {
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
    const Image saved = LoadSaved(argv[1]);
    const Image expected = Expected(LoadAsset(argv[2]), LoadAsset(argv[3]));
    ExpectMatch(saved, expected, kBand, "overlay band");
    ExpectMatch(saved, expected, kPictureBox, "picture-box rectangle");
    ExpectMatch(saved, expected, {0, 0, kBoxSize.width, kBoxSize.height}, "whole box");

    const Image shown = WithDialog(expected, LoadAsset(argv[4]));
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
