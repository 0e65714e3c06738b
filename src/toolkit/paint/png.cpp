// Reading and writing PNG files through libpng.
#include "toolkit/paint/png.hpp"

//
// libpng reports errors by longjmp back to the setjmp in the function that drives it. Jumping
// over a C++ object with a destructor is undefined, so the two functions that hold a setjmp
// (ReadRows, WriteRows) own nothing: every buffer lives in their caller, which cleans up after
// them whatever they return.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "kelmo/image.hpp"
#include "toolkit/diagnostics.hpp"
#include "toolkit/paint/image_access.hpp"
#include "toolkit/paint/image_limits.hpp"

namespace Kelmo {
namespace {

constexpr std::size_t SIGNATURE_BYTES = 8;
constexpr int CHANNELS = 4;
// Deflate turns one compressed byte into at most 1032 bytes (a 258-byte match in two 1-bit
// codes), so image data can never fill more than this many times its own size.
constexpr std::uint64_t MAX_DEFLATE_RATIO = 1032;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// What ReadRows and WriteRows share with their callers; plain data only (see the top comment).
struct PngJob {
  std::FILE* file = nullptr;
  char message[256] = {};
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  bool data_bytes_known = false;                  // false when the stream cannot be scanned ahead
  std::uint64_t data_bytes = 0;                   // compressed bytes in the file's IDAT chunks
  std::unique_ptr<png_byte[]>* pixels = nullptr;  // RGBA, row-major, when reading
  std::vector<png_bytep>* rows = nullptr;         // one pointer per row
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
  std::snprintf(job->message, sizeof job->message, "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

// Warnings describe recoverable oddities (a bad ancillary chunk, say); the image still loads.
void OnPngWarning(png_structp, png_const_charp) {}

void PointRowsAt(PngJob& job) {
  const std::size_t stride = static_cast<std::size_t>(job.width) * CHANNELS;
  // Not cleared: libpng writes every row before a read succeeds, and memory that no row has
  // reached yet is never touched, so a file whose data ends early costs little more than it holds.
  *job.pixels = std::make_unique_for_overwrite<png_byte[]>(stride * job.height);
  job.rows->resize(job.height);
  for (png_uint_32 y = 0; y < job.height; ++y) (*job.rows)[y] = job.pixels->get() + y * stride;
}

// Decodes any PNG into 8-bit RGBA; false with job.message set on error.
bool ReadRows(png_structp png, png_infop info, PngJob& job) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, job.file);
  png_set_sig_bytes(png, static_cast<int>(SIGNATURE_BYTES));
  png_set_user_limits(png, detail::MAX_IMAGE_SIDE, detail::MAX_IMAGE_SIDE);
  png_read_info(png, info);
  job.width = png_get_image_width(png, info);
  job.height = png_get_image_height(png, info);
  // The pixels as stored, before any expansion; the user limits keep the product small.
  const std::uint64_t stored_bytes = std::uint64_t{job.width} * job.height *
                                     png_get_bit_depth(png, info) * png_get_channels(png, info) / 8;
  const int colour_type = png_get_color_type(png, info);
  png_set_expand(png);  // palette and low-depth grey to 8 bits, tRNS to an alpha channel
  png_set_strip_16(png);
  if (colour_type == PNG_COLOR_TYPE_GRAY || colour_type == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);  // only where the image has no alpha yet
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (!detail::FitsImageLimits(job.width, job.height)) {
    std::snprintf(job.message, sizeof job.message, "%u x %u pixels is too large to load",
                  static_cast<unsigned>(job.width), static_cast<unsigned>(job.height));
    return false;
  }
  // A header can declare far more pixels than its data could ever fill; refusing here keeps a
  // few bytes of file from costing the whole image's memory before libpng notices.
  if (job.data_bytes_known && stored_bytes > job.data_bytes * MAX_DEFLATE_RATIO) {
    std::snprintf(job.message, sizeof job.message,
                  "%u x %u pixels declared, but its %llu bytes of image data cannot hold them",
                  static_cast<unsigned>(job.width), static_cast<unsigned>(job.height),
                  static_cast<unsigned long long>(job.data_bytes));
    return false;
  }
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(job.width) * CHANNELS) {
    std::snprintf(job.message, sizeof job.message, "unsupported pixel layout");
    return false;
  }
  PointRowsAt(job);
  png_read_image(png, job.rows->data());
  png_read_end(png, nullptr);
  return true;
}

bool WriteRows(png_structp png, png_infop info, PngJob& job) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, job.file);
  png_set_IHDR(png, info, job.width, job.height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, job.rows->data());
  png_write_end(png, nullptr);
  return true;
}

std::string SystemError() { return std::strerror(errno); }

std::uint32_t BigEndian32(const unsigned char* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

// Adds up the lengths of the IDAT chunks from the stream's position to IEND, then goes back
// there. False when the stream cannot seek; a damaged chunk list just ends the count, and libpng
// reports the damage itself.
bool CountImageDataBytes(std::FILE* file, std::uint64_t& total) {
  const long start = std::ftell(file);
  if (start < 0) return false;
  total = 0;
  unsigned char header[8];
  while (std::fread(header, 1, sizeof header, file) == sizeof header) {
    const std::uint32_t length = BigEndian32(header);
    if (length > 0x7FFFFFFFu) break;  // PNG chunk lengths stop at 2^31 - 1
    if (std::memcmp(header + 4, "IDAT", 4) == 0) total += length;
    if (std::memcmp(header + 4, "IEND", 4) == 0) break;
    // The chunk's data and its 4-byte checksum.
    if (std::fseek(file, static_cast<long>(length) + 4, SEEK_CUR) != 0) break;
  }
  std::clearerr(file);
  return std::fseek(file, start, SEEK_SET) == 0;
}

}  // namespace

namespace detail {

std::shared_ptr<Image> ReadPng(std::FILE* file, std::string& error) {
  png_byte signature[SIGNATURE_BYTES] = {};
  if (std::fread(signature, 1, SIGNATURE_BYTES, file) != SIGNATURE_BYTES ||
      png_sig_cmp(signature, 0, SIGNATURE_BYTES) != 0) {
    error = "is not a PNG file; pass a PNG image";
    return nullptr;
  }

  std::unique_ptr<png_byte[]> pixels;
  std::vector<png_bytep> rows;
  PngJob job;
  job.file = file;
  job.pixels = &pixels;
  job.rows = &rows;
  job.data_bytes_known = CountImageDataBytes(file, job.data_bytes);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "cannot be read: out of memory";
    return nullptr;
  }
  bool read = false;
  try {
    read = ReadRows(png, info, job);
  } catch (const std::bad_alloc&) {
    std::snprintf(job.message, sizeof job.message, "out of memory");
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!read) {
    error = std::string("is damaged or unreadable (") + job.message + ")";
    return nullptr;
  }

  auto image = Image::Create(static_cast<int>(job.width), static_cast<int>(job.height));
  if (!image) return nullptr;
  auto& out = ImageAccess::MutablePixels(*image);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = {pixels[i * 4 + 3], pixels[i * 4], pixels[i * 4 + 1], pixels[i * 4 + 2]};
  return image;
}

}  // namespace detail

std::shared_ptr<Image> Image::FromPng(const std::string& path) {
  File file(std::fopen(path.c_str(), "rb"));
  std::string error;
  if (!file) error = "cannot be opened (" + SystemError() + "); check the path";
  std::shared_ptr<Image> image = file ? detail::ReadPng(file.get(), error) : nullptr;
  if (!image && !error.empty()) detail::Diagnose("Image::FromPng: '" + path + "' " + error);
  return image;
}

bool Image::SavePng(const std::string& path) const {
  const auto fail = [&](const std::string& why) {
    detail::Diagnose("Image::SavePng: '" + path + "' " + why);
    return false;
  };
  if (m_width < 1 || m_height < 1)
    return fail("not written: a PNG needs at least one pixel, and this image is " +
                std::to_string(m_width) + "x" + std::to_string(m_height));
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) return fail("cannot be created (" + SystemError() + "); check the folder exists");

  std::vector<png_byte> pixels(m_pixels.size() * CHANNELS);
  for (std::size_t i = 0; i < m_pixels.size(); ++i) {
    pixels[i * 4] = m_pixels[i].R;
    pixels[i * 4 + 1] = m_pixels[i].G;
    pixels[i * 4 + 2] = m_pixels[i].B;
    pixels[i * 4 + 3] = m_pixels[i].A;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(m_height));
  for (int y = 0; y < m_height; ++y)
    rows[static_cast<std::size_t>(y)] = pixels.data() + static_cast<std::size_t>(y) * m_width * 4;

  PngJob job;
  job.file = file.get();
  job.width = static_cast<png_uint_32>(m_width);
  job.height = static_cast<png_uint_32>(m_height);
  job.rows = &rows;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return fail("cannot be written: out of memory");
  }
  const bool written = WriteRows(png, info, job);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes reach the disk only at close, so a full disk shows up there. A half-written
  // file is removed rather than left to be mistaken for a picture.
  const bool closed = std::fclose(file.release()) == 0;
  if (!written || !closed) {
    const std::string why = written ? SystemError() : job.message;
    std::remove(path.c_str());
    return fail("could not be written (" + why + ")");
  }
  return true;
}

}  // namespace Kelmo
