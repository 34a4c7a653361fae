// Profile files at their worst: a settings file holding one key many times
// over (every window close deletes keys, so its time must grow linearly with
// the file), and files far above the size limit, which must cost next to
// nothing to turn away. Run with --benchmark_filter=Profile.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/settings_manager.h"
#include "storage/profile_file.h"

namespace {

namespace fs = std::filesystem;

std::string repeated_key(std::int64_t repeats) {
  std::string text = "[Main]\r\nMaximize=No\r\nMinimize=No\r\n";
  for (std::int64_t i = 0; i < repeats; ++i) text += "XPos=10\r\n";
  return text;
}

void BM_ProfileRemoveRepeatedKey(benchmark::State& state) {
  const std::string text = repeated_key(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    zq::ProfileFile file = zq::ProfileFile::parse(text);
    state.ResumeTiming();
    file.remove("Main", "XPos");
    benchmark::DoNotOptimize(file);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProfileRemoveRepeatedKey)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

// What shutdown does with the settings file: read it, delete the position
// keys of a maximized window, write it back.
class Maximized : public zq::PlacementTarget {
 public:
  bool resizable() const override { return true; }
  bool is_maximized() const override { return true; }
  bool is_minimized() const override { return false; }
  Geometry geometry() const override { return {}; }
  void unmaximize() override {}
  void move_to(std::optional<int>, std::optional<int>) override {}
  void resize_to(std::optional<int>, std::optional<int>) override {}
  void maximize() override {}
};

void BM_ProfileSavePlacementOverRepeats(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "zq_profile_bench";
  fs::create_directories(folder);
  const fs::path file = folder / "zq.INI";
  const std::string text = repeated_key(state.range(0));
  zq::SettingsManager settings;
  settings.open(file.string());
  Maximized window;
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    state.ResumeTiming();
    settings.save_placement("Main", window);
  }
  state.SetComplexityN(state.range(0));
  fs::remove_all(folder);
}
BENCHMARK(BM_ProfileSavePlacementOverRepeats)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

// A design file of 100 MB of blank lines, as "Select Antenna" meets it.
void BM_ProfileLoadOversizeFile(benchmark::State& state) {
  const fs::path file = fs::temp_directory_path() / "zq_profile_bench_huge.ini";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const std::string block(1 << 20, '\n');
    for (int i = 0; i < 100; ++i) out << block;
  }
  for (auto _ : state) benchmark::DoNotOptimize(zq::ProfileFile::load(file));
  fs::remove(file);
}
BENCHMARK(BM_ProfileLoadOversizeFile);

}  // namespace
