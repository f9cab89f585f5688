// wgpack: packs text files into the game's encrypted level archives, and prints the text of
// an archive back (debugging aid).
//
//   wgpack OUT_ARCHIVE ENTRY_NAME INPUT_TEXT_FILE [ENTRY_NAME INPUT_TEXT_FILE ...]
//   wgpack --cat ARCHIVE
//   --password-file FILE   (before the other arguments) use the password in FILE instead of
//                          the build's, e.g. to make a test archive with a wrong password
//
// The output is repeatable: entries in the order given, a fixed entry time, and encryption
// headers derived from the content. The password is never printed.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/zip_archive.h"
#include "tools/packer/repeatable_random.h"

namespace {

int usage() {
  std::cerr << "usage: wgpack [--password-file FILE] OUT_ARCHIVE ENTRY_NAME INPUT_TEXT_FILE "
               "[ENTRY_NAME INPUT_TEXT_FILE ...]\n"
               "       wgpack [--password-file FILE] --cat ARCHIVE\n";
  return 2;
}

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return static_cast<bool>(in) || in.eof();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string password = plat::ZipArchive::buildPassword();
  if (args.size() >= 2 && args[0] == "--password-file") {
    if (!readFile(args[1], password)) {
      std::cerr << "wgpack: cannot read the password file " << args[1] << "\n";
      return 1;
    }
    while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) {
      password.pop_back();
    }
    args.erase(args.begin(), args.begin() + 2);
  }

  if (args.size() == 2 && args[0] == "--cat") {
    std::string bytes;
    if (!readFile(args[1], bytes)) {
      std::cerr << "wgpack: cannot read " << args[1] << "\n";
      return 1;
    }
    std::string text, error;
    if (!plat::ZipArchive::readLastEntryText(bytes, password, text, &error)) {
      std::cerr << "wgpack: " << args[1] << ": " << error << "\n";
      return 1;
    }
    std::cout << text;
    return 0;
  }

  if (args.size() < 3 || args.size() % 2 != 1 || args[0].rfind("--", 0) == 0) return usage();
  std::vector<plat::ZipArchive::Entry> entries;
  std::uint64_t seed = 0xcbf29ce484222325ull;
  for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
    plat::ZipArchive::Entry e;
    e.name = args[i];
    if (!readFile(args[i + 1], e.text)) {
      std::cerr << "wgpack: cannot read " << args[i + 1] << "\n";
      return 1;
    }
    seed = packer::hashText(packer::hashText(seed, e.name), e.text);
    entries.push_back(std::move(e));
  }
  packer::seedHeaders(seed);
  std::string error;
  if (!plat::ZipArchive::writeEntries(args[0], entries, password, &error)) {
    std::cerr << "wgpack: " << error << "\n";
    return 1;
  }
  if (!password.empty() && packer::headerRequests() < static_cast<int>(entries.size())) {
    std::cerr << "wgpack: the encryption headers did not come from the repeatable source; "
                 "the output would differ from run to run\n";
    std::remove(args[0].c_str());
    return 1;
  }
  return 0;
}
