// Showing menus and submenus: the window cache, the open list and the two window signals.
//
// Windows talk back to the manager through two property changes raised inside their setters:
// the closing signal (Enabled set false, then straight back to true) restores the invoking
// label, and the submenu signal (TabIndex toggled) opens the submenu of the row just entered.
// The manager keeps one window per invoking label (or per submenu row), built on first use and
// only placed again afterwards. Host labels and host-owned windows may be destroyed at any time,
// so the manager listens to their Disposed events and drops every reference it holds to them.
#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <utility>

#include "kelmo/menu_manager.hpp"
#include "menu/trim.hpp"
#include "toolkit/control_access.hpp"
#include "toolkit/diagnostics.hpp"
#include "window/menu_closing.hpp"

namespace Kelmo {

MenuInfo* OrvoMenuManager::InfoOf(Control* window) {
  if (!window) return nullptr;
  auto* held = std::any_cast<std::shared_ptr<MenuInfo>>(&window->Tag());
  return held ? held->get() : nullptr;
}

// ---- Building windows ------------------------------------------------------------------------

std::string OrvoMenuManager::RowsMenuOf(const Label& cntrl) const {
  const auto title = bar_title_menus.find(&cntrl);
  return title != bar_title_menus.end() ? title->second : detail::TrimWhiteSpace(cntrl.Text());
}

bool OrvoMenuManager::MenuOpenFrom(const Label* invoker) const {
  return std::any_of(open_orvo_menu_forms.begin(), open_orvo_menu_forms.end(),
                     [invoker](OrvoMenuForm* form) {
                       const MenuInfo* info = InfoOf(form);
                       return form->Visible() && info && info->GetInovokedByLabel() == invoker;
                     });
}

std::unique_ptr<OrvoMenuForm> OrvoMenuManager::CreateMenu(Label* cntrl, bool submenu) {
  const std::string rows_menu = RowsMenuOf(*cntrl);
  OrvoMenu* menu = FindMenu(rows_menu);
  KELMO_CHECK(menu != nullptr);  // every caller checks the name first
  auto form = std::make_unique<OrvoMenuForm>();
  // The record shares the menu's own list, so the rows' handlers see the menu as it is now.
  MenuItemList& list = menu->getMenuItemList();
  form->SetTag(std::make_shared<MenuInfo>(&list));
  AddMenuItems2Panel(form->GetImagesPanel(), form->GetTextPanel(), list);
  ResizePanel(form.get(), form->GetTextPanel(), rows_menu);
  if (submenu)
    Prepare2ShowSubMenu(form.get(), cntrl);
  else
    Prepare2ShowMenu(form.get(), cntrl);
  form_layouts[form.get()] = FormLayout{rows_menu, list.size()};
  return form;
}

std::unique_ptr<OrvoMenuForm> OrvoMenuManager::BuildMenuForm(Label* lbl, bool submenu) {
  auto form = CreateMenu(lbl, submenu);
  form->EnabledChanged +=
      [this](Control* sender, const EventArgs& e) { MenuEventHandler(sender, e); };
  form->TabIndexChanged +=
      [this](Control* sender, const EventArgs& e) { SubMenuEventHandler(sender, e); };
  form->KeyDown += [this](Control* sender, const KeyEventArgs& e) { Menu_KeyDown(sender, e); };
  return form;
}

std::unique_ptr<OrvoMenuForm> OrvoMenuManager::CreateMenuForm(Label* lbl, bool menu_type) {
  if (!lbl) {
    detail::Diagnose("CreateMenuForm: lbl is nullptr; pass the label whose text names the menu");
    return nullptr;
  }
  if (!FindMenuFor("CreateMenuForm", RowsMenuOf(*lbl))) return nullptr;
  auto form = BuildMenuForm(lbl, menu_type);
  // The host owns this window; once it is destroyed no record of ours may point at it.
  Form* owned_by_host = form.get();
  host_forms.push_back(owned_by_host);
  form->Disposed += [this, owned_by_host](Control*, const EventArgs&) {
    std::erase(host_forms, owned_by_host);
    ForgetForm(owned_by_host);
  };
  return form;
}

void OrvoMenuManager::RelayOutIfRobbed(OrvoMenuForm* form) {
  const auto found = form_layouts.find(form);
  if (found == form_layouts.end()) return;
  FormLayout& laid_out = found->second;
  OrvoMenu* menu = FindMenu(laid_out.rows_menu);
  KELMO_CHECK(menu != nullptr);  // deleteMenu drops the records of its menu's windows
  MenuItemList& list = menu->getMenuItemList();
  Panel* icons = form->GetImagesPanel();
  Panel* texts = form->GetTextPanel();

  // A label sits in one window at a time, so a later window built for the same menu took the
  // rows away; entries added since this window was built are not its business.
  const auto gone = [&](const std::unique_ptr<CustomMenuItem>& item) {
    if (!item) return false;
    if (item->IsLine()) return item->GetLineLabel()->Parent() != texts;
    return item->GetImageLabel()->Parent() != icons || item->GetNameLabel()->Parent() != texts ||
           item->GetShortcutLabel()->Parent() != texts;
  };
  const std::size_t given = std::min(laid_out.entries, list.size());
  if (!laid_out.refill &&
      std::none_of(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(given), gone))
    return;

  AddMenuItems2Panel(icons, texts, list);
  ResizePanel(form, texts, laid_out.rows_menu);
  laid_out.entries = list.size();
  laid_out.refill = false;
}

// ---- Showing ---------------------------------------------------------------------------------

bool OrvoMenuManager::showMenu(Label* cntrl, const std::string& menuname) {
  if (!cntrl) {
    detail::Diagnose("showMenu: cntrl is nullptr; pass the label to show the menu from");
    return false;
  }
  OrvoMenu* backgrounds = FindMenuFor("showMenu", menuname);
  if (!backgrounds) return false;
  // A cached window keeps the rows it was built with, so the label's text matters only once.
  const bool cached = menuform_store.contains(cntrl);
  if (!cached) {
    if (!FindMenuFor("showMenu (the label's text)", RowsMenuOf(*cntrl))) return false;
  }

  // The menus this replaces are reported once the new one is up, so a closed handler that shows
  // yet another menu replaces this one in turn.
  detail::CloseFor(CloseReason::Replaced, [&] {
    if (!open_orvo_menu_forms.empty()) RemoveOpenOrvoMenuForms();
    // Sunk before placement, so the window is placed against the sunken label's client area.
    cntrl->SetBorderStyle(BorderStyle::Fixed3D);

    OrvoMenuForm* form = nullptr;
    if (!cached) {
      auto built = BuildMenuForm(cntrl, false);
      form = built.get();
      form_layouts[form].top_level = true;
      menuform_store.emplace(cntrl, std::move(built));
      // A label may get a window again after deleteMenu took its first one.
      if (watched_labels.insert(cntrl).second)
        cntrl->Disposed += [this, cntrl](Control*, const EventArgs&) { ForgetLabel(cntrl); };
    } else {
      form = menuform_store.at(cntrl).get();
      RelayOutIfRobbed(form);
      Prepare2ShowMenu(form, cntrl);
    }

    if (MenuInfo* info = InfoOf(form)) info->SetInovokedByLabel(cntrl);
    DropKeyboardHighlight(*form);
    open_orvo_menu_forms.push_back(form);
    form->SetBackground(backgrounds->getMenuLeftImage(), backgrounds->getMenuLeftImageLayout(),
                        backgrounds->getMenuRightImage(), backgrounds->getMenuRightImageLayout());
    form->Show();
  });
  return true;
}

bool OrvoMenuManager::showMenu(Point location, const std::string& menuname) {
  if (!FindMenuFor("showMenu", menuname)) return false;
  // One invoking label per menu name, moved to each new point, so repeated calls reuse one
  // window instead of building a new one every time.
  std::unique_ptr<Label>& label = point_labels[menuname];
  if (!label) {
    label = std::make_unique<Label>();
    label->SetText(menuname);
  }
  label->SetLocation(location);
  return showMenu(label.get(), menuname);
}

void OrvoMenuManager::RemoveOpenOrvoMenuForms() {
  // Indexing rather than iterators: nothing here should change the list, but if it did, the
  // walk would stay in bounds.
  for (std::size_t i = 0; i < open_orvo_menu_forms.size(); ++i) {
    OrvoMenuForm* form = open_orvo_menu_forms[i];
    MenuInfo* info = InfoOf(form);
    if (Label* invoking = info ? info->GetInovokedByLabel() : nullptr) {
      invoking->SuspendLayout();
      invoking->SetBorderStyle(BorderStyle::None);
      invoking->ResumeLayout();
      info->SetInovokedByLabel(nullptr);
    }
    form->Hide();
  }
  open_orvo_menu_forms.clear();
}

// ---- Signals ---------------------------------------------------------------------------------

void OrvoMenuManager::MenuEventHandler(Control* sender, const EventArgs& /*e*/) {
  // The signal is false-then-true; only the change to false means anything.
  if (!sender || sender->Enabled()) return;
  MenuInfo* info = InfoOf(sender);
  if (!info) return;
  if (Label* invoking = info->GetInovokedByLabel()) {
    invoking->SetBorderStyle(BorderStyle::None);
    info->SetInovokedByLabel(nullptr);
  }
  info->SetSelectedMenuItemName(std::nullopt);
}

void OrvoMenuManager::SubMenuEventHandler(Control* sender, const EventArgs& /*e*/) {
  MenuInfo* info = InfoOf(sender);
  if (!info) return;
  Label* row = info->GetSelectedMenuLabel();
  if (!row) {
    detail::Diagnose("submenu signal: no row of the window is selected; enter a submenu row first");
    return;
  }

  const std::string name = detail::TrimWhiteSpace(row->Text());
  const auto cached = menuform_store.find(row);
  OrvoMenuForm* submenu = cached != menuform_store.end() ? cached->second.get() : nullptr;

  // One open submenu per menu: the one another row of this window opened goes first, with
  // whatever it has open, even when this row's own turns out to open nothing.
  if (Form* other = info->GetSubMenuForm(); other != nullptr && other != submenu) {
    if (MenuInfo* other_info = InfoOf(other);
        other_info && other_info->GetParentMenuForm() == sender)
      other->Hide();
    info->SetSubMenuForm(nullptr);
  }
  OrvoMenu* menu = submenu ? nullptr : FindMenu(name);
  if (!submenu && !menu) {
    detail::Diagnose("submenu row '" + name + "' opens nothing: menu '" + name +
                     "' is not registered; call newMenu first");
    return;
  }
  // A label sits in one window at a time, so opening a menu that already shows in this chain
  // would empty the window that shows it (its own window, for a menu listing itself).
  MenuInfo* submenu_info = submenu ? InfoOf(submenu) : nullptr;
  const MenuItemList* rows =
      submenu_info ? submenu_info->GetCustomMenuItemList() : &menu->getMenuItemList();
  if (ShowsInChain(sender, rows)) {
    detail::Diagnose("submenu row '" + name +
                     "' opens nothing: its menu is already open in this chain of windows; a "
                     "menu cannot open inside itself");
    return;
  }

  if (submenu) {
    RelayOutIfRobbed(submenu);
    Prepare2ShowSubMenu(submenu, row);
  } else {
    auto built = BuildMenuForm(row, true);
    submenu = built.get();
    menuform_store.emplace(row, std::move(built));
  }

  info->SetSubMenuForm(submenu);
  if (MenuInfo* sub_info = InfoOf(submenu)) {
    sub_info->SetParentMenuForm(dynamic_cast<Form*>(sender));
    sub_info->SetOpeningLabel(row);
  }
  DropKeyboardHighlight(*submenu);
  open_orvo_menu_forms.push_back(submenu);
  const detail::ControlRef shown(submenu);
  submenu->Show();
  // A pointer resting on the row that opened a submenu is reading it or on its way there: the
  // submenu waits for it instead of hiding by its own clock. Leaving the row decides its fate
  // (another row, an edge, or resting off the way to it).
  if (shown.Get() != nullptr && submenu->Visible() && PointerOnRowOf(sender, row))
    submenu->DisableTimer();
}

bool OrvoMenuManager::PointerOnRowOf(Control* window, const Label* row) {
  MenuInfo* info = InfoOf(window);
  const Control* hovered = Desktop::Current().Hovered();
  if (!info || !hovered) return false;
  for (const auto& item : *info->GetCustomMenuItemList()) {
    if (!item || item->IsLine() || item->GetNameLabel() != row) continue;
    return hovered == item->GetImageLabel() || hovered == item->GetNameLabel() ||
           hovered == item->GetShortcutLabel();
  }
  return false;
}

bool OrvoMenuManager::ShowsInChain(Control* window, const MenuItemList* rows) {
  // Parent links always name the window a submenu was opened from, but a bound on the walk
  // keeps any loop among them from hanging the pointer.
  std::size_t steps = menuform_store.size() + host_forms.size() + 1;
  for (Control* step = window; step && steps > 0; --steps) {
    MenuInfo* info = InfoOf(step);
    if (!info) return false;
    if (info->GetCustomMenuItemList() == rows) return true;
    step = info->GetParentMenuForm();
    // The chain is open only as far up as its windows are visible.
    if (step && !step->Visible()) return false;
  }
  return false;
}

// ---- Forgetting what the host destroys -------------------------------------------------------

void OrvoMenuManager::ForgetForm(const Form* form) {
  std::erase(open_orvo_menu_forms, form);
  form_layouts.erase(form);
  const auto unlink = [form](Control* window) {
    MenuInfo* info = InfoOf(window);
    if (!info) return;
    if (info->GetSubMenuForm() == form) info->SetSubMenuForm(nullptr);
    if (info->GetParentMenuForm() == form) info->SetParentMenuForm(nullptr);
  };
  for (auto& [key, window] : menuform_store) unlink(window.get());
  for (Form* window : host_forms) unlink(window);
}

void OrvoMenuManager::ForgetLabel(const Label* label) {
  watched_labels.erase(label);
  const auto forget_invoker = [label](Control* window) {
    MenuInfo* info = InfoOf(window);
    if (info && info->GetInovokedByLabel() == label) info->SetInovokedByLabel(nullptr);
  };
  for (auto& [key, window] : menuform_store) forget_invoker(window.get());
  for (Form* window : host_forms) forget_invoker(window);

  const auto found = menuform_store.find(label);
  if (found == menuform_store.end()) return;
  // Nothing can show this window again without its label, so it goes; first every reference to
  // it, then the window itself as `orphan` leaves scope. Open, it closes first, as any menu the
  // host takes away; the host hears of that only once no reference is left, so a closed handler
  // that throws finds the manager consistent.
  std::unique_ptr<OrvoMenuForm> orphan = std::move(found->second);
  menuform_store.erase(found);
  detail::CloseFor(CloseReason::Replaced, [&] {
    orphan->Hide();
    ForgetForm(orphan.get());
  });
}

}  // namespace Kelmo
