// The widget tree: Control and its concrete widgets Panel, Label and Form.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kelmo/event.hpp"
#include "kelmo/export.hpp"
#include "kelmo/font.hpp"
#include "kelmo/geometry.hpp"
#include "kelmo/image.hpp"

namespace Kelmo {

class Control;
class Form;

namespace detail {
struct ChildList;
struct ControlExtras;
struct AccessKeyText;
class Painter;
struct ControlAccess;
}  // namespace detail

// A container's children, front to back (the first child is drawn on top and hit first).
// The container borrows them: it never deletes a child, and a child that is destroyed takes
// itself out of its container.
class KELMO_API ControlCollection {
 public:
  ControlCollection(const ControlCollection&) = delete;
  ControlCollection& operator=(const ControlCollection&) = delete;
  ~ControlCollection();

  // Appends c, first taking it out of its former container. Adding nullptr, a Form, the
  // container itself or one of its ancestors is refused with a diagnostic.
  void Add(Control* c);
  // Takes c out; a control that is not a child is ignored.
  void Remove(Control* c);
  bool Contains(const Control* c) const;
  int Count() const;
  // nullptr when index is out of range.
  Control* At(int index) const;
  // Takes every child out (they are orphaned, not destroyed).
  void Clear();
  std::vector<Control*>::const_iterator begin() const;
  std::vector<Control*>::const_iterator end() const;

 private:
  friend class Control;
  friend struct detail::ControlAccess;
  explicit ControlCollection(Control* owner);
  // Where the children lie changed: any index of their places is out of date.
  void ChildrenMoved();
  // The children, front to back; the same empty list for a control that never had any.
  const std::vector<Control*>& Items() const;

  Control* m_owner;
  // Made when the first child is added: most widgets never have children, and a menu has
  // thousands of them.
  std::unique_ptr<detail::ChildList> m_children;
};

// The base of every widget. Not copyable or movable; the creator owns a widget and may delete it
// at any time, also from inside one of its own event handlers.
class KELMO_API Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  // Raises Disposed, leaves the container, orphans the children and makes the desktop forget
  // this control (pointer, hover, window order, pending repaints).
  virtual ~Control();

  Control* Parent() const { return m_parent; }
  // The Form at the root of this control's tree, or nullptr when the root is not a Form.
  Control* TopLevelControl() const;
  ControlCollection& Controls() { return m_controls; }
  const ControlCollection& Controls() const { return m_controls; }

  // Position in the parent's client area (a Form: on the screen) and outer size.
  int Left() const { return m_bounds.X; }
  int Top() const { return m_bounds.Y; }
  int Width() const { return m_bounds.Width; }
  int Height() const { return m_bounds.Height; }
  void SetLeft(int x) { SetBounds({x, m_bounds.Y, m_bounds.Width, m_bounds.Height}); }
  void SetTop(int y) { SetBounds({m_bounds.X, y, m_bounds.Width, m_bounds.Height}); }
  void SetWidth(int w) { SetBounds({m_bounds.X, m_bounds.Y, w, m_bounds.Height}); }
  void SetHeight(int h) { SetBounds({m_bounds.X, m_bounds.Y, m_bounds.Width, h}); }
  Point Location() const { return {m_bounds.X, m_bounds.Y}; }
  void SetLocation(Point p) { SetBounds({p.X, p.Y, m_bounds.Width, m_bounds.Height}); }
  Kelmo::Size Size() const { return {m_bounds.Width, m_bounds.Height}; }
  void SetSize(Kelmo::Size s) { SetBounds({m_bounds.X, m_bounds.Y, s.Width, s.Height}); }
  Rectangle Bounds() const { return m_bounds; }
  // Sets position and size; the size is first constrained (minimum size, auto-size, >= 0).
  void SetBounds(Rectangle r);

  // The client area in this control's own coordinates: the bounds inside any border.
  Rectangle ClientRectangle() const;
  // Maps a point in client coordinates to the screen. The root of a tree that is not a Form
  // counts as placed on the screen at its location.
  Point PointToScreen(Point p) const;
  Point PointToClient(Point screen) const;

  // False when this control or any ancestor is hidden.
  bool Visible() const;
  void SetVisible(bool visible);
  // This control's own flag. The pointer and the painter treat a control as disabled when it or
  // any ancestor is disabled.
  bool Enabled() const { return m_enabled; }
  // Raises EnabledChanged inside the setter when the value changes.
  void SetEnabled(bool enabled);
  int TabIndex() const;
  // Raises TabIndexChanged inside the setter when the value changes.
  void SetTabIndex(int index);
  std::any& Tag() { return m_tag; }
  const std::any& Tag() const { return m_tag; }
  void SetTag(std::any tag) { m_tag = std::move(tag); }
  const std::string& Name() const;
  void SetName(std::string name);

  // Colours are inherited from the parent until set (SystemColors::Control and ControlText at
  // the root).
  Color BackColor() const;
  void SetBackColor(Color c);
  Color ForeColor() const;
  void SetForeColor(Color c);
  std::shared_ptr<Image> BackgroundImage() const;
  void SetBackgroundImage(std::shared_ptr<Image> img);
  ImageLayout BackgroundImageLayout() const;
  void SetBackgroundImageLayout(ImageLayout layout);

  DockStyle Dock() const;
  void SetDock(DockStyle dock);
  Padding GetPadding() const;
  void SetPadding(Padding padding);
  // Docking is redone at ResumeLayout when a change asked for it while suspended. Calls nest.
  void SuspendLayout();
  void ResumeLayout();

  // Marks this control's visible area for repainting; the painter redraws only damaged areas.
  void Invalidate();

  Event<Control, EventArgs> MouseEnter, MouseLeave, Click, EnabledChanged, TabIndexChanged;
  Event<Control, MouseEventArgs> MouseMove;
  // Raised by Desktop::Wheel on the control under the point, then on each of its ancestors up to
  // its window, each with the point in its own client coordinates and the notches in Delta.
  Event<Control, MouseEventArgs> MouseWheel;
  // Raised on a window by Desktop::PressKey; a window passes keys to none of its children.
  Event<Control, KeyEventArgs> KeyDown;
  // Raised as the widget is destroyed: use only its identity.
  Event<Control, EventArgs> Disposed;
  // Raised after this control joined a container or left one, also when its container was
  // destroyed. A control's window changes when it or any of its ancestors moves.
  Event<Control, EventArgs> ParentChanged;

 protected:
  Control();
  // Thickness of the border on each side; the client area lies inside it.
  virtual Padding BorderWidths() const { return {}; }
  // The size this control accepts when asked for `requested` (a Form keeps its minimum size, an
  // auto-sized label its text's size).
  virtual Kelmo::Size ConstrainSize(Kelmo::Size requested) const;
  // Paints this control (not its children) in its own coordinates; the base fills the back
  // colour and the background image over the client area.
  virtual void OnPaint(detail::Painter& painter) const;
  // True when OnPaint covers every pixel of the bounds with opaque colour, so that nothing under
  // the control needs painting: the base says so for an opaque back colour, or an opaque
  // background image stretched or tiled, without a border. A subclass whose OnPaint leaves
  // pixels of its bounds unpainted returns false.
  virtual bool PaintsOpaque() const;
  // Called after the visible flag changed; a Form uses it to keep the window order.
  virtual void OnVisibleChanged() {}
  // Called after this control was added to a container or left one (also when the container
  // was destroyed); a menu bar uses it to follow the window whose keys it listens to.
  virtual void OnParentChanged() {}
  // Called after the padding changed, before the children are docked again; a label draws its
  // text inside the padding and counts it in its size.
  virtual void OnPaddingChanged() {}
  // True when this control and all its ancestors are enabled.
  bool IsEnabledInTree() const;
  // Docks the children inside the client area less the padding: the last child first, each
  // left-docked child taking a strip of its width, a fill-docked child the rest.
  void PerformLayout();
  // Docks the children now, or once ResumeLayout ends the suspension.
  void RequestLayout();

 private:
  friend class ControlCollection;
  friend struct detail::ControlAccess;

  // What most widgets never set (a name, a background image, docking, a suspended layout, a
  // scroll offset, a tab index, a weak reference), made when the first of it is set: a menu row's
  // labels set none. The padding is kept inline, as every row's name and shortcut cells set it.
  detail::ControlExtras& Extras() const;

  Control* m_parent = nullptr;
  ControlCollection m_controls{this};
  Rectangle m_bounds{};
  std::any m_tag;
  mutable std::unique_ptr<detail::ControlExtras> m_extras;
  Padding m_padding{};
  Color m_back_color{};
  Color m_fore_color{};
  bool m_has_back_color = false;
  bool m_has_fore_color = false;
  bool m_visible = true;
  bool m_enabled = true;
  bool m_layout_pending = false;
  bool m_dying = false;  // the destructor has begun
  // Set by Form: lets the toolkit tell a window from other controls without a dynamic_cast.
  bool m_is_window = false;
};

class KELMO_API Panel : public Control {
 public:
  Panel();
};

class KELMO_API Label : public Control {
 public:
  Label();  // 100 x 23, AutoSize off, no border, TopLeft, no image, Font::Default()
  ~Label() override;

  const std::string& Text() const { return m_text; }
  void SetText(std::string text);
  // While on, the label is exactly its text's size (Font()->Measure(Text())) plus its border
  // and padding, also outside any container; explicit sizes are overridden.
  bool AutoSize() const { return m_auto_size; }
  void SetAutoSize(bool on);
  // The image and the text are drawn inside the label's padding (GetPadding(), none by default).
  // Off by default. While on, text wider than that room is cut after the last whole character
  // that fits beside an ellipsis ("…"; "..." in a font without it, such as the built-in one),
  // and the ellipsis is drawn whole inside the room. Text() stays as set.
  bool AutoEllipsis() const { return m_auto_ellipsis; }
  void SetAutoEllipsis(bool on);
  Kelmo::BorderStyle BorderStyle() const { return static_cast<Kelmo::BorderStyle>(m_border_style); }
  void SetBorderStyle(Kelmo::BorderStyle style);
  ContentAlignment TextAlign() const { return static_cast<ContentAlignment>(m_text_align); }
  void SetTextAlign(ContentAlignment align);
  std::shared_ptr<Kelmo::ImageList> ImageList() const { return m_image_list; }
  void SetImageList(std::shared_ptr<Kelmo::ImageList> list);
  // The image of ImageList() drawn centred; -1 is none. Below -1 throws std::out_of_range.
  int ImageIndex() const { return m_image_index; }
  void SetImageIndex(int i);
  std::shared_ptr<Kelmo::Font> Font() const { return m_font; }
  // nullptr is refused with a diagnostic.
  void SetFont(std::shared_ptr<Kelmo::Font> font);
  // Off by default. While on, a single '&' in the text marks the next character as the access
  // key: it is drawn underlined and the '&' is not drawn; "&&" draws one '&'. AutoSize then
  // measures the text as drawn. Text() stays as set.
  bool UseMnemonic() const { return m_use_mnemonic; }
  void SetUseMnemonic(bool on);

 protected:
  Padding BorderWidths() const override;
  Kelmo::Size ConstrainSize(Kelmo::Size requested) const override;
  void OnPaint(detail::Painter& painter) const override;
  void OnPaddingChanged() override;

 private:
  void ApplyAutoSize();
  // The client area less the padding (a negative side counts as none): where the image and the
  // text go.
  Rectangle ContentRectangle() const;
  // Reads the drawn text and its access key out of Text() while UseMnemonic is on.
  void ReadAccessKey();
  // The text as drawn: without its access-key marks while UseMnemonic is on.
  const std::string& ShownText() const;

  std::string m_text;
  std::shared_ptr<Kelmo::ImageList> m_image_list;
  std::shared_ptr<Kelmo::Font> m_font;
  int m_image_index = -1;
  // A byte each, as a menu has thousands of labels.
  std::uint8_t m_border_style = static_cast<std::uint8_t>(Kelmo::BorderStyle::None);
  std::uint8_t m_text_align = static_cast<std::uint8_t>(ContentAlignment::TopLeft);
  bool m_auto_size = false;
  bool m_auto_ellipsis = false;
  bool m_use_mnemonic = false;
  // While UseMnemonic is on: the text as drawn, and the code point the underline goes under.
  std::unique_ptr<detail::AccessKeyText> m_access_key;
};

// A top-level window, placed in screen coordinates. Created hidden. Its frame, where it has
// one, belongs to the display, so its client size is its size.
class KELMO_API Form : public Control {
 public:
  Form();
  ~Form() override;

  // On a hidden window: makes it visible, brings it to the front and raises Activated.
  // On a visible one: only brings it to the front.
  void Show();
  void Hide();
  Event<Control, EventArgs> Activated;

  Kelmo::Size MinimumSize() const { return m_minimum_size; }
  // Grows the window at once when it is smaller.
  void SetMinimumSize(Kelmo::Size s);
  Kelmo::Size ClientSize() const { return Size(); }
  void SetClientSize(Kelmo::Size s) { SetSize(s); }
  // True: no frame, caption or taskbar button (a pop-up window).
  bool Borderless() const { return m_borderless; }
  void SetBorderless(bool borderless) { m_borderless = borderless; }

 protected:
  Kelmo::Size ConstrainSize(Kelmo::Size requested) const override;
  void OnVisibleChanged() override;

 private:
  Kelmo::Size m_minimum_size{};
  bool m_borderless = false;
};

}  // namespace Kelmo
