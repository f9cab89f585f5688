/*
 * Runs blocking libcurl transfers, each on a thread of its own, and hands the result back through
 * a shared HttpTransfer. start() launches a worker that calls perform(), stores the response under
 * the transfer's lock and only then sets done_, which poll() tests first. While libcurl runs, its
 * callbacks collect the body and two headers, enforce the size cap and watch the cancel flag.
 * Thread handles stay in a process-wide list, joined by the next start() after they finish or at
 * process end.
 */
#include "platform/http_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace plat {

namespace {

std::atomic<int> gRunning{0};

// The worker threads; the process end cancels and joins whatever still runs, so no worker
// outlives the statics it uses.
struct Workers {
  std::mutex mutex;
  std::vector<std::pair<std::thread, std::shared_ptr<HttpTransfer>>> threads;
  ~Workers() {
    // The list is swapped out so that the joins below run without the lock.
    std::vector<std::pair<std::thread, std::shared_ptr<HttpTransfer>>> all;
    {
      std::lock_guard lock(mutex);
      all.swap(threads);
    }
    // Every transfer is cancelled before the first join, so the workers wind down side by side
    // instead of one after another.
    for (auto& [thread, transfer] : all) transfer->cancel();
    for (auto& [thread, transfer] : all)
      if (thread.joinable()) thread.join();
  }
  // Joins the workers that are done (they end right after handing over their result).
  void reap() {
    std::lock_guard lock(mutex);
    for (auto it = threads.begin(); it != threads.end();) {
      if (it->second->done() && it->first.joinable()) {
        // Joining under the lock cannot deadlock, because a worker never takes this mutex; the
        // wait is short, as little follows setting done_.
        it->first.join();
        it = threads.erase(it);
      } else {
        ++it;
      }
    }
  }
};

Workers& workers() {
  static Workers w;
  return w;
}

struct Transfer {
  const HttpRequest* request;
  const std::atomic<bool>* cancelled;
  HttpResponse* response;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // Checked before appending, so the body never passes the cap: with a cap of 10 and 8 bytes held,
  // a chunk of 3 is refused. The bytes are counted after decoding. The flag lets perform() tell
  // this stop from other write errors.
  if (t.response->body.size() + n > t.request->maxBodyBytes) {
    t.response->bodyTooLarge = true;
    return 0;  // stops the transfer
  }
  t.response->body.append(data, n);
  return n;
}

std::string trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

// Called once per header line, line end included. "ETag: "abc"\r\n" gives the name "etag" and,
// once trimmed, the value "abc" with its quotes. Names are lowercased because HTTP header names
// ignore case.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  std::string_view line(data, n);
  // A new status line (after a redirect) starts a new set of headers.
  if (line.starts_with("HTTP/")) {
    t.response->etag.clear();
    t.response->lastModified.clear();
    return n;
  }
  const auto colon = line.find(':');
  // The blank line that ends the headers has no colon; returning fewer than n bytes would abort
  // the transfer.
  if (colon == std::string_view::npos) return n;
  std::string name(line.substr(0, colon));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name == "etag") t.response->etag = trimmed(line.substr(colon + 1));
  else if (name == "last-modified") t.response->lastModified = trimmed(line.substr(colon + 1));
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<Transfer*>(user);
  // A nonzero result makes libcurl stop with CURLE_ABORTED_BY_CALLBACK. The flag pointer is null
  // when perform() is called without one.
  return t.cancelled && t.cancelled->load() ? 1 : 0;
}

void globalInit() {
  static std::once_flag once;
  // Done once, before any worker can use libcurl, since global set-up may not be thread-safe.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::optional<HttpResponse> HttpTransfer::poll() {
  // The order matters: taken_ is only set once done_ is true, so polling too early does not use up
  // the single take.
  if (!done_.load() || taken_.exchange(true)) return std::nullopt;
  std::lock_guard lock(mutex_);
  return std::move(result_);
}

HttpResponse HttpClient::perform(const HttpRequest& request, const std::atomic<bool>* cancelled) {
  globalInit();
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "the HTTP client could not be made";
    return response;
  }
  Transfer t{&request, cancelled, &response};
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  // curl_slist_append copies the text, so the temporary string may go at once.
  if (!request.ifNoneMatch.empty()) headers = curl_slist_append(headers, ("If-None-Match: " + request.ifNoneMatch).c_str());
  if (!request.ifModifiedSince.empty())
    headers = curl_slist_append(headers, ("If-Modified-Since: " + request.ifModifiedSince).c_str());
  if (request.post) {
    headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
    headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip
  }
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  if (request.post) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl does not copy this buffer, so the request must stay unchanged until the transfer
    // ends. The explicit size lets the body hold zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }
  // Keeps libcurl from using signals for time-outs, which does not work with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // libcurl reads 0 as no limit, so a zero or negative time-out becomes 1 ms instead.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, request.timeoutMs));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, request.timeoutMs));
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // gzip and what else this libcurl decodes
  // Ends a transfer early when the announced length is already too large; onBody() covers answers
  // without a length or that grow when decoded.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  // Progress reports are off by default, and without them onProgress() would never see a cancel.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  if (code == CURLE_OK) {
    // Any HTTP status counts as success here, so a 404 gives ok with status 404 and its body.
    response.ok = true;
  } else {
    // A partial body is never handed out; status and the headers read so far stay.
    response.body.clear();
    if (response.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      response.bodyTooLarge = true;
      response.error = "the body is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
      response.error = "cancelled";
    } else {
      response.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
    }
  }
  if (headers) curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

std::shared_ptr<HttpTransfer> HttpClient::start(HttpRequest request) {
  globalInit();
  auto& w = workers();
  w.reap();
  auto transfer = std::make_shared<HttpTransfer>();
  // Counted before the thread exists, so the worker's decrement cannot come first.
  ++gRunning;
  // The worker holds its own reference, so a caller may drop the transfer while it runs.
  std::thread worker([transfer, request = std::move(request)] {
    HttpResponse response = perform(request, &transfer->cancelled_);
    {
      std::lock_guard lock(transfer->mutex_);
      transfer->result_ = std::move(response);
    }
    // Set after the result is stored, so a poll() that sees it finds a response.
    transfer->done_.store(true);
    --gRunning;
  });
  std::lock_guard lock(w.mutex);
  w.threads.emplace_back(std::move(worker), transfer);
  return transfer;
}

int HttpClient::running() { return gRunning.load(); }

bool HttpClient::isLoopback(const std::string& url) {
  CURLU* parts = curl_url();
  if (!parts) return false;
  bool loopback = false;
  if (curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* host = nullptr;
    if (curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
      const std::string h(host);
      in_addr v4{};
      // An IPv4 literal in 127.0.0.0/8 (a name such as "127.example.com" is not one).
      const bool v4Loopback = inet_pton(AF_INET, h.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
      loopback = h == "localhost" || h == "[::1]" || h == "::1" || v4Loopback;
      curl_free(host);
    }
  }
  curl_url_cleanup(parts);
  return loopback;
}

}  // namespace plat
