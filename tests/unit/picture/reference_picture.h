// Holds a rendered picture against its committed reference. Within the tolerance it passes.
// With WG_UPDATE_PICTURES set, a picture that really changed (or has no reference yet) becomes
// the reference, so unchanged references do not churn; look at them before committing.
// Otherwise it fails, naming copies of the rendered picture and of a diff (changed pixels in
// red) kept in the temporary folder as <keepAs>.png and <keepAs>_diff.png.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/sdl/image_compare.h"

namespace game::test {

inline void checkAgainstReference(const eng::ImageCompare& cmp, const std::filesystem::path& shot,
                                  const std::filesystem::path& reference, const std::string& keepAs) {
  namespace fs = std::filesystem;
  const bool known = fs::exists(reference);
  const eng::ImageDiff d = known ? cmp.compareFiles(reference.string(), shot.string()) : eng::ImageDiff{};
  if (known && d.within(cmp.tolerance())) return;
  if (std::getenv("WG_UPDATE_PICTURES") != nullptr) {
    fs::create_directories(reference.parent_path());
    fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
    return;
  }
  ASSERT_TRUE(known) << "no reference picture " << reference;
  const fs::path kept = fs::temp_directory_path() / keepAs;
  fs::copy_file(shot, kept.string() + ".png", fs::copy_options::overwrite_existing);
  cmp.writeDiff(reference.string(), shot.string(), kept.string() + "_diff.png");
  ADD_FAILURE() << d.describe() << "; rendered " << kept.string() << ".png, diff " << kept.string() << "_diff.png";
}

}  // namespace game::test
