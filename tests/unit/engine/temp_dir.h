// A temporary folder for file tests, removed with everything in it.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace engtest {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "wg_engine_XXXXXX").string();
    // mkdtemp creates the folder and writes its unique name over the X's in `tmpl`. On failure the
    // path stays empty, which the destructor takes as nothing to remove.
    path_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  void write(const std::string& rel, const std::string& content) const {
    auto p = std::filesystem::path(path_) / rel;
    // Opening an ofstream does not create missing folders, so they are made first.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }

 private:
  std::string path_;
};

}  // namespace engtest
