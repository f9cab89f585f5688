// A small tmpfs mounted on a fresh folder for the life of the object, for tests of a full disk
// and of a read-only folder. Mounting needs root: skipReason() says why a test cannot run.
// The destructor unmounts (lazily when something still holds a file open) and removes the
// folder, also when the test failed.
#pragma once
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace test_helpers {

class SmallMount {
 public:
  explicit SmallMount(std::size_t bytes) {
    if (::geteuid() != 0) {
      problem_ = "mounting a small file system needs root";
      return;
    }
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "wg_mount_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      problem_ = std::string("no folder to mount on: ") + std::strerror(errno);
      return;
    }
    path_ = pattern;
    const std::string size = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) != 0) {
      problem_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallMount() {
    if (mounted_ && ::umount2(path_.c_str(), 0) != 0) ::umount2(path_.c_str(), MNT_DETACH);
    if (!path_.empty()) ::rmdir(path_.c_str());
  }
  SmallMount(const SmallMount&) = delete;
  SmallMount& operator=(const SmallMount&) = delete;

  // "" when mounted; else why not (for GTEST_SKIP).
  const std::string& skipReason() const { return problem_; }
  const std::string& path() const { return path_; }

  // Every file on it must be closed for writing first (the kernel refuses otherwise).
  bool remountReadOnly() { return remount(MS_RDONLY); }
  bool remountWritable() { return remount(0); }

 private:
  bool remount(unsigned long flags) {
    return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV | flags,
                   nullptr) == 0;
  }
  std::string path_;
  std::string problem_;
  bool mounted_ = false;
};

}  // namespace test_helpers
