// A menu bar: titles along the top of a window, each opening a registered menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kelmo/control.hpp"
#include "kelmo/export.hpp"

namespace Kelmo {

class OrvoMenuManager;

// Docks at the top of its parent, 24 pixels high, with one title label per menu from the left.
// A title opens its menu through OrvoMenuManager::showMenu from its label, which shows sunken
// while the menu is open; a click on the open title closes it; while one of the bar's menus is
// open, the pointer entering another title opens that one; Left and Right that the open menu
// does not take move to the neighbouring title's menu (wrapping round); Alt with a title's
// access key opens that title's menu (with access keys on, see setAccessKeys). A title under the
// pointer while no menu is open shows a thin border. The bar owns its title labels and listens
// to the keys of the window it sits in.
class KELMO_API MenuBar : public Panel {
 public:
  MenuBar();
  ~MenuBar() override;

  // Appends a title that opens the menu registered under `menuname` (looked up when it opens).
  // False, with a diagnostic, for an empty title.
  bool AddMenu(const std::string& title, const std::string& menuname);
  int Count() const { return static_cast<int>(m_titles.size()); }
  // The title label at `index`, or nullptr out of range.
  Label* TitleAt(int index) const;
  // Opens that title's menu with its first enabled row highlighted, as Alt and its access key
  // do. False, with a diagnostic, out of range or when the menu is not registered.
  bool Open(int index);

 protected:
  void OnParentChanged() override;

 private:
  friend class OrvoMenuManager;  // applies setAccessKeys to the titles

  struct Title {
    std::unique_ptr<Label> label;
    std::string menu;  // the menu it opens
  };

  // Titles drawn with or without their access keys, and laid out again for the new widths.
  void ShowAccessKeys(bool on);
  void LayOutTitles();
  // The index of the title whose menu is open, or -1.
  int OpenIndex() const;
  int IndexOf(const Control* title) const;
  // Shows the title's menu from its label; with the first row highlighted when asked.
  enum class FirstRow { Plain, Highlighted };
  bool OpenMenu(int index, FirstRow first_row);
  // Listens to the keys of the window the bar now sits in (and stops listening to the last one),
  // and to each ancestor's moves, any of which may put the bar in another window.
  void FollowWindow();
  void StopWatchingAncestors();

  void Title_Click(Control* sender);
  void Title_Enter(Control* sender);
  void Title_Leave(Control* sender);
  void Title_Move(Control* sender);
  void Window_KeyDown(const KeyEventArgs& e);

  std::vector<Title> m_titles;
  // The window whose KeyDown the bar listens to, and the bar's handlers there (its Disposed
  // handler clears the pointer, so a window destroyed first is never touched again).
  Control* m_key_window = nullptr;
  int m_key_handler = -1;
  int m_disposed_handler = -1;
  // The bar's ancestors, each with the bar's ParentChanged handler there.
  struct AncestorWatch;
  std::vector<AncestorWatch> m_ancestors;
};

}  // namespace Kelmo
