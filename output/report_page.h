#pragma once
// The report facility's page model: band reports laid out in thousandths of an
// inch, with no drawing code in them. A ReportLayout describes the bands (page
// header, detail, page footer, page form) and the elements inside each band;
// compose_pages() runs the band engine over it and gives finished pages whose
// elements sit at absolute page positions. The renderers (the metafile writer
// in wmf_writer.h, the QPainter renderer in output/qt/) only draw finished pages.
#include <cstdint>
#include <string>
#include <vector>

#include "design/decimal.h"
#include "platform/geometry.h"

namespace zq::report {

// A rectangle in thousandths of an inch. A width or height of 0 means the
// element takes the natural size of its text.
using zq::Rect;
// Only Left and Right occur on the page.
using zq::Align;

using zq::Font;

enum class ElementKind : std::uint8_t {
  Text,        // a text at its top-left corner, or aligned in its rectangle
  Number,      // a value formatted by its display picture, right-aligned in its field
  Box,         // a rectangle with a black border and a white fill
  GroupFrame,  // a frame with its caption breaking the top edge at the left
  Picture,     // an embedded picture by resource name, fitted into its rectangle (see fit_picture)
};

struct Element {
  ElementKind kind = ElementKind::Text;
  Rect rect;
  std::string text;  // the text, the caption, or the picture's resource name
  Font font{"Arial", 10};
  Align align = Align::Left;
  std::string picture;  // Number only: the display picture it was formatted with, "n-10.3"
  friend bool operator==(const Element&, const Element&) = default;
};

enum class BandKind : std::uint8_t { PageHeader, Detail, PageFooter, PageForm };

struct Band {
  BandKind kind = BandKind::PageHeader;
  // Where the band sits on the page. For the detail band this is the detail
  // area, which the band engine fills with one band of `detail_height` per record.
  Rect area;
  int detail_height = 0;
  std::vector<Element> elements;  // positions relative to the band's top-left corner
};

struct ReportLayout {
  std::string job_name;  // the print job's name
  int page_width = 0;    // the page, portrait, thousandths of an inch
  int page_height = 0;
  std::vector<Band> bands;

  const Band* band(BandKind kind) const;
};

// How the renderers draw the element kinds, so that every renderer gives the
// same page. Sizes in thousandths of an inch.
inline constexpr int kFrameLineWidth = 10;      // borders of boxes and group frames
inline constexpr int kGroupCaptionIndent = 80;  // caption start, from the frame's left edge
// A font's character height (the em) for its point size.
inline int font_height(const Font& font) { return (font.points * 1000 + 36) / 72; }
// How far below its top a group frame's border runs: through the caption's middle.
inline int group_line_drop(const Font& font) { return (font_height(font) * 23 + 20) / 40; }

// Where a picture of `width` x `height` pixels (or drawing units) is drawn in
// its element's rectangle: as large as fits with its proportions kept,
// centred. Every renderer places pictures by it, so no picture is stretched.
// An empty picture or box gives the box unchanged.
Rect fit_picture(const Rect& box, int width, int height);

// The advance of a character of a number, in thousandths of an inch: Arial's
// widths (digits 0.556 em, point and comma 0.278, minus 0.333, regular and
// bold alike), which the metafile writer gives with every number so that
// right-aligned values do not depend on the viewer's font.
int number_advance(char c, const Font& font);

// One finished page: every element at its absolute position on the page.
struct Page {
  int width = 0;
  int height = 0;
  std::vector<Element> elements;
};

struct ComposedReport {
  std::string job_name;
  std::vector<Page> pages;
};

// The band engine: page form, page header and page footer on every page, and
// `detail_count` detail bands stacked down the detail area, starting a new page
// when the next band would not fit. At least one page is produced.
ComposedReport compose_pages(const ReportLayout& layout, int detail_count);

}  // namespace zq::report
