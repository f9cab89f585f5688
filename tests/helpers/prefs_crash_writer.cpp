// Test helper for the preference store's crash safety: opens the store at argv[1] and writes
// one "frame" after another until it is killed. Each frame raises the counter "n" and sets
// values derived from it, then commits with endFrame() and prints the committed counter on
// stdout. The test kills this program at random moments and checks that the store is intact
// and holds a whole frame. It stops by itself after argv[2] frames (default 200000).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/prefs.h"
#include "tests/helpers/prefs_crash_frame.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: prefs_crash_writer STORE_FILE [FRAMES]\n");
    return 2;
  }
  const long frames = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 200000;
  plat::Prefs prefs;
  if (!prefs.open(argv[1])) return 1;
  int n = prefs.GetInt("n");
  for (long i = 0; i < frames; ++i) {
    ++n;
    prefs.SetInt("n", n);
    prefs.SetString("word", crash_frame::wordOf(n));
    prefs.SetFloat("half", crash_frame::halfOf(n));
    prefs.SetString("blob", crash_frame::blobOf(n));
    if (n % 2 == 0) {
      prefs.SetInt("even", n);
    } else {
      prefs.DeleteKey("even");
    }
    prefs.SetInt("check", crash_frame::checkOf(n));  // written last within the frame
    prefs.endFrame();
    if (prefs.pendingWrites() != 0) return 1;  // the commit failed
    std::printf("%d\n", n);
    std::fflush(stdout);
  }
  return 0;
}
