/*
 * Runs each calculator-window action against the window's state and the services handed in.
 * Buttons take the screen and then reach the open dialog, the storage operations, the browser or
 * the optional report and mail facilities. A field event finds its rule, applies it to the record,
 * shows only the values the rule changed and then runs the rule's follow-up. The state is built
 * once in the constructor, and every handler works on it through the same screen.
 */
#include "ui/calculator.h"

#include "ui/session_flags.h"

#include <utility>

#include "design/engine.h"
#include "storage/comparison_log.h"
#include "storage/design_file.h"
#include "ui/design_buttons.h"

namespace zq::calculator {

namespace {

// The text forms of every value, to see which ones a rule changed.
std::vector<std::string> value_texts(const DesignRecord& record) {
  // Only member values are kept, in value_table order, so position i here lines up with the
  // counter that field_event advances over the same table.
  std::vector<std::string> texts;
  for (const ValueInfo& info : value_table()) {
    if (info.member) texts.push_back(*record.text(info.name));
  }
  return texts;
}

}  // namespace

Decimal fac_minimum(UnitSystem units) { return units == UnitSystem::Metric ? Decimal(1) : Decimal::parse("0.1"); }

Calculator::Calculator(UnitSystem units, CalculatorScreen& screen, CalculatorServices services)
    : screen_(screen), services_(std::move(services)), state_(open_calculator(units)) {}

OpenFileRequest Calculator::dialog_request() const {
  return {std::string(kOpenDialogTitle), std::string(kOpenDialogFilter), std::string(kOpenDialogPattern),
          state_.DialogFile};
}

void Calculator::choose_first_design() {
  // Cancelling still loads a design: the dialog's starting file becomes the design path.
  const std::optional<std::string> chosen = services_.dialog->choose(dialog_request());
  if (chosen) {
    open_chosen_design(state_, screen_, *chosen, /*fill_name_box=*/false);
  } else {
    state_.DesignPath = state_.DialogFile;
    LoadDesign(state_, screen_);
  }
}

void Calculator::select_antenna() {
  screen_.take_screen();
  // The screen is taken even when the dialog is then cancelled, and a cancel leaves the design
  // unchanged.
  const std::optional<std::string> chosen = services_.dialog->choose(dialog_request());
  if (!chosen) return;
  open_chosen_design(state_, screen_, *chosen, /*fill_name_box=*/true);
}

void Calculator::recalc() {
  screen_.take_screen();
  recalculate(state_.record, state_.units, metric_flag());
  screen_.redraw();
}

void Calculator::save() { save_design(state_, screen_); }

// Without a report facility the buttons still take the screen, as every button does.
void Calculator::print_view() {
  if (services_.reports) {
    services_.reports->start_print_view(state_, screen_);
  } else {
    screen_.take_screen();
  }
}

void Calculator::email_report() {
  if (services_.reports) {
    services_.reports->start_email_report(state_, screen_);
  } else {
    screen_.take_screen();
  }
}

void Calculator::open_excel() {
  const SpreadsheetOutcome outcome = open_log_in_spreadsheet(state_, screen_, *services_.spreadsheet);
  (void)outcome;  // open_log_in_spreadsheet has told the user what went wrong
}

void Calculator::email_results() {
  if (services_.mailer) {
    services_.mailer->email_results(state_, screen_);
  } else {
    screen_.take_screen();
  }
}

void Calculator::forum() {
  screen_.take_screen();
  services_.browser->open_url(services_.forum_url);
}

void Calculator::help_forum() {
  screen_.take_screen();
  screen_.queue_key(HotKey::F8);
}

void Calculator::close() { screen_.take_screen(); }

void Calculator::field_event(std::string_view field, FieldTrigger trigger) {
  const FieldRule* rule = find_field_rule(field, trigger);
  // Rules that run on any event also run when the field accepts a value or steps.
  if (!rule && trigger != FieldTrigger::AnyEvent) rule = find_field_rule(field, FieldTrigger::AnyEvent);
  if (!rule) return;
  // A rule marked imperial_only does nothing in the metric window, not even its follow-up.
  if (rule->imperial_only && state_.units != UnitSystem::Imperial) return;

  if (rule->apply) {
    // Each value's text is captured before and after the rule. For example, a rule that rewrites
    // CL and NT leaves changed as {"CL", "NT"}, in table order.
    const std::vector<std::string> before = value_texts(state_.record);
    rule->apply(state_.record);
    const std::vector<std::string> after = value_texts(state_.record);
    std::vector<std::string> changed;
    std::size_t i = 0;
    for (const ValueInfo& info : value_table()) {
      if (!info.member) continue;
      if (before[i] != after[i]) changed.emplace_back(info.name);
      ++i;
    }
    // A Redraw follow-up repaints every value, so the partial show is skipped for it.
    if (!changed.empty() && rule->follow_up != FieldFollowUp::Redraw) screen_.show_values(changed);
  }

  switch (rule->follow_up) {
    case FieldFollowUp::None:
      break;
    case FieldFollowUp::Redraw:
      screen_.redraw();
      break;
    case FieldFollowUp::ReCalc:
      screen_.queue_key(HotKey::F3);
      break;
    case FieldFollowUp::RangeCheckThenReCalc:
      check_fac();
      break;
  }
}

void Calculator::check_fac() {
  // For example, FAC 0.5 in the metric window is below 1, so the message shows, focus returns to
  // FAC and no recalculation is queued. In the imperial window 0.5 passes and F3 is queued.
  if (state_.record.FAC.value() < fac_minimum(state_.units)) {
    screen_.show_message(kFacMessage, kErrorCaption);
    screen_.focus_field("FAC");
    return;
  }
  screen_.queue_key(HotKey::F3);
}

}  // namespace zq::calculator
