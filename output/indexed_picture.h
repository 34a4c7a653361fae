#pragma once
// Pictures with a palette of at most 256 colours, for compact bitmaps in the
// page metafiles. A picture of few colours (the logo, the line-art schematic)
// keeps every colour exactly; one of more colours is reduced by median cut.
//
//   IndexedPicture indexed = index_colours(picture);
//   std::vector<std::uint8_t> packed = rle8_rows(indexed);  // a BI_RLE8 pixel stream
#include <cstdint>
#include <vector>

#include "output/report_pictures.h"

namespace zq::report {

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> palette;  // 0xRRGGBB, at most 256 entries
  std::vector<std::uint8_t> pixels;    // one palette index per pixel, rows from top to bottom
};

// The picture's colours as a palette and one index per pixel. With 256
// colours or fewer the palette holds them all (so the picture is unchanged);
// otherwise 256 representative colours, each pixel mapped to the nearest.
IndexedPicture index_colours(const PictureImage& picture);

// The pixels run-length encoded as a device-independent bitmap stores them
// (BI_RLE8): rows from the bottom up, each ended by an end-of-line mark, the
// last by the end-of-bitmap mark. The result has an even length.
std::vector<std::uint8_t> rle8_rows(const IndexedPicture& picture);

}  // namespace zq::report
