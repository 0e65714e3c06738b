// A reference painter: the plainest possible code for what a window should look like, one pixel
// at a time, with nothing skipped and nothing cached. Tests compare the toolkit's painting, with
// all its shortcuts, against it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <kelmo/kelmo.hpp>

namespace KelmoTest {

// The control's whole tree painted from scratch into a new image of its size: every control's
// back colour and background image, a label's image, text and border, children back to front
// and cut to their parent's client area, all blended over a transparent start.
std::shared_ptr<Kelmo::Image> ReferencePaint(const Kelmo::Control& root);

// Success when both images have the same size and pixels; otherwise names the first difference
// and how many pixels differ.
::testing::AssertionResult SamePixels(const Kelmo::Image& actual, const Kelmo::Image& expected);

}  // namespace KelmoTest
