// Real HTTP servers for the configuration fetch's tests, each on a free loopback port:
//   FaultServer  tests/helpers/config_fault_server, answering badly on purpose;
//   NginxServer  Debian's nginx, started from a temporary prefix with the game's own site
//                (server/nginx/wordserver-locations.conf) over a copy of a document folder.
// Both end with the object.
#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace game::test {

// A loopback port nothing listens on right now (bound, then let go).
inline int freeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  int port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    port = ntohs(a.sin_port);
  if (fd >= 0) ::close(fd);
  return port;
}

inline bool accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  if (fd >= 0) ::close(fd);
  return ok;
}

class FaultServer {
 public:
  FaultServer(const std::string& mode, const std::string& argument = {}) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const std::string program = std::string(WG_HELPER_DIR) + "/config_fault_server";
    std::string a0 = program, a1 = mode, a2 = argument;
    char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    // First line: "port N".
    std::string line;
    char c;
    pollfd p{out[0], POLLIN, 0};
    while (::poll(&p, 1, 30000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    if (line.starts_with("port ")) port_ = std::stoi(line.substr(5));
  }
  ~FaultServer() {
    if (input_ >= 0) ::close(input_);
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);  // a thread may still hang on a connection
      ::waitpid(pid_, nullptr, 0);
    }
  }
  FaultServer(const FaultServer&) = delete;
  FaultServer& operator=(const FaultServer&) = delete;
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int port_ = 0;
};

class NginxServer {
 public:
  // The nginx program of the system, or "" when it is not installed.
  static std::string program() {
    for (const char* p : {"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx"})
      if (::access(p, X_OK) == 0) return p;
    return {};
  }

  // Serves `documents` (a folder holding WordServer/) from a prefix under `prefix`.
  NginxServer(const std::filesystem::path& prefix, const std::filesystem::path& documents) : prefix_(prefix) {
    namespace fs = std::filesystem;
    const std::string nginx = program();
    if (nginx.empty()) return;
    fs::create_directories(prefix / "conf");
    fs::create_directories(prefix / "logs");
    fs::create_directories(prefix / "root");
    fs::copy(documents, prefix / "root", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // nginx's workers may run as another user: the served files must be readable by anyone.
    for (auto& e : fs::recursive_directory_iterator(prefix)) ::chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644);
    ::chmod(prefix.c_str(), 0755);
    port_ = freeLoopbackPort();
    const std::string p = prefix.string();
    std::ofstream conf(prefix / "conf" / "nginx.conf");
    conf << "worker_processes 1;\npid " << p << "/nginx.pid;\nerror_log " << p << "/logs/error.log;\n"
         << "events { worker_connections 64; }\nhttp {\n"
         << "  log_format game escape=none '$status $http_if_none_match|$http_if_modified_since|$http_accept_encoding';\n"
         << "  access_log " << p << "/logs/access.log game;\n"
         << "  client_body_temp_path " << p << "/tmp_body; proxy_temp_path " << p << "/tmp_proxy;\n"
         << "  fastcgi_temp_path " << p << "/tmp_fcgi; uwsgi_temp_path " << p << "/tmp_uwsgi; scgi_temp_path " << p << "/tmp_scgi;\n"
         << "  server {\n    listen 127.0.0.1:" << port_ << ";\n    root " << p << "/root;\n"
         << "    include " << WG_SOURCE_ROOT << "/server/nginx/wordserver-locations.conf;\n  }\n}\n";
    conf.close();
    std::string a0 = nginx, a1 = "-p", a2 = p, a3 = "-c", a4 = p + "/conf/nginx.conf", a5 = "-e", a6 = p + "/logs/stderr.log",
                a7 = "-g", a8 = "daemon off; master_process on;";
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data(), a6.data(), a7.data(), a8.data(), nullptr};
    if (posix_spawn(&pid_, nginx.c_str(), nullptr, nullptr, argv, environ) != 0) {
      pid_ = -1;
      return;
    }
    // Ready once the port accepts (a few milliseconds; nginx that fails exits).
    for (int i = 0; i < 500 && !accepts(port_); ++i) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ready_ = accepts(port_);
  }
  ~NginxServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGQUIT);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  NginxServer(const NginxServer&) = delete;
  NginxServer& operator=(const NginxServer&) = delete;

  bool ready() const { return ready_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The access log, one line per request: "status if-none-match|if-modified-since|accept-encoding".
  std::vector<std::string> requests() const {
    std::vector<std::string> lines;
    std::ifstream in(prefix_ / "logs" / "access.log");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string errors() const {
    std::ifstream in(prefix_ / "logs" / "stderr.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path prefix_;
  pid_t pid_ = -1;
  int port_ = 0;
  bool ready_ = false;
};

}  // namespace game::test
