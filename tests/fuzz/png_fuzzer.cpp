// Fuzzes PNG decoding: any bytes either decode to an image of the declared size within the
// toolkit's limits, or are refused with a reason. The sanitizers watch libpng's callbacks and
// Kelmo's conversion of the rows; the decoder reads from memory as it would from a file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "toolkit/paint/image_limits.hpp"
#include "toolkit/paint/png.hpp"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "png fuzzer: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::unique_ptr<std::FILE, FileCloser> file(
      fmemopen(const_cast<std::uint8_t*>(data), size, "rb"));
  if (!file) return 0;
  std::string error;
  const std::shared_ptr<Kelmo::Image> image = Kelmo::detail::ReadPng(file.get(), error);
  if (!image) {
    if (error.empty()) Fail("a refused PNG gave no reason");
    return 0;
  }
  if (!Kelmo::detail::FitsImageLimits(image->Width(), image->Height()))
    Fail("a decoded image is larger than the toolkit's limits");
  if (image->Pixels().size() != static_cast<std::size_t>(image->Width()) * image->Height())
    Fail("a decoded image does not hold one pixel per position");
  // Reading every pixel lets the sanitizers see any that were never written.
  unsigned checksum = 0;
  for (const Kelmo::Color c : image->Pixels()) checksum += c.A + c.R + c.G + c.B;
  return checksum == 0xFFFFFFFFu ? 1 : 0;
}
