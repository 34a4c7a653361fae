#pragma once
// The antenna to scale, and the plain-sentence checks of a design.
//
// Both read a recalculated record. Lengths are in the design's own units
// (inches for an imperial design, millimetres for a metric one), positions are
// measured along the antenna's axis from the bottom of the lower cylinder, and
// every value is the record's exact stored value or an exact sum of them.
#include <string>
#include <string_view>
#include <vector>

#include "design/decimal.h"
#include "design/design_record.h"
#include "design/unit_system.h"

namespace zq {

// A stretch along the axis, bottom below top for a sound design.
struct AxialSpan {
  Decimal bottom, top;
};

struct AntennaGeometry {
  UnitSystem units = UnitSystem::Imperial;
  Decimal overall_length;     // TL, bottom of the lower cylinder to top of the upper
  Decimal cylinder_diameter;  // CD, both cylinders
  Decimal cylinder_length;    // CCL, each cylinder
  AxialSpan lower_cylinder;   // 0 .. CCL
  AxialSpan gap;              // CCL .. CCL + CD: the cylinders stand one diameter apart
  AxialSpan upper_cylinder;   // CCL + CD .. TL

  // The tuning coil, centred in the gap; it reaches past the gap when CL > CD.
  struct Coil {
    AxialSpan span;         // centre of the gap ∓ CL / 2
    Decimal diameter;       // CCD
    Decimal length;         // CL
    Decimal turns;          // NT
    Decimal wire_diameter;  // WD
    Decimal pitch;          // SP
  } coil;

  // The tap, SCT turns up from the bottom of the coil.
  struct Tap {
    Decimal turns;     // SCT
    Decimal position;  // coil bottom + SCT × SP
  } tap;

  // The feed point: the line reaches the tap through the matching capacitor.
  struct Feed {
    Decimal position;            // the tap's position
    Decimal matching_capacitor;  // MC, pF
  } feed;

  // The variable-capacitor wire, passed down the inside edge of both
  // cylinders: it runs from the top of the upper cylinder across the gap to
  // the top of the lower one, and from there projects into the lower
  // cylinder; the builder sets how far when tuning, since a longer
  // projection adds capacitance and lowers the resonant frequency.
  struct CapacitorWire {
    AxialSpan span;        // top of the lower cylinder .. TL
    AxialSpan projection;  // where its end may reach: the lower cylinder, 0 .. CCL
    Decimal offset;        // CD / 2 from the axis: along the cylinders' wall
  } capacitor_wire;
};

// The parts of a recalculated design, to scale.
AntennaGeometry antenna_geometry(const DesignRecord& r, UnitSystem units);

// "in" or "mm": the unit of a design's lengths.
const char* length_unit(UnitSystem units);

// A value as the calculator window of `units` shows it, e.g. CL "6.13",
// CD "2.000", MC "619.440".
std::string shown_value(const DesignRecord& r, std::string_view name, UnitSystem units);

// A length as the calculator shows it, with its unit: "6.13 in".
std::string shown_length(const DesignRecord& r, std::string_view name, UnitSystem units);

// What a builder should know about a recalculated design, one plain sentence
// each, naming the values and what to change; empty when nothing needs saying.
// They only advise: nothing is blocked by them. A design with an input at or
// below zero gets that one sentence only, since its calculated values mean
// nothing; a source coil that could not be matched is said instead of its
// tap, whose turns then mean nothing either.
std::vector<std::string> design_checks(const DesignRecord& r, UnitSystem units);

}  // namespace zq
