// The Windows renderer of a drawing, painted into a bitmap: the cylinders'
// metal, the dimensions' blue and the red of a coil that does not fit land on
// the bitmap; a fitting coil is not red.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "design/antenna_drawing.h"
#include "design/engine.h"
#include "output/win/drawing_gdi.h"

namespace zq {
namespace {

using Inputs = std::vector<std::pair<const char*, const char*>>;

struct Colours {
  int metal = 0, dimension = 0, warning = 0, other = 0;
};

// Paints the design's drawing into a white 720 × 260 bitmap and counts the
// pixels of the drawing's own colours.
Colours painted(const Inputs& inputs) {
  DesignRecord r;
  r.DPS = 6;
  r.CT = 40;
  for (const auto& [name, value] : inputs) r.store(name, Decimal::parse(value));
  recalculate(r, UnitSystem::Imperial, 0);
  const drawing::Picture picture = drawing::antenna_drawing(r, UnitSystem::Imperial, 720, 260);

  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 720, -260, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 720, 260};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  output::paint_picture_gdi(dc, picture, all);
  GdiFlush();
  Colours c;
  const auto* px = static_cast<const std::uint32_t*>(bits);
  for (int i = 0; i < 720 * 260; ++i) {
    const std::uint32_t rgb = px[i] & 0xFFFFFF;
    if (rgb == 0xdde1e6)
      ++c.metal;
    else if (rgb == 0x1f3a8a)
      ++c.dimension;
    else if (rgb == 0xc01010)
      ++c.warning;
    else if (rgb != 0xFFFFFF)
      ++c.other;
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return c;
}

TEST(DrawingGdi, PaintsTheDrawingsPartsInTheirColours) {
  const Colours typical =
      painted({{"F", "7.15"}, {"CD", "2"}, {"LD", "3"}, {"WD", "0.125"}, {"SP", "0.125"}, {"CCD", "2"}});
  EXPECT_GT(typical.metal, 20000) << "the two cylinders";
  EXPECT_GT(typical.dimension, 500) << "dimension lines and their texts";
  EXPECT_GT(typical.warning, 500) << "the 6.13 in coil in a 2.000 in gap";
  EXPECT_GT(typical.other, 500) << "outlines and labels";

  const Colours fitting =
      painted({{"F", "7.15"}, {"CD", "4"}, {"LD", "3"}, {"WD", "0.125"}, {"SP", "0.125"}, {"CCD", "4"}});
  EXPECT_GT(fitting.metal, 20000);
  EXPECT_EQ(fitting.warning, 0) << "a coil that fits is drawn in black";
}

// The plot's own shapes: a see-through band blends with the white beneath
// it and has no outline, and a text turned a quarter stands up (its ink is
// taller than wide), placed centred on its anchor along its own line.
TEST(DrawingGdi, SeeThroughBandsBlendAndTurnedTextsStandUp) {
  drawing::Picture picture{200, 200, {}};
  picture.shapes.push_back(drawing::Box{.top_left = {20, 20},
                                        .width = 60,
                                        .height = 60,
                                        .fill = drawing::Fill::Ink,
                                        .colour = drawing::Colour{255, 200, 120, 110},
                                        .outline = false});
  picture.shapes.push_back(drawing::Label{.at = {150, 100},
                                          .text = "ohms",
                                          .size = 20,
                                          .h = drawing::HAlign::Centre,
                                          .v = drawing::VAlign::Top,
                                          .angle = 90});
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 200, -200, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 200, 200};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  output::paint_picture_gdi(dc, picture, all);
  GdiFlush();
  const auto* px = static_cast<const std::uint32_t*>(bits);
  auto at = [&](int x, int y) { return px[y * 200 + x] & 0xFFFFFF; };
  // 110/255 of (255, 200, 120) over white: (255, 231, 197), give or take one.
  const std::uint32_t band = at(50, 50);
  EXPECT_EQ(band >> 16, 255u);
  EXPECT_NEAR(static_cast<int>((band >> 8) & 0xFF), 231, 1);
  EXPECT_NEAR(static_cast<int>(band & 0xFF), 197, 1);
  EXPECT_EQ(at(20, 50), band) << "no outline at the band's edge";
  EXPECT_EQ(at(10, 10), 0xFFFFFFu);
  int left = 200, right = 0, top = 200, bottom = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 100; x < 200; ++x)
      if (at(x, y) != 0xFFFFFF) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  EXPECT_GT(bottom - top, 2 * (right - left)) << "the text stands up";
  EXPECT_GE(left, 150) << "its top is at the anchor, the text to the anchor's right";
  EXPECT_NEAR((top + bottom) / 2.0, 100, 4) << "centred on the anchor along its line";
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
}  // namespace zq
