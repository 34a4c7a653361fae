#pragma once
// What the user has typed into a calculator window's fields since they were
// last drawn. Toolkit-free: each window's fields report their edits here and
// ask it what a redraw, a leaving of the field and a taking of the screen
// may do, so every front end treats typing the same way.
//
//   edits.typed("F");                 // the user changed F's text
//   edits.accept("F");                // true once: F's "accepted" rules run
//   edits.changed("F");               // true until F is drawn again
//   edits.may_redraw("F", true, text_shows_record_value(record, "F", text));
#include <map>
#include <string>
#include <string_view>

#include "design/design_record.h"

namespace zq::calculator {

class FieldEdits {
 public:
  // The user changed the field's text (typed, pasted, or stepped a spin box).
  void typed(std::string_view field);
  // The user left the field (Enter, Tab, a click elsewhere). True when it
  // was changed since it was drawn and that change is not accepted yet: the
  // field's "accepted" rules run only then.
  bool accept(std::string_view field);
  // Changed since it was last drawn: taking the screen reads it back.
  bool changed(std::string_view field) const;
  // Whether a redraw may replace the field's text. The field the user is
  // editing keeps its text, cursor and selection while the record holds what
  // it shows; otherwise the redraw shows the value and forgets the change.
  bool may_redraw(std::string_view field, bool has_focus, bool shows_record_value);

 private:
  enum class State { Unaccepted, Accepted };
  std::map<std::string, State, std::less<>> edits_;
};

// True when `text`, read as a typed value of `field`, is the value the
// record holds (with the value's rounding).
bool text_shows_record_value(const DesignRecord& record, std::string_view field, std::string_view text);

}  // namespace zq::calculator
