// Font factories: the system face, font files, the built-in face, and measuring text.
#include <mutex>
#include <string>

#include "toolkit/diagnostics.hpp"
#include "toolkit/text/builtin_face.hpp"
#include "toolkit/text/font_catalog.hpp"
#include "toolkit/text/font_face.hpp"
#include "toolkit/text/scalable_face.hpp"

namespace Kelmo {
namespace {

constexpr int SYSTEM_PIXEL_SIZE = 11;
constexpr int MAX_PIXEL_SIZE = 512;

// The font that Default() hands out: the host's choice, else the system face.
struct DefaultFonts {
  std::mutex mutex;
  std::shared_ptr<Font> chosen;
  std::shared_ptr<Font> system;
};

DefaultFonts& Defaults() {
  // Never destroyed: a host's static objects may still make labels at exit, after every static
  // made later than they are gone.
  static auto* defaults = new DefaultFonts;
  return *defaults;
}

// Looked up once per process: fontconfig's answer does not change while we run, and a missing
// face is reported once rather than for every label.
std::shared_ptr<Font> LoadSystemFont() {
  const auto file = detail::FindSystemSansSerif();
  if (file) {
    std::string error;
    if (auto face = detail::LoadScalableFace(*file, SYSTEM_PIXEL_SIZE, error))
      return detail::FontAccess::Make(std::move(face));
    detail::Diagnose("Font::Default: the system sans-serif face '" + file->path +
                     "' cannot be used (" + error + "); drawing with the built-in font instead");
  } else {
    detail::Diagnose(
        "Font::Default: fontconfig finds no sans-serif face; drawing with the built-in font "
        "instead (install a font such as DejaVu Sans)");
  }
  return Font::BuiltIn();
}

}  // namespace

Font::Font(std::shared_ptr<const detail::FontFace> face) : m_face(std::move(face)) {}

Size Font::Measure(const std::string& utf8) const { return m_face->Measure(utf8); }

const std::string& Font::Description() const { return m_face->Description(); }

std::shared_ptr<Font> Font::BuiltIn(int cellWidth, int cellHeight) {
  if (cellWidth < 1 || cellHeight < 1 || cellWidth > detail::BUILTIN_MAX_CELL ||
      cellHeight > detail::BUILTIN_MAX_CELL) {
    detail::Diagnose("Font::BuiltIn: a " + std::to_string(cellWidth) + "x" +
                     std::to_string(cellHeight) + " cell is not drawable; use sizes from 1 to " +
                     std::to_string(detail::BUILTIN_MAX_CELL));
    return nullptr;
  }
  return detail::FontAccess::Make(detail::MakeBuiltInFace(cellWidth, cellHeight));
}

std::shared_ptr<Font> Font::Default() {
  auto& defaults = Defaults();
  const std::lock_guard lock(defaults.mutex);
  if (defaults.chosen) return defaults.chosen;
  if (!defaults.system) defaults.system = LoadSystemFont();
  return defaults.system;
}

void Font::SetDefault(std::shared_ptr<Font> f) {
  auto& defaults = Defaults();
  const std::lock_guard lock(defaults.mutex);
  defaults.chosen = std::move(f);
}

std::shared_ptr<Font> Font::FromFile(const std::string& path, int pixelSize) {
  if (pixelSize < 1 || pixelSize > MAX_PIXEL_SIZE) {
    detail::Diagnose("Font::FromFile: " + std::to_string(pixelSize) +
                     " px is not a usable size for '" + path + "'; use 1 to " +
                     std::to_string(MAX_PIXEL_SIZE));
    return nullptr;
  }
  std::string error;
  auto face = detail::LoadScalableFace({path, 0}, pixelSize, error);
  if (!face) {
    detail::Diagnose("Font::FromFile: '" + path + "' cannot be loaded (" + error +
                     "); pass the path of a TrueType or OpenType file");
    return nullptr;
  }
  return detail::FontAccess::Make(std::move(face));
}

}  // namespace Kelmo
