// Internal: the system's installed faces as fontconfig sees them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Kelmo::detail {

// One face of a font file (a collection file holds several).
struct FontFile {
  std::string path;
  int face_index = 0;
  bool operator==(const FontFile&) const = default;
};

// The file fontconfig picks for the generic family "sans-serif", or nothing when it finds none.
std::optional<FontFile> FindSystemSansSerif();

// The sans-serif face fontconfig picks for drawing `code_point`, or nothing when no installed face
// has it. A character no installed face has is answered without asking fontconfig; answers for
// the others are remembered (for a few thousand characters at a time): the installed fonts do not
// change while we run.
std::optional<FontFile> FindFaceCovering(char32_t code_point);

// How many times fontconfig has been asked to match a face, for tests and benchmarks to count.
std::size_t FontCatalogQueries();

}  // namespace Kelmo::detail
