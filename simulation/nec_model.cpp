/*
 * Builds NEC-2 wire models, either of a ZQ design or of a plain dipole, checks them for geometry a
 * solver would mishandle, and writes them out as input decks. zq_model turns the design's geometry
 * into two cylinder cages and a centre wire through ModelBuilder, which numbers wires in the order
 * they are added so that tags match the deck. model_problems is meant to run on a model before
 * deck renders it, and both read the same wires, feed and optional load. with_load_resistance and
 * without_load return altered copies for further runs, and Sweep::frequencies rounds through the
 * same card formatting that deck uses.
 */
#include "simulation/nec_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "design/antenna_geometry.h"

namespace zq::nec {
namespace {

// A number as a card holds it: ten significant digits.
std::string card_number(double v) {
  char text[32];
  // %.10g keeps ten significant digits and drops trailing zeros: 0.0254 prints as "0.0254", and
  // 1.0/3 prints as "0.3333333333".
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

double distance(const Point& p, const Point& q) { return std::hypot(p.x - q.x, p.y - q.y, p.z - q.z); }

double wire_length(const Wire& w) { return distance(w.a, w.b); }

// Dividing by zero segments gives infinity, so model_problems tests segments < 1 before it trusts
// this value.
double segment_length(const Wire& w) { return wire_length(w) / w.segments; }

struct ModelBuilder {
  Model& model;
  void add(Point a, Point b, int segments, double radius) {
    // The tag is one more than the count of wires so far, so tags run 1, 2, 3, … with no gaps, in
    // deck order.
    model.wires.push_back({static_cast<int>(model.wires.size()) + 1, segments, a, b, radius});
  }
};

// One cylinder's cage from z0 to z1; the spokes at `inner_z` reach the axis.
void add_cage(ModelBuilder& m, double radius, double z0, double z1, double inner_z, double diameter,
              const CageOptions& cage) {
  const int n = cage.wires;
  // Each cage wire's radius is the cylinder radius shared among the wires: a radius of 10 with 12
  // wires gives 0.833 each.
  const double wire_radius = radius / n;
  auto at = [&](int k, double z) {
    // at(n, z) gives the angle 2π, the same point as k = 0 up to rounding, so each ring's last
    // chord closes on its first wire.
    const double angle = 2 * std::numbers::pi * k / n;
    return Point{radius * std::cos(angle), radius * std::sin(angle), z};
  };
  // Each longitudinal segment is at most diameter × segment_per_diameter long. Length 100,
  // diameter 20 and 0.4 allow 8 per segment, and 100/8 = 12.5 rounds up to 13 segments. A zero or
  // negative length still gets 1.
  const int along = std::max(1, static_cast<int>(std::ceil((z1 - z0) / (diameter * cage.segment_per_diameter))));
  for (int k = 0; k < n; ++k) m.add(at(k, z0), at(k, z1), along, wire_radius);
  // Two rings of n single-segment chords, one at each end, tie the longitudinal wires together.
  for (double z : {z0, z1})
    for (int k = 0; k < n; ++k) m.add(at(k, z), at(k + 1, z), 1, wire_radius);
  // Every spoke runs from a cage wire at inner_z to the same axis point, so all n spokes meet at
  // one junction.
  for (int k = 0; k < n; ++k) m.add(at(k, inner_z), {0, 0, inner_z}, cage.spoke_segments, wire_radius);
}

// Wire ends closer than this share a junction.
double junction_tolerance(const Model& model) {
  double extent = 0;
  for (const Wire& w : model.wires)
    for (const Point& p : {w.a, w.b}) extent = std::max({extent, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
  // The tolerance is 1e-7 of the largest absolute coordinate: an extent of 500 gives 5e-5. The
  // 1e-30 floor keeps it above zero when every point lies at the origin.
  return std::max(extent, 1e-30) * 1e-7;
}

bool segment_exists(const Model& model, int tag, int segment) {
  // Segments are numbered from 1, so a segment exists when some wire with that tag has at least
  // that many segments.
  return std::any_of(model.wires.begin(), model.wires.end(),
                     [&](const Wire& w) { return w.tag == tag && segment >= 1 && segment <= w.segments; });
}

}  // namespace

Model zq_model(const DesignRecord& r, UnitSystem units, const CageOptions& cage) {
  const AntennaGeometry g = antenna_geometry(r, units);
  Model model;
  model.unit_name = length_unit(units);
  // This is the scale card's factor. Metric lengths are read as millimetres and imperial lengths
  // as inches.
  model.metres_per_unit = units == UnitSystem::Metric ? 0.001 : 0.0254;
  const double cd = g.cylinder_diameter.to_double();
  const double radius = cd / 2;
  ModelBuilder m{model};
  // The lower cage puts its spokes at its top and the upper cage at its bottom, so both sets of
  // spokes face the gap.
  add_cage(m, radius, g.lower_cylinder.bottom.to_double(), g.lower_cylinder.top.to_double(),
           g.lower_cylinder.top.to_double(), cd, cage);
  add_cage(m, radius, g.upper_cylinder.bottom.to_double(), g.upper_cylinder.top.to_double(),
           g.upper_cylinder.bottom.to_double(), cd, cage);
  // The centre wire must be added last, because the feed below is taken from the last wire's tag.
  m.add({0, 0, g.gap.bottom.to_double()}, {0, 0, g.gap.top.to_double()}, cage.centre_segments,
        g.coil.wire_diameter.to_double() / 2);
  model.feed_tag = model.wires.back().tag;
  // For an odd count this is the middle segment: 3 gives 2 and 5 gives 3. An even count such as 4
  // gives 2, which is off centre.
  model.feed_segment = (cage.centre_segments + 1) / 2;
  // The load sits on the feed segment. CI is multiplied by 1e-6, so 2.5 becomes 2.5e-6 henries.
  model.load = Load{model.feed_tag, model.feed_segment, r.WR.as_double(), r.CI.as_double() * 1e-6};
  const char* unit = length_unit(units);
  model.comments = {
      "ZQ antenna " + (r.SAVENAME.empty() ? std::string("(unnamed design)") : r.SAVENAME) + ", " +
          (units == UnitSystem::Metric ? "metric" : "imperial") + " design, lengths in " + unit,
      "Inputs: F " + r.F.value().to_string() + " MHz, CD " + r.CD.value().to_string() + ", LD " +
          r.LD.value().to_string() + ", WD " + r.WD.value().to_string() + ", SP " + r.SP.value().to_string() +
          ", CCD " + r.CCD.value().to_string() + ", FAC " + r.FAC.value().to_string(),
      "Cylinders: CCL " + r.CCL.value().to_string() + " long, " + std::to_string(cage.wires) +
          "-wire cages at CD/2; gap CD with a centre wire of radius WD/2",
      "Feed and tuning coil on the centre wire's middle segment: series load WR " + r.WR.value().to_string() +
          " ohm, CI " + r.CI.value().to_string() + " uH; free space, no matching network",
  };
  return model;
}

Model dipole_model(double length_m, double radius_m, int segments) {
  // The defaults of metres_per_unit 1 and unit_name "m" stand, so the lengths here are already in
  // metres.
  Model model;
  model.comments = {"Centre-fed straight wire, " + card_number(length_m) + " m long, radius " + card_number(radius_m) +
                    " m"};
  model.wires.push_back({1, segments, {0, 0, -length_m / 2}, {0, 0, length_m / 2}, radius_m});
  model.feed_tag = 1;
  model.feed_segment = (segments + 1) / 2;
  return model;
}

std::vector<std::string> model_problems(const Model& model) {
  std::vector<std::string> problems;
  const double tolerance = junction_tolerance(model);
  auto said = [&](const std::string& s) { problems.push_back(s); };
  auto unit = [&](double v) { return card_number(v) + ' ' + model.unit_name; };
  for (const Wire& w : model.wires) {
    const std::string name = "Wire " + std::to_string(w.tag);
    const double length = wire_length(w);
    // A wire without a usable size is reported once and skips the finer checks, whose arithmetic
    // would mean nothing for it.
    if (!std::isfinite(length) || !std::isfinite(w.radius) || w.segments < 1 || w.radius <= 0) {
      said(name + " has no usable size (length " + unit(length) + ", radius " + unit(w.radius) + ", " +
           std::to_string(w.segments) + " segments).");
      continue;
    }
    if (length <= tolerance) {
      said(name + " has no length: both its ends are at the same point.");
      continue;
    }
    // Length 10 in 3 segments with radius 1 gives segments of 3.33, which is less than 4 and so is
    // reported.
    if (segment_length(w) < 4 * w.radius)
      said(name + "'s segments are " + unit(segment_length(w)) + " long, shorter than four times its radius " +
           unit(w.radius) + ".");
  }
  // Every pair is compared once (j > i). Wires already found to have no length, or an infinite
  // one, are left out.
  for (std::size_t i = 0; i < model.wires.size(); ++i) {
    const Wire& w = model.wires[i];
    if (wire_length(w) <= tolerance || !std::isfinite(wire_length(w))) continue;
    for (std::size_t j = i + 1; j < model.wires.size(); ++j) {
      const Wire& v = model.wires[j];
      if (wire_length(v) <= tolerance || !std::isfinite(wire_length(v))) continue;
      // Two wires count as the same if their ends match in either direction, so a→b and b→a are
      // both caught.
      const bool same = (distance(w.a, v.a) <= tolerance && distance(w.b, v.b) <= tolerance) ||
                        (distance(w.a, v.b) <= tolerance && distance(w.b, v.a) <= tolerance);
      if (same) {
        said("Wires " + std::to_string(w.tag) + " and " + std::to_string(v.tag) + " run between the same two points.");
        // The continue keeps a duplicated wire from also being reported as a segment mismatch.
        continue;
      }
      const bool joined = distance(w.a, v.a) <= tolerance || distance(w.a, v.b) <= tolerance ||
                          distance(w.b, v.a) <= tolerance || distance(w.b, v.b) <= tolerance;
      const double longer = std::max(segment_length(w), segment_length(v));
      const double shorter = std::min(segment_length(w), segment_length(v));
      // Segments of 8 and 3 are reported, because 8 > 6. Segments of 6 and 3 are exactly twice as
      // long and are not reported.
      if (joined && longer > 2 * shorter)
        said("Wires " + std::to_string(w.tag) + " and " + std::to_string(v.tag) + " meet with segments of " +
             unit(segment_length(w)) + " and " + unit(segment_length(v)) + ", more than twice as long as each other.");
    }
  }
  if (!segment_exists(model, model.feed_tag, model.feed_segment))
    said("The source is on segment " + std::to_string(model.feed_segment) + " of wire " +
         std::to_string(model.feed_tag) + ", which does not exist.");
  if (model.load && !segment_exists(model, model.load->tag, model.load->segment))
    said("The load is on segment " + std::to_string(model.load->segment) + " of wire " +
         std::to_string(model.load->tag) + ", which does not exist.");
  if (model.load && (!std::isfinite(model.load->ohms) || !std::isfinite(model.load->henries)))
    said("The load's resistance or inductance is not a number.");
  return problems;
}

std::vector<double> Sweep::frequencies() const {
  // Start and step go through the card's ten-digit form first, so the list matches what the solver
  // parses rather than the unrounded doubles.
  const double first = std::stod(card_number(start_mhz));
  const double by = std::stod(card_number(step));
  std::vector<double> f;
  // A count of zero or less gives an empty list. Start 14, step 0.1 and count 3 give about 14,
  // 14.1 and 14.2.
  for (int i = 0; i < count; ++i) f.push_back(multiplying ? first * std::pow(by, i) : first + i * by);
  return f;
}

// A comment as cards of at most 80 columns, broken at blanks: the solvers
// read a card into a fixed line buffer, and a longer one runs over into what
// they take for the next card. Control characters become blanks.
std::string comment_cards(const std::string& comment) {
  // This leaves 77 columns, since "CM " takes the first three.
  constexpr std::size_t kWidth = 80 - 3;
  std::string text = comment;
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  std::string cards;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = std::min(text.size(), at + kWidth);
    if (end < text.size()) {
      // The last blank at or before `end` ends the card. With no blank after `at`, the text is cut
      // hard at 77 columns.
      const std::size_t blank = text.rfind(' ', end);
      if (blank != std::string::npos && blank > at) end = blank;
    }
    cards += "CM " + text.substr(at, end - at) + "\n";
    // The blanks at the break are skipped, so the next card does not start with one. An empty
    // comment gives no cards at all.
    at = end;
    while (at < text.size() && text[at] == ' ') ++at;
  }
  return cards;
}

std::string deck(const Model& model, const Sweep& sweep, bool currents) {
  std::string d;
  for (const std::string& c : model.comments) d += comment_cards(c);
  d += "CE\n";
  for (const Wire& w : model.wires) {
    d += "GW " + std::to_string(w.tag) + ' ' + std::to_string(w.segments);
    for (double v : {w.a.x, w.a.y, w.a.z, w.b.x, w.b.y, w.b.z, w.radius}) d += ' ' + card_number(v);
    d += '\n';
  }
  // Every coordinate and radius above is scaled by this factor into metres.
  d += "GS 0 0 " + card_number(model.metres_per_unit) + "\n";
  d += "GE 0\n";
  if (model.load)
    d += "LD 0 " + std::to_string(model.load->tag) + ' ' + std::to_string(model.load->segment) + ' ' +
         std::to_string(model.load->segment) + ' ' + card_number(model.load->ohms) + ' ' +
         card_number(model.load->henries) + " 0\n";
  d += "EX 0 " + std::to_string(model.feed_tag) + ' ' + std::to_string(model.feed_segment) + " 0 1 0\n";
  // The first field is 1 for a multiplying sweep and 0 for a linear one, matching
  // Sweep::frequencies.
  d += "FR " + std::string(sweep.multiplying ? "1" : "0") + ' ' + std::to_string(sweep.count) + " 0 0 " +
       card_number(sweep.start_mhz) + ' ' + card_number(sweep.step) + "\n";
  if (!currents) d += "PT -1 0 0 0\n";
  d += "XQ\n";
  d += "EN\n";
  return d;
}

Model with_load_resistance(Model model, double ohms) {
  // A model with no load is returned unchanged.
  if (model.load) model.load->ohms = ohms;
  return model;
}

Model without_load(Model model) {
  model.load.reset();
  return model;
}

}  // namespace zq::nec
