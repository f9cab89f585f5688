#include "config/config_loader.h"

#include <string>

#include "config/config_parser.h"
#include "config/strategy_values.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace game {

bool ConfigLoader::SetUpdateConfig(std::string_view text, std::string_view source) {
  auto result = ConfigParser::parse(text);
  if (!result.config) {
    eng::log::warn("configuration from " + std::string(source) + " rejected: " + result.error);
    return false;
  }
  if (!StrategyValues::current().install(std::move(*result.config))) return false;
  eng::log::info("configuration from " + std::string(source) + " installed");
  return true;
}

bool ConfigLoader::loadPackagedDefault(const eng::ResourceStore& resources) {
  auto text = resources.readText(kPackagedDefault);
  if (!text || text->empty()) {
    eng::log::error(std::string("configuration: packaged default \"") + kPackagedDefault +
                    "\" is missing; using the built-in strategy values");
    return false;
  }
  if (!SetUpdateConfig(*text, "the packaged default")) {
    eng::log::error("configuration: packaged default is invalid; using the built-in strategy values");
    return false;
  }
  return true;
}

bool ConfigLoader::loadPackagedDefault() {
  auto* engine = eng::Engine::get();
  if (!engine) {
    eng::log::error("configuration: no engine, packaged default not read");
    return false;
  }
  return loadPackagedDefault(engine->resources());
}

bool loadPackagedDefault() { return ConfigLoader::loadPackagedDefault(); }

}  // namespace game
