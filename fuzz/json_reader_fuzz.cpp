// Parses arbitrary text as stored JSON. When it parses, the value written again must read back
// and write to the very same text: reading what the writer wrote is stable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/storage/Json.h"

namespace {

void RegisterSampleTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& registry = engine::JsonTypeRegistry::Instance();
    registry.Register<engine::OrderedMap<std::string, bool>>();
    registry.Register<engine::OrderedMap<int, int>>();
    registry.Register<std::vector<int>>();
    registry.Register<std::vector<std::string>>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RegisterSampleTypes();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::JsonValue value;
    try {
        value = engine::Json::Read(text);
    } catch (const engine::JsonError&) {
        return 0;
    }
    std::string first = engine::Json::Write(value);
    engine::JsonValue again = engine::Json::Read(first);  // must not throw: our own text
    std::string second = engine::Json::Write(again);
    if (first != second) std::abort();
    return 0;
}
