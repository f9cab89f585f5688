#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "build_settings.h"

// The archive password setting has the shape the packaged archives were made with.
TEST(BuildSettings, ArchivePasswordIsFiveLettersAndFourDigits) {
  std::string pw = wg::build::kArchivePassword;
  ASSERT_EQ(pw.size(), 9u);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(std::islower(static_cast<unsigned char>(pw[i])));
  for (int i = 5; i < 9; ++i) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(pw[i])));
}
