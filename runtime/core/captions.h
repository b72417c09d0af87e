// Breaking a caption into lines for a narrow control.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace vistrel::core {

// How wide a piece of UTF-8 text is drawn, in pixels.
using MeasureText = std::function<int(std::string_view)>;

// The caption in the fewest lines that each fit `width`, its characters shared out evenly, so
// that "上传图片" reads as two pairs rather than three and one. Where no such breaking fits, the
// caption as one line. The lines view into `text`.
std::vector<std::string_view> BreakEvenly(std::string_view text, const MeasureText& measure,
                                          int width);

}  // namespace vistrel::core
