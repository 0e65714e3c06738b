// Forward declarations of Kelmo's public types, for headers that only pass them around.
#pragma once

namespace Kelmo {
struct Point;
struct Size;
struct Rectangle;
struct Padding;
struct Color;
struct EventArgs;
struct MouseEventArgs;
struct KeyEventArgs;
enum class Key;
class Image;
class ImageList;
class Font;
class Control;
class ControlCollection;
class Panel;
class Label;
class Form;
class Timer;
class Desktop;
class Screen;
class CustomMenuItem;
class OrvoMenu;
class MenuInfo;
class OrvoMenuForm;
class OrvoMenuManager;
class MenuBar;
}  // namespace Kelmo
