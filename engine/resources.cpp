/*
 * Finds resources by path and returns their contents. A path is first offered to the registered
 * prefix sources, and a matching source answers alone. Any other path is normalised, joined to the
 * root, tried with each extension and checked to lie inside the root once links are resolved.
 * readText builds on readBytes, which builds on locate, so file reads pass the same checks.
 */
#include "engine/resources.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
// Order is priority: the path as given wins, then for "a" the file a.txt is chosen over a.json.
const char* const kExtensions[] = {"", ".txt", ".bytes", ".json", ".png", ".svg", ".wav", ".ogg", ".ttf", ".otf"};

bool isRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// True when p (an existing file) lies inside root after resolving every link.
bool insideRoot(const fs::path& root, const fs::path& p) {
  // The error_code overloads do not throw on a filesystem error; here an error counts as outside.
  std::error_code ec;
  fs::path r = fs::canonical(root, ec);
  if (ec) return false;
  fs::path c = fs::canonical(p, ec);
  if (ec) return false;
  auto ri = r.begin(), ci = c.begin();
  // Compares whole components, not characters: with root /data/res, the file /data/res2/a fails at
  // "res2", where a string prefix test would accept it.
  for (; ri != r.end(); ++ri, ++ci)
    if (ci == c.end() || *ri != *ci) return false;
  return ci != c.end();
}
}  // namespace

ResourceStore::ResourceStore(std::string root) : root_(std::move(root)) {}

void ResourceStore::setRoot(std::string root) { root_ = std::move(root); }

std::optional<std::string> ResourceStore::normalise(std::string_view path) {
  std::string s(path);
  for (char& c : s)
    if (c == '\\') c = '/';
  if (s.empty() || s.front() == '/') return std::nullopt;
  // The colon test also refuses Windows drive paths such as "C:x".
  if (s.find('\0') != std::string::npos || s.find(':') != std::string::npos) return std::nullopt;
  std::string out;
  std::size_t start = 0;
  // Empty and "." segments are dropped, so "a//./b" becomes "a/b".
  while (start <= s.size()) {
    std::size_t end = s.find('/', start);
    if (end == std::string::npos) end = s.size();
    std::string_view seg(s.data() + start, end - start);
    if (seg == "..") return std::nullopt;
    if (!seg.empty() && seg != ".") {
      if (!out.empty()) out += '/';
      out += seg;
    }
    start = end + 1;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::optional<std::string> ResourceStore::locate(std::string_view path) const {
  if (auto* src = sourceFor(path)) {
    // The source is run in full just to learn whether it has the bytes, so exists() costs as much
    // as a read here.
    if ((*src)(path)) return std::string(path);
    return std::nullopt;
  }
  auto rel = normalise(path);
  if (!rel) {
    log::warn("resource path refused: '" + std::string(path) + "'");
    return std::nullopt;
  }
  // With no root, the join below would give a path relative to the working directory.
  if (root_.empty()) return std::nullopt;
  fs::path base = fs::path(root_) / *rel;
  for (const char* ext : kExtensions) {
    fs::path candidate = base;
    // Appends to the name, so a dot already in it is kept: "a.b" becomes "a.b.txt".
    candidate += ext;
    if (isRegularFile(candidate)) {
      // The first existing candidate decides; a refusal does not go on to the next extension.
      if (!insideRoot(root_, candidate)) {
        log::warn("resource '" + *rel + "' resolves outside the resource folder; refused");
        return std::nullopt;
      }
      return candidate.string();
    }
  }
  return std::nullopt;
}

void ResourceStore::addSource(std::string prefix, Source source) {
  // Registering a prefix again swaps its source but keeps its place in the search order.
  for (auto& [p, s] : sources_)
    if (p == prefix) { s = std::move(source); return; }
  sources_.emplace_back(std::move(prefix), std::move(source));
}

const ResourceStore::Source* ResourceStore::sourceFor(std::string_view path) const {
  // The first registered match wins, not the longest, so "a:" added before "a:b:" hides it.
  for (auto& [p, s] : sources_)
    if (path.substr(0, p.size()) == p) return &s;
  return nullptr;
}

std::optional<std::string> ResourceStore::readBytes(std::string_view path) const {
  if (auto* src = sourceFor(path)) return (*src)(path);
  auto file = locate(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    log::warn("resource '" + std::string(path) + "' cannot be opened");
    return std::nullopt;
  }
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    log::warn("resource '" + std::string(path) + "' cannot be read");
    return std::nullopt;
  }
  return data;
}

std::optional<std::string> ResourceStore::readText(std::string_view path) const {
  auto data = readBytes(path);
  // The casts matter because char may be signed, and 0xEF would then compare as a negative number.
  if (data && data->size() >= 3 && static_cast<unsigned char>((*data)[0]) == 0xEF &&
      static_cast<unsigned char>((*data)[1]) == 0xBB && static_cast<unsigned char>((*data)[2]) == 0xBF)
    data->erase(0, 3);
  return data;
}

}  // namespace eng
