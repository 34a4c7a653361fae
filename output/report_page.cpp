/*
 * Runs the band engine. compose_pages stacks detail bands down the detail area and starts a new
 * page once a page holds as many as fit. Each new page gets the page form and header first, and
 * each finished page gets its footer last, so elements lie in drawing order. fit_picture and
 * number_advance give the picture placement and number widths that the renderers share.
 */
#include "output/report_page.h"

#include <algorithm>

namespace zq::report {

const Band* ReportLayout::band(BandKind kind) const {
  for (const Band& b : bands)
    if (b.kind == kind) return &b;
  return nullptr;
}

namespace {

void place(const Band& band, int origin_x, int origin_y, Page& page) {
  for (Element e : band.elements) {
    e.rect.x += origin_x;
    e.rect.y += origin_y;
    page.elements.push_back(std::move(e));
  }
}

Page new_page(const ReportLayout& layout) {
  Page page{layout.page_width, layout.page_height, {}};
  // The page form lies under everything else, so it is drawn first.
  for (BandKind kind : {BandKind::PageForm, BandKind::PageHeader})
    if (const Band* b = layout.band(kind)) place(*b, b->area.x, b->area.y, page);
  return page;
}

void finish_page(const ReportLayout& layout, Page& page) {
  if (const Band* b = layout.band(BandKind::PageFooter)) place(*b, b->area.x, b->area.y, page);
}

}  // namespace

ComposedReport compose_pages(const ReportLayout& layout, int detail_count) {
  ComposedReport report{layout.job_name, {}};
  const Band* detail = layout.band(BandKind::Detail);
  Page page = new_page(layout);
  if (detail) {
    const int height = std::max(detail->detail_height, 0);
    // Bands per page: an area 5000 high with bands of 1200 takes 4. The result is at least 1 even
    // when a band is taller than the area, and a zero height puts every band on one page.
    const int per_page = height > 0 ? std::max(detail->area.height / height, 1) : detail_count;
    int on_page = 0;
    for (int i = 0; i < detail_count; ++i) {
      // A page is closed only when another band is due, so a count that fills a page exactly
      // leaves no empty page behind it.
      if (on_page == per_page) {
        finish_page(layout, page);
        report.pages.push_back(std::move(page));
        page = new_page(layout);
        on_page = 0;
      }
      place(*detail, detail->area.x, detail->area.y + on_page * height, page);
      ++on_page;
    }
  }
  // With no detail band or a count of zero, the one page carries only the form, header and footer.
  finish_page(layout, page);
  report.pages.push_back(std::move(page));
  return report;
}

Rect fit_picture(const Rect& box, int width, int height) {
  if (width <= 0 || height <= 0 || box.width <= 0 || box.height <= 0) return box;
  // Compare box.width / box.height with width / height without rounding.
  const std::int64_t across = static_cast<std::int64_t>(box.width) * height;
  const std::int64_t down = static_cast<std::int64_t>(box.height) * width;
  Rect r = box;
  if (across > down) {  // the box is wider than the picture: full height
    r.width = static_cast<int>((down + height / 2) / height);
    r.x += (box.width - r.width) / 2;
  } else {  // full width
    r.height = static_cast<int>((across + width / 2) / width);
    r.y += (box.height - r.height) / 2;
  }
  return r;
}

int number_advance(char c, const Font& font) {
  int per_mille = 556;
  if (c == '.' || c == ',' || c == ' ')
    per_mille = 278;
  else if (c == '-')
    per_mille = 333;
  // Rounded to the nearest unit: at 10 points (height 139) a digit advances (139*556+500)/1000 =
  // 77.
  return (font_height(font) * per_mille + 500) / 1000;
}

}  // namespace zq::report
