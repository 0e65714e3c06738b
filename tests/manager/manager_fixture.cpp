// The manager tests' fixture.
#include "manager/manager_fixture.hpp"

#include <algorithm>
#include <any>

#include "menu/trim.hpp"

namespace KelmoTest {

// Base setup runs first; a borderless host at the origin puts each label's client corner at
// exactly `at` on screen.
void ManagerTest::SetUp() {
  KelmoTest::SetUp();
  m_host.SetBorderless(true);
  m_host.SetBounds({0, 0, 400, 40});
}

std::shared_ptr<Kelmo::ImageList> ManagerTest::Images(int count) {
  auto list = std::make_shared<Kelmo::ImageList>();
  for (int i = 0; i < count; ++i) list->Add(Kelmo::Image::Create(16, 16, Swatch(i)));
  return list;
}

// Each channel stays in range by its own modulo: (40*i)%256, 200-(30*i)%200 and 90+(20*i)%160; for
// i = 1 that gives (40, 170, 110).
Kelmo::Color ManagerTest::Swatch(int i) {
  return Kelmo::Color::FromRgb(40 * i % 256, 200 - 30 * i % 200, 90 + 20 * i % 160);
}

// The fixture owns the label through m_labels, so the returned pointer stays valid until the
// fixture is torn down.
Kelmo::Label* ManagerTest::HostLabel(const std::string& text, Kelmo::Point at) {
  m_labels.push_back(std::make_unique<Kelmo::Label>());
  Kelmo::Label* label = m_labels.back().get();
  label->SetText(text);
  label->SetBounds({at.X, at.Y, 60, 20});
  m_host.Controls().Add(label);
  return label;
}

Kelmo::MenuItemList& ManagerTest::ItemsOf(const std::string& menu) {
  Kelmo::Label* label = HostLabel(menu);
  // The window is kept in m_built because the returned list is reached through its MenuInfo.
  m_built.push_back(mgr().CreateMenuForm(label, false));
  EXPECT_NE(m_built.back(), nullptr) << "menu '" << menu << "' is not registered";
  return *InfoOf(*m_built.back()).GetCustomMenuItemList();
}

Kelmo::MenuInfo& ManagerTest::InfoOf(Kelmo::Control& window) {
  // std::any_cast throws std::bad_any_cast if the window's Tag holds anything other than a
  // shared_ptr<MenuInfo>.
  return *std::any_cast<std::shared_ptr<Kelmo::MenuInfo>>(window.Tag());
}

Kelmo::OrvoMenuForm* ManagerTest::WindowOf(const Kelmo::Control& row_label) {
  return dynamic_cast<Kelmo::OrvoMenuForm*>(row_label.TopLevelControl());
}

// Integer halves of the client size; a 60 x 20 label gives (30, 10) before conversion to screen.
Kelmo::Point ManagerTest::CentreOf(const Kelmo::Control& c) {
  const Kelmo::Rectangle client = c.ClientRectangle();
  return c.PointToScreen({client.Width / 2, client.Height / 2});
}

Kelmo::Label* ManagerTest::NameLabel(Kelmo::MenuItemList& items, const std::string& name) {
  for (auto& item : items)
    if (!item->IsLine() && Kelmo::detail::TrimWhiteSpace(item->GetNameLabel()->Text()) == name)
      return item->GetNameLabel();
  // Separators are skipped; when no row matches, the test is marked failed but goes on with
  // nullptr.
  ADD_FAILURE() << "no row named '" << name << "'";
  return nullptr;
}

std::vector<std::string> ManagerTest::RowTexts(Kelmo::OrvoMenuForm& window) {
  std::vector<Kelmo::Label*> names;
  for (Kelmo::Control* child : window.GetTextPanel()->Controls()) {
    auto* label = dynamic_cast<Kelmo::Label*>(child);
    // Name cells start the row at x 0; shortcut cells follow them and separators are indented.
    if (label && label->Left() == 0) names.push_back(label);
  }
  // Panel order need not follow row order, so the names are sorted by their vertical position.
  std::sort(names.begin(), names.end(),
            [](const Kelmo::Label* a, const Kelmo::Label* b) { return a->Top() < b->Top(); });
  std::vector<std::string> texts;
  for (const Kelmo::Label* label : names)
    texts.push_back(Kelmo::detail::TrimWhiteSpace(label->Text()));
  return texts;
}

Kelmo::MyDelegateFunction ManagerTest::Recorder() {
  return [this](const std::string& menu, const std::string& item) {
    m_clicks.push_back(menu + "/" + item);
  };
}

}  // namespace KelmoTest
