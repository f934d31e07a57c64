/*
 * Registers the container types with the JSON registry before parsing text into a tagged value.
 * The header's templates call the same RegisterTypes first, so whichever conversion comes first
 * finds the containers known; the static flag turns later calls into a plain return.
 */
#include "core/TeskaSerializier.h"

namespace Game::GlobalComponent {
namespace {

void RegisterContainers(engine::JsonTypeRegistry& registry) {
    registry.Register<engine::OrderedMap<std::string, bool>>();
    registry.Register<engine::OrderedMap<std::string, int>>();
    registry.Register<engine::OrderedMap<int, int>>();
    registry.Register<std::vector<int>>();
    registry.Register<std::vector<float>>();
    registry.Register<std::vector<std::string>>();
}

}  // namespace

void TeskaSerializier::RegisterTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterContainers(engine::JsonTypeRegistry::Instance());
}

engine::JsonValue TeskaSerializier::JSONDeserialize(const std::string& str) {
    RegisterTypes();
    return engine::Json::Read(str);
}

}  // namespace Game::GlobalComponent
