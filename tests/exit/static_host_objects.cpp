// A host whose objects have static storage and were made before the library was first used, so
// they are destroyed after everything the library set up later: a label that showed a menu, and
// a clean-up that still makes a label (in the default font) and causes a diagnostic. The process
// must end normally (under the sanitizers: without a report).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <kelmo/kelmo.hpp>

namespace {

// Made first, so destroyed last of all.
struct LateCleanUp {
  ~LateCleanUp() {
    Kelmo::Label late;
    late.SetAutoSize(true);
    late.SetText("Saved");
    // A mistake, reported through the host's diagnostic handler.
    Kelmo::OrvoMenuManager::getInstance().showMenu(nullptr, late.Name());
  }
} late_clean_up;

Kelmo::Label title;

}  // namespace

int main() {
  // A handler too large for std::function to hold in place, as most real ones are.
  Kelmo::SetDiagnosticHandler([prefix = std::string(64, '~')](const std::string& message) {
    std::fprintf(stderr, "%.4s %s\n", prefix.c_str(), message.c_str());
  });
  Kelmo::OrvoMenuManager& manager = Kelmo::OrvoMenuManager::getInstance();
  if (!manager.newMenu("File", nullptr) || !manager.addMenuItem("File", -1, -1, "Open", "", {}))
    return EXIT_FAILURE;
  title.SetText("File");
  if (!manager.showMenu(&title, "File")) return EXIT_FAILURE;
  // The font of labels made from now on, held by the library alone.
  Kelmo::Font::SetDefault(Kelmo::Font::BuiltIn(6, 12));
  return EXIT_SUCCESS;
}
