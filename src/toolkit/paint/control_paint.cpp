// How the toolkit's widgets look: back colour and background image, label images, text, borders.
#include "kelmo/control.hpp"
#include "toolkit/control_extras.hpp"
#include "toolkit/paint/image_access.hpp"
#include "toolkit/paint/painter.hpp"
#include "toolkit/text/access_keys.hpp"

namespace Kelmo {
namespace {

// A one-pixel frame in one colour around the whole control.
void DrawSingleBorder(detail::Painter& painter, Kelmo::Size size, Color color) {
  const int width = size.Width;
  const int height = size.Height;
  painter.FillRect({0, 0, width, 1}, color);
  painter.FillRect({0, height - 1, width, 1}, color);
  painter.FillRect({0, 1, 1, height - 2}, color);
  painter.FillRect({width - 1, 1, 1, height - 2}, color);
}

// A two-pixel sunken frame: dark above and to the left, light below and to the right, as if the
// control were pressed into its parent. The inner ring is drawn first so that, where the rings
// overlap on a control only two pixels high, the outer ring shows: a dark line over a white one,
// which is how separators look.
void DrawSunkenBorder(detail::Painter& painter, Kelmo::Size size) {
  const int width = size.Width;
  const int height = size.Height;
  painter.FillRect({1, height - 2, width - 2, 1}, SystemColors::ControlLight());
  painter.FillRect({width - 2, 1, 1, height - 2}, SystemColors::ControlLight());
  painter.FillRect({1, 1, width - 3, 1}, SystemColors::ControlDarkDark());
  painter.FillRect({1, 1, 1, height - 3}, SystemColors::ControlDarkDark());
  painter.FillRect({0, 0, width - 1, 1}, SystemColors::ControlDark());
  painter.FillRect({0, 0, 1, height - 1}, SystemColors::ControlDark());
  painter.FillRect({0, height - 1, width, 1}, SystemColors::ControlLightLight());
  painter.FillRect({width - 1, 0, 1, height}, SystemColors::ControlLightLight());
}

}  // namespace

void Control::OnPaint(detail::Painter& painter) const {
  const Rectangle client = ClientRectangle();
  // Blended, not copied: a transparent or translucent control lets its parent's pixels show.
  painter.FillRect(client, BackColor());
  if (m_extras && m_extras->background_image) {
    painter.NoteShown(m_extras->background_image, client);
    painter.DrawImageLayout(*m_extras->background_image, client, m_extras->background_layout);
  }
}

bool Control::PaintsOpaque() const {
  if (BorderWidths() != Padding{}) return false;
  if (BackColor().A == 255) return true;
  if (!m_extras || !m_extras->background_image) return false;
  const Image& image = *m_extras->background_image;
  const ImageLayout layout = m_extras->background_layout;
  const bool covers_client = layout == ImageLayout::Stretch || layout == ImageLayout::Tile;
  return covers_client && image.Width() > 0 && image.Height() > 0 &&
         detail::ImageAccess::IsOpaque(image);
}

void Label::OnPaint(detail::Painter& painter) const {
  Control::OnPaint(painter);
  const Rectangle content = ContentRectangle();
  const bool enabled = IsEnabledInTree();
  {
    detail::PainterStateSaver saver(painter);
    painter.ClipTo(content);
    // The whole cell: a list given another image size draws its images there at the new size.
    if (m_image_list && m_image_index >= 0) painter.NoteShown(m_image_list, content);
    if (const auto image = m_image_list ? m_image_list->At(m_image_index) : nullptr) {
      painter.NoteShown(image, content);
      const Kelmo::Size size = m_image_list->ImageSize();
      painter.DrawImage(*image,
                        {content.X + (content.Width - size.Width) / 2,
                         content.Y + (content.Height - size.Height) / 2, size.Width, size.Height},
                        enabled ? detail::ImageTone::Normal : detail::ImageTone::Disabled);
    }
    if (m_font)
      painter.DrawText(
          *m_font, ShownText(), content, TextAlign(),
          enabled ? ForeColor() : SystemColors::GrayText(),
          m_access_key ? m_access_key->key_index : std::nullopt,
          m_auto_ellipsis ? detail::TextOverflow::Ellipsis : detail::TextOverflow::Clip);
  }
  if (BorderStyle() == Kelmo::BorderStyle::FixedSingle)
    DrawSingleBorder(painter, Size(), SystemColors::WindowFrame());
  else if (BorderStyle() == Kelmo::BorderStyle::Fixed3D)
    DrawSunkenBorder(painter, Size());
}

}  // namespace Kelmo
