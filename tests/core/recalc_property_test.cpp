// Both ReCalc engines over many generated designs, hostile ones included:
// zeros, negatives, tiny and huge values, a spacing below the wire diameter,
// a wire as thick as the cylinder, tap ratios 0 and 255, metric flags 0, 1, 2.
// Every run must return; it leaves DPS as it was (the source-coil loop left on
// its first pass) or at its floor of 0.1, so a run never takes DPS below 0.1;
// and a second run on its result reproduces every value (DPS may only fall to
// its floor).
//
// Repeatable: the seed and the count come from ZQ_PROPERTY_SEED and
// ZQ_PROPERTY_DESIGNS (defaults below); a failure prints the seed, the design's
// number and the design as a zqcalc command line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "design/engine.h"

namespace zq {
namespace {

constexpr std::uint64_t kDefaultSeed = 20261211;
constexpr long kDefaultDesigns = 100000;

std::uint64_t env_number(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  return std::strtoull(text, nullptr, 10);
}

// The largest whole number of units a field with `digits` digits can hold.
std::int64_t capacity_units(int digits) {
  std::int64_t units = 1;
  for (int i = 0; i < digits && i < 18; ++i) units *= 10;
  return units - 1;
}

class DesignGenerator {
 public:
  explicit DesignGenerator(std::uint64_t seed) : random_(seed) {}

  // One value for a field: mostly ordinary sizes, often the corner cases.
  Decimal value_for(const Field& field) {
    const int places = field.places();
    const std::int64_t top = capacity_units(field.digits());
    switch (pick(10)) {
      case 0:
        return Decimal(0);
      case 1:
        return Decimal(BigInt(1), places);  // the smallest step
      case 2:
        return Decimal(BigInt(top), places);  // the capacity
      case 3:
        return Decimal(BigInt(-top), places);  // its negative
      case 4:
        return Decimal(BigInt(top) * 1000, places);  // beyond it: saturates
      case 5:
        return Decimal(-static_cast<int>(pick(100)));  // small negatives
      case 6:
        return Decimal(BigInt(between(1, 999)), places);  // tiny
      default: {
        // Ordinary: a few significant digits at a random size.
        const std::int64_t mantissa = between(1, 99999);
        const int scale = static_cast<int>(between(0, 8));
        return Decimal(BigInt(mantissa), scale);
      }
    }
  }

  DesignRecord design(std::uint8_t& flag) {
    DesignRecord r;
    for (const ValueInfo& info : value_table()) {
      if (!info.member) continue;
      Field& field = r.*info.member;
      field = value_for(field);
    }
    switch (pick(8)) {  // the relations that break careless formulas
      case 0:
        r.SP = r.WD.value() / 2;
        break;  // spacing below the wire
      case 1:
        r.CD = r.WD.value();
        break;  // wire as thick as the cylinder
      case 2:
        r.CCD = r.CD.value();
        break;
      default:
        break;
    }
    const int taps[] = {0, 255, 40, 1, static_cast<int>(pick(256))};
    r.CT = taps[pick(5)];
    const std::uint8_t flags[] = {0, 1, 2};
    flag = flags[pick(3)];
    return r;
  }

 private:
  std::uint64_t pick(std::uint64_t n) { return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(random_); }
  std::int64_t between(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
  }
  std::mt19937_64 random_;
};

// The design as zqcalc takes it, to repeat a failure outside the test.
std::string as_command_line(const DesignRecord& r, std::uint8_t flag, bool metric) {
  std::ostringstream out;
  out << "zqcalc" << (metric ? " --metric" : "") << " Metric=" << int(flag);
  for (const ValueInfo& info : value_table())
    if (info.member && info.role != Role::Calculated) out << ' ' << info.name << '=' << *r.text(info.name);
  out << "   (every value: ";
  for (const ValueInfo& info : value_table())
    if (info.member) out << info.name << '=' << *r.text(info.name) << ' ';
  out << ')';
  return out.str();
}

// Runs `designs` generated designs through one engine; stops at the first
// design that breaks a rule, so one fault prints one design.
void check_engine(bool metric) {
  const std::uint64_t seed = env_number("ZQ_PROPERTY_SEED", kDefaultSeed) + (metric ? 1 : 0);
  const std::uint64_t designs = env_number("ZQ_PROPERTY_DESIGNS", kDefaultDesigns);
  std::cout << (metric ? "metric" : "imperial") << " engine: " << designs << " designs, seed " << seed << '\n';
  DesignGenerator generate(seed);
  const Decimal floor = Decimal::parse("0.1");
  const UnitSystem units = metric ? UnitSystem::Metric : UnitSystem::Imperial;
  for (std::uint64_t n = 0; n < designs; ++n) {
    std::uint8_t flag = 0;
    const DesignRecord input = generate.design(flag);
    const auto failure = [&] {
      return "design " + std::to_string(n) + " of seed " + std::to_string(seed) + ": " +
             as_command_line(input, flag, metric);
    };
    // Kept, or lowered (never raised but to the floor): so never below 0.1
    // for a DPS that started at 0.1 or above.
    const auto dps_rule = [&](const Field& before, const Field& after) {
      return after.value() == before.value() || after.value() == floor;
    };
    DesignRecord first = input;
    recalculate(first, units, flag);
    ASSERT_TRUE(dps_rule(input.DPS, first.DPS)) << "DPS " << *first.text("DPS") << "; " << failure();
    DesignRecord second = first;
    recalculate(second, units, flag);
    ASSERT_TRUE(dps_rule(first.DPS, second.DPS)) << "DPS " << *second.text("DPS") << "; " << failure();
    for (const ValueInfo& info : value_table()) {
      if (!info.member || info.member == &DesignRecord::DPS) continue;
      ASSERT_EQ((first.*info.member).units(), (second.*info.member).units())
          << info.name << " changed on the second run; " << failure();
    }
  }
}

TEST(RecalcProperty, ImperialEngineReturnsKeepsDpsAndIsStable) { check_engine(false); }
TEST(RecalcProperty, MetricEngineReturnsKeepsDpsAndIsStable) { check_engine(true); }

}  // namespace
}  // namespace zq
