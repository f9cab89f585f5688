/*
 * Settles at start-up which configuration text gets installed and reports the choice in an
 * Outcome. run() reads and validates the cache before it asks the server, because the stored
 * validators go into the request and a 304 answer needs the cached text at hand. A 2xx body is
 * trimmed, parsed, cached and installed; other endings leave a reason and fall through to the
 * cached copy, then the packaged default. A checksum links the two cache files, so validators of
 * some other text are not sent.
 */
#include "config/remote_config.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "config/config_loader.h"
#include "config/config_parser.h"
#include "config/strategy_values.h"
#include "core/game_state.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/http_client.h"

namespace game {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// FNV-1a of the cache text: ties the stored validators to the exact bytes they came with.
std::string checksum(std::string_view text) {
  std::uint64_t h = 1469598103934665603ULL;
  // Read as unsigned char, since a sign-extended byte above 0x7F would flip the upper bits of h as
  // well.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

struct CachedCopy {
  std::string text;          // empty when there is none
  bool valid = false;        // it passes the document's validation
  std::string etag, lastModified;  // its validators, only when they belong to this text
};

// The text stays in the copy even when it fails validation, which lets run() tell a damaged cache
// from an absent one in its log line. Validators are loaded only after the text has passed.
CachedCopy readCache() {
  CachedCopy copy;
  const auto file = plat::DataDir::file(ConfigLoader::kCacheFile);
  if (!file) return copy;
  if (auto text = plat::DataDir::read(*file)) copy.text = std::move(*text);
  if (copy.text.empty()) return copy;
  copy.valid = ConfigParser::parse(copy.text).config.has_value();
  if (!copy.valid) return copy;
  const auto sidecar = plat::DataDir::file(RemoteConfig::kCacheValidatorsFile);
  const auto meta = sidecar ? plat::DataDir::read(*sidecar) : std::nullopt;
  if (!meta) return copy;
  auto validators = RemoteConfig::readValidators(*meta, copy.text);
  copy.etag = std::move(validators.etag);
  copy.lastModified = std::move(validators.lastModified);
  return copy;
}

// The accepted text and its validators; the cache first, then the validators that name it.
void writeCache(std::string_view text, const plat::HttpResponse& response) {
  const auto file = plat::DataDir::file(ConfigLoader::kCacheFile);
  const auto sidecar = plat::DataDir::file(RemoteConfig::kCacheValidatorsFile);
  if (!file || !sidecar) return;
  if (!plat::DataDir::writeAtomic(*file, text)) {
    eng::log::warn("config", "configuration: the cache " + *file + " could not be written; it stays as it was");
    return;
  }
  // If this write fails, the old sidecar still carries the former text's checksum, so for a
  // changed text readValidators() gives nothing and the next start asks for the whole document.
  if (!plat::DataDir::writeAtomic(*sidecar, RemoteConfig::writeValidators({response.etag, response.lastModified}, text)))
    eng::log::warn("config", "configuration: the cache validators could not be written");
}

bool install(std::string_view text, const char* source) { return ConfigLoader::installText(text, source); }

}  // namespace

RemoteConfigSettings& RemoteConfig::settings() { return gameState<RemoteConfigSettings>(); }

const char* RemoteConfig::sourceName(Source source) {
  switch (source) {
    case Source::Server: return "server";
    case Source::NotModified: return "cache (not modified on the server)";
    case Source::Cache: return "cache";
    case Source::PackagedDefault: return "packaged default";
    case Source::None: break;
  }
  return "none";
}

std::string RemoteConfig::documentUrl(std::string& whyNot) {
  std::string base = settings().serverUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (base.empty()) {
    whyNot = "no configuration server is set";
    return {};
  }
  const bool https = base.starts_with("https://");
  const bool http = base.starts_with("http://");
  if (!https && !http) {
    whyNot = "the configuration server " + base + " is not an http or https address";
    return {};
  }
  // Prices and offers are not taken in the clear from another machine; plain http serves a
  // server on this machine only (development, tests).
  if (http && !plat::HttpClient::isLoopback(base)) {
    whyNot = "the configuration server " + base + " uses plain http to another machine; only https is used there";
    return {};
  }
  return base + (SharedState::state().testMode ? ConfigLoader::kServerTestDocument : ConfigLoader::kServerDocument);
}

std::string_view RemoteConfig::servedText(std::string_view body) {
  if (body.starts_with(kByteOrderMark)) body.remove_prefix(kByteOrderMark.size());
  return body;
}

ConfigParser::Result RemoteConfig::readServedBody(std::string_view body) {
  const std::string_view text = servedText(body);
  // Tested after the mark is dropped, so a body that holds nothing but the mark counts as empty
  // too.
  if (text.empty()) return {std::nullopt, "the document is empty"};
  auto parsed = ConfigParser::parse(text);
  if (!parsed.config) parsed.error = "the document is rejected: " + parsed.error;
  return parsed;
}

RemoteConfig::Validators RemoteConfig::readValidators(std::string_view sidecarText, std::string_view cacheText) {
  // The last argument turns exceptions off: unreadable text gives a discarded value, which is not
  // an object, and so ends in empty validators.
  const auto j = nlohmann::json::parse(sidecarText, nullptr, false);
  if (!j.is_object()) return {};
  // Members are read only as text: a number or a list in their place counts as absent.
  auto text = [&](const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
  };
  // A missing checksum reads as "", which cannot equal the sixteen hex digits computed here.
  if (text("checksum") != checksum(cacheText)) return {};
  return {text("etag"), text("lastModified")};
}

std::string RemoteConfig::writeValidators(const Validators& validators, std::string_view cacheText) {
  const nlohmann::json meta{
      {"etag", validators.etag}, {"lastModified", validators.lastModified}, {"checksum", checksum(cacheText)}};
  // dump() throws by default on bytes that are not UTF-8, which a header value may contain; the
  // replace handler writes U+FFFD for them instead.
  return meta.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// outcome is held by reference across frames, so the caller must keep it alive for as long as the
// routine exists. The settings are copied, so a change made meanwhile does not reach a running
// fetch.
eng::Routine RemoteConfig::run(Outcome& outcome) {
  outcome = {};
  const RemoteConfigSettings config = settings();
  const CachedCopy cache = readCache();
  std::optional<plat::HttpResponse> answer;
  std::string whyNot;
  const std::string url = documentUrl(whyNot);

  if (!url.empty()) {
    // With the default of 4 seconds the worker's bound comes to 4 * 1000 + 2000 = 6000 ms.
    plat::HttpRequest request;
    request.url = url;
    // The worker's own bound: a little past the game's time-out, which is the one that counts.
    request.timeoutMs = static_cast<long>(config.timeoutSeconds * 1000.f) + 2000;
    request.maxBodyBytes = config.maxBodyBytes;
    if (cache.valid) {
      request.ifNoneMatch = cache.etag;
      request.ifModifiedSince = cache.lastModified;
    }
    eng::log::info("config", "configuration: GET " + url);
    auto transfer = plat::HttpClient::start(std::move(request));
    // Releases (cancels) the transfer however this routine ends, also when it is stopped.
    struct Release {
      std::shared_ptr<plat::HttpTransfer> t;
      ~Release() { t->cancel(); }
    } release{transfer};
    auto* engine = eng::Engine::get();
    double elapsed = 0;
    // Polling comes before the time check, so an answer that is ready in the very frame that
    // passes the limit is still taken. A limit of 4 s ends the wait at the first frame whose sum
    // exceeds 4. Without an engine a frame counts as 1/60 s.
    for (;;) {
      answer = transfer->poll();
      if (answer) break;
      if (elapsed > static_cast<double>(config.timeoutSeconds)) break;
      co_await eng::nextFrame();
      elapsed += engine ? static_cast<double>(engine->deltaTime()) : 1.0 / 60.0;
    }
    outcome.seconds = elapsed;
    eng::log::info("config", "request end");
    if (!answer) {
      char limit[32];
      std::snprintf(limit, sizeof limit, "%.1f s", static_cast<double>(config.timeoutSeconds));
      whyNot = std::string("no answer within ") + limit;
    } else if (!answer->ok) {
      whyNot = answer->error;
    } else if (answer->status == 304) {
      // A 304 is accepted only when the request carried a validator. If the install is refused,
      // control also drops to the reason below and on to the fallbacks.
      if (cache.valid && (!cache.etag.empty() || !cache.lastModified.empty())) {
        if (install(cache.text, "the cache (not modified on the server)")) {
          eng::log::info("config", "Use Cache (the server's document is unchanged)");
          outcome.source = Source::NotModified;
          co_return;
        }
      }
      whyNot = "HTTP 304 without a cached copy to keep";
    } else if (answer->status < 200 || answer->status > 299) {
      whyNot = "HTTP " + std::to_string(answer->status);
    } else {
      auto parsed = readServedBody(answer->body);
      if (!parsed.config) {
        whyNot = parsed.error;
      } else {
        // Cached before the install, so a document refused because one is already held can still
        // serve the next start. The stored bytes are the trimmed ones that were parsed, and the
        // checksum is taken over the same bytes.
        writeCache(servedText(answer->body), *answer);
        if (StrategyValues::current().install(std::move(*parsed.config))) {
          eng::log::info("config", "Get Json");
          outcome.source = Source::Server;
          co_return;
        }
        whyNot = "a document was installed before";
      }
    }
  }

  outcome.reason = whyNot;
  const bool haveCache = !cache.text.empty();
  // No server set is a choice (a build or run without one), not a fault.
  const auto level = url.empty() && config.serverUrl.empty() ? eng::log::Level::Info : eng::log::Level::Warn;
  eng::log::write(level, "config", "configuration server: " + whyNot + "; using " +
                               (cache.valid ? "the cached copy" : haveCache ? "the packaged default (the cached copy is damaged)"
                                                                            : "the packaged default"));
  if (cache.valid && install(cache.text, "the cache")) {
    eng::log::info("config", "Use Cache");
    outcome.source = Source::Cache;
    co_return;
  }
  eng::log::info("config", "Use Default");
  // If the packaged document cannot be loaded either, source stays None from the reset at the top,
  // while reason still tells why the server was not used.
  if (ConfigLoader::loadPackagedDefault()) outcome.source = Source::PackagedDefault;
}

}  // namespace game
