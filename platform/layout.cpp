/*
 * Looks up controls by label and works out the name a control is announced under, falling back
 * from a linked prompt's text to a description or its own text, then to its label.
 */
#include "platform/layout.h"

namespace zq::layout {

const Control* find_control(std::span<const Control> controls, std::string_view label) {
  for (const Control& control : controls)
    if (control.label == label) return &control;
  return nullptr;
}

std::string accessible_name(std::span<const Control> controls, const Control& control) {
  // A panel only frames what lies in it: it has nothing to say.
  if (control.kind == Kind::Panel) return {};
  std::string_view name =
      control.kind == Kind::Picture || control.kind == Kind::Canvas ? control.description : control.text;
  if (!control.name_from.empty()) {
    // A name_from label that matches no control leaves the control's own name in place.
    if (const Control* namer = find_control(controls, control.name_from)) name = namer->text;
  }
  if (name.empty()) {
    name = control.label;
    if (name.starts_with('?')) name.remove_prefix(1);
  }
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = name.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // For example "  Freq " gives "Freq", and a name of only blanks gives "".
  return std::string(name.substr(first, name.find_last_not_of(kBlanks) - first + 1));
}

}  // namespace zq::layout
