#include "ui/win/calculator_window.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "build_settings.h"
#include "design/antenna_geometry.h"
#include "output/build_sheet.h"
#include "output/win/drawing_gdi.h"
#include "output/win/print_zq_win.h"
#include "storage/design_file.h"
#include "ui/calculator_layout.h"
#include "ui/entry_rules.h"
#include "ui/field_display.h"
#include "ui/mail_buttons.h"
#include "ui/report_buttons.h"
#include "ui/session_flags.h"

namespace zq::win {

namespace {

UINT vk_of(HotKey key) {
  switch (key) {
    case HotKey::F2:
      return VK_F2;
    case HotKey::F3:
      return VK_F3;
    case HotKey::F8:
      return VK_F8;
  }
  return 0;
}

// "Print/View" and "email Report": the report's starting sequences with
// PrintZQ in the program's own windows, over this window.
class WindowReportStarter : public calculator::ReportStarter {
 public:
  explicit WindowReportStarter(const LayoutWindow& window) : window_(window) {}
  void start_print_view(CalculatorState& state, CalculatorView& view) override {
    report::start_print_view(state, view, [this](const std::string& file, std::uint8_t email) {
      report::run_print_zq_win(window_.hwnd(), file, email, set_metric_flag);
    });
  }
  void start_email_report(CalculatorState& state, CalculatorView& view) override {
    report::start_email_report(state, view, [this](const std::string& file, std::uint8_t email) {
      report::run_print_zq_win(window_.hwnd(), file, email, set_metric_flag);
    });
  }

 private:
  const LayoutWindow& window_;
};

const layout::Control* control_of(UnitSystem units, std::string_view label) {
  return layout::find_control(calculator::calculator_layout(units).controls, label);
}

}  // namespace

CalculatorWindow::CalculatorWindow(UnitSystem units, CalculatorFacilities facilities, SettingsManager& settings)
    : LayoutWindow(calculator::calculator_layout(units), std::string(calculator::procedure_name(units)), {}, settings),
      own_dialog_(facilities.dialog ? nullptr : std::make_unique<WinOpenFileDialog>(hwnd())),
      own_spreadsheet_(facilities.spreadsheet ? nullptr : make_system_spreadsheet()),
      own_browser_(facilities.browser ? nullptr : make_system_browser()),
      own_reports_(facilities.reports ? nullptr : std::make_unique<WindowReportStarter>(*this)),
      own_mailer_(facilities.mailer ? nullptr : std::make_unique<WindowResultsMailer>()),
      own_solver_(facilities.solver ? nullptr : std::make_unique<nec::Nec2cSolver>()),
      calculator_(units, *this,
                  calculator::CalculatorServices{
                      .dialog = facilities.dialog ? facilities.dialog : own_dialog_.get(),
                      .spreadsheet = facilities.spreadsheet ? facilities.spreadsheet : own_spreadsheet_.get(),
                      .browser = facilities.browser ? facilities.browser : own_browser_.get(),
                      .reports = facilities.reports ? facilities.reports : own_reports_.get(),
                      .mailer = facilities.mailer ? facilities.mailer : own_mailer_.get(),
                      .forum_url = zq::build::kForumUrl,
                  }) {
  if (HWND help = control(calculator::kHelpText)) set_window_text(help, calculator::help_text());
  set_canvas_painter(control(calculator::kDrawingCanvas),
                     [this](HDC dc, const RECT& area) { output::paint_picture_gdi(dc, drawn_picture_, area); });
  bind_fields();
  bind_buttons();
  simulation_tab_ = std::make_unique<SimulationTab>(
      *this, [this] { return state().record; }, units, facilities.solver ? *facilities.solver : *own_solver_);
  redraw();
}

CalculatorWindow::~CalculatorWindow() {
  // The fields are destroyed with the window below: their last focus change
  // must not reach the calculator.
  in_message_ = true;
  // A simulation still running is cancelled and waited for while its solver
  // is still there.
  simulation_tab_.reset();
}

LRESULT CalculatorWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  if (simulation_tab_ && simulation_tab_->handle(message, wparam, lparam)) return 0;
  return LayoutWindow::handle(message, wparam, lparam);
}

bool CalculatorWindow::is_field(std::string_view label) const {
  const auto values = calculator::shown_values(unit_system());
  return std::find(values.begin(), values.end(), label) != values.end();
}

void CalculatorWindow::bind_fields() {
  for (std::string_view name : calculator::shown_values(unit_system())) {
    HWND field = control(name);
    if (!field) continue;
    if (const auto rule = calculator::entry_rule(unit_system(), name)) {
      filter_typing(field,
                    [rule = *rule](std::string_view text) { return calculator::entry_text_allowed(rule, text); });
    }
  }
}

void CalculatorWindow::bind_buttons() {
  using namespace calculator;
  on_click(kSelectButton, [this] { calculator_.select_antenna(); });
  on_click(kRecalcButton, [this] { calculator_.recalc(); });
  on_click(kSaveButton, [this] { calculator_.save(); });
  on_click(kPrintButton, [this] { run_report([this] { calculator_.print_view(); }); });
  on_click(kEmailReportButton, [this] { run_report([this] { calculator_.email_report(); }); });
  on_click(kForumButton, [this] { calculator_.forum(); });
  on_click(kExcelButton, [this] { calculator_.open_excel(); });
  on_click(kEmailResultsButton, [this] { calculator_.email_results(); });
  on_click(kHelpForumButton, [this] { calculator_.help_forum(); });
  on_click(kPrintSheetButton, [this] { print_build_sheet(); });
  // Closing takes the screen on the way out (on_close), whatever closes it.
  on_click(kCloseButton, [this] { close(); });
}

template <class Start>
void CalculatorWindow::run_report(Start start) {
  report_keys_.hold();
  start();
  for (HotKey key : report_keys_.release()) queue_key(key);
}

void CalculatorWindow::open_calculator() {
  open();
  calculator_.choose_first_design();
  // The window opens ready for typing a design: the frequency field has the
  // focus with its text selected, unless opening the design put the focus in
  // a field of its choice (the window's first button would take it otherwise).
  const std::string_view focused = controls().label_of(GetFocus());
  if (!is_field(focused) && focused != calculator::kNameBox) {
    in_message_ = true;  // the window's own focus is not an event of the field
    if (HWND frequency = control("F")) focus_for_typing(frequency);
    in_message_ = false;
  }
}

void CalculatorWindow::run_calculator() {
  open_calculator();
  run();
}

void CalculatorWindow::on_close() { calculator_.close(); }

// Escape leaves the window as "Close" does (the unit line's advice after a
// design of the other system was opened: "Press ESC & Select ... Option!").
void CalculatorWindow::on_escape() { close(); }

// Enter accepts the field being typed in, as leaving it does.
void CalculatorWindow::on_enter() {
  const std::string_view label = controls().label_of(GetFocus());
  if (is_field(label)) {
    accept_field(std::string(label));
  } else {
    LayoutWindow::on_enter();
  }
}

void CalculatorWindow::on_field(std::string_view label, WORD code) {
  if (!is_field(label)) return;
  const std::string name(label);
  switch (code) {
    case EN_CHANGE:
      if (!drawing_) edits_.typed(name);
      break;
    case EN_KILLFOCUS:
      accept_field(name);
      break;
    case EN_SETFOCUS:
    case kFieldPressed:
      if (reacting()) calculator_.field_event(name, FieldTrigger::AnyEvent);
      break;
    default:
      break;
  }
}

// A field counts as accepted only when the user changed its text since it
// was last drawn: leaving a field untouched starts none of its rules.
void CalculatorWindow::accept_field(const std::string& name) {
  if (!edits_.accept(name) || !reacting()) return;
  take_field(name);
  calculator_.field_event(name, FieldTrigger::Accepted);
}

// A step of the arrows: the shown value moves by the layout's step and stays
// within its range, even where typing may go beyond it.
void CalculatorWindow::on_spin(std::string_view label, int direction) {
  HWND field = control(label);
  const layout::Control* row = control_of(unit_system(), label);
  if (!field || !row || !reacting()) return;
  const double now = read_design_value(window_text(field)).to_double();
  const double next = std::clamp(now + direction * row->spin.step, row->spin.minimum, row->spin.maximum);
  const auto format = layout::parse_display_format(row->format);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", format ? format->places : 2, next);
  drawing_ = true;
  set_window_text(field, text);
  drawing_ = false;
  SendMessageA(field, EM_SETSEL, 0, -1);
  const std::string name(label);
  take_field(name);
  calculator_.field_event(name, FieldTrigger::SpinStep);
}

void CalculatorWindow::take_field(std::string_view name) {
  HWND field = control(name);
  const layout::Control* row = control_of(unit_system(), name);
  if (!field || !row || (row->kind != layout::Kind::Entry && row->kind != layout::Kind::Spin)) return;
  // A typed value reads as in a design file (the input rules keep it a number).
  state().record.store(name, read_design_value(window_text(field)));
}

// Only the fields the user changed since they were drawn are read back: the
// others show their values rounded to the field's places, while the record
// holds them in full.
void CalculatorWindow::take_screen() {
  for (std::string_view name : calculator::shown_values(unit_system())) {
    if (edits_.changed(name)) take_field(name);
  }
  state().record.SAVENAME = control_text(calculator::kNameBox);
}

void CalculatorWindow::show_value(std::string_view name) {
  HWND field = control(name);
  const layout::Control* row = control_of(unit_system(), name);
  const std::optional<std::string> value = state().record.text(name);
  if (!field || !row || !value) return;
  const std::string typed = window_text(field);
  const bool editable = row->kind == layout::Kind::Entry || row->kind == layout::Kind::Spin;
  // The field the user is typing in keeps its text, cursor and selection
  // while the record holds what it shows; a ReCalc that replaced its value
  // (a result field typed over) shows the new value.
  if (editable &&
      !edits_.may_redraw(name, GetFocus() == field, calculator::text_shows_record_value(state().record, name, typed)))
    return;
  const std::string shown = calculator::field_text(state().record, name, row->format);
  if (typed == shown) return;
  DWORD start = 0, end = 0;
  SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const bool all_selected = editable && GetFocus() == field && start == 0 && end == typed.size();
  drawing_ = true;
  set_window_text(field, shown);
  drawing_ = false;
  if (all_selected) SendMessageA(field, EM_SETSEL, 0, -1);
}

void CalculatorWindow::redraw() {
  for (std::string_view name : calculator::shown_values(unit_system())) show_value(name);
  redraw_name_box();
  set_unit_line(state().unit_line);
  redraw_drawing();
}

void CalculatorWindow::show_values(const std::vector<std::string>& names) {
  for (const std::string& name : names) show_value(name);
  redraw_drawing();
}

// The drawing is laid out at the canvas's size, its texts a quarter larger
// than the picture's points so they read like the window's own.
void CalculatorWindow::redraw_drawing() {
  constexpr double kTextScale = 1.25;
  drawn_record_ = state().record;
  if (HWND canvas = control(calculator::kDrawingCanvas)) {
    RECT area;
    GetClientRect(canvas, &area);
    drawn_picture_ =
        drawing::antenna_drawing(drawn_record_, unit_system(), area.right / kTextScale, area.bottom / kTextScale);
    InvalidateRect(canvas, nullptr, FALSE);
  }
  if (HWND checks = control(calculator::kChecksText)) {
    std::string sentences;
    for (const std::string& sentence : design_checks(drawn_record_, unit_system())) {
      if (!sentences.empty()) sentences += "\r\n";
      sentences += sentence;
    }
    if (window_text(checks) != sentences) {
      // Fitted afresh from the layout's font: a short text after a long one
      // reads at full size again.
      if (const layout::Control* row = control_of(unit_system(), calculator::kChecksText))
        SendMessageA(checks, WM_SETFONT, reinterpret_cast<WPARAM>(layout_font(row->font, window_layout().font)), FALSE);
      set_window_text(checks, sentences);
      fit_text(checks);
    }
  }
}

void CalculatorWindow::print_build_sheet() {
  const std::string name = state().DesignPath.empty() ? drawn_record_.SAVENAME
                                                      : std::filesystem::path(state().DesignPath).filename().string();
  output::print_picture_gdi(hwnd(), output::build_sheet(drawn_record_, unit_system(), name),
                            output::build_sheet_title(name));
}

void CalculatorWindow::redraw_name_box() {
  if (HWND name_box = control(calculator::kNameBox)) {
    drawing_ = true;
    set_window_text(name_box, state().record.SAVENAME);
    drawing_ = false;
  }
}

void CalculatorWindow::set_unit_line(std::string_view text) {
  if (HWND line = control(calculator::kUnitLine); line && window_text(line) != text) set_window_text(line, text);
}

void CalculatorWindow::show_message(std::string_view text, std::string_view caption) {
  // Focus moving to the message box must not count as the field's next event.
  in_message_ = true;
  zq::show_message(text, caption);
  in_message_ = false;
}

void CalculatorWindow::focus_name_box() {
  if (HWND name_box = control(calculator::kNameBox)) {
    controls().select_tab("?SPECTAB");
    SetFocus(name_box);
  }
}

void CalculatorWindow::focus_field(std::string_view name) {
  if (HWND field = control(name)) {
    in_message_ = true;  // putting the focus back is not a new event of the field
    SetFocus(field);
    in_message_ = false;
  }
}

void CalculatorWindow::queue_key(HotKey key) {
  if (report_keys_.take(key)) return;
  LayoutWindow::queue_key(vk_of(key));
}

void CalculatorWindow::set_busy(bool busy) {
  if (busy) {
    wait_cursor_.show();
  } else {
    wait_cursor_.restore();
  }
}

void run_calculator_window(UnitSystem units) {
  static bool running = false;
  if (running) return;
  running = true;
  {
    CalculatorWindow window(units);
    window.run_calculator();
  }
  running = false;
}

}  // namespace zq::win
