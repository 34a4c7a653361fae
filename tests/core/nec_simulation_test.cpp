// The NEC-2 check: the wire model and its checks, the solver's failures as
// plain messages, and the model's physics against the real nec2c.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "design/engine.h"
#include "simulation/nec_model.h"
#include "simulation/nec_solver.h"
#include "simulation/simulation_check.h"
#include "simulation/simulation_plot.h"
#include "tests/core/zqcalc_support.h"
#include "tests/support/files.h"
#include "tests/support/simulation_doubles.h"
#include "tests/support/stand_in_program.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

DesignRecord recalculated(UnitSystem units, const std::vector<std::pair<const char*, const char*>>& inputs) {
  // DPS and CT are set before the inputs are stored, so recalculate sees them.
  DesignRecord r;
  r.DPS = 6;
  if (units == UnitSystem::Imperial) r.CT = 40;
  for (const auto& [name, value] : inputs) r.store(name, Decimal::parse(value));
  // Derives the rest of the record from the stored inputs. The check figures in later tests rest
  // on the record this produces.
  recalculate(r, units, 0);
  return r;
}

// Same inputs as kTypicalArgs below, so the in-process checks and the zqcalc runs describe one
// design.
const std::vector<std::pair<const char*, const char*>> kTypical = {{"F", "7.15"},   {"CD", "2"},     {"LD", "3"},
                                                                   {"WD", "0.125"}, {"SP", "0.125"}, {"CCD", "2"}};

int segments(const nec::Model& m) {
  int n = 0;
  for (const nec::Wire& w : m.wires) n += w.segments;
  return n;
}

// The shell's `command -v` exits 0 only when nec2c is found on PATH. Output is discarded.
bool nec2c_installed() { return std::system("command -v nec2c >/dev/null 2>&1") == 0; }

class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named from the run's random seed and the test's name, so each test has its own folder.
    dir_ = fs::temp_directory_path() /
           ("zq-nec-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Cleared first, in case a crashed earlier run left the folder behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST(NecModel, TypicalDesignIsASoundCageModelFedAtTheCentre) {
  const nec::Model m = nec::zq_model(recalculated(UnitSystem::Imperial, kTypical), UnitSystem::Imperial);
  EXPECT_TRUE(nec::model_problems(m).empty());
  // Two cages of 12 wires of 8 segments, 24 ring and 12 spoke wires each,
  // and the centre wire of 3 segments.
  EXPECT_EQ(m.wires.size(), 97u);
  // 267 = 2 × 12 × 8 coil segments (192) + 72 ring and spoke wires of one segment each + 3 for the
  // centre wire.
  EXPECT_EQ(segments(m), 267);
  const nec::Wire& centre = m.wires.back();
  EXPECT_EQ(m.feed_tag, centre.tag);
  // Segment 2 of 3 is the centre wire's middle segment; the load below sits on it as well.
  EXPECT_EQ(m.feed_segment, 2);
  EXPECT_DOUBLE_EQ(centre.a.z, 6);
  EXPECT_DOUBLE_EQ(centre.b.z, 8);
  // Half of WD 0.125.
  EXPECT_DOUBLE_EQ(centre.radius, 0.0625);
  EXPECT_DOUBLE_EQ(m.wires.front().radius, 1.0 / 12);
  ASSERT_TRUE(m.load);
  EXPECT_EQ(m.load->segment, 2);
  // The model's lengths are in inches, and the deck's GS card scales them to metres by this
  // factor.
  EXPECT_DOUBLE_EQ(m.metres_per_unit, 0.0254);

  // Sweep of 3 frequencies starting at 7 MHz in steps of 0.1, giving the card "FR 0 3 0 0 7 0.1".
  const std::string d = nec::deck(m, {7, 0.1, 3, false});
  EXPECT_NE(d.find("CM ZQ antenna (unnamed design), imperial design, lengths in in\n"), std::string::npos);
  EXPECT_NE(d.find("CM Inputs: F 7.15 MHz, CD 2"), std::string::npos);
  EXPECT_NE(d.find("CE\nGW 1 8 1 0 0 1 0 6 0.08333333333\n"), std::string::npos);
  // The load and the source (next line) both name tag 97, the centre wire, at segment 2.
  EXPECT_NE(d.find("GS 0 0 0.0254\nGE 0\nLD 0 97 2 2 "), std::string::npos);
  EXPECT_NE(d.find("EX 0 97 2 0 1 0\nFR 0 3 0 0 7 0.1\nPT -1 0 0 0\nXQ\nEN\n"), std::string::npos);

  // A long name and wide numbers still give comment cards of at most 80
  // columns: a longer card runs over into what nec2c takes for the next one.
  DesignRecord long_named = recalculated(
      UnitSystem::Imperial, {{"F", "1.85"}, {"CD", "6"}, {"LD", "4"}, {"WD", "0.125"}, {"SP", "0.2"}, {"CCD", "4"}});
  long_named.SAVENAME = "Twenty letters long!";
  // A low frequency and wide numbers together make the longest comment text.
  std::istringstream cards(nec::deck(nec::zq_model(long_named, UnitSystem::Imperial), {1.85, 0.01, 3, false}));
  int comments = 0;
  for (std::string card; std::getline(cards, card);) {
    if (!card.starts_with("CM ")) continue;
    ++comments;
    EXPECT_LE(card.size(), 80u) << card;
  }
  // More than four CM cards show that the long text was split rather than clipped.
  EXPECT_GT(comments, 4) << "the long comments go on cards of their own";
}

TEST(NecModel, FaultsAreFoundBeforeAnyRun) {
  struct Case {
    const char* what;
    void (*spoil)(nec::Model&);
    const char* says;
  };
  const Case cases[] = {
      {"a zero-length wire",
       [](nec::Model& m) {
         m.wires.push_back({99, 1, {1, 1, 1}, {1, 1, 1}, 0.01});
       },
       "Wire 99 has no length"},
      {"a wire given twice",
       [](nec::Model& m) {
         // Same two points in reverse order still count as the same wire.
         m.wires.push_back({99, 5, m.wires[0].b, m.wires[0].a, 0.01});
       },
       "Wires 1 and 99 run between the same two points"},
      {"segments shorter than four radii", [](nec::Model& m) { m.wires[0].radius = 0.2; },
       "Wire 1's segments are 0.1 m long, shorter than four times its radius 0.2 m"},
      {"joined segments of very different length",
       [](nec::Model& m) {
         // One segment from wire 1's end to z = 2. The expected 1.5 m implies wire 1 ends at z =
         // 0.5, beside its 0.1 m segments.
         m.wires.push_back({2, 1, m.wires[0].b, {0, 0, 2}, 0.001});
       },
       "Wires 1 and 2 meet with segments of 0.1 m and 1.5 m"},
      {"a load past the wire's end",
       [](nec::Model& m) {
         // Segment 11 of a wire that has 10.
         m.load = nec::Load{1, 11, 1, 1e-6};
       },
       "The load is on segment 11 of wire 1, which does not exist"},
      {"the source on a missing wire", [](nec::Model& m) { m.feed_tag = 7; },
       "The source is on segment 5 of wire 7, which does not exist"},
  };
  // Each case spoils one thing in a sound dipole and must yield exactly one problem, so faults are
  // neither missed nor reported twice.
  for (const Case& c : cases) {
    // A 1 m dipole in 10 segments, so every segment is 0.1 m long.
    nec::Model m = nec::dipole_model(1, 0.001, 10);
    m.feed_segment = 5;
    EXPECT_TRUE(nec::model_problems(m).empty()) << c.what;
    c.spoil(m);
    const std::vector<std::string> problems = nec::model_problems(m);
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_NE(problems[0].find(c.says), std::string::npos) << c.what << ": " << problems[0];
  }
}

// Counts the decks it is given and answers none.
class CountingSolver : public nec::Solver {
 public:
  nec::Solution solve(const std::string&, const std::vector<double>&, const std::atomic<bool>*) override {
    ++runs;
    nec::Solution s;
    // A non-empty message, so any run that did happen would also show up as a failure.
    s.message = "not expected";
    return s;
  }
  std::atomic<int> runs{0};
};

TEST(NecCheck, AnUnsoundModelIsRefusedBeforeTheSolverRuns) {
  // A coil wire as thick as the gap is long leaves the centre wire's
  // segments shorter than four of its radii.
  DesignRecord r = recalculated(UnitSystem::Imperial, kTypical);
  // Raised after recalculating, so only the wire model sees the thicker wire.
  r.WD = Decimal::parse("1");
  CountingSolver solver;
  const nec::SimulationResult result = nec::simulate(r, UnitSystem::Imperial, solver);
  // The model check refuses the design before the solver is ever called.
  EXPECT_EQ(solver.runs, 0);
  EXPECT_NE(result.message.find("cannot be simulated: Wire 97's segments"), std::string::npos) << result.message;
}

TEST(NecCheck, FiguresOfAKnownCircuit) {
  // The antenna as 4 pF in series with 0.05 ohm: with the typical design's
  // coil (CI 32.012 µH, WR 0.5471 ohm) it resonates at 1 / (2π √(LC)) =
  // 14.06481 MHz; the 2:1 band on 0.5971 ohm is where |X| = R / √2,
  // 2.0991 kHz wide; the coil for 7.15 MHz is 1 / (ω² C) = 123.871 µH, whose
  // turns settle at 179.37 by √(5 CI (3 CCD + 9 NT SP)) / CCD.
  const DesignRecord r = recalculated(UnitSystem::Imperial, kTypical);
  testing::SeriesCircuitSolver solver;
  std::vector<int> progress;
  // The progress callback collects every percentage reported.
  const nec::SimulationResult result =
      nec::simulate(r, UnitSystem::Imperial, solver, nullptr, [&](int percent) { progress.push_back(percent); });
  ASSERT_TRUE(result.ok()) << result.message;
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"NEC_C", "4.000"}, {"NEC_RF", "14.06481"}, {"NEC_R", "0.5971"},   {"NEC_RR", "0.05000"},
      {"NEC_AE", "8.37"}, {"NEC_BW2", "2.099"},   {"NEC_CI", "123.871"}, {"NEC_NT", "179.37"},
  };
  // Compared as formatted strings, so the number of decimals for each figure is checked too.
  EXPECT_EQ(nec::result_values(result), expected);
  EXPECT_EQ(progress.back(), 100);
  // Progress ends at 100 and never goes back.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST(NecCheck, FineSweepsFollowAResonanceTheWideSweepMisplaces) {
  // 10 ohm/MHz² more reactance: the resonance moves down to where
  // ωL − 1/(ωC) + 10 f² = 0, 11.26129 MHz, which the wide sweep's series
  // form misplaces by more than the first fine sweep spans.
  const DesignRecord r = recalculated(UnitSystem::Imperial, kTypical);
  testing::SeriesCircuitSolver solver;
  // Adds 10 ohm per MHz² of reactance to the circuit's answer.
  solver.ohms_per_mhz2 = 10;
  const nec::SimulationResult result = nec::simulate(r, UnitSystem::Imperial, solver);
  ASSERT_TRUE(result.ok()) << result.message;
  EXPECT_EQ(nec::result_values(result)[1].second, "11.26129");
  // Following the moved resonance takes more decks than a single fine sweep.
  EXPECT_GT(solver.decks, 6) << "more than one fine sweep";
}

// The plot of a known circuit's check, in a wide and in a narrow window:
// the marks and the close view's title are there, and nothing leaves the
// sheet (the legend takes more rows rather than running off its edge).
TEST(NecPlot, MarksAndTitleShowAndEveryShapeStaysOnTheSheet) {
  const DesignRecord r = recalculated(UnitSystem::Imperial, kTypical);
  testing::SeriesCircuitSolver solver;
  const nec::SimulationResult result = nec::simulate(r, UnitSystem::Imperial, solver);
  ASSERT_TRUE(result.ok()) << result.message;
  // 380 wide is narrow enough that the legend has to wrap onto extra rows.
  for (const double width : {900.0, 380.0}) {
    SCOPED_TRACE(width);
    const drawing::Picture plot = nec::simulation_plot(r, result, width, 380, 11);
    const std::vector<std::string> texts = drawing::texts(plot);
    for (const char* expected :
         {"F", "RF", "NEC-2 resonance", "About the simulated resonance, 14.06481 MHz: SWR on 0.597 ohms", "NEC-2 2:1"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    int curves = 0;
    // Polyline points, line ends and label anchors are checked against the sheet; any other kind
    // of shape is not checked.
    for (const drawing::Shape& shape : plot.shapes) {
      std::vector<drawing::Point> at;
      if (const auto* poly = std::get_if<drawing::Polyline>(&shape)) {
        at = poly->points;
        ++curves;
      } else if (const auto* line = std::get_if<drawing::Line>(&shape)) {
        at = {line->from, line->to};
      } else if (const auto* label = std::get_if<drawing::Label>(&shape)) {
        at = {label->at};
      }
      for (const drawing::Point& p : at) {
        EXPECT_TRUE(p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= 380) << p.x << ", " << p.y;
      }
    }
    // Five polylines: R and X in each of the two views, plus SWR in the close view.
    EXPECT_EQ(curves, 5) << "R and X in both views, SWR in the close one";
  }
}

using NecSolverFailures = ScratchFolder;

TEST_F(NecSolverFailures, EachFailureIsOnePlainMessage) {
  // Named nec2c so the solver runs it as it would run the real program.
  const fs::path program = dir_ / "nec2c";
  const fs::path output = dir_ / "canned.out";
  const std::vector<double> one{7.15};
  // The two header lines of nec2c's impedance table, which the reader looks for before taking
  // values.
  const std::string header =
      "  TAG   SEG       VOLTAGE (VOLTS)         CURRENT (AMPS)         IMPEDANCE (OHMS)        ADMITTANCE (MHOS)\n"
      "  No:   No:     REAL      IMAGINARY     REAL      IMAGINARY     REAL      IMAGINARY    REAL       IMAGINARY\n";
  struct Case {
    const char* what;
    std::string output;
    int exit_code;
    const char* says;
  };
  const Case cases[] = {
      {"exit 255 with nec2c's reason on the last line", "NEC2C\n\n  GEOMETRY DATA ERROR -- SEGMENT SEGMENTS OVERLAP\n",
       255, "nec2c stopped with exit status 255: \"GEOMETRY DATA ERROR -- SEGMENT SEGMENTS OVERLAP\"."},
      {"a NaN impedance with exit 0",
       header + "   97     2  1.0000E+00  0.0000E+00       NAN       NAN         NAN         NAN  0.0  0.0  0.0\n", 0,
       "nec2c gave no finite feed impedance at 7.15 MHz"},
      {"fewer impedances than frequencies", "NEC2C\n", 0, "nec2c's output holds 0 feed impedances for 1 frequencies"},
      {"a finite impedance",
       header + "   97     2  1.0000E+00  0.0000E+00  1.0E-3  2.0E-3  5.0246E-01 -1.3228E+04  0.0  0.0  0.0\n", 0, ""},
  };
  for (const Case& c : cases) {
    testing::spit(output, c.output);
    // The program written here prints the canned output and exits with the given code.
    testing::write_stand_in_solver(program, output, c.exit_code);
    nec::Nec2cSolver solver(program.string());
    const nec::Solution s = solver.solve("CE\nEN\n", one, nullptr);
    // An empty expected message marks the case that must succeed.
    if (*c.says == '\0') {
      ASSERT_TRUE(s.ok()) << s.message;
      // The impedance is the seventh and eighth numbers on the row: 5.0246E-01 and -1.3228E+04.
      EXPECT_EQ(s.impedances.at(0), std::complex<double>(0.50246, -13228));
    } else {
      EXPECT_NE(s.message.find(c.says), std::string::npos) << c.what << ": " << s.message;
    }
  }
}

TEST_F(NecSolverFailures, MissingProgramNamesThePackage) {
  nec::Nec2cSolver solver((dir_ / "no-such-nec2c").string());
  // A missing program gives exactly the fixed message, not a launch error.
  EXPECT_EQ(solver.solve("EN\n", {7.0}, nullptr).message, nec::kSolverMissing);
  EXPECT_NE(std::string(nec::kSolverMissing).find("install the package nec2c"), std::string::npos);
}

TEST_F(NecSolverFailures, AHungSolverIsEndedAtTheLimitAndOnCancel) {
  const fs::path program = dir_ / "nec2c";
  // A program that does not finish on its own in the time the test allows.
  testing::write_stand_in_solver(program, {}, 0, 30);
  const auto began = std::chrono::steady_clock::now();
  nec::Nec2cSolver solver(program.string(), std::chrono::milliseconds(300));
  // The 300 ms limit is reported as 0 s, so the limit is written in whole seconds.
  EXPECT_NE(solver.solve("EN\n", {7.0}, nullptr).message.find("did not finish within 0 s and was stopped"),
            std::string::npos);
  std::atomic<bool> cancel{true};
  // Cancel is already set before the call, so the run is ended and marked cancelled rather than
  // timed out.
  EXPECT_TRUE(solver.solve("EN\n", {7.0}, &cancel).cancelled);
  // Both runs together stay far below the program's own run time, so neither waited for it to end.
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
}

// The model's physics, with the real solver.
class NecPhysics : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests of the real solver skip rather than fail where it is missing.
    if (!nec2c_installed()) GTEST_SKIP() << "nec2c is not installed";
  }
  // Default construction looks up the real nec2c.
  nec::Nec2cSolver solver;
};

TEST_F(NecPhysics, HalfWaveDipoleResonatesJustShortOfHalfAWavelength) {
  // 1 m of 1 mm wire: a half wavelength at 150 MHz.
  const nec::Model m = nec::dipole_model(1, 0.0005, 41);
  // 41 frequencies from 130 MHz in 0.5 MHz steps, covering 130 to 150 MHz.
  const nec::SweepSolution run = nec::solve_sweep(solver, m, {130, 0.5, 41, false}, nullptr);
  ASSERT_TRUE(run.ok()) << run.message;
  const auto f = nec::series_resonance(run.points);
  ASSERT_TRUE(f);
  // λ in metres is 299.792458 / f with f in MHz, and the dipole is 1 m long, so this gives its
  // length in wavelengths.
  const double length_in_wavelengths = 1 / (299.792458 / *f);
  EXPECT_GT(length_in_wavelengths, 0.47);
  EXPECT_LT(length_in_wavelengths, 0.49);
  const nec::SweepSolution at = nec::solve_sweep(solver, m, {*f, 0, 1, false}, nullptr);
  ASSERT_TRUE(at.ok()) << at.message;
  // A resonant half-wave dipole's feed resistance lies near 73 ohm.
  EXPECT_GT(at.points[0].z.real(), 70);
  EXPECT_LT(at.points[0].z.real(), 74);
}

TEST_F(NecPhysics, ShortDipoleRadiatesAsTheTextbookSays) {
  // 1 m at 3 MHz is a hundredth of a wavelength: 20 π² (L/λ)² ohms.
  const nec::Model m = nec::dipole_model(1, 0.001, 9);
  const nec::SweepSolution run = nec::solve_sweep(solver, m, {2.99792458, 0, 1, false}, nullptr);
  ASSERT_TRUE(run.ok()) << run.message;
  // λ at 2.99792458 MHz is 100 m, so L/λ = 0.01 and 20π² × 0.0001 ≈ 0.0197 ohm, with 10% allowed.
  const double expected = 20 * std::numbers::pi * std::numbers::pi * 0.01 * 0.01;
  EXPECT_NEAR(run.points[0].z.real(), expected, expected * 0.1);
}

TEST_F(NecPhysics, TypicalDesignResonanceHoldsWithAFinerCage) {
  const DesignRecord r = recalculated(UnitSystem::Imperial, kTypical);
  const nec::SimulationResult chosen = nec::simulate(r, UnitSystem::Imperial, solver);
  ASSERT_TRUE(chosen.ok()) << chosen.message;
  const nec::SimulationResult finer =
      nec::simulate(r, UnitSystem::Imperial, solver, nullptr, {}, nec::CageOptions{16, 0.25, 2, 3});
  ASSERT_TRUE(finer.ok()) << finer.message;
  // The two resonances must agree within 2%.
  EXPECT_NEAR(finer.NEC_RF, chosen.NEC_RF, chosen.NEC_RF * 0.02);
  // The check's own figures hang together: the band lies about the
  // resonance, and the radiation resistance is part of the feed resistance.
  EXPECT_LT(chosen.band_low, chosen.NEC_RF);
  EXPECT_GT(chosen.band_high, chosen.NEC_RF);
  EXPECT_GT(chosen.NEC_RR, 0);
  EXPECT_LT(chosen.NEC_RR, chosen.NEC_R);
}

// zqcalc's --simulate, --nec and --simulate-plot.
using ZqcalcSimulation = ScratchFolder;

const std::vector<std::string> kTypicalArgs = {"F=7.15", "CD=2", "LD=3", "WD=0.125", "SP=0.125", "CCD=2"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  // args is taken by value, so the caller's list stays unchanged.
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST_F(ZqcalcSimulation, MissingNec2cIsOneMessageAndTheValuesStay) {
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // PATH points only at the empty scratch folder, so nec2c cannot be found. It is restored before
  // the plain run.
  setenv("PATH", dir_.c_str(), 1);
  const testing::Outcome simulated = testing::zqcalc(with(kTypicalArgs, {"--simulate"}));
  setenv("PATH", path.c_str(), 1);
  const testing::Outcome plain = testing::zqcalc(kTypicalArgs);
  EXPECT_EQ(simulated.status, 1);
  EXPECT_EQ(simulated.err, std::string("zqcalc: ") + nec::kSolverMissing + "\n");
  // The design values are printed just as without --simulate, even though the simulation failed.
  EXPECT_EQ(simulated.out, plain.out);
}

TEST_F(ZqcalcSimulation, DeckNamesTheDesignAndAnUnsoundModelIsNotWritten) {
  const fs::path deck = dir_ / "zq.nec";
  testing::Outcome written = testing::zqcalc(with(kTypicalArgs, {"--nec", deck.string()}));
  ASSERT_EQ(written.status, 0) << written.err;
  const std::string text = testing::slurp(deck);
  EXPECT_TRUE(
      text.starts_with("CM ZQ antenna (unnamed design), imperial design, lengths in in\n"
                       "CM Inputs: F 7.15 MHz, CD 2, LD 3, WD 0.125, SP 0.125, CCD 2, FAC 1.75\n"))
      << text.substr(0, 200);
  // 41 frequencies from 5.72 MHz in 0.0715 MHz steps, 0.8 × 7.15 up to 5.72 + 40 × 0.0715 = 8.58,
  // which is 1.2 × 7.15.
  EXPECT_TRUE(text.ends_with("\nFR 0 41 0 0 5.72 0.0715\nXQ\nEN\n")) << "with the table of currents";

  const fs::path refused = dir_ / "thick.nec";
  const testing::Outcome thick = testing::zqcalc(with(kTypicalArgs, {"WD=1", "--nec", refused.string()}));
  EXPECT_EQ(thick.status, 1);
  EXPECT_NE(thick.err.find("zqcalc: the design's wire model is not written: Wire 97's segments"), std::string::npos)
      << thick.err;
  // The refused model leaves no deck file behind.
  EXPECT_FALSE(fs::exists(refused));
}

TEST_F(ZqcalcSimulation, SimulatePrintsTheFiguresAfterTheValuesAndPlots) {
  if (!nec2c_installed()) GTEST_SKIP() << "nec2c is not installed";
  const testing::Outcome simulated = testing::zqcalc(with(kTypicalArgs, {"--simulate"}));
  ASSERT_EQ(simulated.status, 0) << simulated.err;
  // The simulation figures follow the plain output, which is printed unchanged first.
  EXPECT_TRUE(simulated.out.starts_with(testing::zqcalc(kTypicalArgs).out));
  EXPECT_TRUE(
      simulated.out.ends_with("NEC_C=3.995\nNEC_RF=14.06252\nNEC_R=0.6012\nNEC_RR=0.05408\nNEC_AE=9.00\n"
                              "NEC_BW2=2.109\nNEC_CI=124.016\nNEC_NT=179.55\n"))
      << simulated.out;

  // An unsupported file extension gives status 2.
  EXPECT_EQ(testing::zqcalc(with(kTypicalArgs, {"--simulate-plot", "plot.gif"})).status, 2);

  // The program itself draws the plot (the test process has no desktop library).
  const fs::path svg = dir_ / "plot.svg";
  const fs::path said = dir_ / "plot-err.txt";
  // Run through the shell with stdout discarded and stderr kept in a file, so the build's refusal
  // can be told apart from a failure.
  const std::string command = std::string(ZQCALC_PATH) + " F=7.15 CD=2 LD=3 WD=0.125 SP=0.125 CCD=2 --simulate-plot '" +
                              svg.string() + "' > /dev/null 2> '" + said.string() + "'";
  const int status = std::system(command.c_str());
  // A build without the desktop library cannot draw the plot, so there is nothing to check.
  if (testing::slurp(said).find("built without the desktop library") != std::string::npos) return;  // no plot there
  ASSERT_EQ(status, 0) << testing::slurp(said);
  const std::string picture = testing::slurp(svg);
  EXPECT_NE(picture.find("<svg"), std::string::npos);
  EXPECT_NE(picture.find("About the simulated resonance, 14.06252 MHz"), std::string::npos);
}

}  // namespace
}  // namespace zq
