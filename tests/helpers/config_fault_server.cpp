// A configuration server that answers badly on purpose, for the fetch's tests. Listens on a free
// loopback port, prints "port N" on its first line, and answers every connection the same way
// until its input is closed:
//   config_fault_server hang                 reads the request, never answers
//   config_fault_server status CODE          an empty answer with that status
//   config_fault_server body FILE            200 with the file's bytes
//   config_fault_server truncated FILE       200 announcing the whole file, half sent, closed
//   config_fault_server reset                reads the request, resets the connection
//   config_fault_server trickle FILE         200 with the file, one byte every 0.2 s
//   config_fault_server collect FILE         reads each request's body (Content-Length) and
//                                            appends it to FILE, then answers 200
//   config_fault_server flaky N:FILE         answers 503 to the first N requests, then as collect
//   config_fault_server refuse               reads each request's body, answers 400
// Every request line and its conditional headers go to stderr.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string mode, argument, fileBytes, collectFile;
int failuresLeft = 0;
std::mutex collectMutex;

std::string readRequest(int fd) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  return request;
}

void sendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string header(int status, std::size_t length) {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\nContent-Length: " +
         std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

// The body after the headers, read up to its Content-Length.
std::string readBody(int fd, std::string request) {
  const auto end = request.find("\r\n\r\n");
  if (end == std::string::npos) return {};
  std::size_t length = 0;
  std::string lower = request.substr(0, end);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (const auto at = lower.find("content-length:"); at != std::string::npos)
    length = std::strtoul(lower.c_str() + at + 15, nullptr, 10);
  std::string body = request.substr(end + 4);
  char buffer[4096];
  while (body.size() < length) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    body.append(buffer, static_cast<std::size_t>(n));
  }
  return body;
}

void collect(int fd, const std::string& request) {
  const std::string body = readBody(fd, request);
  if (mode == "refuse") {
    sendAll(fd, header(400, 0));
    return;
  }
  {
    std::lock_guard lock(collectMutex);
    if (failuresLeft > 0) {
      --failuresLeft;
      sendAll(fd, header(503, 0));
      return;
    }
    std::ofstream(collectFile, std::ios::binary | std::ios::app) << body;
  }
  sendAll(fd, header(200, 0));
}

void serve(int fd) {
  const std::string request = readRequest(fd);
  std::fprintf(stderr, "%s", request.substr(0, request.find("\r\n\r\n")).c_str());
  std::fprintf(stderr, "\n--\n");
  if (mode == "collect" || mode == "flaky" || mode == "refuse") {
    collect(fd, request);
  } else if (mode == "hang") {
    std::this_thread::sleep_for(std::chrono::hours(1));
  } else if (mode == "status") {
    sendAll(fd, header(std::stoi(argument), 0));
  } else if (mode == "body") {
    sendAll(fd, header(200, fileBytes.size()) + fileBytes);
  } else if (mode == "truncated") {
    sendAll(fd, header(200, fileBytes.size()) + fileBytes.substr(0, fileBytes.size() / 2));
  } else if (mode == "reset") {
    linger hard{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  } else if (mode == "trickle") {
    sendAll(fd, header(200, fileBytes.size()));
    for (char c : fileBytes) {
      sendAll(fd, std::string_view(&c, 1));
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  }
  ::close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: config_fault_server MODE [ARG]\n");
    return 2;
  }
  mode = argv[1];
  argument = argc > 2 ? argv[2] : "";
  if (mode == "collect") collectFile = argument;
  if (mode == "flaky") {
    const auto colon = argument.find(':');
    failuresLeft = std::atoi(argument.substr(0, colon).c_str());
    collectFile = colon == std::string::npos ? "" : argument.substr(colon + 1);
  }
  if (mode == "body" || mode == "truncated" || mode == "trickle") {
    std::ifstream in(argument, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    fileBytes = s.str();
  }
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 16) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::perror("config_fault_server");
    return 1;
  }
  std::printf("port %d\n", ntohs(address.sin_port));
  std::fflush(stdout);
  for (;;) {
    pollfd watch[2] = {{listener, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (::poll(watch, 2, -1) < 0) continue;
    if (watch[1].revents) {
      char c;
      if (::read(STDIN_FILENO, &c, 1) <= 0) return 0;  // input closed: done
    }
    if (watch[0].revents & POLLIN) {
      const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) std::thread(serve, fd).detach();
    }
  }
}
