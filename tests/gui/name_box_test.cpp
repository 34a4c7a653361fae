// The name box and the fields as the window shows them: a chosen design's
// whole name, a typing limit at the longest file name, and no field showing
// more than its value holds.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../core/storage_support.h"
#include "shell_test_support.h"
#include "ui/calculator_layout.h"
#include "ui/qt/calculator_window.h"
#include "tests/support/facility_doubles.h"

namespace {

using namespace zq;
namespace calc = zq::calculator;
namespace fs = std::filesystem;

class NameBoxTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    fs::create_directories(dir_ / "designs");
    old_cwd_ = fs::current_path();
    fs::current_path(dir_ / "designs");
    window_ = std::make_unique<qt::CalculatorWindow>(UnitSystem::Imperial,
                                                     qt::CalculatorFacilities{&dialog_, &spreadsheet_, &browser_});
    window_->open_calculator();  // the first dialog is cancelled
    settle();
  }
  void TearDown() override {
    window_.reset();
    fs::current_path(old_cwd_);
    ShellFixture::TearDown();
  }
  static void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  fs::path design(const std::string& name, const std::string& bytes) {
    const fs::path file = dir_ / "designs" / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  void select(const fs::path& file) {
    dialog_.answers.push_back(file.string());
    QTest::mouseClick(window_->button(calc::kSelectButton), Qt::LeftButton);
    settle();
  }

  ScriptedOpenFileDialog dialog_;
  RecordingSpreadsheet spreadsheet_;
  RecordingBrowser browser_;
  std::unique_ptr<qt::CalculatorWindow> window_;
  fs::path old_cwd_;
};

// Cutting the name at 20 characters made SAVE overwrite another design.
TEST_F(NameBoxTest, ChosenLongNameIsKeptWholeAndSavedUnderItself) {
  const std::string other = "[ZQ]\r\nF=3.5\r\n";
  design("antenna_for_40m_band.INI", other);
  const fs::path chosen = design("antenna_for_40m_band_version2.ini", "[ZQ]\r\nF=7.15\r\n");
  select(chosen);
  EXPECT_EQ(window_->entry(calc::kNameBox)->text().toStdString(), "antenna_for_40m_band_version2");

  QTest::mouseClick(window_->button(calc::kSaveButton), Qt::LeftButton);
  settle();
  EXPECT_EQ(zq::testing::slurp(dir_ / "designs" / "antenna_for_40m_band.INI"), other);
  EXPECT_NE(zq::testing::slurp(chosen).find("F=7.15\r\nRFR=0"), std::string::npos) << "saved into the chosen file";
  EXPECT_EQ(window_->state().DesignPath, chosen.string());
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_ / "designs")) ++entries;
  EXPECT_EQ(entries, 3u) << "the two designs and the log";
}

TEST_F(NameBoxTest, TypingStopsAtTheLongestFileName) {
  QLineEdit* box = window_->entry(calc::kNameBox);
  box->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(box, QString(300, 'x'));
  EXPECT_EQ(box->text().size(), 255);
}

// A value saturated at its capacity (99999.9999) is not shown rounded up past it.
TEST_F(NameBoxTest, SaturatedValueShowsNoMoreThanItHolds) {
  select(design("huge.ini", "[ZQ]\r\nF=" + std::string(40, '9') + "\r\n"));
  EXPECT_EQ(window_->entry("F")->text().toStdString(), "99999.999");
}

}  // namespace
