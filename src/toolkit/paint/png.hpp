// Internal: decoding PNG data from an open stream, for Image::FromPng and for the fuzz target
// that feeds the decoder from memory.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "kelmo/image.hpp"

namespace Kelmo::detail {

// Decodes the PNG that `file` holds from its current position, signature included, into an RGBA
// image. On failure returns nullptr and sets `error` to a phrase that reads after the file's name
// ("is not a PNG file; ..."); an image too large to create has already been reported.
std::shared_ptr<Image> ReadPng(std::FILE* file, std::string& error);

}  // namespace Kelmo::detail
