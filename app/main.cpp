// Entry point of the game. Parses the command line and runs the game (placeholder until the
// engine and the game are wired).
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("usage: wordgame [--help]\n");
      return 0;
    }
  std::printf("wordgame: headless build, nothing to play yet\n");
  return 0;
}
