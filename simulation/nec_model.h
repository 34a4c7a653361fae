#pragma once
// The antenna as a NEC-2 wire model: straight wires cut into segments, one
// voltage source, at most one lumped load, in free space. The model is
// checked before any solver sees it, since the solver answers a malformed
// model with no error at all: it hangs, or prints wrong numbers.
#include <optional>
#include <string>
#include <vector>

#include "design/design_record.h"
#include "design/unit_system.h"

namespace zq::nec {

struct Point {
  double x = 0, y = 0, z = 0;
};

struct Wire {
  int tag = 0;  // 1, 2, ... in the order of the deck
  int segments = 1;
  Point a, b;
  double radius = 0;
};

// A series R-L load (no capacitor) on one segment.
struct Load {
  int tag = 0, segment = 0;
  double ohms = 0, henries = 0;
};

struct Model {
  std::vector<std::string> comments;  // one comment card each
  std::vector<Wire> wires;            // lengths in the model's units
  double metres_per_unit = 1;         // the scale card
  int feed_tag = 0, feed_segment = 0;
  std::optional<Load> load;
  std::string unit_name = "m";  // for the messages
};

// How finely each cylinder's cage is cut.
struct CageOptions {
  int wires = 12;                     // longitudinal wires round the cylinder
  double segment_per_diameter = 0.4;  // longest longitudinal segment, in CD
  int spoke_segments = 1;
  int centre_segments = 3;  // odd, so the feed sits on the middle one
};

// A recalculated ZQ design: each cylinder a cage of wires at radius CD/2
// (wire radius CD/2 divided by the wires, so the cage acts as the cylinder),
// closed by a ring at each end, the inner ring joined to the axis by spokes;
// a centre wire of the coil's wire (WD) across the gap, fed on its middle
// segment, where the tuning coil sits as a series load of WR ohms and CI µH.
// Lengths stay in the design's units; the scale card turns them into metres.
Model zq_model(const DesignRecord& r, UnitSystem units, const CageOptions& cage = {});

// A straight centre-fed wire along z, in metres (a dipole).
Model dipole_model(double length_m, double radius_m, int segments);

// What makes the model unfit to solve, one plain sentence each; empty when
// it is sound: a wire of no length or one given twice, a segment shorter than
// four wire radii, joined segments more than twice as long as each other, a
// source or load on a segment that does not exist.
std::vector<std::string> model_problems(const Model& model);

// A frequency sweep as the deck's frequency card states it: linear steps
// (start + i × step) or multiplying ones (start × step^i), in MHz.
struct Sweep {
  double start_mhz = 0;
  double step = 0;
  int count = 1;
  bool multiplying = false;
  // The frequencies exactly as the solver reads them from the card.
  std::vector<double> frequencies() const;
};

// The model as an input deck: comment cards, wires, scale, ground (none:
// free space), load, source, frequencies, the run. The check's decks leave
// out the table of every segment's current (`currents` false), which would
// make the output many times longer; a deck for study keeps it.
std::string deck(const Model& model, const Sweep& sweep, bool currents = false);

// The same deck with the load's resistance replaced (e.g. 0 for a lossless
// coil) or the load left out.
Model with_load_resistance(Model model, double ohms);
Model without_load(Model model);

}  // namespace zq::nec
