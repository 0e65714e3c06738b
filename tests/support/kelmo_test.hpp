// The common fixture of Kelmo's tests: exact built-in font widths, a fixed screen, and the
// diagnostics a test provoked.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <kelmo/kelmo.hpp>

namespace KelmoTest {

class KelmoTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Diagnostics reported since SetUp, oldest first.
  const std::vector<std::string>& Diagnostics() const { return m_diagnostics; }
  // True when some diagnostic contains `fragment`.
  bool Diagnosed(const std::string& fragment) const;

  Kelmo::Desktop& desktop() { return Kelmo::Desktop::Current(); }

 private:
  std::vector<std::string> m_diagnostics;
};

// Formats a colour as "#AARRGGBB" so failed comparisons read well.
std::string ToString(Kelmo::Color c);

// The smallest rectangle holding every pixel that differs from `background`.
Kelmo::Rectangle InkBounds(const Kelmo::Image& image, Kelmo::Color background);

// The lengths of the runs of `colour` met along the middle row or column of `image`, in order:
// how thick the lines are that the middle of a picture crosses.
enum class Along { MiddleRow, MiddleColumn };
std::vector<int> Runs(const Kelmo::Image& image, Kelmo::Color colour, Along along);

}  // namespace KelmoTest
