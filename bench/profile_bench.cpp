// Cost of one profile write (serialise, store, flush to SQLite) and of a JSON round trip.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "GameRegistration.h"
#include "core/BaseProfile.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "quests/Achievement.h"

namespace {

// A SQLite profile in a fresh temporary folder, the current store while alive.
class TempProfile {
  public:
    TempProfile() {
        Game::Register();
        // mkdtemp replaces the trailing X's in place, so the pattern has to be a writable string;
        // after a successful call it holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "streetfall-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
        store_ = std::make_unique<engine::SqlitePreferenceStore>(folder_);
        engine::PlayerPrefs::SetStore(store_.get());
    }
    ~TempProfile() {
        // Order matters: PlayerPrefs was given only a raw pointer, so it is detached before the
        // store is destroyed, and the store goes before the folder holding its files is deleted.
        engine::PlayerPrefs::SetStore(nullptr);
        store_.reset();
        // With an error code, a failed delete is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

  private:
    std::string folder_;
    std::unique_ptr<engine::SqlitePreferenceStore> store_;
};

void BM_StoreValueInt(benchmark::State& state) {
    TempProfile profile;
    int value = 0;
    // The value grows before each write (1, 2, 3, ...), so no write repeats the one before it
    // under the same key.
    for (auto _ : state) BaseProfile::StoreValue(++value, "MoneyPlayerInfo");
}
BENCHMARK(BM_StoreValueInt);

void BM_StoreValueStruct(benchmark::State& state) {
    TempProfile profile;
    Achievement::SaveLoadAchievmentStruct progress{false, 0, 100};
    for (auto _ : state) {
        ++progress.achiveCounter;
        BaseProfile::StoreValue(progress, "CarThief");
    }
}
BENCHMARK(BM_StoreValueStruct);

void BM_JsonRoundTripStruct(benchmark::State& state) {
    // No TempProfile is needed, since the text is built and parsed in memory only.
    Achievement::SaveLoadAchievmentStruct progress{true, 42, 100};
    for (auto _ : state) {
        std::string text = Game::GlobalComponent::TeskaSerializier::JSONSerialize(progress);
        engine::JsonValue back = Game::GlobalComponent::TeskaSerializier::JSONDeserialize(text);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_JsonRoundTripStruct);

void BM_JsonRoundTripTable(benchmark::State& state) {
    engine::JsonMap set;
    // Key0 to Key19 each hold a four-element list, e.g. Key3 is ["Range", 3, 0, 100]; placed under
    // both names below, that makes 40 lists.
    for (int i = 0; i < 20; ++i)
        set.Set("Key" + std::to_string(i),
                engine::JsonValue(engine::JsonList{engine::JsonValue("Range"), engine::JsonValue(float(i)),
                                                   engine::JsonValue(0.f), engine::JsonValue(100.f)}));
    engine::JsonMap root;
    root.Set("Default", engine::JsonValue(set));
    root.Set("Aim", engine::JsonValue(set));
    engine::JsonValue table(root);
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text = Game::GlobalComponent::TeskaSerializier::JSONSerialize(table);
        engine::JsonValue back = Game::GlobalComponent::TeskaSerializier::JSONDeserialize(text);
        benchmark::DoNotOptimize(back);
        size = text.size();
    }
    // The table never changes, so the last text's length stands for every iteration; it is counted
    // once per round trip, not once per direction.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size));
}
BENCHMARK(BM_JsonRoundTripTable);

}  // namespace
