/*
 * Sets up three loopback endpoints for the start-up benchmark: a working nginx, a port where
 * nothing listens and a port that listens but never answers. The constructor picks free ports,
 * writes a configuration under a temporary prefix, starts nginx and polls until it accepts
 * connections. The URL is set only after that, so an empty one means there is no usable nginx,
 * while the other two endpoints don't depend on it.
 */
#include "bench/config_server_run.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace bench {

namespace {

namespace fs = std::filesystem;

// A socket bound to a free loopback port; listening when `listening`, else closed again.
int loopbackSocket(bool listening, int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  // The port is left at 0, so the kernel picks a free one and getsockname() reports which.
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  // Set before the socket is closed, so a caller that asked for no listener still gets its port
  // although the result is -1.
  port = ntohs(a.sin_port);
  if (listening && ::listen(fd, 64) == 0) return fd;
  ::close(fd);
  return -1;
}

bool accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  if (fd >= 0) ::close(fd);
  return ok;
}

}  // namespace

BenchConfigServers::BenchConfigServers(const std::string& sourceRoot) {
  // Connections complete in the kernel's backlog and the request is taken, but nothing answers.
  silent_ = loopbackSocket(true, silentPort_);
  // Only the port number matters: the socket is closed again, so connections to it are refused.
  loopbackSocket(false, refusingPort_);

  const std::string nginx = ::access("/usr/sbin/nginx", X_OK) == 0 ? "/usr/sbin/nginx" : "";
  if (nginx.empty()) {
    nginxError_ = "nginx is not installed";
    return;
  }
  char tmpl[] = "/tmp/wg_bench_nginx_XXXXXX";
  if (!::mkdtemp(tmpl)) return;
  prefix_ = tmpl;
  std::error_code ec;
  fs::create_directories(prefix_ + "/logs", ec);
  fs::copy(sourceRoot + "/server/WordServer", prefix_ + "/root/WordServer", fs::copy_options::recursive, ec);
  // mkdtemp makes the directory private to its owner, but nginx workers may run under another
  // account and must read the documents.
  for (auto& e : fs::recursive_directory_iterator(prefix_)) ::chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644);
  ::chmod(prefix_.c_str(), 0755);
  int port = 0;
  loopbackSocket(false, port);
  std::ofstream conf(prefix_ + "/nginx.conf");
  const std::string& p = prefix_;
  conf << "worker_processes 1;\npid " << p << "/nginx.pid;\nerror_log " << p << "/logs/error.log;\n"
       << "events { worker_connections 256; }\nhttp {\n  access_log off;\n"
       << "  client_body_temp_path " << p << "/b; proxy_temp_path " << p << "/p; fastcgi_temp_path " << p
       << "/f; uwsgi_temp_path " << p << "/u; scgi_temp_path " << p << "/s;\n"
       << "  server { listen 127.0.0.1:" << port << "; root " << p << "/root; include " << sourceRoot
       << "/server/nginx/wordserver-locations.conf; }\n}\n";
  conf.close();
  // "daemon off;" keeps nginx in the foreground, so the spawned pid is the one the destructor
  // signals and waits for.
  std::string a0 = nginx, a1 = "-p", a2 = p, a3 = "-c", a4 = p + "/nginx.conf", a5 = "-e", a6 = p + "/logs/stderr.log",
              a7 = "-g", a8 = "daemon off;";
  char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), a6.data(), a7.data(), a8.data(), nullptr};
  if (posix_spawn(&nginx_, nginx.c_str(), nullptr, nullptr, argv, environ) != 0) {
    nginx_ = -1;
    nginxError_ = "nginx could not be started";
    return;
  }
  // Waits up to 500 times 10 ms, about 5 s.
  for (int i = 0; i < 500 && !accepts(port); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (accepts(port)) nginxUrl_ = "http://127.0.0.1:" + std::to_string(port);
  else nginxError_ = "nginx did not start (see " + p + "/logs/stderr.log)";
}

BenchConfigServers::~BenchConfigServers() {
  if (nginx_ > 0) {
    ::kill(nginx_, SIGQUIT);
    ::waitpid(nginx_, nullptr, 0);
  }
  if (silent_ >= 0) ::close(silent_);
  std::error_code ec;
  // Runs after nginx has ended. If nginx never came up, the folder stays, because nginxError_
  // points to the log inside it.
  if (!prefix_.empty() && nginxUrl_.size()) fs::remove_all(prefix_, ec);
}

}  // namespace bench
