/*
 * Draws a drawing::Picture with plain GDI, using the Qt renderer's pens, fills and text placement.
 * paint_picture_gdi fits the picture into a device rectangle with a Mapping, one scale for both
 * axes with the picture centred, and then draws each shape in order. Each shape creates the GDI
 * objects it needs and deletes them before the next shape. print_picture_gdi takes the default
 * printer's settings, turns them to the picture's orientation, shows the print dialog and prints
 * one page that fills the printable area.
 */
#include "output/win/drawing_gdi.h"

#include <commdlg.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>
#include <vector>

namespace zq::output {
namespace {

using namespace zq::drawing;

COLORREF colour_of(Pen pen) {
  switch (pen) {
    case Pen::Dimension:
      return RGB(0x1f, 0x3a, 0x8a);
    case Pen::Warning:
      return RGB(0xc0, 0x10, 0x10);
    case Pen::Hidden:
    case Pen::Centre:
      return RGB(0x50, 0x50, 0x50);
    case Pen::Outline:
    case Pen::Thin:
      break;
  }
  // Outline and Thin draw black.
  return RGB(0, 0, 0);
}

COLORREF colour_of(Pen pen, const std::optional<Colour>& own) {
  // A shape's own colour replaces its pen's; its alpha plays no part here.
  return own ? RGB(own->red, own->green, own->blue) : colour_of(pen);
}

// Picture units (points) to device units: a scale and the top left corner
// where the centred picture starts.
struct Mapping {
  double scale = 1;
  double left = 0, top = 0;
  // Each coordinate is rounded to whole device units only after scaling.
  int x(double px) const { return static_cast<int>(std::lround(left + px * scale)); }
  int y(double py) const { return static_cast<int>(std::lround(top + py * scale)); }
  POINT at(const Point& p) const { return POINT{x(p.x), y(p.y)}; }
  int length(double points) const { return std::max(1, static_cast<int>(std::lround(points * scale))); }
};

// The line widths and dash patterns of the Qt renderer, in picture units; a
// shape's own width replaces its pen's.
HPEN make_pen(Pen pen, const Mapping& m, const std::optional<Colour>& own = {}, double own_width = 0) {
  // Thin and Dimension keep this default of 0.5 picture units.
  double width = 0.5;
  std::vector<double> dashes;
  switch (pen) {
    case Pen::Outline:
    case Pen::Warning:
      width = 1.1;
      break;
    case Pen::Thin:
    case Pen::Dimension:
      break;
    case Pen::Hidden:
      width = 0.6;
      dashes = {6, 3};
      break;
    case Pen::Centre:
      width = 0.4;
      dashes = {14, 3, 2, 3};
      break;
  }
  // A zero own_width keeps the pen's width.
  if (own_width > 0) width = own_width;
  LOGBRUSH brush{BS_SOLID, colour_of(pen, own), 0};
  const DWORD device_width = static_cast<DWORD>(m.length(width));
  // Geometric pens are needed for flat ends and mitred joins at widths above one.
  if (dashes.empty())
    return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, device_width, &brush, 0, nullptr);
  // Dash lengths count in line widths, as Qt's do.
  std::vector<DWORD> style;
  // Dashes scale with the line: Hidden at scale 2 gives 6*0.6*2 = 7.2, which rounds to 7, and 3.6,
  // which rounds to 4. No dash or gap is shorter than 1.
  for (double d : dashes) style.push_back(static_cast<DWORD>(std::max(1L, std::lround(d * width * m.scale))));
  return ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_MITER, device_width, &brush,
                      static_cast<DWORD>(style.size()), style.data());
}

HBRUSH make_brush(Fill fill, Pen pen, const std::optional<Colour>& own = {}) {
  switch (fill) {
    case Fill::None:
      break;
    case Fill::Paper:
      return CreateSolidBrush(RGB(255, 255, 255));
    case Fill::Metal:
      return CreateSolidBrush(RGB(0xdd, 0xe1, 0xe6));
    case Fill::Ink:
      return CreateSolidBrush(colour_of(pen, own));
  }
  // Fill::None gives the stock hollow brush, so only the outline is drawn.
  return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

// Selects a pen and brush for one shape and puts the old ones back after it.
class Tools {
 public:
  Tools(HDC dc, HPEN pen, HBRUSH brush)
      : dc_(dc), pen_(pen), brush_(brush), old_pen_(SelectObject(dc, pen)), old_brush_(SelectObject(dc, brush)) {}
  ~Tools() {
    SelectObject(dc_, old_pen_);
    SelectObject(dc_, old_brush_);
    DeleteObject(pen_);
    DeleteObject(brush_);  // deleting a stock brush is harmless
  }
  // A copy would delete the same handles twice.
  Tools(const Tools&) = delete;
  Tools& operator=(const Tools&) = delete;

 private:
  HDC dc_;
  HPEN pen_;
  HBRUSH brush_;
  HGDIOBJ old_pen_, old_brush_;
};

// The picture's texts are UTF-8 ("Ø 2.000 in"): drawn through the wide
// functions, so they read the same under every system code page.
std::wstring wide_text(const std::string& text) {
  // An empty text is returned at once, because the conversion reports failure for zero length.
  if (text.empty()) return {};
  // This first call only measures; the second writes into the sized string.
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  // On failure n is 0, which gives an empty string.
  std::wstring wide(static_cast<std::size_t>(std::max(n, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

HFONT label_font(const Label& label, const Mapping& m, int tenths_of_degrees) {
  // A negative height asks for that character height rather than a cell height. Escapement and
  // orientation are set alike, so each character turns with the line.
  return CreateFontA(-m.length(label.size), 0, tenths_of_degrees, tenths_of_degrees, label.bold ? FW_BOLD : FW_NORMAL,
                     FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                     VARIABLE_PITCH | FF_SWISS, "Arial");
}

// A turned text: measured upright, its start placed about the anchor in the
// text's own frame and turned with it; drawn from there with a turned font.
void draw_turned_label(HDC dc, const Label& label, const Mapping& m) {
  // Measured with an upright font, so the size lies along the text's own axes.
  HFONT upright = label_font(label, m, 0);
  HGDIOBJ old_font = SelectObject(dc, upright);
  SIZE size{};
  const std::wstring text = wide_text(label.text);
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  double x = 0, y = 0;
  // Offsets from the anchor in the text's frame: a centred text 100 wide starts at x = -50.
  if (label.h == HAlign::Centre) x = -size.cx / 2.0;
  if (label.h == HAlign::Right) x = -size.cx;
  if (label.v == VAlign::Middle) y = -size.cy / 2.0;
  if (label.v == VAlign::Bottom) y = -size.cy;
  const double turn = label.angle * 3.14159265358979323846 / 180;
  // GDI takes the angle in tenths of a degree: 90 becomes 900.
  const int tenths = static_cast<int>(std::lround(label.angle * 10));
  HFONT turned = label_font(label, m, tenths);
  SelectObject(dc, turned);
  // The upright font is deleted only after the turned one has replaced it in the context.
  DeleteObject(upright);
  SetTextColor(dc, colour_of(label.pen, label.colour));
  SetBkMode(dc, TRANSPARENT);
  // Top-left alignment makes the computed point the corner where the text starts.
  const UINT old_align = SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  // y runs down the page: a counter-clockwise turn takes (x, y) to
  // (x cos + y sin, −x sin + y cos).
  const double at_x = m.x(label.at.x) + x * std::cos(turn) + y * std::sin(turn);
  const double at_y = m.y(label.at.y) - x * std::sin(turn) + y * std::cos(turn);
  TextOutW(dc, static_cast<int>(std::lround(at_x)), static_cast<int>(std::lround(at_y)), text.c_str(),
           static_cast<int>(text.size()));
  // The old font goes back before the turned one is deleted.
  SetTextAlign(dc, old_align);
  SelectObject(dc, old_font);
  DeleteObject(turned);
}

void draw_label(HDC dc, const Label& label, const Mapping& m) {
  // A turned label is always drawn as one line; wrap_width is not used there.
  if (label.angle != 0) {
    draw_turned_label(dc, label, m);
    return;
  }
  HFONT font = label_font(label, m, 0);
  HGDIOBJ old_font = SelectObject(dc, font);
  SetTextColor(dc, colour_of(label.pen, label.colour));
  SetBkMode(dc, TRANSPARENT);
  UINT flags = DT_NOPREFIX | DT_NOCLIP |
               (label.h == HAlign::Left    ? DT_LEFT
                : label.h == HAlign::Right ? DT_RIGHT
                                           : DT_CENTER);
  // Measure the block first: one line, or wrapped within its width.
  RECT box{0, 0, label.wrap_width > 0 ? m.length(label.wrap_width) : 0, 0};
  // DT_CALCRECT only measures. With a wrap width, the lines break inside that width; otherwise the
  // box grows to the single line's width.
  const UINT measure = flags | DT_CALCRECT | (label.wrap_width > 0 ? DT_WORDBREAK : DT_SINGLELINE);
  const std::wstring text = wide_text(label.text);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, measure);
  // A wrapped block counts as exactly the wrap width wide, so alignment uses the whole block, not
  // the longest line.
  const int width = label.wrap_width > 0 ? m.length(label.wrap_width) : static_cast<int>(box.right - box.left);
  const int height = static_cast<int>(box.bottom - box.top);
  int x = m.x(label.at.x);
  if (label.h == HAlign::Centre) x -= width / 2;
  if (label.h == HAlign::Right) x -= width;
  int y = m.y(label.at.y);
  if (label.v == VAlign::Middle) y -= height / 2;
  if (label.v == VAlign::Bottom) y -= height;
  RECT place{x, y, x + width + 1, y + height + 1};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place,
            flags | (label.wrap_width > 0 ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, old_font);
  DeleteObject(font);
}

// A see-through fill: one pixel of the colour stretched over the area and
// blended with what lies beneath at the colour's alpha.
void blend_fill(HDC dc, const RECT& area, const Colour& colour) {
  // An empty or inverted area draws nothing.
  if (area.right <= area.left || area.bottom <= area.top) return;
  HDC source = CreateCompatibleDC(dc);
  // The bitmap is made compatible with the target context, because a fresh memory context's own
  // bitmap is monochrome and would lose the colour.
  HBITMAP pixel = CreateCompatibleBitmap(dc, 1, 1);
  HGDIOBJ old = SelectObject(source, pixel);
  SetPixel(source, 0, 0, RGB(colour.red, colour.green, colour.blue));
  // The constant alpha applies to the whole area, with no per-pixel alpha: 128 mixes the colour
  // about half and half with what lies beneath.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, colour.alpha, 0};
  GdiAlphaBlend(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, source, 0, 0, 1, 1, blend);
  SelectObject(source, old);
  DeleteObject(pixel);
  DeleteDC(source);
}

void draw_box(HDC dc, const Box& box, const Mapping& m) {
  // The far edges get one more unit, so the box reaches the point where its width ends.
  const RECT area{m.x(box.top_left.x), m.y(box.top_left.y), m.x(box.top_left.x + box.width) + 1,
                  m.y(box.top_left.y + box.height) + 1};
  // Only an Ink fill with alpha below 255 is blended; its outline is then drawn over the blend
  // with a hollow brush.
  const bool see_through = box.fill == Fill::Ink && box.colour && box.colour->alpha < 255;
  if (see_through) blend_fill(dc, area, *box.colour);
  // A box without an outline gets the stock null pen.
  HPEN pen =
      box.outline ? make_pen(box.pen, m, box.colour, box.line_width) : static_cast<HPEN>(GetStockObject(NULL_PEN));
  HBRUSH brush = see_through ? make_brush(Fill::None, box.pen) : make_brush(box.fill, box.pen, box.colour);
  Tools tools(dc, pen, brush);
  // Without a pen, Rectangle leaves out the right and bottom edges.
  const int grow = box.outline ? 0 : 1;
  // A see-through box with no outline is complete after the blend, so Rectangle is skipped.
  if (box.outline || !see_through) ::Rectangle(dc, area.left, area.top, area.right + grow, area.bottom + grow);
}

void draw_shape(HDC dc, const Shape& shape, const Mapping& m) {
  // Each alternative of the variant is tried in turn; any shape matching none of them draws
  // nothing.
  if (const auto* line = std::get_if<Line>(&shape)) {
    Tools tools(dc, make_pen(line->pen, m, line->colour, line->width), make_brush(Fill::None, line->pen));
    MoveToEx(dc, m.x(line->from.x), m.y(line->from.y), nullptr);
    LineTo(dc, m.x(line->to.x), m.y(line->to.y));
  } else if (const auto* box = std::get_if<Box>(&shape)) {
    draw_box(dc, *box, m);
  } else if (const auto* poly = std::get_if<Polyline>(&shape)) {
    std::vector<POINT> points;
    points.reserve(poly->points.size());
    for (const Point& p : poly->points) points.push_back(m.at(p));
    // An empty polyline returns before any pen or brush is made.
    if (points.empty()) return;
    // Polygon closes back to the first point and fills with the shape's brush.
    if (poly->closed) {
      Tools tools(dc, make_pen(poly->pen, m, poly->colour, poly->width),
                  make_brush(poly->fill, poly->pen, poly->colour));
      ::Polygon(dc, points.data(), static_cast<int>(points.size()));
    } else {
      // An open polyline gets a hollow brush, because Polyline does not fill.
      Tools tools(dc, make_pen(poly->pen, m, poly->colour, poly->width), make_brush(Fill::None, poly->pen));
      ::Polyline(dc, points.data(), static_cast<int>(points.size()));
    }
  } else if (const auto* label = std::get_if<Label>(&shape)) {
    draw_label(dc, *label, m);
  }
}

}  // namespace

void paint_picture_gdi(HDC dc, const Picture& picture, const RECT& target) {
  const double width = target.right - target.left;
  const double height = target.bottom - target.top;
  // An empty picture or target draws nothing.
  if (picture.width <= 0 || picture.height <= 0 || width <= 0 || height <= 0) return;
  Mapping m;
  // The smaller ratio fits both axes: an 800x600 picture in a 1600x1600 target gets scale 2, left
  // offset 0 and top offset 200.
  m.scale = std::min(width / picture.width, height / picture.height);
  m.left = target.left + (width - picture.width * m.scale) / 2;
  m.top = target.top + (height - picture.height * m.scale) / 2;
  // SaveDC and RestoreDC put back the text colour, background mode and alignment that the labels
  // change.
  const int saved = SaveDC(dc);
  for (const Shape& shape : picture.shapes) draw_shape(dc, shape, m);
  RestoreDC(dc, saved);
}

bool print_picture_gdi(HWND owner, const Picture& picture, const std::string& title) {
  PRINTDLGA dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  // PD_RETURNDEFAULT fetches the default printer's settings without showing the dialog.
  dialog.Flags = PD_RETURNDEFAULT;
  // The printer's own settings first, turned to the sheet's orientation, then
  // the dialog with them.
  if (PrintDlgA(&dialog) && dialog.hDevMode) {
    if (auto* mode = static_cast<DEVMODEA*>(GlobalLock(dialog.hDevMode))) {
      mode->dmFields |= DM_ORIENTATION;
      // A square picture prints portrait; only a wider one prints landscape.
      mode->dmOrientation = picture.width > picture.height ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
      GlobalUnlock(dialog.hDevMode);
    }
  }
  // The second call shows the dialog with the adjusted settings and returns a device context for
  // the chosen printer.
  dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
  dialog.nCopies = 1;
  const BOOL chosen = PrintDlgA(&dialog);
  // The dialog's memory is freed whether or not a printer was chosen.
  if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
  // If the dialog was cancelled or gave no context, nothing is printed.
  if (!chosen || !dialog.hDC) return false;
  HDC printer = dialog.hDC;
  DOCINFOA document{};
  document.cbSize = sizeof(document);
  document.lpszDocName = title.c_str();
  bool ok = StartDocA(printer, &document) > 0;
  // If the page cannot be started, the document already begun is aborted.
  if (ok && StartPage(printer) > 0) {
    // HORZRES and VERTRES give the printable area in device pixels, and the picture is fitted into
    // that area.
    const RECT area{0, 0, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)};
    paint_picture_gdi(printer, picture, area);
    ok = EndPage(printer) > 0 && EndDoc(printer) > 0;
  } else {
    if (ok) AbortDoc(printer);
    ok = false;
  }
  // The printer context is deleted on every path once it has been obtained.
  DeleteDC(printer);
  return ok;
}

}  // namespace zq::output
