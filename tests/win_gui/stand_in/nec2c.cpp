// A stand-in for the solver in the Windows window tests, called as
// "nec2c -i DECK -o OUTPUT" like the real one: it reads the deck's load and
// frequency cards and writes, for each frequency, the table of antenna input
// parameters the real solver prints, with the feed impedance of a small
// circuit: 4 pF in series with 0.05 ohms of radiation resistance, plus the
// load's resistance and inductance in series. The same circuit as the
// tests' SeriesCircuitSolver, so the figures are known. A deck with the
// comment card "CM hold" keeps it running for a minute first, as a solver
// that takes too long.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  std::string deck_file, output_file;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "-i") deck_file = argv[i + 1];
    if (std::string(argv[i]) == "-o") output_file = argv[i + 1];
  }
  std::ifstream deck(deck_file);
  if (!deck || output_file.empty()) return 1;
  double ohms = 0, henries = 0, start = 0, step = 0;
  int count = 0, multiplying = 0;
  for (std::string line; std::getline(deck, line);) {
    std::istringstream card(line.size() > 3 ? line.substr(3) : std::string());
    if (line.starts_with("CM hold")) {
      std::this_thread::sleep_for(std::chrono::minutes(1));
    } else if (line.starts_with("LD ")) {
      int type = 0, tag = 0, from = 0, to = 0;
      card >> type >> tag >> from >> to >> ohms >> henries;
    } else if (line.starts_with("FR ")) {
      int unused = 0;
      card >> multiplying >> count >> unused >> unused >> start >> step;
    }
  }
  std::FILE* out = std::fopen(output_file.c_str(), "w");
  if (!out) return 1;
  constexpr double farads = 4e-12, radiation_ohms = 0.05;
  double mhz = start;
  for (int i = 0; i < count; ++i) {
    const double w = 2 * std::numbers::pi * mhz * 1e6;
    const double r = radiation_ohms + ohms;
    const double x = w * henries - 1 / (w * farads);
    std::fprintf(out,
                 "\n                        --------- ANTENNA INPUT PARAMETERS ---------\n"
                 "  TAG   SEG       VOLTAGE (VOLTS)         CURRENT (AMPS)         IMPEDANCE (OHMS)        "
                 "ADMITTANCE (MHOS)     POWER\n"
                 "  No:   No:     REAL      IMAGINARY     REAL      IMAGINARY     REAL      IMAGINARY    "
                 "REAL       IMAGINARY   (WATTS)\n"
                 " %4d %5d %11.4E %11.4E %11.4E %11.4E %.10E %.10E %11.4E %11.4E %11.4E\n",
                 1, 2, 1.0, 0.0, 0.0, 0.0, r, x, 0.0, 0.0, 0.0);
    mhz = multiplying ? mhz * step : mhz + step;
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
