// The report's own Windows windows, driven through their controls while the
// report runs: a thread timer (whose messages the report's own message loops
// dispatch) finds the window on the screen, reads it back and presses its
// buttons. Needs a display: under Wine, run in xvfb-run.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "output/print_zq.h"
#include "output/wmf_writer.h"
#include "output/win/print_zq_win.h"
#include "output/win/report_pictures_win.h"
#include "output/win/report_preview_win.h"
#include "output/win/report_progress_win.h"
#include "settings/settings_manager.h"
#include "storage/profile_file.h"

namespace zq::report {
namespace {

namespace fs = std::filesystem;

const fs::path kDesign = fs::path(ZQ_TEST_DATA_DIR) / "report" / "design.ini";

std::string window_text(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

// Runs `step` from a thread timer every 50 ms until it answers true, for as
// long as the object lives. A report window still open after 30 s is closed,
// so a failing test ends instead of waiting for a hand that never comes.
class Watcher {
 public:
  explicit Watcher(std::function<bool()> step) {
    current() = std::move(step);
    started() = GetTickCount();
    timer_ = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
      // A step pumps messages while it clicks: no second step inside it.
      static bool busy = false;
      if (busy) return;
      busy = true;
      if (current() && current()()) current() = nullptr;
      busy = false;
      if (GetTickCount() - started() > 30000) {
        for (const char* window_class : {WinReportPreview::kClassName, WinReportProgress::kClassName})
          if (HWND window = FindWindowA(window_class, nullptr)) PostMessageA(window, WM_CLOSE, 0, 0);
      }
    });
  }
  ~Watcher() {
    KillTimer(nullptr, timer_);
    current() = nullptr;
  }
  bool finished() const { return !current(); }

 private:
  static std::function<bool()>& current() {
    static std::function<bool()> step;
    return step;
  }
  static DWORD& started() {
    static DWORD tick = 0;
    return tick;
  }
  UINT_PTR timer_ = 0;
};

HWND shown_window(const char* window_class) {
  HWND window = FindWindowA(window_class, nullptr);
  return window && IsWindowVisible(window) ? window : nullptr;
}

// Lets the window take what was put into the input queue.
void let_input_arrive() {
  MSG message;
  for (int i = 0; i < 3; ++i) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(10);
  }
}

// A key pressed and released on the keyboard, to whatever has the focus; it
// arrives when the window's own loop next takes messages.
void type_key(WORD key) {
  INPUT stroke[2] = {};
  for (INPUT& in : stroke) {
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
  }
  stroke[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, stroke, sizeof(INPUT));
}

// A click with the mouse on the middle of `button`, through the system's input queue.
void press(HWND button) {
  RECT r{};
  GetWindowRect(button, &r);
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  INPUT click[3] = {};
  for (INPUT& in : click) {
    in.type = INPUT_MOUSE;
    in.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  click[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  click[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  click[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  SendInput(3, click, sizeof(INPUT));
  let_input_arrive();
}

// A working folder of its own and the settings file opened, as at start-up.
class ReportWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("zq report windows " + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    settings_manager().open("zq-report-test.INI");
    fs::remove(settings_manager().path());
    // The calculator window the report runs over.
    calculator_ = CreateWindowExA(0, "STATIC", "calculator", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  void TearDown() override {
    DestroyWindow(calculator_);
    std::error_code ec;
    fs::remove(settings_manager().path(), ec);
    settings_manager().close();
    fs::remove(settings_manager().path(), ec);
    fs::remove_all(folder_, ec);
    set_report_mailing(nullptr);
  }
  std::string placement(const char* key) const {
    return ProfileFile::load(settings_manager().path()).get("PrintZQ", key);
  }
  fs::path folder_;
  HWND calculator_ = nullptr;
};

TEST_F(ReportWindows, CancelInTheProgressWindowEndsTheReportBeforeAnyPreview) {
  const fs::path design = folder_ / "metric.INI";
  std::ofstream(design) << "[ZQ]\r\nF=7.15\r\nmetric=1\r\n";
  std::string title;
  bool preview_seen = false;
  bool calculator_took_input = true;
  Watcher watcher([&] {
    preview_seen = preview_seen || shown_window(WinReportPreview::kClassName);
    HWND progress = shown_window(WinReportProgress::kClassName);
    if (!progress) return false;
    title = window_text(progress);
    calculator_took_input = IsWindowEnabled(calculator_);
    press(GetDlgItem(progress, IDCANCEL));
    return true;
  });
  int metric = -1;
  const ReportOutcome outcome =
      run_print_zq_win(calculator_, design.string(), 0, [&](std::uint8_t value) { metric = value; });
  EXPECT_EQ(outcome, ReportOutcome::Cancelled);
  EXPECT_EQ(title, "Process...");
  EXPECT_FALSE(preview_seen);
  EXPECT_EQ(metric, 1);
  EXPECT_EQ(FindWindowA(WinReportProgress::kClassName, nullptr), nullptr);
  EXPECT_FALSE(calculator_took_input);
  EXPECT_TRUE(IsWindowEnabled(calculator_));
}

TEST_F(ReportWindows, PreviewOpensMaximisedZoomsByButtonAndKeyAndEscapeClosesItWithoutPrinting) {
  // A remembered place for the progress window, which the report must use
  // and keep.
  {
    ProfileFile settings = ProfileFile::load(settings_manager().path());
    settings.set("PrintZQ", "Maximize", "No");
    settings.set("PrintZQ", "Minimize", "No");
    settings.set("PrintZQ", "XPos", "40");
    settings.set("PrintZQ", "YPos", "24");
    ASSERT_TRUE(settings.save(settings_manager().path()));
  }
  std::vector<std::string> zoom_texts;
  bool maximised = false;
  std::string title;
  // Keys reach the preview through its own message loop, so each key is
  // typed at the end of one timer step and its effect read at the next.
  bool others_took_input = true;
  int stage = 0;
  Watcher watcher([&] {
    HWND preview = shown_window(WinReportPreview::kClassName);
    if (!preview) return false;
    HWND zoom = GetDlgItem(preview, WinReportPreview::kZoomTextId);
    if (stage++ == 0) {
      title = window_text(preview);
      maximised = IsZoomed(preview);
      others_took_input =
          IsWindowEnabled(calculator_) || IsWindowEnabled(FindWindowA(WinReportProgress::kClassName, nullptr));
      zoom_texts.push_back(window_text(zoom));
      press(GetDlgItem(preview, WinReportPreview::kZoomInId));
      zoom_texts.push_back(window_text(zoom));
      press(GetDlgItem(preview, WinReportPreview::kZoomOutId));
      press(GetDlgItem(preview, WinReportPreview::kZoomOutId));
      zoom_texts.push_back(window_text(zoom));
      type_key(VK_ADD);
      return false;
    }
    zoom_texts.push_back(window_text(zoom));
    type_key(VK_ESCAPE);
    return true;
  });
  const ReportOutcome outcome = run_print_zq_win(calculator_, kDesign.string(), 0, nullptr);
  EXPECT_EQ(outcome, ReportOutcome::Closed);
  EXPECT_FALSE(others_took_input);
  EXPECT_TRUE(IsWindowEnabled(calculator_));
  EXPECT_TRUE(watcher.finished());
  EXPECT_EQ(title, "Print Preview");
  EXPECT_TRUE(maximised);
  EXPECT_EQ(zoom_texts, (std::vector<std::string>{"100%", "125%", "75%", "100%"}));
  EXPECT_EQ(FindWindowA(WinReportPreview::kClassName, nullptr), nullptr);
  EXPECT_EQ(placement("XPos"), "40");
  EXPECT_EQ(placement("YPos"), "24");
  EXPECT_EQ(placement("Maximize"), "No");
}

TEST_F(ReportWindows, EmailModeHandsOnePageImageToTheMailingAndShowsNoPreview) {
  std::vector<std::vector<char>> mailed;
  set_report_mailing([&](const std::vector<fs::path>& pages) {
    for (const fs::path& page : pages) {
      std::ifstream in(page, std::ios::binary);
      mailed.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  });
  bool preview_seen = false;
  Watcher watcher([&] {
    preview_seen = preview_seen || shown_window(WinReportPreview::kClassName);
    return false;
  });
  EXPECT_EQ(run_print_zq_win(nullptr, kDesign.string(), 1, nullptr), ReportOutcome::Mailed);
  EXPECT_FALSE(preview_seen);
  ASSERT_EQ(mailed.size(), 1u);
  ASSERT_GT(mailed[0].size(), 4u);
  EXPECT_EQ(std::string(mailed[0].data(), 4), std::string("\xD7\xCD\xC6\x9A", 4));
}

TEST(ReportPicturesWin, TheProgramCarriesBothReportPicturesOverWhite) {
  const ResourcePicturesWin pictures;
  struct Case {
    const char* name;
    int width, height;
  };
  for (const Case& c : {Case{"ZQ_logo_small.gif", 170, 196}, Case{"ZQSchematic.bmp", 482, 270}}) {
    SCOPED_TRACE(c.name);
    const auto picture = pictures.picture(c.name);
    ASSERT_TRUE(picture.has_value());
    ASSERT_TRUE(picture->valid());
    EXPECT_EQ(picture->width, c.width);
    EXPECT_EQ(picture->height, c.height);
    // The top-left corner of both is white (the logo's is transparent).
    EXPECT_EQ(picture->rgb[0], 255);
    EXPECT_EQ(picture->rgb[1], 255);
    EXPECT_EQ(picture->rgb[2], 255);
  }
  // The logo's middle, blue in the file.
  const auto logo = pictures.picture("ZQ_logo_small.gif");
  const std::size_t middle = (static_cast<std::size_t>(98) * 170 + 85) * 3;
  EXPECT_EQ(logo->rgb[middle], 82);
  EXPECT_EQ(logo->rgb[middle + 1], 140);
  EXPECT_EQ(logo->rgb[middle + 2], 189);
  EXPECT_FALSE(pictures.picture("van.jpg").has_value());
  const std::uint8_t not_an_image[] = {'Z', 'Q', 0, 1, 2, 3};
  EXPECT_FALSE(decode_picture(not_an_image, sizeof(not_an_image)).has_value());
}

}  // namespace
}  // namespace zq::report
