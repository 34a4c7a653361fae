// The builder on a layout of the kind the calculator windows use: a sheet
// with tabs whose controls are given in window coordinates, entry fields
// with display formats, spin boxes, hidden rows, tips, hot keys.
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/qt/layout_window.h"
#include "shell_test_support.h"

namespace {

using zq::layout::Control;
using zq::layout::Kind;

// clang-format off
const Control kControls[] = {
    {.label = "?TITLE", .kind = Kind::Text, .text = "ZQ Antenna Calculations... Imperial", .rect = {10, 4, 500, 20},
     .font = {.family = "Arial Rounded MT Bold", .points = 16}},
    {.label = "?SHEET", .kind = Kind::Sheet, .rect = {5, 24, 521, 296}},
    {.label = "?SPECTAB", .kind = Kind::Tab, .text = "   Specifications", .parent = "?SHEET"},
    {.label = "?HELPTAB", .kind = Kind::Tab, .text = "   Help", .parent = "?SHEET"},
    {.label = "?FPROMPT", .kind = Kind::Text, .text = "Enter the Frequency in Megahertz", .rect = {106, 49, 130, 9},
     .parent = "?SPECTAB"},
    {.label = "F", .kind = Kind::Entry, .rect = {242, 49, 60, 9}, .font = {.bold = true},
     .tip = "Enter the Centre Frequency in Megahertz. \nMaximum of 3 decimal points.", .format = "n11.3",
     .parent = "?SPECTAB", .name_from = "?FPROMPT"},
    {.label = "C", .kind = Kind::Entry, .rect = {242, 93, 60, 9}, .format = "n-10.2", .parent = "?SPECTAB",
     .tab_stop = false},
    {.label = "SCL", .kind = Kind::Entry, .rect = {322, 294, 60, 9}, .format = "n11.3", .parent = "?SPECTAB",
     .hidden = true},
    {.label = "FAC", .kind = Kind::Spin, .rect = {460, 115, 45, 9}, .format = "n5.2", .parent = "?SPECTAB",
     .spin = {0.1, 20, 0.05}},
    {.label = "?HELPTEXT", .kind = Kind::ScrollText, .text = "Just follow the prompts.", .rect = {18, 90, 243, 98},
     .parent = "?HELPTAB"},
    {.label = "SAVENAME", .kind = Kind::Entry, .rect = {19, 197, 71, 10}, .format = "s20"},
    {.label = "?SAVEBUTTON", .kind = Kind::Button, .text = "SAVE", .rect = {19, 178, 71, 18},
     .font = {.points = 10, .bold = true, .color = "navy"}, .tip = "Saves the file", .key = "F2"},
    {.label = "?CRAMPED", .kind = Kind::Text, .text = "A text far too long for the small rectangle it is given",
     .rect = {300, 4, 70, 16}},
    {.label = "?RECALC", .kind = Kind::Button, .text = "Click on this button to recalculate after making changes",
     .rect = {300, 230, 90, 19}, .font = {.points = 10, .bold = true}},
};
// clang-format on

const zq::layout::WindowLayout kLayout{.caption = "Builder test", .size = {529, 324}, .controls = kControls};

// A text or button too big for its rectangle in the desktop's font gets a
// smaller font (a button's text broken into lines); the rectangle stays.
TEST_F(ShellFixture, TextsTooBigForTheirRectanglesGetASmallerFont) {
  // Each test builds its own window from kLayout, so a change one test makes, such as switching
  // tabs, cannot carry over into another.
  zq::qt::LayoutWindow window(kLayout, "ZQ");
  window.open();
  // Pending events run before any size or position is read, so the checks see the window as shown.
  QApplication::processEvents();
  auto* cramped = window.control_as<QLabel>("?CRAMPED");
  ASSERT_NE(cramped, nullptr);
  // The label keeps the pixel size of its 70 by 16 unit rectangle, converted by the window's
  // units; only its font may change.
  EXPECT_EQ(cramped->size(), window.units().to_px(kControls[12].rect).size());
  EXPECT_LT(cramped->font().pointSizeF(), 8);
  const QRect room = cramped->contentsRect();
  // The needed height is measured with word wrap at the label's content width and a practically
  // unbounded height of 1 << 20 pixels, so the next check fails if the shrunk font still runs past
  // the bottom.
  const QRect need =
      QFontMetrics(cramped->font()).boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, cramped->text());
  EXPECT_LE(need.height(), room.height());

  auto* recalc = window.control_as<QPushButton>("?RECALC");
  ASSERT_NE(recalc, nullptr);
  // The button's shown text is broken into lines, while its accessible name keeps the unbroken
  // text from the layout.
  EXPECT_TRUE(recalc->text().contains('\n'));
  EXPECT_EQ(recalc->accessibleName(), "Click on this button to recalculate after making changes");
  // Each wrapped line is checked against the button width on its own; the streamed line names the
  // one that is too wide.
  for (const QString& line : recalc->text().split('\n'))
    EXPECT_LE(QFontMetrics(recalc->font()).horizontalAdvance(line), recalc->width()) << line.toStdString();
  window.close();
}

TEST_F(ShellFixture, BuilderMakesEveryKindAndFindsItByLabel) {
  zq::qt::LayoutWindow window(kLayout, "ZQ");
  window.open();
  QApplication::processEvents();

  auto* sheet = window.control_as<QTabWidget>("?SHEET");
  ASSERT_NE(sheet, nullptr);
  // Only ?SPECTAB and ?HELPTAB name ?SHEET as parent, and the leading spaces of their texts are
  // kept as given.
  ASSERT_EQ(sheet->count(), 2);
  EXPECT_EQ(sheet->tabText(0).toStdString(), "   Specifications");
  EXPECT_EQ(sheet->tabText(1).toStdString(), "   Help");

  // A control on a tab page lands where its window coordinates say.
  auto* f = window.control_as<QLineEdit>("F");
  ASSERT_NE(f, nullptr);
  // Mapping to the canvas removes the tab page's offset, so the entry's corner must equal its
  // window-coordinate rectangle converted to pixels.
  EXPECT_EQ(f->mapTo(window.canvas(), QPoint(0, 0)), window.units().to_px(kControls[5].rect).topLeft());
  EXPECT_TRUE(f->font().bold());
  // The accessible name comes from the prompt given by name_from, not from the entry's own label.
  EXPECT_EQ(f->accessibleName().toStdString(), "Enter the Frequency in Megahertz");
  EXPECT_EQ(f->accessibleDescription(), f->toolTip());
  // The newline in the tip survives into the tooltip.
  EXPECT_TRUE(f->toolTip().contains('\n'));

  // With tab_stop false the field can still take focus by mouse but is skipped by Tab.
  EXPECT_EQ(window.control("C")->focusPolicy(), Qt::ClickFocus);
  // SCL stays hidden even though its tab is the current page, while F on the same page is visible.
  EXPECT_FALSE(window.control("SCL")->isVisible());
  EXPECT_TRUE(window.control("F")->isVisible());

  auto* fac = window.control_as<QDoubleSpinBox>("FAC");
  ASSERT_NE(fac, nullptr);
  EXPECT_DOUBLE_EQ(fac->minimum(), 0.1);
  EXPECT_DOUBLE_EQ(fac->maximum(), 20);
  EXPECT_DOUBLE_EQ(fac->singleStep(), 0.05);
  // Two decimals come from the format n5.2; range and step come from the spin triple {0.1, 20,
  // 0.05}.
  EXPECT_EQ(fac->decimals(), 2);

  // The s20 format caps input at 20 characters.
  EXPECT_EQ(window.control_as<QLineEdit>("SAVENAME")->maxLength(), 20);
  EXPECT_TRUE(window.control_as<QPlainTextEdit>("?HELPTEXT")->isReadOnly());
  EXPECT_EQ(window.control_as<QLabel>("?TITLE")->font().pointSize(), 16);
  EXPECT_TRUE(window.control_as<QLabel>("?TITLE")->font().bold());
  // An unknown label gives null rather than failing.
  EXPECT_EQ(window.control("nothing"), nullptr);

  // So does a control on the second tab once it is shown.
  sheet->setCurrentIndex(1);
  // The help page gets its geometry only once its tab is current and events have run.
  QApplication::processEvents();
  EXPECT_EQ(window.control("?HELPTEXT")->mapTo(window.canvas(), QPoint(0, 0)),
            window.units().to_px(kControls[9].rect).topLeft());
  window.close();
}

TEST_F(ShellFixture, QueuedHotKeyClicksItsButtonAfterTheHandlerReturns) {
  zq::qt::LayoutWindow window(kLayout, "ZQ");
  window.open();
  int clicks = 0;
  // Counting clicks on the save button lets the test see presses from both the queued key and
  // typed keys.
  QObject::connect(window.button("?SAVEBUTTON"), &QAbstractButton::clicked, [&] { ++clicks; });
  window.queue_key(Qt::Key_F2);
  // queue_key posts the key rather than handling it at once, so no click has happened yet.
  EXPECT_EQ(clicks, 0) << "a queued key waits for the event loop";
  QApplication::processEvents();
  EXPECT_EQ(clicks, 1);
  // Typed into an entry field, the hot key reaches the window too.
  QTest::keyClick(window.control("SAVENAME"), Qt::Key_F2);
  // F2 typed into SAVENAME clicks the save button, so a focused entry does not swallow the hot
  // key.
  EXPECT_EQ(clicks, 2);
  // F3 is bound to no control in the layout, so the count stays at 2.
  QTest::keyClick(window.control("SAVENAME"), Qt::Key_F3);
  EXPECT_EQ(clicks, 2);
  window.close();
}

TEST(DialogUnits, RoundTripKeepsEveryWholeUnit) {
  const zq::qt::DialogUnits units(QFont("Arial", 8));
  // With more than one pixel per unit on each axis, no two whole units share a pixel count, which
  // the round trip below relies on.
  EXPECT_GT(units.px_per_du_x(), 1.0);
  EXPECT_GT(units.px_per_du_y(), 1.0);
  // Negative units are included so positions left of or above the origin convert back too.
  for (int du = -40; du <= 2000; ++du) {
    ASSERT_EQ(units.x_du(units.x_px(du)), du);
    ASSERT_EQ(units.y_du(units.y_px(du)), du);
  }
}

}  // namespace
