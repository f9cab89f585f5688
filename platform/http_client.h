// A small HTTP client over libcurl (GET, and POST of a body). Each transfer runs on its own worker thread; the main
// thread starts it, polls it once per frame and never waits on it. Certificate checks are on
// (peer and host), only http and https are spoken, redirects are followed to https only, and the
// body is capped (after decompression) so an answer can never grow without bound. The worker
// hands its one result over under a lock; the main thread takes it with poll().
#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace plat {

struct HttpRequest {
  std::string url;
  // Wall-clock bound of the whole transfer on the worker (a backstop; the caller keeps its own
  // time-out on the game's clock and cancels).
  long timeoutMs = 10000;
  // The most body bytes taken (after gzip decoding); more is an error, the body is dropped.
  std::size_t maxBodyBytes = std::size_t{1} << 20;
  // Conditional GET: sent when not empty.
  std::string ifNoneMatch;
  std::string ifModifiedSince;
  // POST instead of GET: the body is sent as it stands, with this content type.
  bool post = false;
  std::string body;
  std::string contentType = "application/octet-stream";
};

struct HttpResponse {
  bool ok = false;            // the transfer finished and the server answered (any status)
  long status = 0;            // HTTP status, 0 when there was no answer
  std::string body;           // empty unless ok
  std::string etag;           // ETag of the answer, as sent
  std::string lastModified;   // Last-Modified of the answer, as sent
  std::string error;          // why it failed, "" when ok
  bool bodyTooLarge = false;  // the body passed maxBodyBytes
};

// One transfer. Made by HttpClient::start(); the worker and the caller share it.
class HttpTransfer {
 public:
  // The result once the worker is done, taken once (later calls answer nothing). Never waits.
  std::optional<HttpResponse> poll();
  bool done() const { return done_.load(); }
  // Asks the worker to stop; it gives up at its next progress report (at most about a second,
  // usually at once). The result then says "cancelled".
  void cancel() { cancelled_.store(true); }
  bool cancelled() const { return cancelled_.load(); }

 private:
  friend class HttpClient;
  std::mutex mutex_;
  std::optional<HttpResponse> result_;
  std::atomic<bool> done_{false};
  std::atomic<bool> taken_{false};
  std::atomic<bool> cancelled_{false};
};

class HttpClient {
 public:
  HttpClient() = delete;

  // Starts the transfer on a worker thread and returns at once.
  static std::shared_ptr<HttpTransfer> start(HttpRequest request);
  // Transfers whose worker has not finished yet (a headless run paces its clock while any is
  // running, so the game's time-out means real seconds there too).
  static int running();
  // Runs the transfer on the calling thread (the worker's body; tests of the client itself).
  static HttpResponse perform(const HttpRequest& request, const std::atomic<bool>* cancelled = nullptr);
  // True for a URL whose host is this machine (127.0.0.0/8, ::1, localhost).
  static bool isLoopback(const std::string& url);
};

}  // namespace plat
