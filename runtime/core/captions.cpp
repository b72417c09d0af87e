/*
 * Breaks a caption by trying one line, then two and so on, and returns the first layout whose
 * pieces all measure within the width. Cuts fall only on character starts, never inside a UTF-8
 * sequence.
 */
#include "runtime/core/captions.h"

#include <algorithm>
#include <cstddef>

namespace vistrel::core {
namespace {

// Where each character begins, and the text's end; a stray byte counts as a character.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Bytes of the form 10xxxxxx continue a character; the empty check makes the first byte a
    // start regardless, so no text is lost.
    if ((static_cast<unsigned char>(text[at]) & 0xC0U) != 0x80U || starts.empty()) {
      starts.push_back(at);
    }
  }
  starts.push_back(text.size());
  return starts;
}

}  // namespace

std::vector<std::string_view> BreakEvenly(std::string_view text, const MeasureText& measure,
                                          int width) {
  const std::vector<std::size_t> starts = CharacterStarts(text);
  const std::size_t characters = starts.size() - 1;
  for (std::size_t lines = 1; lines < characters; ++lines) {
    // Rounded up, so the last line takes the shortfall: 8 characters in 3 lines give 3, 3 and 2.
    const std::size_t perLine = (characters + lines - 1) / lines;
    std::vector<std::string_view> parts;
    bool fits = true;
    for (std::size_t first = 0; first < characters; first += perLine) {
      const std::size_t begin = starts[first];
      const std::size_t end = starts[std::min(first + perLine, characters)];
      parts.push_back(text.substr(begin, end - begin));
      fits = fits && measure(parts.back()) <= width;
    }
    if (fits) {
      return parts;
    }
  }
  return {text};
}

}  // namespace vistrel::core
