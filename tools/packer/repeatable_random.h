// Repeatable encryption headers for the packer. Traditional PKWARE encryption starts every
// entry with 12 header bytes that libzip fills from its secure random source; the packer
// replaces that source (libzip exports it, and a definition in the program takes precedence)
// with a generator seeded from the archive's content, so the same input gives the same bytes.
// Only the packer links this: the game itself never writes archives.
#pragma once
#include <cstdint>
#include <string_view>

namespace packer {

// Seeds the header generator; call before writing each archive.
void seedHeaders(std::uint64_t seed);
// A 64-bit FNV-1a hash, used to derive the seed from the entry names and texts.
std::uint64_t hashText(std::uint64_t h, std::string_view text);
// How often libzip asked for header bytes since the last seeding (the packer checks that the
// replacement is in effect, so a libzip that stops calling it cannot go unnoticed).
int headerRequests();

}  // namespace packer
