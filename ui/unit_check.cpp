/*
 * Maps a window's unit system and a design file's metric flag to the unit line and the warning to
 * show. A matching flag gives only a unit line, and the opposite flag also adds a message.
 */
#include "ui/unit_check.h"

namespace zq {

UnitCheckResult unit_check(UnitSystem units, std::uint8_t flag) {
  // Flag 0 counts as imperial and 1 as metric, so a metric window given flag 0 gets the imperial
  // advice and its warning.
  if (units == UnitSystem::Imperial) {
    if (flag == 0) return {"All measurements are in inches", std::nullopt};
    if (flag == 1)
      return {"Press ESC & Select Metric Option!",
              "Incorrect choice. You have chosen|a Metric design in error.|Select Metric Design "
              "instead.|Do NOT save this version!"};
  } else {
    if (flag == 1) return {"All measurements are in mm", std::nullopt};
    if (flag == 0)
      return {"Press ESC & Select Imperial Option!",
              "Incorrect choice. You have chosen|an Imperial design in error.|Select Imperial "
              "Design instead.|Do NOT save this version!"};
  }
  return {};  // a flag of neither system: nothing to say
}

}  // namespace zq
