// A file dialog's filter as the form stores it: "label|pattern|label|pattern".
#pragma once

#include <string_view>
#include <vector>

namespace vistrel::core {

struct FilterEntry {
  std::string_view label;
  std::string_view pattern;  // "*.jpg", or several joined by ';'
  friend bool operator==(const FilterEntry&, const FilterEntry&) = default;
};

// The entries in order, viewing into `filter`; a label without a pattern is dropped.
std::vector<FilterEntry> ParseFilter(std::string_view filter);

}  // namespace vistrel::core
