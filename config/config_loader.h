// Installs a configuration document from text into the strategy object. The sources, in the
// order the start-up tries them: the server document, the cache file of the last accepted
// server document, and the default document packaged with the game. Every source goes through
// installText(), so a rejected text of any source leaves the strategy object as it was and
// the caller goes on to the next source.
#pragma once
#include <string_view>

namespace eng {
class ResourceStore;
}

namespace game {

class ConfigLoader {
 public:
  ConfigLoader() = delete;

  static constexpr const char* kPackagedDefault = "Config/BeanConfig";
  static constexpr const char* kCacheFile = "/marlin_config";
  static constexpr const char* kServerDocument = "/WordServer/kestrel_config.json";
  static constexpr const char* kServerTestDocument = "/WordServer/kestrel_test.json";

  // Parses and validates `text`; when accepted, installs it into StrategyValues::current() (which runs
  // the strategy set-up) and answers true. A rejected text logs one line naming `source` and
  // the reason, and changes nothing.
  static bool installText(std::string_view text, std::string_view source = "document");

  // Reads "Config/BeanConfig" from the resource store and installs it. False (with a log line)
  // when it is missing or invalid; the compiled-in defaults then stay in force.
  static bool loadPackagedDefault(const eng::ResourceStore& resources);
  // The same with the engine's resource store (false when there is no engine).
  static bool loadPackagedDefault();
};

// Shorthand for the start-up: ConfigLoader::loadPackagedDefault().
bool loadPackagedDefault();

}  // namespace game
