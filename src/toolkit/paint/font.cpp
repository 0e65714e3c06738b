// Font factories and the built-in fixed-cell face.
// PROVISIONAL (owner: painter work): the built-in face only measures; glyph drawing and the
// fontconfig/FreeType system face replace the Default() fallback below.
#include <string>

#include "toolkit/paint/font_face.hpp"

namespace Kelmo {
namespace {

// Counts UTF-8 code points: every byte that does not continue a sequence starts one.
int CountCodePoints(std::string_view utf8) {
  int count = 0;
  for (unsigned char byte : utf8) count += (byte & 0xC0) != 0x80;
  return count;
}

class BuiltInFace final : public detail::FontFace {
 public:
  BuiltInFace(int cell_width, int cell_height)
      : m_cell{cell_width, cell_height},
        m_description("built-in " + std::to_string(cell_width) + "x" +
                      std::to_string(cell_height)) {}
  Kelmo::Size Measure(std::string_view utf8) const override {
    return {CountCodePoints(utf8) * m_cell.Width, m_cell.Height};
  }
  const std::string& Description() const override { return m_description; }

 private:
  Kelmo::Size m_cell;
  std::string m_description;
};

std::shared_ptr<Font>& DefaultSlot() {
  static std::shared_ptr<Font> font;
  return font;
}

}  // namespace

Font::Font(std::shared_ptr<const detail::FontFace> face) : m_face(std::move(face)) {}

Size Font::Measure(const std::string& utf8) const { return m_face->Measure(utf8); }

const std::string& Font::Description() const { return m_face->Description(); }

std::shared_ptr<Font> Font::BuiltIn(int cellWidth, int cellHeight) {
  return detail::FontAccess::Make(std::make_shared<BuiltInFace>(cellWidth, cellHeight));
}

std::shared_ptr<Font> Font::Default() {
  auto& slot = DefaultSlot();
  if (!slot) slot = BuiltIn();
  return slot;
}

void Font::SetDefault(std::shared_ptr<Font> f) { DefaultSlot() = std::move(f); }

std::shared_ptr<Font> Font::FromFile(const std::string&, int) { return nullptr; }

}  // namespace Kelmo
