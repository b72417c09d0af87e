/*
 * Cuts the filter at its bars, then pairs the pieces as label and pattern.
 */
#include "runtime/core/dialog_filter.h"

namespace vistrel::core {

std::vector<FilterEntry> ParseFilter(std::string_view filter) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t bar = filter.find('|', at);
    // For the last piece bar is npos, and substr clamps the oversized length to the text's end.
    parts.push_back(filter.substr(at, bar - at));
    if (bar == std::string_view::npos) {
      break;
    }
    at = bar + 1;
  }
  std::vector<FilterEntry> entries;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    entries.push_back({parts[i], parts[i + 1]});
  }
  return entries;
}

}  // namespace vistrel::core
