// The Win32 builder on a small layout of its own: a control kind it does not
// know, tab pages, hot keys, a canvas, the sizes in dialog units of the
// window's font.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win/layout_builder.h"

namespace zq::win {
namespace {

using layout::Control;
using layout::Kind;

const Control kControls[] = {
    {.label = "?SHEET", .kind = Kind::Sheet, .rect = {0, 0, 200, 100}},
    {.label = "?ONE", .kind = Kind::Tab, .text = "One", .parent = "?SHEET"},
    {.label = "?TWO", .kind = Kind::Tab, .text = "Two", .parent = "?SHEET"},
    {.label = "F", .kind = Kind::Entry, .rect = {10, 20, 60, 9}, .parent = "?ONE"},
    {.label = "?GO", .kind = Kind::Button, .text = "Go", .rect = {10, 40, 40, 14}, .key = "F3", .parent = "?TWO"},
    {.label = "?PAINTED", .kind = Kind::Canvas, .rect = {55, 60, 40, 30}, .parent = "?TWO"},
    // A kind added to the tables later than this builder.
    {.label = "?CANVAS", .kind = static_cast<Kind>(99), .text = "drawing", .rect = {100, 20, 40, 40}},
};
const layout::WindowLayout kLayout{.caption = "Builder", .size = {200, 100}, .controls = kControls};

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

}  // namespace
}  // namespace zq::win
