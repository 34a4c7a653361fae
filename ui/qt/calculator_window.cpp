#include "ui/qt/calculator_window.h"

#include <algorithm>
#include <filesystem>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>
#include <QValidator>

#include "build_settings.h"
#include "design/antenna_geometry.h"
#include "output/build_sheet.h"
#include "output/qt/drawing_painter.h"
#include "output/qt/print_zq_qt.h"
#include "platform/qt/canvas.h"
#include "ui/report_buttons.h"
#include "platform/message_box.h"
#include "platform/qt/qt_open_file_dialog.h"
#include "storage/design_file.h"
#include "ui/calculator_layout.h"
#include "ui/entry_rules.h"
#include "ui/field_edits.h"
#include "ui/session_flags.h"
#include "ui/field_display.h"
#include "ui/mail_buttons.h"

namespace zq::qt {

namespace {

QString text_of(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

int qt_key_of(HotKey key) {
  switch (key) {
    case HotKey::F2:
      return Qt::Key_F2;
    case HotKey::F3:
      return Qt::Key_F3;
    case HotKey::F8:
      return Qt::Key_F8;
  }
  return 0;
}

// Refuses, as they are typed, the keys that would break the field's rule
// (ui/entry_rules.h); a typed comma becomes the decimal point.
class EntryValidator : public QValidator {
 public:
  EntryValidator(calculator::EntryRule rule, QObject* parent) : QValidator(parent), rule_(rule) {}
  State validate(QString& input, int& /*pos*/) const override {
    input.replace(',', '.');
    return calculator::entry_text_allowed(rule_, input.toStdString()) ? Acceptable : Invalid;
  }

 private:
  calculator::EntryRule rule_;
};

// "Print/View" and "email Report": the report's starting sequences with
// PrintZQ in the desktop's windows, over this window.
class DesktopReportStarter : public calculator::ReportStarter {
 public:
  explicit DesktopReportStarter(QWidget* window) : window_(window) {}
  void start_print_view(CalculatorState& state, CalculatorView& view) override {
    report::start_print_view(state, view, [this](const std::string& file, std::uint8_t email) {
      report::run_print_zq(window_, file, email, set_metric_flag);
    });
  }
  void start_email_report(CalculatorState& state, CalculatorView& view) override {
    report::start_email_report(state, view, [this](const std::string& file, std::uint8_t email) {
      report::run_print_zq(window_, file, email, set_metric_flag);
    });
  }

 private:
  QWidget* window_;
};

const layout::Control* control_of(UnitSystem units, std::string_view label) {
  return layout::find_control(calculator::calculator_layout(units).controls, label);
}

}  // namespace

CalculatorWindow::CalculatorWindow(UnitSystem units, CalculatorFacilities facilities, SettingsManager& settings)
    : LayoutWindow(calculator::calculator_layout(units), std::string(calculator::procedure_name(units)), {}, settings),
      own_dialog_(facilities.dialog ? nullptr : std::make_unique<QtOpenFileDialog>(this)),
      own_spreadsheet_(facilities.spreadsheet ? nullptr : make_system_spreadsheet()),
      own_browser_(facilities.browser ? nullptr : make_system_browser()),
      own_reports_(facilities.reports ? nullptr : std::make_unique<DesktopReportStarter>(this)),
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
  if (auto* name_box = entry(calculator::kNameBox)) name_box->setAccessibleName(QStringLiteral("Design name"));
  // The help text is read as its own contents under the frame's caption.
  if (QWidget* help = control(calculator::kHelpText)) help->setAccessibleName(QStringLiteral("General Help File"));
  // The forum button is a link to the forum: it shows the hand cursor.
  if (QAbstractButton* forum = button(calculator::kForumButton)) forum->setCursor(Qt::PointingHandCursor);
  if (auto* canvas = control_as<Canvas>(calculator::kDrawingCanvas))
    canvas->set_painter(
        [this](QPainter& painter, const QRect& area) { output::paint_picture(painter, drawing_, area); });
  bind_fields();
  bind_buttons();
  simulation_tab_ = new SimulationTab(
      *this, [this] { return state().record; }, units, facilities.solver ? *facilities.solver : *own_solver_);
  redraw();
}

CalculatorWindow::~CalculatorWindow() {
  // A simulation still running is cancelled and waited for while its solver
  // is still there.
  delete simulation_tab_;
  simulation_tab_ = nullptr;
  // The fields outlive this part of the window (the base class destroys
  // them): their last focus change must not reach the calculator.
  for (const auto& [widget, name] : field_of_) {
    widget->removeEventFilter(this);
    QObject::disconnect(widget, nullptr, this, nullptr);
  }
  field_of_.clear();
}

void CalculatorWindow::bind_fields() {
  for (std::string_view name : calculator::shown_values(unit_system())) {
    QWidget* widget = control(name);
    if (!widget) continue;
    const std::string value(name);
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
      field_of_[line] = value;
      line->installEventFilter(this);
      if (const auto rule = calculator::entry_rule(unit_system(), value))
        line->setValidator(new EntryValidator(*rule, line));
      connect(line, &QLineEdit::textEdited, this, [this, value] { edits_.typed(value); });
      connect(line, &QLineEdit::editingFinished, this, [this, value] { accept_field(value); });
    } else if (auto* box = qobject_cast<QDoubleSpinBox*>(widget)) {
      field_of_[box] = value;
      box->installEventFilter(this);
      box->setKeyboardTracking(false);
      if (value == "FAC") {
        // Typed factors outside the arrows' range reach the window's own
        // range check instead of being silently corrected.
        box->setRange(0, 99.99);
      }
      if (auto* edit = box->findChild<QLineEdit*>())
        connect(edit, &QLineEdit::textEdited, this, [this, value] { edits_.typed(value); });
      connect(box, &QDoubleSpinBox::valueChanged, this, [this, value] { spin_changed(value); });
      connect(box, &QAbstractSpinBox::editingFinished, this, [this, value] {
        step_pending_[value] = false;  // the change was typed, not stepped
        accept_field(value);
      });
    }
  }
}

// A field counts as accepted only when the user changed its text since it
// was last drawn: leaving a field untouched starts none of its rules.
void CalculatorWindow::accept_field(const std::string& name) {
  if (!edits_.accept(name) || !reacting()) return;
  take_field(name);
  calculator_.field_event(name, FieldTrigger::Accepted);
}

void CalculatorWindow::bind_buttons() {
  using namespace calculator;
  const auto on_click = [this](std::string_view label, auto handler) {
    if (QAbstractButton* b = button(label)) connect(b, &QAbstractButton::clicked, this, handler);
  };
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
  on_click(kCloseButton, [this] { QWidget::close(); });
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
  QWidget* focused = focusWidget();
  const bool in_a_field = focused && (field_of_.count(focused) > 0 || focused == control(calculator::kNameBox));
  if (!in_a_field) {
    focus_field("F");
    if (QLineEdit* frequency = entry("F")) frequency->selectAll();
    // Qt drops that selection while the window waits to become active.
    select_frequency_on_focus_ = true;
  }
}

void CalculatorWindow::run_calculator() {
  open_calculator();
  run();
}

void CalculatorWindow::on_close() { calculator_.close(); }

// Escape leaves the window as "Close" does (the unit line's advice after a
// design of the other system was opened: "Press ESC & Select ... Option!").
void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    QWidget::close();
    return;
  }
  LayoutWindow::keyPressEvent(event);
}

// Spin boxes report every change of value; a change that ends with
// editingFinished was typed, any other was a step of the arrows (or keys).
void CalculatorWindow::spin_changed(const std::string& name) {
  step_pending_[name] = true;
  QTimer::singleShot(0, this, [this, name] {
    if (!step_pending_[name] || !reacting()) return;
    step_pending_[name] = false;
    spin_stepped(name);
  });
}

void CalculatorWindow::spin_stepped(const std::string& name) {
  QDoubleSpinBox* box = spin(name);
  const layout::Control* control = control_of(unit_system(), name);
  if (box && control) {
    // The arrows stay within the layout's range even where typing may not.
    const double held = std::clamp(box->value(), control->spin.minimum, control->spin.maximum);
    if (held != box->value()) {
      const QSignalBlocker quiet(box);
      box->setValue(held);
    }
  }
  take_field(name);
  calculator_.field_event(name, FieldTrigger::SpinStep);
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
  // F holds the focus the window gave it as it opened until the user acts in
  // it: its text stays selected, and a first click into it selects the whole
  // text as a click into any other field does.
  if (select_frequency_on_focus_ && watched == entry("F")) {
    switch (event->type()) {
      case QEvent::FocusIn:
        entry("F")->selectAll();
        break;
      case QEvent::MouseButtonRelease:
        select_frequency_on_focus_ = false;
        entry("F")->selectAll();
        break;
      case QEvent::KeyPress:
      case QEvent::FocusOut:
        select_frequency_on_focus_ = false;
        break;
      default:
        break;
    }
  }
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
    auto it = field_of_.find(watched);
    if (it != field_of_.end() && reacting()) {
      const std::string name = it->second;
      calculator_.field_event(name, FieldTrigger::AnyEvent);
    }
  }
  return LayoutWindow::eventFilter(watched, event);
}

std::optional<std::string> CalculatorWindow::field_text(std::string_view name) const {
  QWidget* widget = control(name);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text().toStdString();
  if (auto* box = qobject_cast<QDoubleSpinBox*>(widget)) return box->cleanText().toStdString();
  return std::nullopt;
}

void CalculatorWindow::take_field(std::string_view name) {
  // A typed value reads as in a design file (the input rules keep it a number).
  if (const auto text = field_text(name)) state().record.store(name, read_design_value(*text));
}

// Only the fields the user changed since they were drawn are read back: the
// others show their values rounded to the field's places, while the record
// holds them in full.
void CalculatorWindow::take_screen() {
  for (std::string_view name : calculator::shown_values(unit_system())) {
    if (edits_.changed(name)) take_field(name);
  }
  if (auto* name_box = entry(calculator::kNameBox)) state().record.SAVENAME = name_box->text().toStdString();
}

void CalculatorWindow::show_value(std::string_view name) {
  QWidget* widget = control(name);
  const layout::Control* control = control_of(unit_system(), name);
  const std::optional<std::string> value = state().record.text(name);
  if (!widget || !control || !value) return;
  // The field the user is typing in keeps its text, cursor and selection
  // while the record holds what it shows; a ReCalc that replaced its value
  // (a result field typed over) shows the new value.
  const std::optional<std::string> typed = field_text(name);
  if (!edits_.may_redraw(name, widget->hasFocus(),
                         typed && calculator::text_shows_record_value(state().record, name, *typed)))
    return;
  const std::string shown = calculator::field_text(state().record, name, control->format);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    const QString text = text_of(shown);
    if (line->text() == text) return;
    const QSignalBlocker quiet(line);
    const bool all_selected = line->hasFocus() && line->selectedText() == line->text();
    line->setText(text);
    if (all_selected) {
      line->selectAll();
    } else if (!line->hasFocus()) {
      line->setCursorPosition(0);
    }
  } else if (auto* box = qobject_cast<QDoubleSpinBox*>(widget)) {
    const QSignalBlocker quiet(box);
    box->setValue(state().record.as_double(name).value_or(0));
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(text_of(shown));
  }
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
  if (auto* canvas = control_as<Canvas>(calculator::kDrawingCanvas)) {
    drawing_ = drawing::antenna_drawing(drawn_record_, unit_system(), canvas->width() / kTextScale,
                                        canvas->height() / kTextScale);
    canvas->update();
  }
  if (auto* checks = control_as<QLabel>(calculator::kChecksText)) {
    QStringList sentences;
    for (const std::string& sentence : design_checks(drawn_record_, unit_system()))
      sentences << QString::fromStdString(sentence);
    checks->setText(sentences.join('\n'));
    checks->setAccessibleName(sentences.isEmpty() ? QStringLiteral("Design checks: nothing to change")
                                                  : sentences.join(' '));
  }
}

void CalculatorWindow::print_build_sheet() {
  const std::string name = state().DesignPath.empty() ? drawn_record_.SAVENAME
                                                      : std::filesystem::path(state().DesignPath).filename().string();
  output::print_picture(this, output::build_sheet(drawn_record_, unit_system(), name),
                        QString::fromStdString(output::build_sheet_title(name)));
}

void CalculatorWindow::redraw_name_box() {
  if (auto* name_box = entry(calculator::kNameBox)) {
    const QSignalBlocker quiet(name_box);
    name_box->setText(QString::fromStdString(state().record.SAVENAME));
  }
}

void CalculatorWindow::set_unit_line(std::string_view text) {
  if (auto* line = control_as<QLabel>(calculator::kUnitLine)) {
    line->setText(text_of(text));
    line->setAccessibleName(line->text());  // a screen reader reads what is shown
  }
}

void CalculatorWindow::show_message(std::string_view text, std::string_view caption) {
  // Focus moving to the message box must not count as the field's next event.
  in_message_ = true;
  zq::show_message(text, caption);
  in_message_ = false;
}

void CalculatorWindow::focus_name_box() {
  if (QWidget* name_box = control(calculator::kNameBox)) name_box->setFocus(Qt::OtherFocusReason);
}

void CalculatorWindow::focus_field(std::string_view name) {
  if (QWidget* widget = control(name)) {
    in_message_ = true;  // putting the focus back is not a new event of the field
    widget->setFocus(Qt::OtherFocusReason);
    in_message_ = false;
  }
}

void CalculatorWindow::queue_key(HotKey key) {
  if (report_keys_.take(key)) return;
  LayoutWindow::queue_key(qt_key_of(key));
}

void CalculatorWindow::set_busy(bool busy) {
  if (busy) {
    busy_cursor_.show();
  } else {
    busy_cursor_.restore();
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

}  // namespace zq::qt
