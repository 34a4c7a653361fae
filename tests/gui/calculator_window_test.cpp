// The calculator windows driven as a user drives them: typing, buttons, hot
// keys queued by handlers, field events, the capacitance-factor check, Tab
// order, the metric differences and what a screen reader is told.
#include "ui/qt/calculator_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/support/facility_doubles.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "app/qt/main_window.h"
#include "design/antenna_drawing.h"
#include "build_settings.h"
#include "platform/error_manager.h"
#include "platform/qt/qt_open_file_dialog.h"
#include "shell_test_support.h"
#include "../core/storage_support.h"
#include "../core/zqcalc_support.h"
#include "ui/mail_buttons.h"
#include "storage/design_file.h"
#include "storage/profile_file.h"
#include "ui/calculator_layout.h"
#include "ui/session_flags.h"

namespace {

using namespace zq;
using zq::qt::CalculatorWindow;
namespace calc = zq::calculator;

using zq::testing::RecordingMailer;
using zq::testing::RecordingReports;

// Each test runs with the current folder moved to dir_/designs, so files the window saves by bare
// name (726.INI, ZQ.csv, zq.ini) land there. Every outside facility is a recording or scripted
// double kept as a member.
class CalculatorWindowTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    std::filesystem::create_directories(dir_ / "designs");
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_ / "designs");
  }
  void TearDown() override {
    // The old folder is restored before the base fixture's TearDown, the reverse of SetUp's order;
    // WindowSaveWritesTheBytesZqcalcWrites moves the folder again and relies on this.
    std::filesystem::current_path(old_cwd_);
    ShellFixture::TearDown();
  }
  // Built afresh for each window from the fixture's doubles, so whatever a window starts is
  // recorded in the same members the tests check.
  qt::CalculatorFacilities facilities() { return {&dialog, &spreadsheet, &browser, &reports, &mailer.mailer}; }
  // open_calculator puts up the open dialog, which takes the next queued answer from dialog; with
  // none queued the opening is cancelled and the window shows its initial values. Waiting for
  // activation and then settling makes sure the keys typed next reach the window.
  std::unique_ptr<CalculatorWindow> open_window(UnitSystem units) {
    auto window = std::make_unique<CalculatorWindow>(units, facilities());
    window->open_calculator();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    settle();
    return window;
  }
  // Runs the event loop five times over, so events posted by the handlers of earlier events, such
  // as a hot key queued by a button, get handled too.
  static void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // A person's keys go to whatever has the focus, with the event loop running
  // between them (queued keys and redraws act between two strokes).
  static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    settle();
  }
  // Each key goes to the widget focused at that moment, so a key that moves the focus sends the
  // rest elsewhere.
  static void type_keys(const QString& text) {
    for (QChar c : text) {
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      QTest::keyClick(focus, c.toLatin1());
      settle();
    }
  }
  static void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
    settle();
  }
  // Clicks into the field, types the text over what it showed and presses Enter.
  static void type_into(QWidget* field, const QString& text) {
    click(field);
    type_keys(text);
    press(Qt::Key_Return);
  }
  // A person's input path, step by step: "@F" clicks the field of F, "<tab>",
  // "<backtab>", "<enter>", "<F2>", "<F3>" press those keys, anything else is
  // typed key by key.
  void drive(CalculatorWindow& w, const std::string& script) {
    // Steps are split at white space, so no typed step can hold a space.
    std::istringstream steps(script);
    for (std::string step; steps >> step;) {
      SCOPED_TRACE(step);
      if (step.starts_with('@')) {
        // Any control label works here, not only value names, as in @SAVENAME or @FAC.
        click(w.control(step.substr(1)));
      } else if (step == "<tab>") {
        press(Qt::Key_Tab);
      } else if (step == "<backtab>") {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
      } else if (step == "<enter>") {
        press(Qt::Key_Return);
      } else if (step == "<F2>") {
        press(Qt::Key_F2);
      } else if (step == "<F3>") {
        press(Qt::Key_F3);
      } else {
        type_keys(QString::fromStdString(step));
      }
    }
  }
  // Spin boxes give cleanText, without prefix or suffix; a name with neither kind of field gives
  // an empty string.
  static std::string shown(const CalculatorWindow& w, const char* name) {
    if (auto* line = w.entry(name)) return line->text().toStdString();
    if (auto* box = w.spin(name)) return box->cleanText().toStdString();
    return {};
  }
  // Copies a stored design from the test data into the designs folder under a new name and returns
  // its path, ready to queue as a dialog answer; std::filesystem::copy_file throws if that name
  // already exists.
  std::string fixture(const char* name, const std::string& as) {
    const auto target = dir_ / "designs" / as;
    std::filesystem::copy_file(std::filesystem::path(ZQ_TEST_DATA_DIR) / "storage" / name, target);
    return target.string();
  }

  // The open dialog's double: answers holds the paths it will give, requests what it was asked.
  ScriptedOpenFileDialog dialog;
  RecordingSpreadsheet spreadsheet;
  RecordingBrowser browser;
  // Records each report start and what it saw then (the log's line count, FAC's text), and can
  // queue hot keys of its own.
  RecordingReports reports;
  RecordingMailer mailer;
  std::filesystem::path old_cwd_;
};

TEST_F(CalculatorWindowTest, TypicalUseFromTypingToMailing) {
  auto w = open_window(UnitSystem::Imperial);  // the dialog is cancelled
  const std::pair<const char*, const char*> inputs[] = {{"F", "7.15"},   {"CD", "2"},     {"LD", "3"},
                                                        {"WD", "0.125"}, {"SP", "0.125"}, {"CCD", "1.5"}};
  for (auto [name, text] : inputs) type_into(w->entry(name), text);
  type_into(w->spin("FAC"), "2");
  QTest::mouseClick(w->button(calc::kRecalcButton), Qt::LeftButton);
  settle();

  // As zqcalc gives the design (with SCWD = WD and SCD = CCD, as typing WD and
  // CCD copies them), in the fields' formats.
  const std::pair<const char*, const char*> expected[] = {{"C", "7.40"},   {"TCC", "17.998"}, {"CI", "27.53"},
                                                          {"NT", "69.84"}, {"CL", "8.73"},    {"LW", "329.11"},
                                                          {"RF", "7.15"},  {"MC", "720.223"}, {"XSC", "30.922"}};
  // Result fields show their own formats, such as C with two places and TCC with three.
  for (auto [name, text] : expected) EXPECT_EQ(shown(*w, name), text) << name;

  type_into(w->entry(calc::kNameBox), "726");
  QTest::mouseClick(w->button(calc::kSaveButton), Qt::LeftButton);
  settle();
  const auto saved = dir_ / "designs" / "726.INI";
  ASSERT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(ProfileFile::load(saved).get("ZQ", "F"), "7.15");
  EXPECT_EQ(ProfileFile::load(saved).get("ZQ", "Metric"), "0");
  // Saving also writes the ZQ.csv log in the current folder.
  EXPECT_EQ(RecordingReports::count_lines("ZQ.csv"), 2) << "header and one row";
  EXPECT_EQ(w->state().DesignPath, saved.string());
  EXPECT_EQ(w->control_as<QLabel>(calc::kUnitLine)->text().toStdString(), "All measurements are in inches");

  // Reopened with "Select Antenna": the same design, named after its file.
  type_into(w->entry("F"), "1");
  dialog.answers.push_back(saved.string());
  QTest::mouseClick(w->button(calc::kSelectButton), Qt::LeftButton);
  settle();
  // The file holds 7.15; the field shows three places.
  EXPECT_EQ(shown(*w, "F"), "7.150");
  EXPECT_EQ(shown(*w, "NT"), "69.84");
  // Select Antenna fills the name box from the file's name, unlike a file chosen at opening (see
  // OpeningWithAFileFillsAndRecalculatesWithAnEmptyNameBox).
  EXPECT_EQ(w->entry(calc::kNameBox)->text(), "726");

  // "Print/View" and "email Report": the report starts on the saved file;
  // the SAVE key its start queues is the report window's, which ignores it,
  // so a report neither saves nor logs again.
  QTest::mouseClick(w->button(calc::kPrintButton), Qt::LeftButton);
  // Checked before the loop runs: the report starts within the click, while the SAVE key it queues
  // still waits.
  ASSERT_EQ(reports.started, std::vector<std::string>{"print " + saved.string()});
  // Two lines at the start: the header and the row of the earlier SAVE.
  EXPECT_EQ(reports.log_lines_at_start, 2);
  settle();
  QTest::mouseClick(w->button(calc::kEmailReportButton), Qt::LeftButton);
  settle();
  EXPECT_EQ(reports.started.size(), 2u);
  EXPECT_EQ(RecordingReports::count_lines("ZQ.csv"), 2) << "no SAVE after a report";

  QTest::mouseClick(w->button(calc::kEmailResultsButton), Qt::LeftButton);
  // Email Results writes zq.ini in the current folder with the design's values.
  EXPECT_EQ(ProfileFile::load("zq.ini").get("ZQ", "F"), "7.15");
  const std::string folder = std::filesystem::current_path().string();
  ASSERT_EQ(mailer.client.composed.size(), 1u);
  // Both files are attached by their full paths in the current folder, with the optional second
  // part left empty.
  const std::vector<MailAttachment> attached{{folder + "/ZQ.csv", std::nullopt}, {folder + "/zq.ini", std::nullopt}};
  EXPECT_EQ(mailer.client.composed[0].attachments, attached);
  EXPECT_EQ(w->state().DesignPath, folder) << "the mailing points DesignPath at the working folder";

  // The Help tab's forum button queues F8, which clicks "ZQ Forum".
  QTest::mouseClick(w->button(calc::kHelpForumButton), Qt::LeftButton);
  // Nothing is opened until the queued F8 runs in the loop.
  EXPECT_TRUE(browser.opened.empty());
  settle();
  EXPECT_EQ(browser.opened, std::vector<std::string>{zq::build::kForumUrl});

  QTest::mouseClick(w->button(calc::kCloseButton), Qt::LeftButton);
  EXPECT_FALSE(w->is_open());
  EXPECT_FALSE(setting("ZQ", "XPos").empty()) << "placement kept under ZQ";
  // Closing leaves no procedure current in the error manager.
  EXPECT_EQ(error_manager().current_procedure(), "");
}

// The typical design as zqcalc gives it (F=7.15 CD=2 LD=3 WD=0.125 SP=0.125 CCD=2);
// CCD, still being edited when F3 is pressed, keeps the text typed into it.
const std::pair<const char*, const char*> kTypicalDesign[] = {
    {"F", "7.15"},    {"CD", "2"},      {"CCD", "2"},    {"SCD", "2"},    {"FAC", "1.75"},
    {"C", "7.396"},   {"BW", "99.392"}, {"Q", "34.375"}, {"NT", "49.04"}, {"CI", "32.012"},
    {"MC", "619.44"}, {"#CD", "2.000"}, {"#CCD", "2"},   {"#NT", "49.04"}};
// Clicks F, then types each input and tabs on. The two bare tabs pass CT and MC, which follow LD
// in the imperial tab order, and F3 runs the recalculation before CCD is left.
constexpr const char* kTypicalTyping = "@F 7.15 <tab> 2 <tab> 3 <tab> <tab> <tab> 0.125 <tab> 0.125 <tab> 2 <F3>";

TEST_F(CalculatorWindowTest, TypedInputPathsGiveExactlyWhatWasTyped) {
  using Expected = std::vector<std::pair<const char*, const char*>>;
  const Expected typical(std::begin(kTypicalDesign), std::end(kTypicalDesign));
  struct Case {
    const char* path;
    std::string keys;
    Expected expected;  // record values; "#NAME" is the text the field shows
  };
  // The last two paths compare stored texts with shown ones: a stored F of 7.1525 shows as 7.153,
  // and 1234567 keeps only its first five digits, 12345.
  const Case cases[] = {
      {"Tab from field to field", kTypicalTyping, typical},
      {"Enter in each field, the next one clicked",
       "@F 7.15 <enter> @CD 2 <enter> @LD 3 <enter> @WD 0.125 <enter> @SP 0.125 <enter> @CCD 2 <enter> <F3>", typical},
      {"Shift+Tab back over a typed value",
       "@F 1 <tab> 9 <backtab> 7.15 <tab> 2 <tab> 3 <tab> <tab> <tab> 0.125 <tab> 0.125 <tab> 2 <F3>", typical},
      {"keys that break the rules are refused",
       "@F 7x.1.5 <tab> 2a <tab> -3 <tab> <tab> <tab> 0,125 <tab> 0.125 <tab> 2 <F3>", typical},
      {"a click over an old value replaces it",
       std::string(kTypicalTyping) + " @CD 3 <tab> <F3>",
       {{"CD", "3"}, {"C", "11.094"}, {"NT", "37.53"}, {"MC", "838.948"}, {"#CD", "3.000"}}},
      {"places beyond the shown ones are kept",
       "@F 7.1525 <tab> 2 <tab> 4.5 <tab> <tab> <tab> 0.125 <tab> 0.125 <tab> 2 @FAC 2 <enter> <F3>",
       {{"F", "7.1525"}, {"#F", "7.153"}, {"RF", "7.153"}, {"NT", "44.08"}, {"FAC", "2"}}},
      {"no more whole digits than the value holds; a comma in the spin box",
       "@F 1234567 <tab> @FAC 4,5 <enter>",
       {{"F", "12345"}, {"#F", "12345.000"}, {"FAC", "4.5"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto w = open_window(UnitSystem::Imperial);
    drive(*w, c.keys);
    for (auto [name, value] : c.expected) {
      if (name[0] == '#') {
        EXPECT_EQ(shown(*w, name + 1), value) << name;
      } else {
        EXPECT_EQ(w->state().record.text(name), value) << name;
      }
    }
    // Messages from one path are cleared before the next window opens.
    messages_.recorder.shown.clear();
    w->close();
  }
}

// The way in a person takes: the main window's menu clicked with the mouse,
// the open dialog left with Escape, the design typed from the first field on,
// F3, Close. The steps run
// from a timer while the calculator's own loop runs, as a person acts on a
// window that is up.
TEST_F(CalculatorWindowTest, OpenedFromTheMainWindowsMenuAndTyped) {
  shell::MainWindow main(shell::program_commands());
  main.open();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

  std::map<std::string, std::string> seen;
  bool dialog_cancelled = false;
  bool typed = false;
  QTimer person;
  // Polled every 50 ms while the menu click is still inside the calculator's loop: it first
  // presses Escape in the open dialog, then waits for a visible calculator, activates it if needed
  // and types once.
  QObject::connect(&person, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
      dialog_cancelled = true;
      return;
    }
    CalculatorWindow* w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* calculator = qobject_cast<CalculatorWindow*>(top); calculator && calculator->isVisible())
        w = calculator;
    // typed makes the steps run only once.
    if (!w || typed) return;
    if (QApplication::activeWindow() != w) {
      w->activateWindow();  // a click on its title bar
      return;
    }
    typed = true;
    person.stop();
    // No click first: the window opens with the frequency field ready for typing.
    drive(*w, std::string(kTypicalTyping).substr(std::string_view("@F ").size()));
    // These are read before Close as shown texts: BW shows 99 and C 7.40 here, while the record
    // holds 99.392 and 7.396.
    for (const char* name : {"F", "CD", "CCD", "C", "BW", "NT", "CI", "MC"}) seen[name] = shown(*w, name);
    // Closing ends the calculator's loop, which lets the menu click below return.
    click(w->button(calc::kCloseButton));
  });
  person.start(50);
  // Whatever goes wrong, the calculator's loop ends.
  QTimer::singleShot(20000, [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<CalculatorWindow*>(top)) top->close();
  });

  QMenuBar* bar = main.menu_bar();
  ASSERT_NE(bar, nullptr);
  // The clicks go to the centres of the menu entries' rectangles, found by their menu labels.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(main.menu_action("?ANTENNADESIGN")).center());
  QTest::qWait(50);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  // This click returns only after the calculator's loop ends, so by then the timer has done its
  // work.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(main.menu_action("?ZQANTENNA")).center());
  QTest::qWait(50);

  EXPECT_TRUE(dialog_cancelled);
  ASSERT_TRUE(typed);
  const std::map<std::string, std::string> expected = {{"F", "7.150"},  {"CD", "2.000"},  {"CCD", "2"},
                                                       {"C", "7.40"},   {"BW", "99"},     {"NT", "49.04"},
                                                       {"CI", "32.01"}, {"MC", "619.440"}};
  EXPECT_EQ(seen, expected);
  main.close();
}

// Keys queued while a report starts act when it has returned; its SAVE key
// is the report window's and runs no SAVE (an empty name box would say so).
TEST_F(CalculatorWindowTest, KeysQueuedByAReportStartActAfterItWithoutItsSave) {
  auto w = open_window(UnitSystem::Imperial);
  // The report double queues F3 as the report starts.
  reports.also_queue = {HotKey::F3};
  click(w->button(calc::kPrintButton));
  // FAC is still 0 when the report starts, since no ReCalc has run yet.
  EXPECT_EQ(reports.fac_at_start, "0") << "no ReCalc before the report";
  EXPECT_EQ(shown(*w, "FAC"), "1.75") << "the ReCalc after it (FAC 0 becomes 1.75)";
  // No message and no log file, so no SAVE ran.
  EXPECT_TRUE(messages_.recorder.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "designs" / "ZQ.csv"));
}

TEST_F(CalculatorWindowTest, LeavingAFieldUnchangedAcceptsNothing) {
  auto w = open_window(UnitSystem::Imperial);
  // Tab through every stop, FAC (showing 0, below its minimum) included: no
  // range message.
  drive(*w, "@F <tab> <tab> <tab> <tab> <tab> <tab> <tab> <tab> <tab> <tab> <tab> <tab>");
  EXPECT_TRUE(messages_.recorder.shown.empty());
  // Passing CCD without changing it leaves the source coil diameter alone.
  drive(*w, std::string(kTypicalTyping) + " @SCD 1.5 <enter> <F3> @CCD <tab> <F3>");
  EXPECT_EQ(w->state().record.text("SCD"), "1.5");
  // A changed FAC below the minimum is refused with the message.
  drive(*w, "@FAC 0.05 <tab>");
  ASSERT_EQ(messages_.recorder.shown.size(), 1u);
  messages_.recorder.shown.clear();
}

TEST_F(CalculatorWindowTest, WindowSaveWritesTheBytesZqcalcWrites) {
  auto w = open_window(UnitSystem::Imperial);
  // F2, pressed in the name box, saves the design under that name.
  drive(*w, std::string(kTypicalTyping) + " @SAVENAME 726 <F2>");
  const auto window_folder = dir_ / "designs";
  ASSERT_TRUE(std::filesystem::exists(window_folder / "726.INI"));
  w->close();

  const auto cli_folder = dir_ / "zqcalc";
  std::filesystem::create_directories(cli_folder);
  // The folder moves for the zqcalc run; TearDown moves it back.
  std::filesystem::current_path(cli_folder);
  const auto outcome =
      zq::testing::zqcalc({"--save", "726", "F=7.15", "CD=2", "LD=3", "WD=0.125", "SP=0.125", "CCD=2"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  for (const char* file : {"726.INI", "ZQ.csv"}) {
    SCOPED_TRACE(file);
    // Both the design file and the log must match byte for byte.
    EXPECT_EQ(zq::testing::slurp(window_folder / file), zq::testing::slurp(cli_folder / file));
  }
  // Lines of the design file end in CR LF, and C is written with three places.
  EXPECT_NE(zq::testing::slurp(window_folder / "726.INI").find("C=7.396\r\n"), std::string::npos);
}

// A file chosen at opening fills the fields and recalculates, yet the name box stays empty, unlike
// Select Antenna.
TEST_F(CalculatorWindowTest, OpeningWithAFileFillsAndRecalculatesWithAnEmptyNameBox) {
  const std::string path = fixture("save_imperial.INI", "726.ini");
  dialog.answers.push_back(path);
  auto w = open_window(UnitSystem::Imperial);
  ASSERT_EQ(dialog.requests.size(), 1u);
  EXPECT_EQ(dialog.requests[0].title, "Choose File to Open");
  EXPECT_EQ(shown(*w, "F"), "7.150");
  EXPECT_EQ(w->entry(calc::kNameBox)->text(), "");
  EXPECT_EQ(shown(*w, "NT"), "73.47") << "the load queued a ReCalc (zqcalc --in gives NT=73.47)";
  // The imperial window's procedure is ZQ; the metric one's is ZQ2.
  EXPECT_EQ(error_manager().current_procedure(), "ZQ");
}

TEST_F(CalculatorWindowTest, CancelledOpeningShowsInitialValues) {
  auto w = open_window(UnitSystem::Metric);
  EXPECT_EQ(error_manager().current_procedure(), "ZQ2");
  EXPECT_EQ(shown(*w, "F"), "0.000");
  EXPECT_EQ(w->entry(calc::kNameBox)->text(), "");
  EXPECT_EQ(w->control_as<QLabel>(calc::kUnitLine)->text(), "Linear measurements are in mm");
  EXPECT_EQ(w->control_as<QPlainTextEdit>(calc::kHelpText)->toPlainText().size(), 1107);
}

TEST_F(CalculatorWindowTest, TabStopsOnlyInTheMarkedFields) {
  for (UnitSystem units : {UnitSystem::Imperial, UnitSystem::Metric}) {
    auto w = open_window(units);
    w->entry("F")->setFocus(Qt::OtherFocusReason);
    settle();
    std::vector<std::string> visited;
    // Forty presses go round the stops more than once; a name repeated in a row is kept once, and
    // names find_value does not know are skipped.
    for (int i = 0; i < 40; ++i) {
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      // A spin box's inner editor takes the focus; its parent is the field.
      if (focus->objectName().startsWith("qt_spinbox")) focus = focus->parentWidget();
      const std::string name = focus->objectName().toStdString();
      if (find_value(name) && (visited.empty() || visited.back() != name)) visited.push_back(name);
      QTest::keyClick(focus, Qt::Key_Tab);
      settle();
    }
    // Only the first round is compared; a shorter list is padded with empty names and fails.
    visited.resize(units == UnitSystem::Imperial ? 12 : 11);
    const std::vector<std::string> imperial{"F", "CD", "LD", "CT", "MC", "WD", "SP", "CCD", "FAC", "TCC", "XL", "RF"};
    const std::vector<std::string> metric{"F", "CD", "LD", "MC", "WD", "SP", "CCD", "FAC", "TCC", "XL", "RF"};
    EXPECT_EQ(visited, units == UnitSystem::Imperial ? imperial : metric);
    w->close();
  }
}

TEST_F(CalculatorWindowTest, ClickingAResultFieldRecomputesItsNeighbours) {
  struct Case {
    const char* clicked;
    const char* preset;  // a value changed in the record first
    const char* to;
    const char* follows;  // a field that must show the recomputed value
    const char* shows;    // what it shows then
  };
  const Case cases[] = {
      {"CL", "NT", "10", "LW", "47.12"},    // NT × CCD × pi
      {"NT", "NT", "12", "CL", "1.56"},     // NT × SP
      {"LD", "LD", "4", "CCL", "8.000"},    // CD × LD
      {"CI", "CI", "40", "SCI", "1.0000"},  // CI / 40
      {"ECC", "ECC", "9", "CI", "21.61"},   // resonating the total capacitance
  };
  // A loaded design gives nonzero values for the neighbours to follow.
  dialog.answers.push_back(fixture("save_imperial.INI", "726.ini"));
  auto w = open_window(UnitSystem::Imperial);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicked);
    // The preset goes straight into the record, so no field shows it until the click recomputes.
    w->state().record.store(c.preset, Decimal::parse(c.to));
    const std::string before = shown(*w, c.follows);
    QTest::mouseClick(w->entry(c.clicked), Qt::LeftButton);
    settle();
    EXPECT_NE(shown(*w, c.follows), before);
    EXPECT_EQ(shown(*w, c.follows), c.shows);
  }
  // The CCL from the LD case is still shown after the later clicks.
  EXPECT_EQ(shown(*w, "CCL"), "8.000");
}

TEST_F(CalculatorWindowTest, TypedCapacitanceFactorLimitsInBothWindows) {
  struct Case {
    UnitSystem units;
    const char* typed;
    bool accepted;
  };
  // The imperial window accepts from 0.1 up; the metric window refuses 0.5 and accepts 1, though
  // the message text is the same in both.
  const Case cases[] = {{UnitSystem::Imperial, "0.09", false},
                        {UnitSystem::Imperial, "0.1", true},
                        {UnitSystem::Imperial, "0.5", true},
                        {UnitSystem::Metric, "0.5", false},
                        {UnitSystem::Metric, "1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto w = open_window(c.units);
    w->entry("C")->setText("999");  // stands until the next ReCalc
    type_into(w->spin("FAC"), c.typed);
    if (c.accepted) {
      EXPECT_TRUE(messages_.recorder.shown.empty());
      EXPECT_NE(w->entry("C")->text(), "999");
    } else {
      ASSERT_EQ(messages_.recorder.shown.size(), 1u);
      EXPECT_EQ(messages_.recorder.shown[0].text, "Invalid figure. Valid values are between|1 and 99. Please re-enter");
      EXPECT_EQ(messages_.recorder.shown[0].caption, "ZQ Error Message");
      // A refused value runs no ReCalc, and the focus stays in FAC or its inner editor.
      EXPECT_EQ(w->entry("C")->text(), "999");
      QWidget* focus = QApplication::focusWidget();
      EXPECT_TRUE(focus == w->spin("FAC") || (focus && focus->parentWidget() == w->spin("FAC")));
    }
    messages_.recorder.shown.clear();
    w->close();
  }
}

TEST_F(CalculatorWindowTest, EachSpinStepRecalculatesWithinTheArrowsRange) {
  for (UnitSystem units : {UnitSystem::Imperial, UnitSystem::Metric}) {
    auto w = open_window(units);
    QDoubleSpinBox* fac = w->spin("FAC");
    {
      // Signals are blocked so that setting the start value runs no handler and queues no ReCalc.
      const QSignalBlocker quiet(fac);
      fac->setValue(0.1);
    }
    w->entry("C")->setText("999");
    // One step up from 0.1 stores 0.15, a step of 0.05.
    fac->stepBy(1);
    settle();
    EXPECT_EQ(w->state().record.text("FAC"), "0.15");
    EXPECT_NE(w->entry("C")->text(), "999") << "the step queued a ReCalc";
    EXPECT_TRUE(messages_.recorder.shown.empty()) << "a step below the typed minimum is not checked";
    fac->stepBy(-1);
    // Two steps down from 0.15 stop at 0.1, the arrows' lowest value.
    fac->stepBy(-1);
    settle();
    EXPECT_EQ(w->state().record.text("FAC"), "0.1");
    {
      const QSignalBlocker quiet(fac);
      fac->setValue(20);
    }
    // At 20 a step up stores 20 again, the arrows' highest value.
    fac->stepBy(1);
    settle();
    EXPECT_EQ(w->state().record.text("FAC"), "20");
    w->close();
  }
}

TEST_F(CalculatorWindowTest, MetricDesignInTheImperialWindowIsReportedAndKept) {
  dialog.answers.push_back(fixture("save_metric.INI", "M726.ini"));
  auto w = open_window(UnitSystem::Imperial);
  ASSERT_EQ(messages_.recorder.shown.size(), 1u);
  EXPECT_EQ(messages_.recorder.shown[0].text,
            "Incorrect choice. You have chosen|a Metric design in error.|Select Metric Design instead.|Do NOT save "
            "this version!");
  EXPECT_EQ(messages_.recorder.shown[0].caption, "ZQ Error Message");
  messages_.recorder.shown.clear();
  EXPECT_EQ(w->control_as<QLabel>(calc::kUnitLine)->text(), "Press ESC & Select Metric Option!");
  EXPECT_EQ(w->control_as<QLabel>(calc::kUnitLine)->accessibleName(), "Press ESC & Select Metric Option!");
  // Loading the file set the process-wide metric flag to 1.
  EXPECT_EQ(metric_flag(), 1);
  // With the metric unit factor, as the flag says (zqcalc --in gives NT=111.08).
  EXPECT_EQ(shown(*w, "NT"), "111.08");

  // As the unit line says: Escape leaves the window, nothing saved.
  QTest::keyClick(w->entry("F"), Qt::Key_Escape);
  EXPECT_FALSE(w->is_open());
  // Only the copied fixture is in the designs folder: Escape saved nothing and wrote no log.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "designs"), {}), 1);
}

TEST_F(CalculatorWindowTest, ImperialDesignInTheMetricWindowIsReportedAndRecalculatedInMillimetres) {
  dialog.answers.push_back(fixture("save_imperial.INI", "726.ini"));
  auto w = open_window(UnitSystem::Metric);
  ASSERT_EQ(messages_.recorder.shown.size(), 1u);
  EXPECT_EQ(messages_.recorder.shown[0].text,
            "Incorrect choice. You have chosen|an Imperial design in error.|Select Imperial Design instead.|Do NOT "
            "save this version!");
  messages_.recorder.shown.clear();
  EXPECT_EQ(w->control_as<QLabel>(calc::kUnitLine)->text(), "Press ESC & Select Imperial Option!");
  EXPECT_EQ(shown(*w, "F"), "7.150") << "the design stays loaded";
  // Recalculated in millimetres from inch values, NT comes out far larger than in the imperial
  // window.
  EXPECT_EQ(shown(*w, "NT"), "57148.46") << "zqcalc --metric --in gives NT=57148.46";
  EXPECT_EQ(shown(*w, "LD"), "3.000");
}

TEST_F(CalculatorWindowTest, ScreenReadersHearPromptsTipsAndButtonTexts) {
  for (UnitSystem units : {UnitSystem::Imperial, UnitSystem::Metric}) {
    // The window is only constructed, not opened, before its accessible texts are read.
    CalculatorWindow w(units, facilities());
    const auto controls = calc::calculator_layout(units).controls;
    for (const auto& control : controls) {
      QWidget* widget = w.control(control.label);
      ASSERT_NE(widget, nullptr) << control.label;
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
      ASSERT_NE(a, nullptr) << control.label;
      if (control.kind == layout::Kind::Entry || control.kind == layout::Kind::Spin) {
        if (control.label == calc::kNameBox) {
          EXPECT_EQ(a->text(QAccessible::Name), "Design name");
          continue;
        }
        // An entry's name is the trimmed text of the prompt control named in name_from; its
        // description is the control's tip.
        const auto* prompt = layout::find_control(controls, control.name_from);
        ASSERT_NE(prompt, nullptr) << control.label;
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(),
                  QString::fromUtf8(prompt->text.data(), prompt->text.size()).trimmed().toStdString());
        EXPECT_EQ(a->text(QAccessible::Description).toStdString(), control.tip) << control.label;
      }
      if (control.kind == layout::Kind::Button) EXPECT_EQ(a->text(QAccessible::Name).toStdString(), control.text);
    }
    EXPECT_EQ(w.entry("F")->accessibleName(), "Enter the Frequency in Megahertz");
    EXPECT_EQ(w.entry("CI")->accessibleName(), "Coil Inductance in uH");
    EXPECT_EQ(w.control("?PANEL1")->accessibleName(), "") << "a frame says nothing";
    EXPECT_EQ(w.control(calc::kHelpText)->accessibleName(), "General Help File");
    EXPECT_EQ(w.control("?SCHEMATIC")->accessibleName(), "Schematic of the ZQ antenna") << "named by what it shows";
  }
}

TEST_F(CalculatorWindowTest, ControlsSitAtTheirRectangles) {
  for (UnitSystem units : {UnitSystem::Imperial, UnitSystem::Metric}) {
    auto w = open_window(units);
    const auto& controls = calc::calculator_layout(units).controls;
    auto* sheet = w->control_as<QTabWidget>(calc::kSheet);
    const std::string_view tabs[] = {"?SPECTAB", "?HELPTAB", "?DRAWINGTAB", "?NECTAB"};
    for (int page = 0; page < 4; ++page) {
      sheet->setCurrentIndex(page);  // a tab's page is laid out when it is shown
      settle();
      const std::string_view tab = tabs[page];
      for (const auto& control : controls) {
        // Tab controls and the controls of other pages are skipped; a control with no parent is
        // checked on every page.
        if (control.kind == layout::Kind::Tab || (!control.parent.empty() && control.parent != tab)) continue;
        SCOPED_TRACE(std::string(control.label));
        QWidget* widget = w->control(control.label);
        // Layout rectangles are turned into pixels by the window's units and compared with the
        // widget's place on the canvas.
        const QRect px = w->units().to_px(control.rect);
        EXPECT_EQ(widget->mapTo(w->canvas(), QPoint(0, 0)), px.topLeft());
        // Sizes are compared only for shown controls that have a width.
        if (!control.hidden && control.rect.width > 0) EXPECT_EQ(widget->size(), px.size());
      }
    }
    EXPECT_EQ(w->canvas()->size(), w->units().to_px(layout::Size{529, 324}));
    w->close();
  }
}

// The Drawing tab follows what is typed: after F3 it shows the typed design
// to scale with its dimensions and, below it, what does not fit.
TEST_F(CalculatorWindowTest, DrawingTabShowsTheTypedDesignAndItsChecks) {
  struct Case {
    UnitSystem units;
    const char* script;
    std::vector<std::string> dimensions;  // texts the drawing must hold
    const char* check;                    // a sentence the tab must show, or "" for none
  };
  const Case cases[] = {
      {UnitSystem::Imperial,
       "@F 7.15 <tab> 2 <tab> 3 <tab> @WD 0.125 <tab> 0.125 <tab> 2 <F3>",
       {"coil 6.13 in", "gap 2.000 in", "6.000 in", "overall 14.00 in", "\u00d8 2.000 in"},
       "The tuning coil is 6.13 in long but the gap between the cylinders is 2.000 in: use a larger coil "
       "diameter (CCD) and recalculate."},
      {UnitSystem::Imperial,
       "@F 7.15 <tab> 4 <tab> 3 <tab> @WD 0.125 <tab> 0.125 <tab> 4 <F3>",
       {"coil 1.39 in", "gap 4.000 in", "12.000 in", "overall 28.00 in"},
       ""},
      {UnitSystem::Metric,
       "@F 7.15 <tab> 50 <tab> 3 <tab> @WD 3 <tab> 3 <tab> 50 <F3>",
       {"coil 162.00 mm", "gap 50.000 mm", "150.000 mm", "overall 350.00 mm"},
       "The tuning coil is 162.00 mm long but the gap between the cylinders is 50.000 mm: use a larger coil "
       "diameter (CCD) and recalculate."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    auto w = open_window(c.units);
    drive(*w, c.script);
    auto* sheet = w->control_as<QTabWidget>(calc::kSheet);
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->count(), 4);
    // The tab text starts with three spaces.
    EXPECT_EQ(sheet->tabText(2), QStringLiteral("   Drawing"));
    sheet->setCurrentIndex(2);
    settle();
    const std::vector<std::string> texts = drawing::texts(w->drawing());
    for (const std::string& dimension : c.dimensions)
      EXPECT_NE(std::find(texts.begin(), texts.end(), dimension), texts.end()) << dimension;
    auto* checks = w->control_as<QLabel>(calc::kChecksText);
    ASSERT_NE(checks, nullptr);
    EXPECT_TRUE(checks->isVisible());
    // With no sentence expected the label must be empty; otherwise one of its lines must match the
    // sentence.
    if (*c.check)
      EXPECT_TRUE(checks->text().split('\n').contains(QString::fromUtf8(c.check))) << checks->text().toStdString();
    else
      EXPECT_EQ(checks->text(), QString());
    // The canvas paints what the window drew: not a blank area.
    const QImage painted = w->control(calc::kDrawingCanvas)->grab().toImage();
    int dark = 0;
    // Every second pixel in each direction is sampled; more than 200 dark ones means the canvas
    // was painted.
    for (int y = 0; y < painted.height(); y += 2)
      for (int x = 0; x < painted.width(); x += 2) dark += qGray(painted.pixel(x, y)) < 128;
    EXPECT_GT(dark, 200);
  }
}

TEST(OpenDialog, ListsIniFilesInAnyLetterCaseStartingFromTheLastFile) {
  const auto dir = std::filesystem::temp_directory_path() / "zq_open_dialog";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Three names ending in .ini in different letter cases, and one that must not be listed.
  for (const char* name : {"726.INI", "a.ini", "b.Ini", "notes.txt"}) std::ofstream(dir / name) << "[ZQ]\n";
  QFileDialog dialog;
  zq::qt::configure_open_dialog(
      dialog, {"Choose File to Open", "Antenna Ini Files M = Metric", "*.ini", (dir / "726.INI").string()});
  EXPECT_EQ(dialog.windowTitle(), "Choose File to Open");
  EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(dialog.nameFilters(), QStringList{"Antenna Ini Files M = Metric (*.ini)"});
  // The dialog starts in the folder of the last file given.
  EXPECT_EQ(QDir(dialog.directory()).absolutePath().toStdString(), std::filesystem::canonical(dir).string());
  // What the dialog's filter lets through, with the dialog's own letter-case setting.
  QDir listing(dialog.directory().absolutePath(), "*.ini", QDir::Name, dialog.filter() | QDir::Files);
  EXPECT_EQ(listing.entryList(QDir::Files), (QStringList{"726.INI", "a.ini", "b.Ini"}));
  std::filesystem::remove_all(dir);
}

}  // namespace
