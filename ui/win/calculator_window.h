#pragma once
// The imperial and metric calculator windows on Windows: the layout of
// ui/calculator_layout.h built by the Win32 builder, bound to a
// calculator::Calculator that holds the behaviour, as the desktop's Qt window
// binds it. The window only moves values between the record and its fields
// and turns clicks, hot keys and field notifications into the calculator's
// calls.
//
//   CalculatorWindow window(UnitSystem::Imperial);   // the system's facilities
//   window.run_calculator();                         // returns when closed
//
// Tests give their doubles in CalculatorFacilities and drive the window with
// open_calculator() and keys posted to its controls, processing messages.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design/antenna_drawing.h"
#include "platform/win/win_facilities.h"
#include "simulation/nec_solver.h"
#include "ui/calculator.h"
#include "ui/field_edits.h"
#include "ui/report_keys.h"
#include "ui/win/layout_window.h"
#include "ui/win/simulation_tab.h"

namespace zq::win {

// Facilities the window uses; any left null is the system's own (the open
// dialog, Excel, the browser, PrintZQ's windows and the Outlook mailing).
struct CalculatorFacilities {
  OpenFileDialog* dialog = nullptr;
  Spreadsheet* spreadsheet = nullptr;
  Browser* browser = nullptr;
  calculator::ReportStarter* reports = nullptr;
  calculator::ResultsMailer* mailer = nullptr;
  nec::Solver* solver = nullptr;  // the NEC-2 tab's solver (nec2c)
};

class CalculatorWindow : public LayoutWindow, public calculator::CalculatorScreen {
 public:
  explicit CalculatorWindow(UnitSystem units, CalculatorFacilities facilities = {},
                            SettingsManager& settings = settings_manager());
  ~CalculatorWindow() override;

  // Opening: the window shown at its place, then the open dialog and the
  // first load. run_calculator() then runs the window until it is closed.
  void open_calculator();
  void run_calculator();

  calculator::Calculator& calculator() { return calculator_; }
  UnitSystem unit_system() const { return calculator_.units(); }
  CalculatorState& state() { return calculator_.state(); }
  SimulationTab& simulation_tab() { return *simulation_tab_; }

  // CalculatorScreen
  void take_screen() override;
  void show_message(std::string_view text, std::string_view caption) override;
  void focus_name_box() override;
  void queue_key(HotKey key) override;
  void set_unit_line(std::string_view text) override;
  void redraw() override;
  void redraw_name_box() override;
  void set_busy(bool busy) override;
  void show_values(const std::vector<std::string>& names) override;
  void focus_field(std::string_view name) override;
  void take_field(std::string_view name) override;

  // The Drawing tab: the record as it was when last drawn, to scale, and the
  // sentences of its design checks below it.
  void redraw_drawing();
  const drawing::Picture& drawing() const { return drawn_picture_; }
  // "Print Build Sheet": the print dialog, then the build sheet of the
  // design as the Drawing tab shows it.
  void print_build_sheet();

 protected:
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) override;
  void on_close() override;
  void on_field(std::string_view label, WORD code) override;
  void on_spin(std::string_view label, int direction) override;
  void on_enter() override;
  void on_escape() override;

 private:
  // Field events count only while the window is open and no message of its
  // own is up: the focus leaving a field as the window closes or as a
  // message box opens is not the user's doing.
  bool reacting() const { return is_open() && !in_message_; }
  bool is_field(std::string_view label) const;
  void bind_fields();
  void bind_buttons();
  void show_value(std::string_view name);
  void accept_field(const std::string& name);
  // Runs a report starter with queued keys held until it returns, so the
  // SAVE key queued before the report reaches this window after the report.
  template <class Start>
  void run_report(Start start);

  std::unique_ptr<WinOpenFileDialog> own_dialog_;
  std::unique_ptr<Spreadsheet> own_spreadsheet_;
  std::unique_ptr<Browser> own_browser_;
  std::unique_ptr<calculator::ReportStarter> own_reports_;
  std::unique_ptr<calculator::ResultsMailer> own_mailer_;
  std::unique_ptr<nec::Solver> own_solver_;
  calculator::Calculator calculator_;
  calculator::FieldEdits edits_;        // the fields typed into since drawn
  calculator::ReportKeys report_keys_;  // keys queued while a report starts
  bool in_message_ = false;
  bool drawing_ = false;  // the window itself is changing a field's text
  WaitCursor wait_cursor_;
  DesignRecord drawn_record_;
  drawing::Picture drawn_picture_;
  // Last, so a run still going ends before anything it uses goes.
  std::unique_ptr<SimulationTab> simulation_tab_;
};

// Runs the calculator window of `units` with the system's facilities. Only
// one calculator window is open at a time: a second call while one is open
// does nothing.
void run_calculator_window(UnitSystem units);

}  // namespace zq::win
