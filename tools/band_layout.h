// Where the overlay's band, its panel and its grid of lit icons sit, in overlay pixels; the
// generator draws to it and the picture tests look there.
#pragma once

#include <QRect>
#include <array>

namespace vistrel::pictures {

constexpr int kBandTop = 603;
constexpr int kBandBottom = 876;  // inclusive
constexpr QRect kPanel{16, 613, 432, 256};
constexpr int kGridLeft = 20;
constexpr int kGridTop = 616;
constexpr int kCellWidth = 22;
constexpr int kCellHeight = 25;
constexpr std::array kIconsPerRow{16, 6, 16, 16, 16, 16, 16, 16, 16, 10};
constexpr QRect kArrowBox{374, 0, 15, kCellHeight};  // columns 374..388, rows relative to a row
constexpr QRect kLabelBox{394, 733, 46, 12};

}  // namespace vistrel::pictures
