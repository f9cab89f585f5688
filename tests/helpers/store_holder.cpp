// Test helper that plays "another copy of the game" holding something the game needs, until
// its standard input is closed (or it is killed):
//   store_holder folder-lock DIR   takes the data-folder lock of DIR (plat::DataDir::lock())
//   store_holder write-lock FILE   holds a write transaction (BEGIN IMMEDIATE) on the store FILE
//   store_holder read-lock FILE    holds a read transaction on the store FILE (keeps the log
//                                  from being folded back)
// It prints "held" on stdout once it holds it (anything else, and a non-zero exit, when it
// cannot), then waits; on end of input it lets go and exits 0.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/data_dir.h"

namespace {

void waitForEndOfInput() {
  char buf[64];
  while (::read(STDIN_FILENO, buf, sizeof buf) > 0) {
  }
}

void say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

int holdFolderLock(const std::string& dir) {
  if (!plat::DataDir::init(dir)) {
    say("no folder");
    return 1;
  }
  if (plat::DataDir::lock() != plat::DataDir::LockResult::Taken) {
    say("not taken");
    return 1;
  }
  say("held");
  waitForEndOfInput();
  plat::DataDir::releaseLock();
  return 0;
}

int holdStoreLock(const std::string& file, bool write) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    say("cannot open");
    sqlite3_close(db);
    return 1;
  }
  sqlite3_busy_timeout(db, 5000);
  // A read transaction only holds its snapshot once something was read.
  const char* begin = write ? "BEGIN IMMEDIATE" : "BEGIN; SELECT count(*) FROM kv";
  if (sqlite3_exec(db, begin, nullptr, nullptr, nullptr) != SQLITE_OK) {
    say(sqlite3_errmsg(db));
    sqlite3_close(db);
    return 1;
  }
  say("held");
  waitForEndOfInput();
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode == "folder-lock") return holdFolderLock(argv[2]);
  if (mode == "write-lock" || mode == "read-lock") return holdStoreLock(argv[2], mode == "write-lock");
  std::fprintf(stderr, "usage: store_holder folder-lock DIR | write-lock FILE | read-lock FILE\n");
  return 2;
}
