// The Windows renderer of a drawing, painted into a bitmap: the cylinders'
// metal, the dimensions' blue and the red of a coil that does not fit land on
// the bitmap; a fitting coil is not red.
#include <gtest/gtest.h>
#include <windows.h>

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

}  // namespace
}  // namespace zq
