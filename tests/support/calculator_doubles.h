#pragma once
// Stand-ins for a calculator window and the buttons' outside parts in tests:
// the one recording window (CalculatorView), the report starter and the
// results mailer. No test framework here, so the fuzz harnesses use them too.
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/facility_doubles.h"
#include "ui/calculator.h"
#include "ui/calculator_state.h"
#include "ui/mail_buttons.h"

namespace zq::testing {

struct Message {
  std::string text, caption;
  bool operator==(const Message&) const = default;
};

class RecordingView : public CalculatorView {
 public:
  void take_screen() override { events.push_back("take_screen"); }
  void show_message(std::string_view text, std::string_view caption) override {
    messages.push_back({std::string(text), std::string(caption)});
    events.push_back("message");
  }
  void focus_name_box() override { events.push_back("focus_name_box"); }
  void queue_key(HotKey key) override {
    keys.push_back(key);
    events.push_back(key == HotKey::F2 ? "F2" : key == HotKey::F3 ? "F3" : "F8");
  }
  void set_unit_line(std::string_view text) override {
    unit_lines.emplace_back(text);
    events.push_back("unit_line");
  }
  void redraw() override { events.push_back("redraw"); }
  void redraw_name_box() override { events.push_back("redraw_name_box"); }
  void set_busy(bool busy) override { events.push_back(busy ? "busy" : "not_busy"); }

  std::vector<std::string> events;
  std::vector<Message> messages;
  std::vector<HotKey> keys;
  std::vector<std::string> unit_lines;
};

// "Print/View" and "email Report" as their starts act on the window (the
// screen taken, SAVE queued), with the report itself recorded.
class RecordingReports : public calculator::ReportStarter {
 public:
  void start_print_view(CalculatorState& state, CalculatorView& view) override {
    view.take_screen();
    view.queue_key(HotKey::F2);
    for (HotKey key : also_queue) view.queue_key(key);
    started.push_back("print " + state.DesignPath);
    log_lines_at_start = count_lines("ZQ.csv");
    fac_at_start = *state.record.text("FAC");
  }
  void start_email_report(CalculatorState& state, CalculatorView& view) override {
    view.take_screen();
    view.queue_key(HotKey::F2);
    started.push_back("email " + state.DialogFile);
  }
  static int count_lines(const char* path) {
    std::ifstream in(path);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
  }
  std::vector<std::string> started;
  std::vector<HotKey> also_queue;  // keys the start queues after its F2
  int log_lines_at_start = -1;
  std::string fac_at_start;
};

// "Email Results" as the program runs it, with the mail client recorded.
struct RecordingMailer {
  RecordingMailClient client;
  WindowResultsMailer mailer{&client, "designer@example.org"};
};

}  // namespace zq::testing
