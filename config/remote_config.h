// The start-up fetch of the configuration document: the server first, then the cached copy of
// the last document the server gave, then the document packaged with the game. The transfer
// runs on a worker thread (plat::HttpClient); the routine polls it once per frame and gives up
// after the time-out on the game's clock, so no frame ever waits on the network. A served
// document is validated whole before it is installed or cached; a rejected one changes
// nothing. The cache is written atomically in the data folder with the answer's ETag and
// Last-Modified beside it, which the next start sends back; a 304 answer keeps the cache and
// installs it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "config/config_parser.h"
#include "engine/routine.h"

namespace game {

// The fetch's settings (a part of the game state; the program fills them from build.settings,
// the environment and the command line).
struct RemoteConfigSettings {
  static constexpr float kDefaultTimeoutSeconds = 4.f;
  static constexpr std::size_t kDefaultMaxBodyBytes = std::size_t{1} << 20;
  // Base address of the server, "https://host[:port][/prefix]"; empty = no server.
  std::string serverUrl;
  float timeoutSeconds = kDefaultTimeoutSeconds;
  std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
};

class RemoteConfig {
 public:
  RemoteConfig() = delete;

  // The document names and the cache file are those of ConfigLoader.
  // ETag, Last-Modified and a checksum of the cache file, so validators are only sent for the
  // very text they came with.
  static constexpr const char* kCacheValidatorsFile = "/marlin_config.validators";

  enum class Source { None, Server, NotModified, Cache, PackagedDefault };

  struct Outcome {
    Source source = Source::None;
    std::string reason;   // why the server's document was not used ("" when it was)
    double seconds = 0;   // game time the server part took
  };

  static RemoteConfigSettings& settings();

  // The whole start-up sequence; `outcome` is filled before the routine ends. Must run inside a
  // routine owned by a behaviour (the splash awaits it).
  static eng::Routine run(Outcome& outcome);

  // The document URL for the settings and the test switch; "" (with the reason) when the
  // server is not usable: none set, not http(s), or plain http to another machine.
  static std::string documentUrl(std::string& whyNot);

  static const char* sourceName(Source source);

  // A served answer's body: the text that is parsed, and cached when it is accepted (one
  // leading byte-order mark dropped, as the server may store one).
  static std::string_view servedText(std::string_view body);
  // The body's document; no document (with the reason) when it is empty or rejected.
  static ConfigParser::Result readServedBody(std::string_view body);

  // The cache's validators as the sidecar file holds them ({"etag", "lastModified", "checksum"}):
  // both empty unless the text is such an object whose checksum names `cacheText`; a member
  // that is not text counts as empty.
  struct Validators {
    std::string etag, lastModified;
  };
  static Validators readValidators(std::string_view sidecarText, std::string_view cacheText);
  static std::string writeValidators(const Validators& validators, std::string_view cacheText);
};

}  // namespace game
