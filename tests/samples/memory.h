// This process's resident memory, as Linux reports it in /proc/self; 0 where it says nothing.
#pragma once

namespace vistrel::samples {

long long ResidentBytes();
// The most resident memory since the last ResetPeak.
long long PeakResidentBytes();
void ResetPeak();

}  // namespace vistrel::samples
