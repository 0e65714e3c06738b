// The one menu manager: the registry of named menus, their windows and the open list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kelmo/control.hpp"
#include "kelmo/desktop.hpp"
#include "kelmo/export.hpp"
#include "kelmo/menu_bar.hpp"
#include "kelmo/menu_form.hpp"
#include "kelmo/menu_item.hpp"
#include "kelmo/menu_state.hpp"

namespace Kelmo {

// Everything a host does with menus goes through getInstance(). Calls that name a menu that is
// not registered, or pass nullptr for a widget, return false with one diagnostic and change
// nothing. The manager lives until the process ends; it owns the menu definitions and the
// windows it builds, and borrows the host's labels (it forgets a label the host destroys).
class KELMO_API OrvoMenuManager {
 public:
  // The one manager, made on first use and never destroyed.
  static OrvoMenuManager& getInstance();
  OrvoMenuManager(const OrvoMenuManager&) = delete;
  OrvoMenuManager& operator=(const OrvoMenuManager&) = delete;

  // --- Definition and editing ------------------------------------------------------------
  // Registers an empty menu; false when the name is taken (the registered menu is kept) or
  // begins or ends with white space (labels and submenu rows find menus by their trimmed text).
  bool newMenu(const std::string& name, std::shared_ptr<ImageList> imglst);
  // Appends a command row. Image indices keep their low 16 bits, read as signed; below -1 they
  // are refused.
  bool addMenuItem(const std::string& menuname, int init, int sel, const std::string& name,
                   const std::string& shrtkt, MyDelegateFunction mdf);
  // Appends a submenu row; it opens the menu registered under `name`.
  bool addParentMenuItem(const std::string& menuname, int init, int sel, const std::string& name);
  // Appends a separator line.
  bool addMenuItemsSeparator(const std::string& menuname);
  // Items are matched by their displayed name without surrounding white space. Rename and enable
  // act on every match; the text colour only on the first.
  bool renameMenuItem(const std::string& menu_name, const std::string& item_name,
                      const std::string& newname);
  // Enables or disables every row named `item_name`; a disabled row is greyed and ignores the
  // pointer and the keyboard. True also when no row has that name.
  bool enableMenuItem(const std::string& menu_name, const std::string& item_name, bool enable);
  // Enables or disables every row of the menu (separators are left alone).
  bool enableAllMenuItems(const std::string& menu_name, bool enable);
  // Sets the name and shortcut text colour of the first row named `item_name`. True also when
  // no row has that name.
  bool setMenuItemTextColour(const std::string& menu_name, const std::string& item_name,
                             Color textcolor);
  // Appends a check row: its image cell shows a check mark while it is checked. A click (or
  // Enter / Space) toggles it, then calls `mdf` as for a command row.
  bool addCheckMenuItem(const std::string& menuname, const std::string& name,
                        const std::string& shrtkt, bool checked, MyDelegateFunction mdf);
  // Appends a radio row of `group`: its image cell shows a dot while it is checked. A click
  // checks it and unchecks the other rows of its group in this menu, then calls `mdf`. Added
  // checked, it unchecks the group's rows added before it.
  bool addRadioMenuItem(const std::string& menuname, const std::string& group,
                        const std::string& name, const std::string& shrtkt, bool checked,
                        MyDelegateFunction mdf);
  // Checks or unchecks the first row named `item_name` as a click would, without its callback
  // (a radio row set to false just unchecks). False, with a diagnostic, for an unknown menu or
  // item, or a row that is neither a check nor a radio row.
  bool setMenuItemChecked(const std::string& menu_name, const std::string& item_name, bool checked);
  // Whether the first row named `item_name` is checked; std::nullopt for a row that is neither
  // a check nor a radio row, and (with a diagnostic) for an unknown menu or item.
  std::optional<bool> isMenuItemChecked(const std::string& menu_name, const std::string& item_name);
  // Off by default: '&' is an ordinary character. On, a single '&' in a row's or a menu bar
  // title's name marks the next character as its access key (drawn underlined; "&&" draws one
  // '&'), and in an open menu a character key chooses the row with that access key. Applies at
  // once to every menu and bar, from their next paint on. Names in calls and callbacks keep
  // their '&'.
  void setAccessKeys(bool on);
  bool accessKeys() const { return access_keys; }
  // Sets the menu's column backgrounds (used only when both are given); true even when no menu
  // has this name.
  bool setMenuBackground(const std::string& menuname, std::shared_ptr<Image> img_lft,
                         ImageLayout stretch1, std::shared_ptr<Image> img_rgt,
                         ImageLayout stretch2);

  // --- Changing menus --------------------------------------------------------------------
  // Both close every open menu first (reported as Replaced) and free the menu's rows, with the
  // windows built for its submenu rows. An unknown name returns false with a diagnostic and
  // closes nothing. They may be called from an item's callback or a closed handler, even for
  // the menu whose row is being clicked.
  // Empties the menu and keeps its registration, image list and backgrounds; windows built for
  // it show its rows as they are when next shown.
  bool clearMenu(const std::string& name);
  // Unregisters the menu and destroys every window the manager built for it. Its name may be
  // registered again; until then a submenu row naming it opens nothing. Host labels that showed
  // it and host windows from CreateMenuForm are left to the host, the windows with no rows.
  bool deleteMenu(const std::string& name);

  // --- Showing ---------------------------------------------------------------------------
  // Closes every open menu, sinks `cntrl` and shows the menu named by its trimmed text below or
  // above it; `menuname` names the menu whose backgrounds are applied.
  bool showMenu(Label* cntrl, const std::string& menuname);
  // Shows the menu `menuname` as if from a label whose top-left corner is at `location`.
  bool showMenu(Point location, const std::string& menuname);
  // Builds a window for `lbl` (a submenu window when menu_type is true) answering both signals;
  // neither cached nor shown. The caller owns it; nullptr when the menu is not registered.
  [[nodiscard]] std::unique_ptr<OrvoMenuForm> CreateMenuForm(Label* lbl, bool menu_type);

  // Called once each time a top-level menu window that was visible hides (not for submenus nor
  // for windows built with CreateMenuForm), after it hid and after whatever closed it finished
  // (after the item's callback returned, for ItemClicked), with the name of the menu whose rows
  // it shows and why. It may call the manager (show another menu, say) and may throw: the
  // exception reaches the caller of the call that closed the menu. nullptr: none.
  void setMenuClosedHandler(MenuClosedFunction handler);

  // --- Fitting the screen ----------------------------------------------------------------
  // Off by default: windows are placed as Prepare2ShowMenu and Prepare2ShowSubMenu describe.
  // On: every menu window lies wholly on the screen that holds its invoking label's top-left
  // corner (the primary screen when none does). A top-level menu is moved onto it; a submenu
  // that would cross the right edge opens to the left of its parent (overlapping it by 3
  // pixels), and one opened leftward keeps opening leftward while there is room; a submenu moves
  // up to end on the bottom edge; a menu taller than the screen is cut to its height and
  // scrolls. Applies from the next placement.
  void setFitToScreen(bool fit);
  // Whether menus are fitted to their screen (off by default).
  bool fitToScreen() const;

  // --- Placement -------------------------------------------------------------------------
  // The manager calls these before it shows a window; a host calls them for windows of its own
  // (CreateMenuForm). They move the window and never show it. A nullptr argument is refused with
  // a diagnostic and moves nothing.

  // Places a top-level menu window against the client area of `lbl` (inside its border), as
  // the next overload does with that area's screen corner and the label's size.
  void Prepare2ShowMenu(OrvoMenuForm* menu_form, Control* lbl);
  // Places a top-level menu window for a label at `lbl_top_left` (screen) of size `lbl_sz`:
  // below the label, left-aligned with it, or above it where the window would reach the bottom
  // edge of the label's screen, and right-aligned with it where the window would reach that
  // screen's right edge. With setFitToScreen on, then moved wholly onto that screen (and cut to
  // its height).
  void Prepare2ShowMenu(OrvoMenuForm* menu_form, Point lbl_top_left, Kelmo::Size lbl_sz);
  // Places a submenu window beside the window that shows the row label `lbl`, level with the
  // row: to the right, overlapping the parent by 3 pixels (with setFitToScreen on, to the left
  // where the right edge would be crossed, and moved up onto the screen). A row label in no
  // window is refused with a diagnostic.
  void Prepare2ShowSubMenu(OrvoMenuForm* menu_form, Control* lbl);

  // --- Layout ----------------------------------------------------------------------------
  // What the manager does to a window it builds; a host may lay out a window of its own the same
  // way. The rows' labels stay owned by their rows: a panel only borrows them, and a label sits
  // in one panel at a time, so laying out a second window for the same menu takes them from the
  // first. A nullptr panel or window is refused with a diagnostic and changes nothing.

  // Takes the rows of `list` into the two columns, top to bottom: icon cells into `imge_pane`,
  // name and shortcut cells and separators into `name_pane`, after removing what they held
  // (RemovePreviousMenuItems) and sizing the cells (MakeNamesEqualSized). Each row is 22 pixels
  // high with its gap; a separator 4.
  void AddMenuItems2Panel(Panel* imge_pane, Panel* name_pane, MenuItemList& list);
  // Gives every name cell of `list` the widest name's width, kept within 100 to 300 pixels (a
  // longer name is cut), and every shortcut cell the width of the widest shortcut text plus
  // 8 pixels (at least 60), so that shortcuts and submenu marks form one column; separators span
  // both. A name cell once laid out keeps its width, so a later layout only widens it.
  void MakeNamesEqualSized(MenuItemList& list);
  // Takes every child out of both panels (they are orphaned, not destroyed); the icon panel
  // itself stays where a host placed it inside the name panel.
  void RemovePreviousMenuItems(Panel* img_panel, Panel* name_panel);
  // Sizes `mncntrl` to the rows of the menu registered as `panel_name`, as laid out: the sum of
  // their heights and gaps, and the width of the last row (every row is as wide once laid out).
  // `panel` is not used. An unknown menu is refused with a diagnostic.
  void ResizePanel(OrvoMenuForm* mncntrl, Panel* panel, const std::string& panel_name);

 private:
  friend class MenuBar;  // its titles open menus here and follow setAccessKeys

  OrvoMenuManager();
  ~OrvoMenuManager();

  // What a window the manager built was laid out with, so that a window whose rows were taken by
  // a later window for the same menu can be laid out again before it is shown; and whether its
  // closing is reported to the host.
  struct FormLayout {
    std::string rows_menu;    // the menu whose rows it shows
    std::size_t entries = 0;  // how many of that menu's entries it was given
    bool top_level = false;   // shown by showMenu, so its closing is reported
    bool refill = false;      // its menu was cleared since: lay out every entry at next show
  };

  OrvoMenu* FindMenu(const std::string& name);
  // The menu whose rows a window built for `cntrl` shows: a menu bar title's own menu, else the
  // one named by the label's text without surrounding white space.
  std::string RowsMenuOf(const Label& cntrl) const;
  // Whether the top-level menu shown from `invoker` is visible.
  bool MenuOpenFrom(const Label* invoker) const;
  // Highlights the first enabled row of the visible menu shown from `invoker`, as Down would,
  // and stops its auto-hide timer: the keyboard has it.
  void HighlightFirstRow(const Label* invoker);
  // Appends a row built by the manager, drawn with or without access keys as they are set now.
  void AddRow(OrvoMenu& menu, std::unique_ptr<CustomMenuItem> row);
  // The first row named `item_name` in the menu, reporting an unknown menu or item as a mistake
  // of `call`; nullptr then.
  CustomMenuItem* FindRowFor(const char* call, const std::string& menu_name,
                             const std::string& item_name, OrvoMenu** menu = nullptr);
  // FindMenu, reporting an unknown name as a mistake of `call`.
  OrvoMenu* FindMenuFor(const char* call, const std::string& name);
  std::unique_ptr<OrvoMenuForm> CreateMenu(Label* cntrl, bool submenu);
  // CreateMenu, then both signal handlers attached.
  std::unique_ptr<OrvoMenuForm> BuildMenuForm(Label* lbl, bool submenu);
  // Lays a cached window out again when some label it was given now sits elsewhere, or when its
  // menu was cleared since it was laid out.
  void RelayOutIfRobbed(OrvoMenuForm* form);
  // Menus that change (menu_changing.cpp). Destroys the windows of menuform_store that `doomed`
  // picks, after dropping every reference to them.
  void DestroyStoredWindows(
      const std::function<bool(const Control* key, const Form* window)>& doomed);
  // Frees a menu's rows: first the windows built for its submenu rows and every record that
  // points into the rows, then the rows themselves.
  void FreeRows(MenuItemList& rows);
  void RemoveOpenOrvoMenuForms();
  // Whether the menu whose entries are `rows` shows in `window` or in one of the visible windows
  // its submenu chain was opened from.
  bool ShowsInChain(Control* window, const MenuItemList* rows);
  // Closes every open menu (each window hides, each invoking label turns flat) and reports the
  // top-level ones as closed for `why`. Every "close everything" of the manager comes here.
  void CloseAllMenus(CloseReason why);
  // Whether some window of the open list is visible.
  bool AnyMenuOpen() const;
  // The desktop's clicks and deactivation: a click outside every visible menu window, or the
  // keyboard going to another application, closes every open menu.
  void Desktop_Clicking(Desktop* sender, const MouseEventArgs& e);
  void Desktop_Deactivated(Desktop* sender, const EventArgs& e);
  // The menu name a hiding window is reported under, or std::nullopt for windows not reported.
  std::optional<std::string> ReportedName(const OrvoMenuForm& window) const;
  // A submenu window hid: the row that opened it goes plain, unless the pointer is on that row.
  void SubMenuHidden(OrvoMenuForm& window);
  // Whether the pointer is on the menu bar whose title opened `top` (or between the bar and the
  // menu just under it): a chain the pointer left for its bar stays open.
  bool PointerOnBarOf(const Form& top) const;

  // The keyboard (menu_keyboard.cpp). The innermost open menu window: the front-most one.
  OrvoMenuForm* InnermostMenuWindow() const;
  void Menu_KeyDown(Control* sender, const KeyEventArgs& e);
  // Moves the highlight to `target`; a submenu row it leaves closes its open submenu.
  void MoveHighlightByKey(OrvoMenuForm& window, MenuInfo& info, CustomMenuItem& target);
  // Enter, Space or Right on a row: a command row's click, or a submenu opened with its first
  // row highlighted.
  void Choose(OrvoMenuForm& window, const std::shared_ptr<MenuInfo>& info, CustomMenuItem& row);
  // Left or Escape in a submenu: it closes and its parent's row that opened it is highlighted.
  void CloseSubMenuByKey(OrvoMenuForm& window, MenuInfo& info);
  // Before a window shows: a highlight the keyboard left in it goes.
  void DropKeyboardHighlight(OrvoMenuForm& window);
  void MenuEventHandler(Control* sender, const EventArgs& e);
  void SubMenuEventHandler(Control* sender, const EventArgs& e);
  // Whether the pointer is on the row of `window` whose name label is `row`.
  static bool PointerOnRowOf(Control* window, const Label* row);
  // Drops every reference to a window that is about to be destroyed.
  void ForgetForm(const Form* form);
  // Drops a host label that is being destroyed, and destroys the window cached for it.
  void ForgetLabel(const Label* label);
  // The MenuInfo in a window's Tag, or nullptr when the Tag holds none.
  static MenuInfo* InfoOf(Control* window);

  // Windows built by the manager, by the label they were built for: a host's invoking label or a
  // submenu row's name label.
  std::unordered_map<const Control*, std::unique_ptr<OrvoMenuForm>> menuform_store;
  // Registered menus by exact name.
  std::unordered_map<std::string, std::unique_ptr<OrvoMenu>> menu_store;
  // Windows shown since all open windows were last closed; may repeat, may hold hidden ones.
  std::vector<OrvoMenuForm*> open_orvo_menu_forms;
  // The invoking labels of showMenu from a point, one per menu name, moved to each new point.
  std::unordered_map<std::string, std::unique_ptr<Label>> point_labels;
  // Layout records of the windows in menuform_store.
  std::unordered_map<const Form*, FormLayout> form_layouts;
  // Windows handed to the host by CreateMenuForm and still alive; the submenu signal can link
  // them with the manager's own windows.
  std::vector<Form*> host_forms;
  // Host labels whose destruction the manager listens to, so that it listens once per label.
  std::unordered_set<const Control*> watched_labels;
  // The host's handler of closed menus, or empty.
  MenuClosedFunction menu_closed_handler;
  // Whether placement keeps every menu window on its screen.
  bool fit_to_screen = false;
  // Whether '&' marks access keys in names (setAccessKeys).
  bool access_keys = false;
  // Menu bars alive, and the menu each of their title labels opens.
  std::vector<MenuBar*> menu_bars;
  std::unordered_map<const Control*, std::string> bar_title_menus;
};

}  // namespace Kelmo
