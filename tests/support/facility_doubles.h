#pragma once
// Stand-ins for the desktop's facilities in tests: each records what it is
// asked and answers as the test sets it up.
#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/browser.h"
#include "platform/busy_cursor.h"
#include "platform/clock.h"
#include "platform/drag_setting.h"
#include "platform/mail_client.h"
#include "platform/message_box.h"
#include "platform/open_file_dialog.h"
#include "platform/program_runner.h"
#include "platform/spreadsheet.h"
#include "platform/step_timer.h"

namespace zq {

// Records the addresses it is asked to open.
class RecordingBrowser : public Browser {
 public:
  bool open_url(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

// Records the paths it is asked to open and answers with `outcome`.
class RecordingSpreadsheet : public Spreadsheet {
 public:
  SpreadsheetOutcome open_workbook(const std::string& path) override {
    opened.push_back(path);
    return outcome;
  }
  std::vector<std::string> opened;
  SpreadsheetOutcome outcome{true, ""};
};

// Answers each request with the next scripted answer (nullopt: cancel);
// with no answer left it cancels. Records every request.
class ScriptedOpenFileDialog : public OpenFileDialog {
 public:
  std::optional<std::string> choose(const OpenFileRequest& request) override {
    requests.push_back(request);
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<std::optional<std::string>> answers;
  std::vector<OpenFileRequest> requests;
};

// Answers `value` (nullopt: the query fails) and records calls.
class RecordingDragSetting : public DragSetting {
 public:
  struct Call {
    bool is_set = false;      // false: a query
    std::uint32_t value = 0;  // the value written by a set
    friend bool operator==(const Call&, const Call&) = default;
  };
  explicit RecordingDragSetting(std::optional<std::uint32_t> value, bool available = true)
      : value_(value), available_(available) {}
  bool available() const override { return available_; }
  std::optional<std::uint32_t> query() override {
    calls.push_back({false, 0});
    return value_;
  }
  void set(std::uint32_t value) override {
    calls.push_back({true, value});
    value_ = value;
  }
  std::optional<std::uint32_t> current() const { return value_; }
  std::vector<Call> calls;

 private:
  std::optional<std::uint32_t> value_;
  bool available_;
};

// Records every message and answers OK at once.
class RecordingMessageBoxes : public MessageBoxes {
 public:
  struct Shown {
    std::string text;
    std::string caption;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  void show(std::string_view text, std::string_view caption) override {
    shown.push_back({std::string(text), std::string(caption)});
  }
  std::vector<Shown> shown;
};

// Installs a recorder for as long as the scope lives.
class ScopedMessageRecorder {
 public:
  ScopedMessageRecorder() : previous_(set_message_boxes(&recorder)) {}
  ~ScopedMessageRecorder() { set_message_boxes(previous_); }
  ScopedMessageRecorder(const ScopedMessageRecorder&) = delete;
  ScopedMessageRecorder& operator=(const ScopedMessageRecorder&) = delete;
  RecordingMessageBoxes recorder;

 private:
  MessageBoxes* previous_;
};

// Always tells the same time.
class FixedClock : public Clock {
 public:
  explicit FixedClock(LocalTime t) : time_(t) {}
  LocalTime now() override { return time_; }

 private:
  LocalTime time_;
};

// Counts the shows and restores of the busy cursor.
class CountingBusyCursor : public BusyCursor {
 public:
  void show() override { ++shown; }
  void restore() override { ++restored; }
  int shown = 0;
  int restored = 0;
};

// Messages as a failing test shows them.
inline void PrintTo(const MailAttachment& a, std::ostream* out) {
  *out << '{' << a.path;
  if (a.display_name) *out << " as " << *a.display_name;
  *out << '}';
}
inline void PrintTo(const MailMessage& m, std::ostream* out) {
  *out << "to";
  for (const std::string& r : m.recipients) *out << " [" << r << ']';
  *out << ", subject [" << m.subject << "], body [" << m.html_body << "], importance "
       << static_cast<long>(m.importance) << ", attachments";
  for (const MailAttachment& a : m.attachments) {
    *out << ' ';
    PrintTo(a, out);
  }
}

// Records every message it is asked to compose and answers with `outcome`.
class RecordingMailClient : public MailClient {
 public:
  MailOutcome compose(const MailMessage& message) override {
    composed.push_back(message);
    return outcome;
  }
  std::vector<MailMessage> composed;
  MailOutcome outcome{true, ""};
};

// Records the argv (and the variables left out) of every program it is asked
// to start, starting none. Each start takes the next of `outcomes`, or
// `outcome` when none is left: not started, ended with its exit code, or
// running for as long as it is watched.
class RecordingProgramRunner : public ProgramRunner {
 public:
  std::optional<ProgramId> start(const std::vector<std::string>& argv,
                                 const std::vector<std::string>& unset = {}) override {
    runs.push_back(argv);
    unsets.push_back(unset);
    RunOutcome next = outcome;
    if (!outcomes.empty()) {
      next = outcomes.front();
      outcomes.pop_front();
    }
    if (!next.started) return std::nullopt;
    started.push_back(next);
    return static_cast<ProgramId>(started.size() - 1);
  }
  std::optional<int> exit_code(ProgramId id) override {
    const RunOutcome& run = started.at(static_cast<std::size_t>(id));
    if (run.still_running) return std::nullopt;
    return run.exit_code;
  }
  void release(ProgramId id) override { released.push_back(id); }

  std::vector<std::vector<std::string>> runs;
  std::vector<std::vector<std::string>> unsets;
  std::vector<ProgramId> released;
  std::deque<RunOutcome> outcomes;
  RunOutcome outcome{true, 0, false};

 private:
  std::vector<RunOutcome> started;
};

// Keeps the repeated steps; finish() runs each until it is done, without
// sleeping.
class HeldSteps : public StepTimer {
 public:
  void repeat(std::chrono::milliseconds, std::function<bool()> step) override { steps.push_back(std::move(step)); }
  void finish() {
    for (auto& step : steps)
      while (step()) {
      }
    steps.clear();
  }
  std::vector<std::function<bool()>> steps;
};

}  // namespace zq
