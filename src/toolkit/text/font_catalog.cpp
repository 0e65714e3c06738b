// Asking fontconfig for the system face and for faces that cover characters the chosen face lacks.
#include "toolkit/text/font_catalog.hpp"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <unordered_map>

namespace Kelmo::detail {
namespace {

// Set as the catalog is destroyed at exit. A host's static objects may outlive it and still
// measure text; they then find no faces through it, and draw with what they have.
bool catalog_closed = false;

// fontconfig's configuration, loaded on first use and kept: loading scans the font caches, far
// too slow to repeat for every character a menu needs.
class Catalog {
 public:
  // The catalog, or nullptr once it is closed.
  static Catalog* Get() {
    if (catalog_closed) return nullptr;
    static Catalog catalog;
    return &catalog;
  }

  // Released at exit so leak checkers see fontconfig's own allocations freed (some are held
  // only through offsets, which a leak checker cannot follow).
  ~Catalog() {
    catalog_closed = true;
    if (m_config) FcConfigDestroy(m_config);
  }

  std::optional<FontFile> Match(const FcCharSet* characters) {
    const std::lock_guard lock(m_mutex);
    if (!m_config) m_config = FcInitLoadConfigAndFonts();
    if (!m_config) return std::nullopt;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (!pattern) return std::nullopt;
    if (characters) FcPatternAddCharSet(pattern, FC_CHARSET, characters);
    FcConfigSubstitute(m_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    std::optional<FontFile> result;
    FcResult match_result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(m_config, pattern, &match_result)) {
      FcChar8* file = nullptr;
      FcCharSet* covered = nullptr;
      // The best match may still lack the characters when nothing installed has them.
      const bool covers =
          !characters || (FcPatternGetCharSet(match, FC_CHARSET, 0, &covered) == FcResultMatch &&
                          FcCharSetIsSubset(characters, covered));
      if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        result = FontFile{reinterpret_cast<const char*>(file), index};
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
  }

  std::optional<FontFile> Covering(char32_t code_point) {
    {
      const std::lock_guard lock(m_mutex);
      if (auto known = m_covering.find(code_point); known != m_covering.end()) return known->second;
    }
    FcCharSet* characters = FcCharSetCreate();
    std::optional<FontFile> result;
    if (characters && FcCharSetAddChar(characters, code_point)) result = Match(characters);
    if (characters) FcCharSetDestroy(characters);
    const std::lock_guard lock(m_mutex);
    m_covering.emplace(code_point, result);
    return result;
  }

 private:
  std::mutex m_mutex;
  FcConfig* m_config = nullptr;
  std::unordered_map<char32_t, std::optional<FontFile>> m_covering;
};

}  // namespace

std::optional<FontFile> FindSystemSansSerif() {
  Catalog* catalog = Catalog::Get();
  return catalog ? catalog->Match(nullptr) : std::nullopt;
}

std::optional<FontFile> FindFaceCovering(char32_t code_point) {
  Catalog* catalog = Catalog::Get();
  return catalog ? catalog->Covering(code_point) : std::nullopt;
}

}  // namespace Kelmo::detail
