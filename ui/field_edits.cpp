/*
 * Keeps one state per field in a map. Typing marks a field unaccepted, and leaving it accepts it
 * once. A redraw removes the entry unless the focused field still shows the record's value.
 */
#include "ui/field_edits.h"

#include "storage/design_file.h"

namespace zq::calculator {

void FieldEdits::typed(std::string_view field) { edits_.insert_or_assign(std::string(field), State::Unaccepted); }

bool FieldEdits::accept(std::string_view field) {
  auto it = edits_.find(field);
  // A second leave without new typing finds Accepted and starts no rules.
  if (it == edits_.end() || it->second != State::Unaccepted) return false;
  it->second = State::Accepted;
  return true;
}

bool FieldEdits::changed(std::string_view field) const { return edits_.contains(field); }

bool FieldEdits::may_redraw(std::string_view field, bool has_focus, bool shows_record_value) {
  auto it = edits_.find(field);
  if (it == edits_.end()) return true;
  if (has_focus && shows_record_value) return false;
  edits_.erase(it);
  return true;
}

bool text_shows_record_value(const DesignRecord& record, std::string_view field, std::string_view text) {
  // Stores into a copy so the value's own rounding applies before comparing; the real record is
  // left unchanged.
  DesignRecord probe = record;
  probe.store(field, read_design_value(text));
  return probe.get(field) == record.get(field);
}

}  // namespace zq::calculator
