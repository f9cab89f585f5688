#include "tools/packer/repeatable_random.h"

namespace packer {
namespace {
std::uint64_t g_state = 0x9e3779b97f4a7c15ull;
int g_requests = 0;

std::uint64_t next() {  // splitmix64
  std::uint64_t z = (g_state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
}  // namespace

void seedHeaders(std::uint64_t seed) {
  g_state = seed;
  g_requests = 0;
}

std::uint64_t hashText(std::uint64_t h, std::string_view text) {
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  // Mark the end of the text so that ("ab","c") and ("a","bc") hash differently.
  h ^= 0xff;
  h *= 0x100000001b3ull;
  return h;
}

int headerRequests() { return g_requests; }

}  // namespace packer

// libzip's random source for encryption headers (same signature as in libzip).
extern "C" bool zip_secure_random(std::uint8_t* buffer, std::uint16_t length) {
  ++packer::g_requests;
  for (std::uint16_t i = 0; i < length; ++i) {
    buffer[i] = static_cast<std::uint8_t>(packer::next() >> 56);
  }
  return true;
}
