/*
 * Looks up one field of /proc/self/status by its name, colon included, and turns its KiB figure
 * into bytes.
 */
#include "tests/samples/memory.h"

#include <fstream>
#include <string>

namespace vistrel::samples {
namespace {

long long StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == field) {
      long long kib = 0;
      status >> kib;
      return kib * 1024;
    }
  }
  return 0;
}

}  // namespace

long long ResidentBytes() { return StatusBytes("VmRSS:"); }
long long PeakResidentBytes() { return StatusBytes("VmHWM:"); }
// Writing 5 to clear_refs makes Linux restart the peak from the current resident size.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace vistrel::samples
