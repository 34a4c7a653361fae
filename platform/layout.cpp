#include "platform/layout.h"

namespace zq::layout {

const Control* find_control(std::span<const Control> controls, std::string_view label) {
  for (const Control& control : controls)
    if (control.label == label) return &control;
  return nullptr;
}

}  // namespace zq::layout
