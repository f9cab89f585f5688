// The configuration servers of the start-up benchmark: Debian's nginx serving the game's own
// documents with the game's site from a temporary prefix, a port that refuses connections, and a
// port that takes connections and never answers (listening, never accepting).
#pragma once
#include <sys/types.h>

#include <string>

namespace bench {

class BenchConfigServers {
 public:
  // `sourceRoot` holds server/ (the documents and the nginx site).
  explicit BenchConfigServers(const std::string& sourceRoot);
  ~BenchConfigServers();
  BenchConfigServers(const BenchConfigServers&) = delete;
  BenchConfigServers& operator=(const BenchConfigServers&) = delete;

  // "" when nginx is not installed or did not start (nginxError says why).
  const std::string& nginxUrl() const { return nginxUrl_; }
  const std::string& nginxError() const { return nginxError_; }
  std::string refusingUrl() const { return "http://127.0.0.1:" + std::to_string(refusingPort_); }
  std::string silentUrl() const { return "http://127.0.0.1:" + std::to_string(silentPort_); }

 private:
  std::string prefix_, nginxUrl_, nginxError_;
  pid_t nginx_ = -1;
  int silent_ = -1;
  int silentPort_ = 0, refusingPort_ = 0;
};

}  // namespace bench
