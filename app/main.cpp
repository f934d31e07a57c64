// streetfall: sets up logging, storage and the world, then drives the frame loop.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "Options.h"
#include "content/Scenes.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "engine/ui/EventSystem.h"

namespace {

volatile std::sig_atomic_t g_quit = 0;
void RequestQuit(int) { g_quit = 1; }

// Without a match to end the run yet, a headless run stops after this many frames.
constexpr long kDefaultHeadlessFrames = 600;

void SetUpLogging(const app::Options& options, const std::string& dataFolder) {
    engine::LogLevel level = engine::LogLevel::Info;
    engine::Log::ParseLevel(options.logLevel, level);
    engine::Log::SetLevel(level);
    std::string logPath = dataFolder + "/streetfall.log";
    if (!engine::Log::OpenFile(logPath)) engine::Log::Warning("Cannot write the log file " + logPath);
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;

    if (!options.dataDir.empty()) engine::DataFolders::SetUserDataOverride(options.dataDir);
    const std::string dataFolder = engine::DataFolders::UserDataFolder();
    SetUpLogging(options, dataFolder);
    engine::Random::Seed(options.seed.value_or(std::uint64_t(std::time(nullptr))));

    auto store = std::make_unique<engine::SqlitePreferenceStore>(dataFolder);
    engine::PlayerPrefs::SetStore(store.get());

    bool headless = options.headless || std::getenv("DISPLAY") == nullptr;
    if (!options.headless && headless) engine::Log::Info("No display: running headless");

    int exitCode = 0;
    {
        engine::World world;
        // Until the window exists no event reaches the input; the on-screen controls still need
        // the input, its pointer events and the virtual registry to register with.
        engine::ScriptedInput source;
        engine::Input input(world, source);
        engine::VirtualInput virtuals;
        engine::EventSystem events(world, input);
        content::RegisterScenes(world.sceneRegistry());
        std::string start = options.scene.empty() ? content::kPrivacyPolicyScene : options.scene;
        if (!world.sceneRegistry().Has(start)) {
            engine::Log::Error("No scene named '" + start + "'");
            engine::PlayerPrefs::SetStore(nullptr);
            return 2;
        }
        std::signal(SIGINT, RequestQuit);
        std::signal(SIGTERM, RequestQuit);
        world.LoadSceneNow(start);

        // Until the window exists every run steps at the fixed rate, as fast as the machine allows.
        const long frames = options.frames.value_or(kDefaultHeadlessFrames);
        const float step = engine::Time::FixedDeltaTime();
        long ran = 0;
        while (ran < frames && !g_quit) {
            world.Frame(step);
            ++ran;
        }
        world.ApplicationQuit();

        if (!options.screenshot.empty()) {
            engine::Log::Error("--screenshot: this build has no renderer yet; nothing was written");
            exitCode = 3;
        }
        const engine::Scene* scene = world.activeScene();
        std::printf("streetfall: scene %s, %ld frames, game time %.2f s\n", scene ? scene->name().c_str() : "none",
                    ran, double(engine::Time::GameTime()));
    }
    store->Flush();
    engine::PlayerPrefs::SetStore(nullptr);
    return exitCode;
}
