// The solver run as a Windows process: a stand-in nec2c.exe answers a deck
// through the solver's files, a missing program is the one message, and
// cancelling ends a run that holds at once.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "simulation/nec_solver.h"

namespace zq {
namespace {

TEST(WindowsSolver, RunsTheProgramSaysWhenItIsMissingAndCancelEndsIt) {
  nec::Nec2cSolver solver(NEC2C_STAND_IN_EXE);
  // 4 pF alone at 7.15 MHz: 0.05 ohms and -1 / (2π × 7.15 MHz × 4 pF).
  const nec::Solution s = solver.solve("CE\nFR 0 1 0 0 7.15 0\nEN\n", {7.15}, nullptr);
  ASSERT_TRUE(s.ok()) << s.message;
  ASSERT_EQ(s.impedances.size(), 1u);
  EXPECT_NEAR(s.impedances[0].real(), 0.05, 1e-9);
  EXPECT_NEAR(s.impedances[0].imag(), -5564.86, 0.01);

  nec::Nec2cSolver missing("Z:\\nonexistent\\nec2c");
  EXPECT_EQ(missing.solve("CE\nEN\n", {7.15}, nullptr).message, nec::kSolverMissing);

  std::atomic<bool> cancel{false};
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cancel = true;
  });
  const auto began = std::chrono::steady_clock::now();
  const nec::Solution held = solver.solve("CM hold\nCE\nFR 0 1 0 0 7.15 0\nEN\n", {7.15}, &cancel);
  canceller.join();
  EXPECT_TRUE(held.cancelled);
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
}

}  // namespace
}  // namespace zq
