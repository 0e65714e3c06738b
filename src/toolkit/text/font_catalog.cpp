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
    if (m_installed) FcCharSetDestroy(m_installed);
    if (m_config) FcConfigDestroy(m_config);
  }

  std::optional<FontFile> Match(const FcCharSet* characters) {
    const std::lock_guard lock(m_mutex);
    if (!Config()) return std::nullopt;
    ++m_queries;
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
      const FcCharSet* installed = Installed();
      if (!installed || !FcCharSetHasChar(installed, code_point)) return std::nullopt;
      if (auto known = m_covering.find(code_point); known != m_covering.end()) return known->second;
    }
    FcCharSet* characters = FcCharSetCreate();
    std::optional<FontFile> result;
    if (characters && FcCharSetAddChar(characters, code_point)) result = Match(characters);
    if (characters) FcCharSetDestroy(characters);
    const std::lock_guard lock(m_mutex);
    if (m_covering.size() == MAX_REMEMBERED) m_covering.clear();
    m_covering.emplace(code_point, result);
    return result;
  }

  std::size_t Queries() {
    const std::lock_guard lock(m_mutex);
    return m_queries;
  }

 private:
  // Answers for this many characters are remembered; past that they are forgotten together and
  // learnt again. Only characters some installed face has are asked about, and a face borrowed
  // for one answers for the rest it has, so few are ever asked about.
  static constexpr std::size_t MAX_REMEMBERED = 4096;

  // Called with the mutex held.
  FcConfig* Config() {
    if (!m_config) m_config = FcInitLoadConfigAndFonts();
    return m_config;
  }

  // Every character some installed face has, gathered once from fontconfig's cache (a few
  // kilobytes): a character outside it is answered at once, without a query. Called with the
  // mutex held; nullptr when fontconfig has no configuration.
  const FcCharSet* Installed() {
    if (m_installed || !Config()) return m_installed;
    m_installed = FcCharSetCreate();
    FcPattern* any = FcPatternCreate();
    FcObjectSet* wanted = FcObjectSetBuild(FC_CHARSET, nullptr);
    FcFontSet* fonts = any && wanted && m_installed ? FcFontList(m_config, any, wanted) : nullptr;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
      FcCharSet* characters = nullptr;
      if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &characters) == FcResultMatch)
        FcCharSetMerge(m_installed, characters, nullptr);
    }
    if (fonts) FcFontSetDestroy(fonts);
    if (wanted) FcObjectSetDestroy(wanted);
    if (any) FcPatternDestroy(any);
    return m_installed;
  }

  std::mutex m_mutex;
  FcConfig* m_config = nullptr;
  FcCharSet* m_installed = nullptr;  // see Installed()
  std::unordered_map<char32_t, std::optional<FontFile>> m_covering;
  std::size_t m_queries = 0;  // matches asked of fontconfig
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

std::size_t FontCatalogQueries() {
  Catalog* catalog = Catalog::Get();
  return catalog ? catalog->Queries() : 0;
}

}  // namespace Kelmo::detail
