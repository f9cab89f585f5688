// A PNG picture saved so that "written" is true: the picture is first written to a temporary
// file beside the target (same folder, so the rename cannot cross file systems), then commit()
// reads it back, checks that it is one whole PNG (signature, every chunk complete with its
// checksum, IEND last and nothing after it; a full disk leaves a cut-off file that fails
// here), flushes it to disk and only then renames it over the target. Until then a picture
// already at the target stays as it was; a temporary file that was not committed is removed.
//
//   app::PictureFile picture("/tmp/shot.png");
//   if (picture.ready() && savePng(picture.temporary()) && picture.commit("app")) ... // written
#pragma once
#include <string>
#include <string_view>

namespace app {

class PictureFile {
 public:
  explicit PictureFile(std::string target);
  ~PictureFile();
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;

  // False (with a log line) when no temporary file could be made beside the target (a
  // missing or read-only folder, a full disk).
  bool ready() const { return !temporary_.empty(); }
  const std::string& target() const { return target_; }
  const std::string& temporary() const { return temporary_; }

  // Checks, flushes and renames the temporary file over the target. True when the whole
  // picture is at the target; else a log line under `tag` says why and the target is untouched.
  bool commit(const std::string& tag);
  bool committed() const { return committed_; }

  // "" when `bytes` are one whole PNG picture; else what is wrong with them.
  static std::string pngProblem(std::string_view bytes);

 private:
  std::string target_;
  std::string temporary_;
  bool committed_ = false;
};

}  // namespace app
