// Pictures on the report page: where a picture lands in its rectangle, and
// the palette and run-length forms the page metafiles store it in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "output/indexed_picture.h"
#include "output/report_page.h"

namespace zq::report {
namespace {

// Rect holds x, y, width, height. The logo case traces like this: 958 wide by 170:196 gives a
// height of 958*196/170 = 1104.5, rounded to 1105, and it is centred by (1313-1105)/2 = 104, so y
// = 1614. The schematic fits the height instead: 1771*482/270 ≈ 3162 wide, offset (3302-3162)/2 =
// 70, so x = 205. The square case expects the half pixel of (101-10)/2 to be dropped, and a
// zero-sized picture to keep the whole box.
TEST(FitPicture, KeepsThePicturesProportionsCentredInItsBox) {
  struct Case {
    const char* what;
    Rect box;
    int width, height;
    Rect expected;
  };
  const Case cases[] = {
      // The report's own two: the 170 x 196 logo in its taller box, the
      // 482 x 270 schematic in its wider one.
      {"logo", {1458, 1510, 958, 1313}, 170, 196, {1458, 1614, 958, 1105}},
      {"schematic", {135, 2833, 3302, 1771}, 482, 270, {205, 2833, 3162, 1771}},
      {"same proportions", {10, 20, 200, 100}, 2, 1, {10, 20, 200, 100}},
      {"square in a wide box", {0, 0, 101, 10}, 1, 1, {45, 0, 10, 10}},
      {"empty picture", {5, 6, 70, 80}, 0, 4, {5, 6, 70, 80}},
  };
  for (const Case& c : cases) EXPECT_EQ(fit_picture(c.box, c.width, c.height), c.expected) << c.what;
}

// Packs 0xRRGGBB values into three bytes per pixel, red first, row by row. The width comes from
// the first row, so rows must be non-empty and of equal length.
PictureImage from_rows(const std::vector<std::vector<std::uint32_t>>& rows) {
  PictureImage img{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}};
  for (const auto& row : rows)
    for (std::uint32_t c : row)
      img.rgb.insert(img.rgb.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                     static_cast<std::uint8_t>(c)});
  return img;
}

// Pixels are row-major palette indices. Both lookups use at(), so an index outside the picture or
// the palette throws instead of reading garbage.
std::uint32_t colour_at(const IndexedPicture& p, int x, int y) {
  return p.palette.at(p.pixels.at(static_cast<std::size_t>(y) * p.width + x));
}

// Six pixels with four distinct colours fit a palette, so the palette must hold exactly four
// entries and every pixel must map back to its own colour.
TEST(IndexColours, FewColoursAreKeptExactly) {
  const PictureImage img = from_rows({{0xFFFFFF, 0x000000, 0xB00000}, {0xE6E9ED, 0xFFFFFF, 0x000000}});
  const IndexedPicture indexed = index_colours(img);
  ASSERT_EQ(indexed.palette.size(), 4u);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const std::uint8_t* px = img.rgb.data() + 3 * (y * 3 + x);
      EXPECT_EQ(colour_at(indexed, x, y), (px[0] << 16u) | (px[1] << 8u) | px[2]) << x << "," << y;
    }
}

// Red steps by 8 across 32 columns and green by 4 down 64 rows: 2048 shades plus white. That is
// far over 256, so the palette is filled to 256. Each channel may be off by at most 16, yet the
// white ground must come back exactly.
TEST(IndexColours, ManyColoursAreReducedToNearbyOnesWithTheGroundExact) {
  // 2048 shades on the right half, a white ground on the left.
  std::vector<std::vector<std::uint32_t>> rows(64, std::vector<std::uint32_t>(64, 0xFFFFFF));
  for (int y = 0; y < 64; ++y)
    for (int x = 32; x < 64; ++x) rows[y][x] = ((x - 32) * 8u << 16) | (y * 4u << 8) | 0x80u;
  const IndexedPicture indexed = index_colours(from_rows(rows));
  EXPECT_EQ(indexed.palette.size(), 256u);
  int worst = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      for (int shift : {0, 8, 16}) {
        const int want = static_cast<int>((rows[y][x] >> shift) & 0xFF);
        const int got = static_cast<int>((colour_at(indexed, x, y) >> shift) & 0xFF);
        worst = std::max(worst, std::abs(want - got));
      }
  EXPECT_LE(worst, 16);
  EXPECT_EQ(colour_at(indexed, 0, 0), 0xFFFFFFu);
}

// Decodes a BI_RLE8 stream (rows bottom-up) as a bitmap reader does.
std::vector<std::uint8_t> decode_rle8(const std::vector<std::uint8_t>& s, int width, int height) {
  // 0xEE marks pixels the stream never wrote, so a short row shows up as a mismatch.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height, 0xEE);
  // BI_RLE8 rows run bottom-up, so decoding starts on the last row.
  int x = 0, y = height - 1;
  auto put = [&](std::uint8_t v) {
    if (x >= width || y < 0) throw std::out_of_range("pixel outside its row");
    px[static_cast<std::size_t>(y) * width + x++] = v;
  };
  // The stream is read in byte pairs. A first byte above zero means a run; zero means an escape
  // whose kind is the second byte.
  for (std::size_t i = 0; i + 1 < s.size();) {
    const std::uint8_t a = s[i], b = s[i + 1];
    i += 2;
    if (a > 0) {
      for (int k = 0; k < a; ++k) put(b);
    } else if (b == 0) {
      x = 0;
      --y;
    } else if (b == 1) {
      return px;
    } else if (b == 2) {
      throw std::invalid_argument("delta mark");
    } else {
      for (int k = 0; k < b; ++k) put(s.at(i++));
      i += b % 2;
    }
  }
  // Running out of bytes without the 0,1 end mark counts as a broken stream.
  throw std::invalid_argument("no end-of-bitmap mark");
}

TEST(Rle8Rows, DecodesToThePixelsItWasMadeFrom) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> row;
  };
  // 300 exceeds the 255 a count byte holds. The literal row uses i % 251, so neighbours always
  // differ, including at the wrap from 250 to 0.
  std::vector<std::uint8_t> long_run(300, 7), long_literal(300), mixed;
  for (int i = 0; i < 300; ++i) long_literal[i] = static_cast<std::uint8_t>(i % 251);
  // Each pushed value is the size so far divided by 3, so this yields 15 pixels: 0,0,0,1,1,1, up
  // to 4,4,4.
  for (int n : {1, 2, 3, 1, 4, 1, 1, 2})
    for (int k = 0; k < n; ++k) mixed.push_back(static_cast<std::uint8_t>(mixed.size() / 3));
  const Case cases[] = {
      {"one pixel", {9}},
      {"a run longer than a count holds", long_run},
      {"differing pixels longer than a literal holds", long_literal},
      {"two then three alike", {1, 2, 2, 3, 3, 3}},
      {"odd literal", {4, 5, 6, 6, 6}},
      {"mixed", mixed},
  };
  for (const Case& c : cases) {
    // Three rows: the case, its reverse, and the case again, so row order shows.
    IndexedPicture p{static_cast<int>(c.row.size()), 3, {0}, {}};
    p.pixels = c.row;
    p.pixels.insert(p.pixels.end(), c.row.rbegin(), c.row.rend());
    p.pixels.insert(p.pixels.end(), c.row.begin(), c.row.end());
    const std::vector<std::uint8_t> stream = rle8_rows(p);
    // The stream is built from byte pairs and padded literals, so its length is always even. Its
    // last pair must be the 0,1 end-of-bitmap mark.
    EXPECT_EQ(stream.size() % 2, 0u) << c.what;
    ASSERT_GE(stream.size(), 2u);
    EXPECT_EQ(stream[stream.size() - 2], 0) << c.what;
    EXPECT_EQ(stream.back(), 1) << c.what;
    EXPECT_EQ(decode_rle8(stream, p.width, p.height), p.pixels) << c.what;
  }
}

}  // namespace
}  // namespace zq::report
