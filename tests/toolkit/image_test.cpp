// Images, image lists and PNG files: pixels in, pixels out, and bad files refused cleanly.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/kelmo_test.hpp"

namespace {

using Kelmo::Color;
using Kelmo::Image;
using KelmoTest::ToString;

// Joins the fixture folder with a file name without checking that the file exists, so the
// "missing" case below can name a file that was never there.
std::string DataFile(const std::string& name) {
  return std::string(KELMO_TEST_DATA_DIR) + "/" + name;
}

// Creates only the output folder itself, on every call, so the first write in any test finds it.
// Folders inside `name` are never created, which is why "no_such_folder/out.png" stays unwritable.
std::string OutputFile(const std::string& name) {
  std::filesystem::create_directories(KELMO_TEST_OUTPUT_DIR);
  return std::string(KELMO_TEST_OUTPUT_DIR) + "/" + name;
}

class ImageTest : public KelmoTest::KelmoTest {};

// The image is 3 x 2, so x runs 0..2 and y 0..1. The writes at x = 3 and x = -1 are outside it,
// and the loop over all six pixels shows they did not land anywhere else, for example wrapped onto
// the next row.
TEST_F(ImageTest, PixelsOutsideTheImageReadTransparentAndIgnoreWrites) {
  auto image = Image::Create(3, 2, Color::FromRgb(1, 2, 3));
  ASSERT_TRUE(image);
  image->SetPixel(2, 1, Color::FromRgb(9, 9, 9));
  image->SetPixel(3, 0, Color::FromRgb(7, 7, 7));
  image->SetPixel(-1, 0, Color::FromRgb(7, 7, 7));
  EXPECT_EQ(ToString(image->GetPixel(2, 1)), ToString(Color::FromRgb(9, 9, 9)));
  EXPECT_EQ(ToString(image->GetPixel(0, 0)), ToString(Color::FromRgb(1, 2, 3)));
  EXPECT_EQ(ToString(image->GetPixel(3, 0)), ToString(Color::Transparent()));
  EXPECT_EQ(ToString(image->GetPixel(0, -1)), ToString(Color::Transparent()));
  for (const Color& c : image->Pixels()) EXPECT_NE(c, Color::FromRgb(7, 7, 7));

  // A negative width becomes 0 while the height of 5 is kept, and an empty image is still returned
  // rather than null.
  auto empty = Image::Create(-4, 5);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->Width(), 0);
  EXPECT_EQ(empty->Height(), 5);
}

TEST_F(ImageTest, AHugeSizeIsRefusedInsteadOfExhaustingMemory) {
  // 1 << 20 on each side is 2^40 pixels; Create must return null and add exactly one diagnostic
  // naming itself.
  EXPECT_EQ(Image::Create(1 << 20, 1 << 20), nullptr);
  EXPECT_EQ(Diagnostics().size(), 1u);
  EXPECT_TRUE(Diagnosed("Image::Create"));
}

TEST_F(ImageTest, PngRoundTripKeepsEveryChannelIncludingAlpha) {
  auto image = Image::Create(3, 2);
  // These are edge alpha values (0, 1, 128, 254, 255); the fully transparent pixel is all zeros,
  // so it can be compared exactly after loading.
  const std::vector<Color> colours = {
      Color::FromArgb(255, 255, 0, 0),  Color::FromArgb(255, 0, 255, 0),
      Color::FromArgb(128, 10, 20, 30), Color::FromArgb(0, 0, 0, 0),
      Color::FromArgb(1, 200, 100, 50), Color::FromArgb(254, 1, 2, 3)};
  // Column i % 3, row i / 3; for example i = 4 goes to (1, 1). This is the same row-major order
  // that Pixels()[i] is read in below.
  for (int i = 0; i < 6; ++i) image->SetPixel(i % 3, i / 3, colours[static_cast<std::size_t>(i)]);
  const std::string path = OutputFile("round_trip.png");
  ASSERT_TRUE(image->SavePng(path));
  auto loaded = Image::FromPng(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Width(), 3);
  EXPECT_EQ(loaded->Height(), 2);
  for (std::size_t i = 0; i < colours.size(); ++i)
    EXPECT_EQ(ToString(loaded->Pixels()[i]), ToString(colours[i])) << "pixel " << i;
  // A successful save and load must leave no diagnostics at all.
  EXPECT_TRUE(Diagnostics().empty());
}

TEST_F(ImageTest, PalettedPngWithTransparencyBecomesRgba) {
  auto image = Image::FromPng(DataFile("palette_trns.png"));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->Size(), (Kelmo::Size{4, 2}));
  EXPECT_EQ(ToString(image->GetPixel(0, 0)), ToString(Color::FromArgb(255, 255, 0, 0)));
  EXPECT_EQ(ToString(image->GetPixel(1, 0)), ToString(Color::FromArgb(255, 0, 255, 0)));
  EXPECT_EQ(ToString(image->GetPixel(2, 0)), ToString(Color::FromArgb(128, 0, 0, 255)));
  // Only alpha is checked here, because the test does not fix the colour channels of a fully
  // transparent pixel.
  EXPECT_EQ(image->GetPixel(3, 0).A, 0);
  EXPECT_EQ(ToString(image->GetPixel(3, 1)), ToString(Color::FromArgb(255, 255, 0, 0)));
}

TEST_F(ImageTest, InterlacedSixteenBitGreyBecomesOpaqueRgb) {
  auto image = Image::FromPng(DataFile("gray16_interlaced.png"));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->Size(), (Kelmo::Size{3, 3}));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      // The nine pixels count up in steps of 0x1F in row-major order; for example (2, 1) is index
      // 5, giving 155. All nine are checked, because an interlaced file delivers pixels in several
      // passes.
      const int grey = (y * 3 + x) * 0x1F;
      EXPECT_EQ(ToString(image->GetPixel(x, y)), ToString(Color::FromRgb(grey, grey, grey)))
          << x << "," << y;
    }
}

// One refused file: `name` labels failures, and `says` is text the diagnostic must contain along
// with the path.
struct BadPng {
  const char* name;
  std::string path;
  const char* says;
};

TEST_F(ImageTest, BadFilesGiveNullAndOneDiagnosticNamingTheFile) {
  // A PNG cut off in the middle of its pixel data, made from a good one.
  auto image = Image::Create(40, 40, Color::FromRgb(12, 34, 56));
  // The diagonal gives the pixel data some variety. The file is then cut at half its byte length
  // to make the truncated case.
  for (int i = 0; i < 40; ++i) image->SetPixel(i, i, Color::FromArgb(i * 6, i, 255 - i, 3 * i));
  const std::string whole = OutputFile("whole.png");
  ASSERT_TRUE(image->SavePng(whole));
  std::ifstream in(whole, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string truncated = OutputFile("truncated.png");
  std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  // A PNG whose header checksum no longer matches.
  std::string damaged_bytes = bytes;
  // In a PNG, bytes 16..23 hold the header's width and height, so byte 20 is the high byte of the
  // height. Flipping one bit there leaves the stored header checksum wrong.
  damaged_bytes[20] = static_cast<char>(damaged_bytes[20] ^ 0x40);
  const std::string damaged = OutputFile("damaged.png");
  std::ofstream(damaged, std::ios::binary) << damaged_bytes;
  // Only the signature.
  const std::string signature_only = OutputFile("signature_only.png");
  // The first 8 bytes of a PNG are its signature, so this file has no chunks at all.
  std::ofstream(signature_only, std::ios::binary) << bytes.substr(0, 8);

  // For the folder case only the function name is required, so the wording of that message is left
  // open.
  const std::vector<BadPng> cases = {
      {"missing", DataFile("no_such_file.png"), "cannot be opened"},
      {"plain text", DataFile("not_an_image.png"), "is not a PNG"},
      {"truncated", truncated, "damaged or unreadable"},
      {"bad checksum", damaged, "damaged or unreadable"},
      {"signature only", signature_only, "damaged or unreadable"},
      {"a folder", KELMO_TEST_DATA_DIR, "Image::FromPng"},
      {"16000 x 16000 declared", DataFile("huge_dimensions.png"), "too large"},
      {"16384 x 4096 declared in 68 bytes", DataFile("scant_image_data.png"), "cannot hold them"},
  };
  // Each bad file must add exactly one diagnostic, and that diagnostic must contain both the
  // expected phrase and the path. The count is taken before each case, so the cases do not depend
  // on one another.
  for (const auto& bad : cases) {
    const std::size_t before = Diagnostics().size();
    EXPECT_EQ(Image::FromPng(bad.path), nullptr) << bad.name;
    ASSERT_EQ(Diagnostics().size(), before + 1) << bad.name;
    EXPECT_NE(Diagnostics().back().find(bad.says), std::string::npos)
        << bad.name << ": " << Diagnostics().back();
    EXPECT_NE(Diagnostics().back().find(bad.path), std::string::npos) << bad.name;
  }
}

// The process's peak resident memory, in kilobytes.
long PeakMemoryKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// 68 bytes declaring 16384 x 4096 pixels: decoding them would need 256 MB, which is refused
// before any of it is taken.
TEST_F(ImageTest, APngThatCannotFillItsSizeFailsBeforeTakingTheMemory) {
  // VmHWM only ever rises, so any large allocation made while decoding, even if it is freed again,
  // shows up in the second reading.
  const long before = PeakMemoryKb();
  ASSERT_GT(before, 0);
  EXPECT_EQ(Image::FromPng(DataFile("scant_image_data.png")), nullptr);
  // 16384 x 4096 is 67,108,864 pixels, or 256 MB at 4 bytes each. The allowed rise of 64 * 1024 kB
  // is 64 MB, a quarter of that.
  EXPECT_LT(PeakMemoryKb() - before, 64 * 1024);
  EXPECT_TRUE(Diagnosed("16384 x 4096 pixels declared"));
}

TEST_F(ImageTest, SavePngRefusesWhatItCannotWrite) {
  auto image = Image::Create(2, 2, Color::FromRgb(1, 1, 1));
  // The subfolder does not exist and is never created, so the save must fail with a "cannot be
  // created" diagnostic.
  EXPECT_FALSE(image->SavePng(OutputFile("no_such_folder/out.png")));
  EXPECT_TRUE(Diagnosed("cannot be created"));
  // A zero-width image must be refused before any file is made; the next lines check for the
  // message and that no file exists.
  EXPECT_FALSE(Image::Create(0, 3)->SavePng(OutputFile("empty.png")));
  EXPECT_TRUE(Diagnosed("at least one pixel"));
  EXPECT_FALSE(std::filesystem::exists(OutputFile("empty.png")));
  // Exactly one diagnostic for each of the two refusals.
  EXPECT_EQ(Diagnostics().size(), 2u);
}

TEST_F(ImageTest, ImageListHoldsImagesByIndexAndRefusesBadInput) {
  Kelmo::ImageList list;
  // A new list reports 16 x 16 before anything is set.
  EXPECT_EQ(list.ImageSize(), (Kelmo::Size{16, 16}));
  list.Add(Image::Create(2, 2));
  // A null image is refused with a diagnostic, so the count stays at 1 and index 1 stays empty.
  list.Add(nullptr);
  EXPECT_TRUE(Diagnosed("ImageList::Add"));
  EXPECT_EQ(list.Count(), 1);
  EXPECT_NE(list.At(0), nullptr);
  EXPECT_EQ(list.At(1), nullptr);
  EXPECT_EQ(list.At(-1), nullptr);
  // A size with a zero side is refused as a whole, not clamped: the previous 16 x 16 is kept.
  list.SetImageSize({0, 8});
  EXPECT_TRUE(Diagnosed("ImageList::SetImageSize"));
  EXPECT_EQ(list.ImageSize(), (Kelmo::Size{16, 16}));
  list.SetImageSize({24, 8});
  EXPECT_EQ(list.ImageSize(), (Kelmo::Size{24, 8}));
  EXPECT_EQ(Diagnostics().size(), 2u);
}

}  // namespace
