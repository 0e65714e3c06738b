// PROVISIONAL (owner: painter work): placeholders so the toolkit links before the painter lands.
// Delete this file when paint/ implements these.
#include "kelmo/desktop.hpp"
#include "toolkit/paint/painter.hpp"

namespace Kelmo {

void Control::OnPaint(detail::Painter&) const {}
void Label::OnPaint(detail::Painter&) const {}
void Control::Invalidate() {}
std::shared_ptr<Image> Desktop::Grab(const Control& c) { return Image::Create(c.Width(), c.Height()); }
std::shared_ptr<Image> Desktop::GrabScreen() {
  return Image::Create(PrimaryScreenBounds().Width, PrimaryScreenBounds().Height);
}
WindowFrame Desktop::RenderWindow(Form&) { return {}; }

}  // namespace Kelmo
