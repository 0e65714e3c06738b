// Label: text, border, image cell and the auto-size rule.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "kelmo/control.hpp"
#include "toolkit/control_access.hpp"
#include "toolkit/diagnostics.hpp"
#include "toolkit/text/access_keys.hpp"

namespace Kelmo {
namespace {

// The size every new label starts with, given through SetInitialSize rather than SetSize.
constexpr Kelmo::Size DEFAULT_LABEL_SIZE{100, 23};

// Border thickness in pixels on each side; None, and any value not listed, gives 0.
int BorderWidth(Kelmo::BorderStyle style) {
  switch (style) {
    case Kelmo::BorderStyle::FixedSingle:
      return 1;
    case Kelmo::BorderStyle::Fixed3D:
      return 2;
    case Kelmo::BorderStyle::None:
      break;
  }
  return 0;
}

// A side of the padding, wide enough to add up without overflow; a negative one counts as none.
std::int64_t Side(int padding) { return std::max(padding, 0); }

}  // namespace

// SetInitialSize sets the bounds without notifying anyone, since a label under construction has no
// parent, no children and no pixels.
Label::Label() : m_font(Font::Default()) {
  detail::ControlAccess::SetInitialSize(*this, DEFAULT_LABEL_SIZE);
}

Label::~Label() = default;

Padding Label::BorderWidths() const {
  const int width = BorderWidth(BorderStyle());
  return {width, width, width, width};
}

// With AutoSize on and a font set, the requested size is ignored and the size comes from the shown
// text plus both borders and the non-negative padding, summed in 64 bits and then clamped. For
// example, text measuring 40x15 with a FixedSingle border and padding 2 on every side gives 2+40+4
// = 46 by 2+15+4 = 21.
Size Label::ConstrainSize(Kelmo::Size requested) const {
  if (!m_auto_size || !m_font) return Control::ConstrainSize(requested);
  const Kelmo::Size text = m_font->Measure(ShownText());
  const std::int64_t border = 2 * BorderWidth(BorderStyle());
  const Padding padding = GetPadding();
  return {detail::ClampToInt(border + text.Width + Side(padding.Left) + Side(padding.Right)),
          detail::ClampToInt(border + text.Height + Side(padding.Top) + Side(padding.Bottom))};
}

// The client area shrunk by the padding, with width and height never below zero: a client 10 wide
// with left and right padding of 8 each gives width 10-16 = -6, which becomes 0.
Rectangle Label::ContentRectangle() const {
  const Rectangle client = ClientRectangle();
  const Padding padding = GetPadding();
  const std::int64_t width = std::int64_t{client.Width} - Side(padding.Left) - Side(padding.Right);
  const std::int64_t height =
      std::int64_t{client.Height} - Side(padding.Top) - Side(padding.Bottom);
  return {detail::ClampToInt(client.X + Side(padding.Left)),
          detail::ClampToInt(client.Y + Side(padding.Top)),
          detail::ClampToInt(std::max<std::int64_t>(width, 0)),
          detail::ClampToInt(std::max<std::int64_t>(height, 0))};
}

void Label::ApplyAutoSize() {
  // SetBounds asks ConstrainSize, which answers with the text's size while AutoSize is on.
  if (m_auto_size) SetSize(Size());
}

// ReadAccessKey must run before ApplyAutoSize, because ConstrainSize measures ShownText, which is
// derived from the parsed access key.
void Label::SetText(std::string text) {
  if (m_text == text) return;
  m_text = std::move(text);
  ReadAccessKey();
  Invalidate();
  ApplyAutoSize();
}

void Label::SetUseMnemonic(bool on) {
  if (m_use_mnemonic == on) return;
  m_use_mnemonic = on;
  ReadAccessKey();
  Invalidate();
  ApplyAutoSize();
}

// With mnemonics off, no parsed copy is kept and ShownText falls back to the raw text.
void Label::ReadAccessKey() {
  if (!m_use_mnemonic) {
    m_access_key.reset();
    return;
  }
  m_access_key = std::make_unique<detail::AccessKeyText>(detail::ParseAccessKeys(m_text));
}

const std::string& Label::ShownText() const { return m_access_key ? m_access_key->shown : m_text; }

void Label::SetAutoSize(bool on) {
  if (m_auto_size == on) return;
  m_auto_size = on;
  ApplyAutoSize();
}

void Label::OnPaddingChanged() {
  Invalidate();
  ApplyAutoSize();
}

void Label::SetAutoEllipsis(bool on) {
  if (m_auto_ellipsis == on) return;
  m_auto_ellipsis = on;
  Invalidate();
}

// The style is kept in a single byte and read back through BorderStyle().
void Label::SetBorderStyle(Kelmo::BorderStyle style) {
  if (BorderStyle() == style) return;
  m_border_style = static_cast<std::uint8_t>(style);
  Invalidate();
  ApplyAutoSize();
  // The client area moved inside the new border, and docked children follow it.
  detail::ControlAccess::ChildrenMoved(*this);
  RequestLayout();
}

void Label::SetTextAlign(ContentAlignment align) {
  if (TextAlign() == align) return;
  m_text_align = static_cast<std::uint8_t>(align);
  Invalidate();
}

void Label::SetImageList(std::shared_ptr<Kelmo::ImageList> list) {
  if (m_image_list == list) return;
  m_image_list = std::move(list);
  Invalidate();
}

// Only values below -1 are rejected here, and they throw instead of going to the diagnostic
// handler; -1 means no image.
void Label::SetImageIndex(int i) {
  if (i < -1)
    throw std::out_of_range("Label::SetImageIndex: index " + std::to_string(i) +
                            " is below -1; use -1 for no image");
  if (m_image_index == i) return;
  m_image_index = i;
  Invalidate();
}

// A null font is reported and the current font stays, so m_font set in the constructor is never
// replaced by null here.
void Label::SetFont(std::shared_ptr<Kelmo::Font> font) {
  if (!font) {
    detail::Diagnose("Label::SetFont: the font is nullptr; pass a font such as Font::Default()");
    return;
  }
  if (m_font == font) return;
  m_font = std::move(font);
  Invalidate();
  ApplyAutoSize();
}

}  // namespace Kelmo
