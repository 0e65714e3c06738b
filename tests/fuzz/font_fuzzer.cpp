// Fuzzes font loading: any bytes given as a font file either load or are refused with one
// diagnostic; a font that loads measures text within the stated bounds (a width from 0 to
// 1,048,576 px, a line at least a pixel high) and draws it into a label, clipped and cut short
// with an ellipsis, without touching memory it does not own. Each font also meets letters under
// thousands of marks and many distinct lines (windows of the input's own bytes, as text).
// The sanitizers watch FreeType, HarfBuzz and Kelmo's glyph handling.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <kelmo/kelmo.hpp>

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "font fuzzer: %s\n", what.c_str());
  std::abort();
}

std::size_t g_diagnostics = 0;
std::string g_path;  // the file each input is written to; fonts load from a path

// `count` copies of `text`.
std::string Repeat(const std::string& text, int count) {
  std::string repeated;
  for (int i = 0; i < count; ++i) repeated += text;
  return repeated;
}

// Texts that reach printable ASCII, accents, symbols, a missing glyph, a long run, kerned pairs,
// and clusters far longer than any real one: a letter under 3,000 acutes, an o inside 3,000
// enclosing circles, a Hebrew letter under 3,000 vowel points.
const std::string TEXTS[] = {"",
                             "Open",
                             "  Save as...",
                             "\xC3\x84\xC3\xB6\xC3\xBC \xE2\x9C\x93",
                             "\xF0\x9F\x98\x80",
                             std::string(300, 'W'),
                             Repeat("AV", 40),
                             "a" + Repeat("\xCC\x81", 3000) + "b",
                             "o" + Repeat("\xE2\x83\x9D", 3000),
                             "\xD7\x91" + Repeat("\xD6\xB8", 3000) + " x"};
// Distinct lines each input measures, and how many bytes of the input each is made of.
constexpr std::size_t DISTINCT_LINES = 64;
constexpr std::size_t LINE_BYTES = 256;
// The widest a line of text measures, whatever the font claims.
constexpr int MAX_TEXT_WIDTH = 1 << 20;
// Pixel sizes; the input's length picks one, so every size meets every kind of file.
const int SIZES[] = {11, 1, 13, 32, 7};

void WriteInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(g_path.c_str(), "wb");
  if (!file) Fail("cannot write " + g_path);
  if (size != 0 && std::fwrite(data, 1, size, file) != size) Fail("cannot write " + g_path);
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char path[] = "/tmp/kelmo-font-fuzz-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) Fail("cannot create a temporary file");
  close(fd);
  g_path = path;
  std::atexit([] { unlink(g_path.c_str()); });
  Kelmo::Font::SetDefault(Kelmo::Font::BuiltIn());
  Kelmo::SetDiagnosticHandler([](const std::string&) { ++g_diagnostics; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteInput(data, size);
  const std::size_t diagnostics = g_diagnostics;
  const auto font = Kelmo::Font::FromFile(g_path, SIZES[size % std::size(SIZES)]);
  if (!font) {
    if (g_diagnostics != diagnostics + 1) Fail("a refused font did not report exactly one line");
    return 0;
  }
  std::vector<std::string> texts(std::begin(TEXTS), std::end(TEXTS));
  // Printable ASCII, so that the lines reach the fuzzed font's own glyphs rather than the
  // system's fallback faces.
  for (std::size_t i = 0; i < DISTINCT_LINES; ++i) {
    std::string line = std::to_string(i);
    for (std::size_t at = i * 37; size != 0 && at < i * 37 + LINE_BYTES; ++at)
      line += static_cast<char>(' ' + data[at % size] % 95);
    texts.push_back(std::move(line));
  }
  for (const std::string& text : texts) {
    const Kelmo::Size measured = font->Measure(text);
    if (measured.Width < 0 || measured.Width > MAX_TEXT_WIDTH || measured.Height < 1)
      Fail("'" + text.substr(0, 20) + "' measures " + std::to_string(measured.Width) + " x " +
           std::to_string(measured.Height));
  }
  // Drawn in a label of a fixed size, so absurd metrics cost no more than sane ones.
  Kelmo::Form window;
  window.SetBounds({0, 0, 160, 60});
  Kelmo::Label label;
  label.SetBounds({0, 0, 160, 60});
  label.SetFont(font);
  for (const auto align :
       {Kelmo::ContentAlignment::TopLeft, Kelmo::ContentAlignment::MiddleRight}) {
    label.SetTextAlign(align);
    label.SetAutoEllipsis(align == Kelmo::ContentAlignment::MiddleRight);
    for (const std::string& text : TEXTS) {
      label.SetText(text);
      window.Controls().Add(&label);
      if (!Kelmo::Desktop::Current().Grab(label)) Fail("a 160 x 60 label could not be grabbed");
    }
  }
  return 0;
}
