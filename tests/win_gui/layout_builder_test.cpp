// The Win32 builder on a small layout of its own: a control kind it does not
// know, tab pages, hot keys, a canvas, the sizes in dialog units of the
// window's font, the controls' fonts and colours, the names screen readers read.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/win/layout_builder.h"

namespace zq::win {
namespace {

using layout::Control;
using layout::Kind;

// clang-format off
const Control kControls[] = {
    {.label = "?SHEET", .kind = Kind::Sheet, .rect = {0, 0, 200, 100}},
    {.label = "?ONE", .kind = Kind::Tab, .text = "One", .parent = "?SHEET"},
    {.label = "?TWO", .kind = Kind::Tab, .text = "Two", .parent = "?SHEET"},
    {.label = "F", .kind = Kind::Entry, .rect = {10, 20, 60, 9}, .parent = "?ONE"},
    {.label = "?GO", .kind = Kind::Button, .text = "Go", .rect = {10, 40, 40, 14}, .key = "F3", .parent = "?TWO"},
    {.label = "?PAINTED", .kind = Kind::Canvas, .rect = {55, 60, 40, 30}, .parent = "?TWO"},
    // A kind added to the tables later than this builder.
    {.label = "?CANVAS", .kind = static_cast<Kind>(99), .text = "drawing", .rect = {100, 20, 40, 40}},
    {.label = "?HEAD", .kind = Kind::Text, .text = "Cylinder", .rect = {10, 110, 150, 20}, .font = {.points = 12, .bold = true, .color = "navy"}},
    {.label = "?P_CD", .kind = Kind::Text, .text = "Enter Cylinder  diameter :", .rect = {10, 130, 120, 10}, .font = {.bold = true}},
    {.label = "CD", .kind = Kind::Entry, .rect = {140, 130, 60, 9}, .font = {.bold = true}, .name_from = "?P_CD"},
    {.label = "?NOTE", .kind = Kind::Text, .text = "Read only", .rect = {10, 145, 120, 10}},
    {.label = "?SAVE", .kind = Kind::Button, .text = "SAVE", .rect = {10, 160, 70, 18}, .font = {.points = 10, .bold = true, .color = "navy"}},
    {.label = "?IMAGE1", .kind = Kind::Picture, .text = "zq_008.jpg", .rect = {150, 150, 40, 25}, .description = "A ZQ antenna in use"},
};
// clang-format on
const layout::WindowLayout kLayout{.caption = "Builder", .size = {200, 180}, .controls = kControls};

class BuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowExA(0, "STATIC", "Builder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    built_ = build_controls(kLayout, window_, layout_font(kLayout.font, kLayout.font));
  }
  void TearDown() override { DestroyWindow(window_); }
  HWND window_ = nullptr;
  BuiltLayout built_;
};

TEST_F(BuilderTest, UnknownKindBecomesAnEmptyStatic) {
  HWND canvas = built_.find("?CANVAS");
  ASSERT_NE(canvas, nullptr);
  char cls[32] = {};
  GetClassNameA(canvas, cls, sizeof cls);
  EXPECT_STREQ(cls, "Static");
  EXPECT_EQ(window_text(canvas), "");
}

TEST_F(BuilderTest, OnlyTheSelectedTabShowsItsControls) {
  EXPECT_TRUE(IsWindowVisible(built_.find("F")));
  EXPECT_FALSE(IsWindowVisible(built_.find("?GO")));
  built_.select_tab("?TWO");
  EXPECT_FALSE(IsWindowVisible(built_.find("F")));
  EXPECT_TRUE(IsWindowVisible(built_.find("?GO")));
  // A hot key reaches its button whichever tab is shown.
  EXPECT_EQ(built_.button_for_key(VK_F3), "?GO");
}

// A canvas shows what its painter draws over white, and comes and goes with
// its tab.
TEST_F(BuilderTest, CanvasShowsWhatItsPainterDraws) {
  HWND canvas = built_.find("?PAINTED");
  ASSERT_NE(canvas, nullptr);
  EXPECT_FALSE(IsWindowVisible(canvas));
  built_.select_tab("?TWO");
  ASSERT_TRUE(IsWindowVisible(canvas));
  set_canvas_painter(canvas, [](HDC dc, const RECT& area) {
    const RECT left_half{0, 0, area.right / 2, area.bottom};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &left_half, red);
    DeleteObject(red);
  });
  UpdateWindow(canvas);
  RECT area;
  GetClientRect(canvas, &area);
  HDC dc = GetDC(canvas);
  EXPECT_EQ(GetPixel(dc, 2, area.bottom / 2), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, area.right - 2, area.bottom / 2), RGB(255, 255, 255));
  ReleaseDC(canvas, dc);
}

TEST_F(BuilderTest, RectanglesAreInDialogUnitsOfTheWindowFont) {
  const DialogUnits& units = built_.units();
  RECT field;
  GetWindowRect(built_.find("F"), &field);
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&field), 2);
  EXPECT_EQ(field.left, units.x_px(10));
  EXPECT_EQ(field.top, units.y_px(20));
  EXPECT_EQ(field.right - field.left, units.x_px(60));
  // du -> px -> du is the same du.
  for (int du : {1, 7, 60, 529}) {
    EXPECT_EQ(units.x_du(units.x_px(du)), du);
    EXPECT_EQ(units.y_du(units.y_px(du)), du);
  }
}

LOGFONTA font_of(HWND control) {
  LOGFONTA font{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

// A text drawn black on white in `font`: how much ink it takes, how far
// right the ink reaches and how wide the font says the text is.
struct Drawn {
  long ink = 0;
  int right = 0;
  int measured = 0;
};

Drawn draw_text(HFONT font, const std::string& text) {
  constexpr int kWidth = 400, kHeight = 40;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  HGDIOBJ old_font = SelectObject(dc, font);
  RECT all{0, 0, kWidth, kHeight};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  Drawn drawn;
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  drawn.measured = size.cx;
  TextOutA(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int dark = 255 - GetRValue(GetPixel(dc, x, y));
      if (dark > 0) drawn.right = std::max(drawn.right, x + 1);
      drawn.ink += dark;
    }
  }
  SelectObject(dc, old_font);
  SelectObject(dc, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return drawn;
}

TEST_F(BuilderTest, ControlsGetTheirLayoutFontsWeightSizeAndColour) {
  const int dpi = [] {
    HDC screen = GetDC(nullptr);
    const int value = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return value;
  }();
  for (const char* bold : {"?HEAD", "?P_CD", "CD", "?SAVE"})
    EXPECT_GE(font_of(built_.find(bold)).lfWeight, FW_BOLD) << bold;
  EXPECT_LT(font_of(built_.find("?NOTE")).lfWeight, FW_BOLD);
  EXPECT_EQ(font_of(built_.find("?HEAD")).lfHeight, -MulDiv(12, dpi, 72));
  EXPECT_EQ(font_of(built_.find("?NOTE")).lfHeight, -MulDiv(8, dpi, 72));

  // As drawn: bold visibly heavier than regular, and neither reaching
  // further than its measured width (a text would lose its last letters).
  const std::string text = "with a wide bandwidth and very low interference";
  const Drawn regular = draw_text(reinterpret_cast<HFONT>(SendMessageA(built_.find("?NOTE"), WM_GETFONT, 0, 0)), text);
  const Drawn bold = draw_text(reinterpret_cast<HFONT>(SendMessageA(built_.find("?P_CD"), WM_GETFONT, 0, 0)), text);
  EXPECT_GT(bold.ink, regular.ink * 5 / 4);
  EXPECT_LE(regular.right, regular.measured + 1);
  EXPECT_LE(bold.right, bold.measured + 1);

  COLORREF colour = 0;
  ASSERT_TRUE(built_.text_colour(built_.find("?HEAD"), colour));
  EXPECT_EQ(colour, RGB(0, 0, 128));
  EXPECT_FALSE(built_.text_colour(built_.find("?NOTE"), colour));

  // The button with a navy font draws its text in navy.
  HWND save = built_.find("?SAVE");
  RECT area;
  GetClientRect(save, &area);
  HDC screen = GetDC(save);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
  HGDIOBJ old = SelectObject(dc, bitmap);
  DRAWITEMSTRUCT item{.CtlType = ODT_BUTTON, .itemAction = ODA_DRAWENTIRE, .hwndItem = save, .hDC = dc, .rcItem = area};
  ASSERT_TRUE(draw_item(item));
  int navy = 0;
  for (int y = 0; y < area.bottom; ++y)
    for (int x = 0; x < area.right; ++x) navy += GetPixel(dc, x, y) == RGB(0, 0, 128);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(save, screen);
  EXPECT_GT(navy, 10);
}

TEST_F(BuilderTest, ControlsCarryTheNamesScreenReadersRead) {
  // A field is named by the text just before it among the window's children.
  HWND before = GetWindow(built_.find("CD"), GW_HWNDPREV);
  char cls[32] = {};
  GetClassNameA(before, cls, sizeof cls);
  EXPECT_STREQ(cls, "Static");
  EXPECT_EQ(window_text(before), "Enter Cylinder  diameter :");
  RECT size;
  GetWindowRect(before, &size);
  EXPECT_TRUE(IsRectEmpty(&size));  // it shows nothing
  // Texts and buttons read their own text; a picture what it shows; a sheet its label.
  EXPECT_EQ(window_text(built_.find("?SAVE")), "SAVE");
  EXPECT_EQ(window_text(built_.find("?IMAGE1")), "A ZQ antenna in use");
  EXPECT_EQ(window_text(built_.find("?SHEET")), "SHEET");
}

TEST(BuilderMenuTest, BarRowsKeepTheirTextsAndDrawWithinTheirWidth) {
  const layout::MenuEntry rows[] = {
      {"?SHUTDOWN", layout::MenuKind::Item, "Shutdown", ""},
      {"?DESIGN", layout::MenuKind::Menu, "   Antenna Design", ""},
      {"?ZQANTENNA", layout::MenuKind::Item, "   Imperial ZQ Antenna", "?DESIGN"},
      {"?ABOUT", layout::MenuKind::Item, "    AboutThisProgram", ""},
  };
  const BuiltMenu menu = build_menu(rows);
  ASSERT_EQ(GetMenuItemCount(menu.bar()), 3);
  for (int i = 0; i < 3; ++i) {
    char text[64] = {};
    GetMenuStringA(menu.bar(), i, text, sizeof text, MF_BYPOSITION);
    MENUITEMINFOA info{.cbSize = sizeof info, .fMask = MIIM_DATA | MIIM_ID};
    GetMenuItemInfoA(menu.bar(), i, TRUE, &info);
    const std::string wanted(rows[i == 0 ? 0 : i == 1 ? 1 : 3].text);
    EXPECT_EQ(text, wanted);  // what screen readers read

    MEASUREITEMSTRUCT size{.CtlType = ODT_MENU, .itemID = info.wID, .itemData = info.dwItemData};
    ASSERT_TRUE(measure_item(size));
    const int width = static_cast<int>(size.itemWidth), height = static_cast<int>(size.itemHeight);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width + 40, height);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, width + 40, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Drawn into a row of its measured width, with room beyond it to see what spills over.
    DRAWITEMSTRUCT item{.CtlType = ODT_MENU,
                        .itemAction = ODA_DRAWENTIRE,
                        .hDC = dc,
                        .rcItem = {0, 0, width, height},
                        .itemData = info.dwItemData};
    ASSERT_TRUE(draw_item(item));
    const COLORREF background = GetPixel(dc, 0, 0);
    int right = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width + 40; ++x)
        if (GetPixel(dc, x, y) != background && GetPixel(dc, x, y) != RGB(255, 255, 255)) right = x + 1;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    EXPECT_GT(right, width / 2) << wanted;
    EXPECT_LT(right, width) << wanted;
  }
  DestroyMenu(menu.bar());
}

}  // namespace
}  // namespace zq::win
