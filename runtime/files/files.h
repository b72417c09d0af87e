// Whole-file reads and atomic replaces for every run time: files_posix.cpp and files_win.cpp.
// Paths are UTF-8; a failure carries the system's own text for its error.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/runtime.h"

namespace vistrel::files {

// No picture file is larger; refusing more keeps a stray pick from exhausting memory.
inline constexpr std::size_t kLargestFile = std::size_t{256} << 20;

struct ReadResult {
  std::optional<Bytes> bytes;  // none on failure
  std::string failure;         // the reason, where bytes is none
};

// A regular file of at most kLargestFile bytes, read once into a block of its size. Never
// blocks: a FIFO, a device or a folder is refused with its reason.
ReadResult ReadWhole(std::string_view path);

// Replaces the file whole through a short-named temporary file in its folder, flushed, then
// renamed over it; an existing file keeps its permission bits. Empty on success, else the
// reason; on failure the old file is as it was and no temporary file is left.
std::string ReplaceWhole(std::string_view path, ByteView bytes);

}  // namespace vistrel::files
