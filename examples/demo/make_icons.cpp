// Draws the demo's menu icons and writes them as PNGs (name.png and the highlighted name_hot.png):
// 16 x 16 in the folder, and the same drawings at 32 x 32 in its subfolder 32/ for displays at
// 200 %. The PNGs are committed under assets/icons/; run this again after changing a drawing:
//   kelmo_demo_make_icons <repo>/assets/icons
#include <kelmo/kelmo.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Kelmo::Color;

// The grid every drawing is given on.
constexpr int SIZE = 16;

// A few drawing primitives for flat pictograms, given on a 16 x 16 grid and drawn on an image
// `scale` times larger: each grid pixel is scale x scale pixels, lines are `scale` pixels thick
// and step along the finer pixels, and discs are traced at the image's own resolution, so a
// larger picture has finer edges rather than bigger steps.
class Canvas {
 public:
  explicit Canvas(int scale)
      : m_scale(scale), m_image(Kelmo::Image::Create(SIZE * scale, SIZE * scale)) {}

  void Pixel(int x, int y, Color c) { Fill(x, y, 1, 1, c); }
  void Fill(int x, int y, int w, int h, Color c) {
    for (int j = y * m_scale; j < (y + h) * m_scale; ++j)
      for (int i = x * m_scale; i < (x + w) * m_scale; ++i) m_image->SetPixel(i, j, c);
  }
  void Frame(int x, int y, int w, int h, Color c) {
    Line(x, y, x + w - 1, y, c);
    Line(x, y + h - 1, x + w - 1, y + h - 1, c);
    Line(x, y, x, y + h - 1, c);
    Line(x + w - 1, y, x + w - 1, y + h - 1, c);
  }
  void Line(int x0, int y0, int x1, int y1, Color c) {
    for (int dy = 0; dy < m_scale; ++dy)
      for (int dx = 0; dx < m_scale; ++dx)
        FineLine(x0 * m_scale + dx, y0 * m_scale + dy, x1 * m_scale + dx, y1 * m_scale + dy, c);
  }
  // A filled disc, or a ring when inner > 0, centred on (cx, cy) in half-pixel units.
  void Disc(double cx, double cy, double outer, double inner, Color c) {
    const int side = SIZE * m_scale;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const double ddx = (x + 0.5) / m_scale - cx;
        const double ddy = (y + 0.5) / m_scale - cy;
        const double d2 = ddx * ddx + ddy * ddy;
        if (d2 <= outer * outer && d2 >= inner * inner) m_image->SetPixel(x, y, c);
      }
    }
  }

  const std::shared_ptr<Kelmo::Image>& Image() const { return m_image; }

 private:
  // A one-pixel line of the image's own pixels.
  void FineLine(int x0, int y0, int x1, int y1, Color c) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (true) {
      m_image->SetPixel(x0, y0, c);
      if (x0 == x1 && y0 == y1) break;
      const int twice = 2 * error;
      if (twice >= dy) {
        error += dy;
        x0 += sx;
      }
      if (twice <= dx) {
        error += dx;
        y0 += sy;
      }
    }
  }
  int m_scale = 1;
  std::shared_ptr<Kelmo::Image> m_image;
};

const Color INK = Color::FromRgb(0x30, 0x30, 0x38);
const Color PAPER = Color::FromRgb(0xFF, 0xFF, 0xFF);
const Color BLUE = Color::FromRgb(0x2F, 0x6F, 0xD0);
const Color GREEN = Color::FromRgb(0x2E, 0x9E, 0x48);
const Color RED = Color::FromRgb(0xD0, 0x3A, 0x30);
const Color YELLOW = Color::FromRgb(0xF2, 0xC1, 0x3A);
const Color ORANGE = Color::FromRgb(0xE8, 0x80, 0x20);
const Color PURPLE = Color::FromRgb(0x84, 0x4C, 0xC8);
const Color GREY = Color::FromRgb(0x90, 0x90, 0x98);

void Page(Canvas& c, Color accent) {
  c.Fill(3, 1, 10, 14, PAPER);
  c.Frame(3, 1, 10, 14, INK);
  for (int y = 4; y <= 12; y += 2) c.Line(5, y, 10, y, accent);
}

const std::vector<std::pair<std::string, std::function<void(Canvas&)>>>& Drawings() {
  static const std::vector<std::pair<std::string, std::function<void(Canvas&)>>> drawings = {
      {"new",
       [](Canvas& c) {
         Page(c, GREY);
         c.Disc(12, 12, 4, 0, YELLOW);
         c.Line(12, 9, 12, 14, ORANGE);
         c.Line(9, 11, 14, 11, ORANGE);
       }},
      {"open",
       [](Canvas& c) {
         c.Fill(1, 3, 6, 2, ORANGE);
         c.Fill(1, 5, 14, 9, YELLOW);
         c.Frame(1, 5, 14, 9, ORANGE);
         c.Line(3, 8, 12, 8, ORANGE);
       }},
      {"save",
       [](Canvas& c) {
         c.Fill(1, 1, 14, 14, BLUE);
         c.Fill(4, 1, 8, 5, PAPER);
         c.Fill(9, 2, 2, 3, BLUE);
         c.Fill(3, 9, 10, 6, Color::FromRgb(0xDD, 0xE6, 0xF5));
       }},
      {"exit",
       [](Canvas& c) {
         c.Fill(2, 1, 8, 14, Color::FromRgb(0x9A, 0x62, 0x38));
         c.Frame(2, 1, 8, 14, INK);
         c.Pixel(8, 8, YELLOW);
         c.Line(9, 8, 15, 8, RED);
         c.Line(13, 6, 15, 8, RED);
         c.Line(13, 10, 15, 8, RED);
       }},
      {"document", [](Canvas& c) { Page(c, BLUE); }},
      {"folder",
       [](Canvas& c) {
         c.Fill(1, 3, 6, 2, GREY);
         c.Fill(1, 5, 14, 9, Color::FromRgb(0xC8, 0xC8, 0xD0));
         c.Frame(1, 5, 14, 9, GREY);
       }},
      {"undo",
       [](Canvas& c) {
         c.Disc(8.5, 9.5, 6, 4, BLUE);
         c.Fill(0, 9, 16, 7, Color::Transparent());
         c.Fill(1, 9, 5, 2, BLUE);
         c.Line(3, 7, 3, 12, BLUE);
       }},
      {"redo",
       [](Canvas& c) {
         c.Disc(7.5, 9.5, 6, 4, GREEN);
         c.Fill(0, 9, 16, 7, Color::Transparent());
         c.Fill(10, 9, 5, 2, GREEN);
         c.Line(12, 7, 12, 12, GREEN);
       }},
      {"cut",
       [](Canvas& c) {
         c.Line(4, 1, 10, 10, INK);
         c.Line(11, 1, 5, 10, INK);
         c.Disc(4, 12.5, 3, 1.5, RED);
         c.Disc(12, 12.5, 3, 1.5, RED);
       }},
      {"copy",
       [](Canvas& c) {
         c.Fill(1, 1, 9, 11, PAPER);
         c.Frame(1, 1, 9, 11, GREY);
         c.Fill(6, 4, 9, 11, PAPER);
         c.Frame(6, 4, 9, 11, INK);
         c.Line(8, 7, 12, 7, BLUE);
         c.Line(8, 9, 12, 9, BLUE);
         c.Line(8, 11, 12, 11, BLUE);
       }},
      {"paste",
       [](Canvas& c) {
         c.Fill(2, 2, 11, 13, Color::FromRgb(0xB0, 0x7A, 0x48));
         c.Fill(5, 1, 5, 3, GREY);
         c.Fill(5, 5, 9, 10, PAPER);
         c.Frame(5, 5, 9, 10, INK);
       }},
      {"delete",
       [](Canvas& c) {
         c.Line(3, 3, 12, 12, RED);
         c.Line(4, 3, 13, 12, RED);
         c.Line(12, 3, 3, 12, RED);
         c.Line(13, 3, 4, 12, RED);
       }},
      {"zoom_in",
       [](Canvas& c) {
         c.Disc(6.5, 6.5, 5.5, 4, INK);
         c.Disc(6.5, 6.5, 4, 0, Color::FromRgb(0xDD, 0xEE, 0xFF));
         c.Line(4, 6, 8, 6, GREEN);
         c.Line(6, 4, 6, 8, GREEN);
         c.Line(10, 10, 14, 14, INK);
         c.Line(11, 10, 15, 14, INK);
       }},
      {"zoom_out",
       [](Canvas& c) {
         c.Disc(6.5, 6.5, 5.5, 4, INK);
         c.Disc(6.5, 6.5, 4, 0, Color::FromRgb(0xDD, 0xEE, 0xFF));
         c.Line(4, 6, 8, 6, RED);
         c.Line(10, 10, 14, 14, INK);
         c.Line(11, 10, 15, 14, INK);
       }},
      {"fullscreen",
       [](Canvas& c) {
         c.Frame(1, 2, 14, 12, INK);
         c.Fill(2, 3, 12, 10, Color::FromRgb(0xDD, 0xEE, 0xFF));
         c.Line(3, 4, 6, 4, BLUE);
         c.Line(3, 4, 3, 7, BLUE);
         c.Line(12, 11, 9, 11, BLUE);
         c.Line(12, 11, 12, 8, BLUE);
       }},
      {"help",
       [](Canvas& c) {
         c.Disc(8, 8, 7.5, 0, BLUE);
         c.Line(6, 5, 9, 4, PAPER);
         c.Line(10, 5, 10, 7, PAPER);
         c.Line(9, 8, 8, 9, PAPER);
         c.Pixel(8, 10, PAPER);
         c.Pixel(8, 12, PAPER);
       }},
      {"about",
       [](Canvas& c) {
         c.Disc(8, 8, 7.5, 0, GREEN);
         c.Fill(7, 4, 2, 2, PAPER);
         c.Fill(7, 7, 2, 6, PAPER);
       }},
      // The mark at the right of a submenu row.
      {"submenu",
       [](Canvas& c) {
         for (int i = 0; i < 5; ++i) c.Line(6 + i, 3 + i, 6 + i, 12 - i, INK);
       }},
      {"properties",
       [](Canvas& c) {
         c.Disc(8, 8, 7, 4.5, PURPLE);
         c.Disc(8, 8, 2, 0, PURPLE);
         for (int i = 0; i < 16; i += 5) {
           c.Fill(7, i == 15 ? 14 : i, 2, 2, PURPLE);
           c.Fill(i == 15 ? 14 : i, 7, 2, 2, PURPLE);
         }
       }},
  };
  return drawings;
}

// The highlighted picture: the same icon lifted one grid pixel (`scale` pixels) up and left over
// a soft shadow, so the row under the pointer seems to stand out.
std::shared_ptr<Kelmo::Image> Lifted(const Kelmo::Image& base, int scale) {
  const int side = base.Width();
  auto hot = Kelmo::Image::Create(side, side);
  const Color shadow = Color::FromArgb(0x70, 0x40, 0x40, 0x50);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (base.GetPixel(x, y).A != 0) hot->SetPixel(x, y, shadow);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (base.GetPixel(x + scale, y + scale).A != 0)
        hot->SetPixel(x, y, base.GetPixel(x + scale, y + scale));
  return hot;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  for (const int scale : {1, 2}) {
    std::filesystem::path folder = argv[1];
    if (scale != 1) folder /= std::to_string(SIZE * scale);
    std::filesystem::create_directories(folder);
    for (const auto& [name, draw] : Drawings()) {
      Canvas canvas(scale);
      draw(canvas);
      const std::string base = (folder / (name + ".png")).string();
      const std::string hot = (folder / (name + "_hot.png")).string();
      if (!canvas.Image()->SavePng(base) || !Lifted(*canvas.Image(), scale)->SavePng(hot)) return 1;
      std::printf("%s\n%s\n", base.c_str(), hot.c_str());
    }
  }
  return 0;
}
