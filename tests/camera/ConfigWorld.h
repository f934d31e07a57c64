#pragma once
#include <functional>
#include <string>
#include <vector>

#include "camera/config/Config.h"
#include "camera/config/ParamSetBuilder.h"
#include "engine/storage/DataFolders.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace camera_test {

using Game::Character::Config::Config;

/// The two-set table of the table text's worked example: "Default" (FOV 60 in 20..100,
/// Orthographic false) and "Aim" (FOV 40).
class ExampleConfig : public Config {
  public:
    void LoadDefault() override {
        using Game::Character::Config::ParamSetBuilder;
        Game::Character::Config::ParamSets sets;
        sets.Set("Default", ParamSetBuilder().Range("FOV", 60, 20, 100).Bool("Orthographic", false).Build());
        sets.Set("Aim", ParamSetBuilder().Range("FOV", 40, 20, 100).Bool("Orthographic", false).Build());
        BuildTable(std::move(sets));
        Config::LoadDefault();
    }
    std::string ClassName() const override { return "ExampleConfig"; }
};

/// A world whose user data folder and resource folder are fresh temporary folders, so no table
/// text is found unless a test writes one.
class ConfigWorld : public ::testing::Test {
  protected:
    ConfigWorld() {
        engine::DataFolders::SetUserDataOverride(data.Path());
        engine::DataFolders::SetResourceOverride(resources.Path());
    }
    ~ConfigWorld() override {
        engine::DataFolders::SetUserDataOverride("");
        engine::DataFolders::SetResourceOverride("");
    }

    /// A new object carrying a fresh table of class T (built in the call).
    template <class T>
    T& Make() {
        return world.CreateObject("Table").AddComponent<T>();
    }
    /// Writes a table text as the resource "Config/" + name.
    void WriteResource(const std::string& name, const std::string& text) const;
    /// Runs one frame of `seconds`.
    void Frame(float seconds) { world.Step(1, seconds); }

    testing_support::TempDir data;
    testing_support::TempDir resources;
    testing_support::TestWorld world;
};

/// One table class: its name, its sets in order and a maker.
struct TableClass {
    std::string name;
    std::vector<std::string> sets;
    std::size_t defaultKeys;
    std::function<Config&(engine::GameObject&)> add;
};

/// Every table class of the game.
const std::vector<TableClass>& AllTableClasses();

}  // namespace camera_test
