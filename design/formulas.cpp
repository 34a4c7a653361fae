/*
 * Implements the ReCalc formulas over Decimal, switching to double where a root, logarithm or
 * truncation is needed; most read record fields and return a result for the caller to store.
 * settle_source_coil instead writes the source-coil fields itself, building on wheeler_turns as
 * coil_turns_for does.
 */
#include "design/formulas.h"

#include <cmath>

namespace zq::formulas {
namespace {

const Decimal kPi = Decimal::parse("3.1415926535898");
const Decimal kPiCoarse = Decimal::parse("3.14");
const Decimal k0_546 = Decimal::parse("0.546");
const Decimal k2_06 = Decimal::parse("2.06");
const Decimal kMega = 1000000;
const Decimal kPico = Decimal::parse("0.000000000001");
const Decimal k4_5 = Decimal::parse("4.5");
const Decimal kWireFactor = Decimal::parse("0.996") * Decimal::parse("0.000001");
const Decimal kDpsFloor = Decimal::parse("0.1");

}  // namespace

const Decimal& pi() { return kPi; }

double fourth_root_of_two() { return std::sqrt(std::sqrt(2.0)); }

Decimal cylinder_capacitance(const DesignRecord& r) { return (k0_546 * r.LD + k2_06) * r.CD; }

Decimal capacitive_reactance(const DesignRecord& r, const Decimal& cx) { return kMega / (kPi * 2 * r.F * cx); }

Decimal bandwidth_from_resistance(const DesignRecord& r, const Decimal& resistance, const Decimal& cx) {
  return resistance * cx * 2 * kPi * r.F.value().pow(2) / 1000;
}

Decimal resistance_from_bandwidth(const DesignRecord& r, const Decimal& bandwidth) {
  // Reads the stored XC, so callers must set XC for the current capacitance before calling this.
  return r.XC * bandwidth / (r.F * 1000);
}

Decimal two_to_one_bandwidth(const Decimal& bandwidth) {
  const double k = fourth_root_of_two();
  const double b = bandwidth.to_double();
  // With k ≈ 1.1892, B = 10 gives trunc(11.892) − trunc(8.409) = 11 − 8 = 3; each side is
  // truncated separately, so the result is always whole.
  return Decimal::from_double(std::trunc(b * k) - std::trunc(b / k));
}

Decimal resonating_inductance(const DesignRecord& r, const Decimal& cx) {
  // Multiplying F by 10^6 and cx by 10^-12 gives 1/(ω²C) in base units, and the last 10^6 scales
  // that result up.
  return 1 / ((kPi * 2 * r.F * kMega).pow(2) * cx * kPico) * kMega;
}

double wheeler_turns(const Decimal& inductance, const Decimal& diameter, const Decimal& spacing,
                     const Decimal& unit_divisor) {
  const Decimal a = 10 * inductance * spacing / unit_divisor;
  const Decimal d = diameter / unit_divisor;
  const Decimal radicand = a.pow(2) + k4_5 * d.pow(3) * inductance;
  const Decimal half_d_squared = d.pow(2) / 2;
  // The positive root of (d²/4)·N² − a·N − 4.5·d·L = 0, worked in double once the Decimal terms
  // are built.
  return (a.to_double() + std::pow(radicand.to_double(), 0.5)) / half_d_squared.to_double();
}

double imperial_turns(const Decimal& inductance, const Decimal& diameter, const Decimal& length) {
  const Decimal radicand = 5 * inductance * (3 * diameter + 9 * length);
  // With L = 10, D = 2 and CL = 4: 5 × 10 × 42 = 2100, √2100 ≈ 45.83, and divided by 2 that gives
  // about 22.9 turns.
  return (1 / diameter).to_double() * std::sqrt(radicand.to_double());
}

Decimal coil_turns_for(const DesignRecord& r, bool metric, const Decimal& inductance) {
  // Copies of NT and CL keep their places, so each store rounds the way the record's own fields
  // would.
  Field turns = r.NT;
  if (metric) {
    turns.store_from_double(wheeler_turns(inductance, r.CCD, r.SP, Decimal::parse("25.4")));
    return turns;
  }
  Field length = r.CL;
  length = r.SP * (r.CCD.value().pow(2) * 35 / r.F);
  // Runs up to 100 passes and stops once turns × SP equals the stored length; if no pass matches,
  // the turns from the last pass are returned.
  for (int pass = 0; pass < 100; ++pass) {
    turns.store_from_double(imperial_turns(inductance, r.CCD, length));
    const Decimal next = turns * r.SP;
    if (next == length.value()) break;
    length = next;
  }
  return turns;
}

Decimal inductive_reactance(const DesignRecord& r, const Decimal& inductance) { return kPi * 2 * r.F * inductance; }

Decimal coil_wire_length(const DesignRecord& r) { return r.NT * r.CCD * kPi; }

double wire_resistance(const DesignRecord& r) {
  const double factor = kWireFactor.to_double();
  const double root_f = std::pow((r.F * kMega).to_double(), 0.5);
  return factor * root_f / r.WD.as_double() * r.LW.as_double() / 12.0;
}

Decimal efficiency(const DesignRecord& r, const Decimal& resistance) { return resistance / (resistance + r.WR) * 100; }

Decimal decibel_loss(const DesignRecord& r) {
  // log10 is undefined for no efficiency at all; such a design loses nothing
  // it could report, so the loss shows as 0.
  if (r.AE.value().sign() <= 0) return Decimal();
  const double ratio = (r.AE / Decimal(100)).to_double();
  return Decimal::from_double(10.0 * std::log10(ratio)).rounded(2);
}

Decimal matching_capacitor(const DesignRecord& r) { return 1 / (2 * kPiCoarse * r.F * r.XSC) * kMega; }

Decimal resonant_frequency(const DesignRecord& r) { return 1 / (kPi * 2 * r.XL * r.TCC) * kMega; }

void settle_source_coil(DesignRecord& r, const Decimal& unit_factor) {
  r.SCT.store_from_double(wheeler_turns(r.SCI, r.SCD, r.SP, unit_factor));
  // SCL is the close-wound length, turns times SCWD, which apply_defaults sets equal to WD.
  r.SCL = r.SCT * r.SCWD;
  r.XSC = inductive_reactance(r, r.SCI);
  const double reactance = r.XSC.as_double();
  // An XSC from 1 to 100 inclusive leaves DPS as it was; 0.5 or 150 sets DPS to 0.1.
  if (reactance >= 1.0 && reactance <= 100.0) return;
  // Out of range. XSC depends only on F and SCI, which a further pass does not
  // change, so every further pass repeats these values while lowering DPS by
  // 0.1 down to its floor of 0.1; the loop ends with the pass that reaches the
  // floor. Taking that end state at once keeps a ReCalc instant for any DPS.
  r.DPS = kDpsFloor;
}

}  // namespace zq::formulas
