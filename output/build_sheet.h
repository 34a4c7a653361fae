#pragma once
// The build sheet: one landscape page a builder takes to the bench — the
// antenna to scale with its dimensions, the cut list, the design checks, and
// the design's name, F, FAC and CT so a printout can be matched to its design.
// Plain shapes (design/antenna_drawing.h): the printer, PDF, SVG and PNG all
// render the same page.
#include <string>
#include <vector>

#include "design/antenna_drawing.h"
#include "design/design_record.h"
#include "design/unit_system.h"

namespace zq::output {

// A line of the cut list: the part and what to cut or make.
struct CutItem {
  std::string part;
  std::string make;
};

// What to cut and make for a recalculated design; the winding wire is given
// as LW and as the length to cut, LW with a tenth more for the leads. Empty
// while an input (F, CD, LD, WD, SP, CCD) is at or below zero.
std::vector<CutItem> cut_list(const DesignRecord& r, UnitSystem units);

// The page of a recalculated design named `name` (the design file's name, or
// empty for one not saved): US Letter for the imperial calculator, A4 for the
// metric one, both landscape, in points.
// The document title of a printed or written sheet: "ZQ antenna build sheet 726.ini".
std::string build_sheet_title(const std::string& name);

drawing::Picture build_sheet(const DesignRecord& r, UnitSystem units, const std::string& name);

}  // namespace zq::output
