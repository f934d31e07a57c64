// streetfall: sets up logging, storage and the world, then drives the frame loop.
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "Autoplay.h"
#include "Frontend.h"
#include "GameRegistration.h"
#include "Options.h"
#include "content/Scenes.h"
#include "engine/base/Log.h"
#include "engine/base/Platform.h"
#include "engine/base/Random.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "engine/ui/EventSystem.h"

namespace {

volatile std::sig_atomic_t g_quit = 0;
void RequestQuit(int) {
    g_quit = 1;
}

// Ctrl+C, a kill and a closed terminal all end the game the same way: the frame loop stops and
// the quit hooks and the last save run.
void HandleQuitSignals() {
    struct sigaction action {};
    action.sa_handler = RequestQuit;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

// A headless run without a player stops after this many frames.
constexpr long kDefaultHeadlessFrames = 600;
// An autoplayed headless run stops by itself when its match is over; this caps a match that
// never ends (an hour of game time).
constexpr long kAutoplayFrameCap = 180000;

void SetUpLogging(const app::Options& options, const std::string& dataFolder) {
    engine::LogLevel level = engine::LogLevel::Info;
    engine::Log::ParseLevel(options.logLevel, level);
    engine::Log::SetLevel(level);
    std::string logPath = dataFolder + "/streetfall.log";
    if (!engine::Log::OpenFile(logPath)) engine::Log::Warning("Cannot write the log file " + logPath);
}

}  // namespace

int main(int argc, char** argv) {
    HandleQuitSignals();
    app::Options options;
    if (auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;

    if (!options.dataDir.empty()) engine::DataFolders::SetUserDataOverride(options.dataDir);
    const std::string dataFolder = engine::DataFolders::UserDataFolder();
    SetUpLogging(options, dataFolder);
    engine::Random::Seed(options.seed.value_or(std::uint64_t(std::time(nullptr))));

    auto store = std::make_unique<engine::SqlitePreferenceStore>(dataFolder);
    engine::PlayerPrefs::SetStore(store.get());

    bool headless = options.headless || !engine::SdlWindow::DisplayAvailable();
    if (!options.headless && headless) engine::Log::Info("No display: running headless");

    Game::Register();
    int exitCode = 0;
    {
        engine::World world;
        content::RegisterScenes(world.sceneRegistry());
        std::string start = options.scene.empty() ? content::kPrivacyPolicyScene : options.scene;
        if (!world.sceneRegistry().Has(start)) {
            engine::Log::Error("No scene named '" + start + "'");
            engine::PlayerPrefs::SetStore(nullptr);
            return 2;
        }
        app::Frontend frontend(world, headless);
        // The on-screen controls register with the virtual registry and the pointer events.
        engine::VirtualInput virtuals;
        engine::EventSystem events(world, frontend.input());
        std::unique_ptr<app::Autoplay> autoplay;
        if (options.autoplay) {
            autoplay = std::make_unique<app::Autoplay>(world);
            frontend.input().SetSource(autoplay->source());
        }
        world.LoadSceneNow(start);
        engine::Log::Info("Running from the scene " + start);

        // Headless runs step at the fixed rate as fast as the machine allows; a window runs in real
        // time, paced by the display, until it is closed (or --frames ran).
        const long headlessFrames = autoplay ? kAutoplayFrameCap : kDefaultHeadlessFrames;
        const long frames = options.frames.value_or(frontend.windowed() ? -1 : headlessFrames);
        long ran = 0;
        while ((frames < 0 || ran < frames) && !g_quit && !frontend.quitRequested() &&
               !engine::Platform::QuitRequested()) {
            if (autoplay) {
                if (autoplay->Finished()) break;
                autoplay->BeforeFrame();
            }
            world.Frame(frontend.NextFrameTime());
            ++ran;
        }
        const std::string matchState = app::MatchStateLine();

        if (!options.screenshot.empty()) {
            if (engine::RenderSystem::Of(world).Screenshot(options.screenshot))
                engine::Log::Info("Screenshot saved to " + options.screenshot);
            else
                exitCode = 3;
        }
        world.ApplicationQuit();
        const engine::Scene* scene = world.activeScene();
        std::printf("streetfall: scene %s, %ld frames, game time %.2f s\n",
                    scene ? scene->name().c_str() : "none", ran, double(engine::Time::GameTime()));
        if (!matchState.empty()) std::printf("%s\n", matchState.c_str());
        if (autoplay && autoplay->MatchEnded())
            std::printf("%s\n", app::OutcomeLine(autoplay->outcome()).c_str());
    }
    store->FlushAtQuit();
    engine::PlayerPrefs::SetStore(nullptr);
    return exitCode;
}
