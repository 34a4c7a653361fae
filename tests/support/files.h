#pragma once
// Whole files for tests: read as bytes, written as bytes.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zq::testing {

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void spit(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace zq::testing
