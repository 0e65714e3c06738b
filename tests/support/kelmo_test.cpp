// The common fixture of Kelmo's tests.
#include "support/kelmo_test.hpp"

#include <cstdio>

namespace KelmoTest {

// The default font is the built-in one and the primary screen is a fixed 1024 x 768, so widths and
// grabs come out the same in every test; the handler appends each diagnostic to m_diagnostics and
// captures this, so it must not outlive the fixture.
void KelmoTest::SetUp() {
  Kelmo::Font::SetDefault(Kelmo::Font::BuiltIn());
  Kelmo::Desktop::Current().SetPrimaryScreenBounds({0, 0, 1024, 768});
  Kelmo::SetDiagnosticHandler([this](const std::string& line) { m_diagnostics.push_back(line); });
}

// The handler captures this, so it is removed here before the fixture goes away.
void KelmoTest::TearDown() { Kelmo::SetDiagnosticHandler(nullptr); }

bool KelmoTest::Diagnosed(const std::string& fragment) const {
  for (const auto& line : m_diagnostics)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

std::string ToString(Kelmo::Color c) {
  char text[16];
  // Alpha comes first; the nine characters and the terminator fit in 16.
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", c.A, c.R, c.G, c.B);
  return text;
}

Kelmo::Rectangle InkBounds(const Kelmo::Image& image, Kelmo::Color background) {
  Kelmo::Rectangle bounds;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.GetPixel(x, y) != background) bounds = bounds.Union({x, y, 1, 1});
  return bounds;
}

std::vector<int> Runs(const Kelmo::Image& image, Kelmo::Color colour, Along along) {
  const bool row = along == Along::MiddleRow;
  const int length = row ? image.Width() : image.Height();
  std::vector<int> runs;
  bool in_run = false;
  for (int i = 0; i < length; ++i) {
    const Kelmo::Color c =
        row ? image.GetPixel(i, image.Height() / 2) : image.GetPixel(image.Width() / 2, i);
    // A run opens with 0 at the first matching pixel after a non-match, so runs.back() exists
    // whenever it is incremented; R R W R gives {2, 1}.
    if (c == colour && !in_run) runs.push_back(0);
    if (c == colour) ++runs.back();
    in_run = c == colour;
  }
  return runs;
}

}  // namespace KelmoTest
