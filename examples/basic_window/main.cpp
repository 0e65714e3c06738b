// Shows the toolkit on its own, without menus: a Form with a gradient background image and
// Labels in each border style and alignment, one of them disabled (drawn greyed), shown on the
// headless desktop and saved as a PNG of the whole screen.
//
//   kelmo_example_basic_window [out.png]      (default: out/basic_window.png)
#include <kelmo/kelmo.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A vertical blend from pale blue at the top to white at the bottom, stretched over the window.
std::shared_ptr<Kelmo::Image> MakeGradient(int width, int height) {
  auto image = Kelmo::Image::Create(width, height);
  for (int y = 0; y < height; ++y) {
    const int shade = 200 + (55 * y) / (height - 1);
    for (int x = 0; x < width; ++x)
      image->SetPixel(x, y, Kelmo::Color::FromRgb(shade - 20, shade - 5, 255));
  }
  return image;
}

struct LabelSample {
  const char* text;
  Kelmo::BorderStyle border;
  Kelmo::ContentAlignment align;
  bool enabled;
};

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out_path = argc > 1 ? argv[1] : "out/basic_window.png";

  Kelmo::Form window;
  window.SetBounds({40, 40, 320, 220});
  window.SetBackgroundImage(MakeGradient(8, 64));
  window.SetBackgroundImageLayout(Kelmo::ImageLayout::Stretch);

  const std::vector<LabelSample> samples = {
      {"No border, top left", Kelmo::BorderStyle::None, Kelmo::ContentAlignment::TopLeft, true},
      {"Single line, middle left", Kelmo::BorderStyle::FixedSingle,
       Kelmo::ContentAlignment::MiddleLeft, true},
      {"Sunken, centred", Kelmo::BorderStyle::Fixed3D, Kelmo::ContentAlignment::MiddleCenter, true},
      {"Single line, middle right", Kelmo::BorderStyle::FixedSingle,
       Kelmo::ContentAlignment::MiddleRight, true},
      {"Disabled", Kelmo::BorderStyle::FixedSingle, Kelmo::ContentAlignment::MiddleLeft, false},
  };

  // The window borrows its labels, so they live beside it for the whole program.
  std::vector<std::unique_ptr<Kelmo::Label>> labels;
  int top = 16;
  for (const LabelSample& sample : samples) {
    auto label = std::make_unique<Kelmo::Label>();
    label->SetText(sample.text);
    label->SetBorderStyle(sample.border);
    label->SetTextAlign(sample.align);
    label->SetBounds({16, top, 288, 30});
    label->SetBackColor(Kelmo::Color::Transparent());
    label->SetEnabled(sample.enabled);
    window.Controls().Add(label.get());
    labels.push_back(std::move(label));
    top += 38;
  }
  labels.front()->SetForeColor(Kelmo::Color::FromRgb(0x20, 0x40, 0x90));

  window.Show();

  if (out_path.has_parent_path()) std::filesystem::create_directories(out_path.parent_path());
  auto screen = Kelmo::Desktop::Current().GrabScreen();
  if (!screen || !screen->SavePng(out_path.string())) {
    std::fprintf(stderr, "basic_window: could not write %s\n", out_path.c_str());
    return 1;
  }
  std::printf("basic_window: wrote %s (%dx%d)\n", out_path.c_str(), screen->Width(),
              screen->Height());
  return 0;
}
