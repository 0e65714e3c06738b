// Internal: a font's own face and the faces it borrows for characters it lacks, at one size.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "toolkit/text/sized_face.hpp"

namespace Kelmo::detail {

// Faces are numbered in the order they were first needed; 0 is the font's own face, which also
// draws the missing-glyph box for characters no installed face has. Not thread-safe.
class FaceSet {
 public:
  explicit FaceSet(std::unique_ptr<SizedFace> primary);

  SizedFace& Face(int index) { return *m_faces[static_cast<std::size_t>(index)]; }
  SizedFace& Primary() { return *m_faces.front(); }

  // The face that draws a cluster (a base character with the marks and joiners that follow it):
  // the face already drawing the run when the cluster is shared punctuation or space and that
  // face has it, else the first face that has all of it, borrowing from the system when none
  // does, else one that has its base character.
  int FaceFor(std::span<const std::uint32_t> cluster, bool shared_by_scripts, int current);

 private:
  bool Covers(int index, std::span<const std::uint32_t> cluster);
  int Borrow(char32_t base);

  std::vector<std::unique_ptr<SizedFace>> m_faces;
  std::vector<FontFile> m_unusable;  // offered by the system but failed to load
};

}  // namespace Kelmo::detail
