// Writes the fuzzer's seed corpus into the folder it is given: one small picture of each kind the
// tests read.
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "tests/samples/samples.h"

int main(int argc, char* argv[]) {
  using namespace vistrel::samples;
  // Exactly one argument is accepted. A usage error exits with 2 and a failed write with 1.
  if (argc != 2) {
    std::cerr << "usage: make_fuzz_seeds FOLDER\n";
    return 2;
  }
  const Image photo = Photo({48, 40});
  // The orientation is only recorded and the pixels are not turned to match, so a viewer that
  // honours 6 shows the 48 by 40 photo as 40 by 48.
  const std::pair<const char*, vistrel::Bytes> seeds[] = {
      {"baseline.jpg", Jpeg(photo)},
      {"progressive.jpg", Jpeg(photo, {.progressive = true})},
      {"rotated.jpg", Jpeg(photo, {.orientation = 6})},
      {"alpha.png", Png(TranslucentPhoto({48, 40}), {.alpha = true})},
      {"interlaced.png", Png(photo, {.interlaced = true, .orientation = 3})},
      {"small.gif", Gif({24, 20})},
      {"small.bmp", Bmp(photo)},
  };
  for (const auto& [name, bytes] : seeds) {
    std::ofstream file(std::string(argv[1]) + "/" + name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Also catches a file that could not be opened, for example because the folder does not exist;
    // files already written stay.
    if (!file) {
      std::cerr << "make_fuzz_seeds: cannot write " << argv[1] << "/" << name << "\n";
      return 1;
    }
  }
  return 0;
}
