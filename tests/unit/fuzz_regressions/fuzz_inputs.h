// Inputs the fuzz targets found, kept in tests/fixtures/fuzz/ and replayed here.
#pragma once
#include <fstream>
#include <iterator>
#include <string>

namespace fuzzreg {

// The bytes of tests/fixtures/fuzz/<name>; empty when missing (the callers check the size).
inline std::string keptInput(const std::string& name) {
  std::ifstream in(std::string(WG_TEST_FIXTURES) + "/fuzz/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace fuzzreg
