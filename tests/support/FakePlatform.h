#pragma once
// Records what the game asks of the operating system instead of doing it, for as long as it lives.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Platform.h"

namespace testing_support {

class FakePlatform : public engine::PlatformBackend {
  public:
    FakePlatform() {
        engine::Platform::SetBackend(this);
        engine::Platform::ResetFreezeCount();
    }
    ~FakePlatform() override { engine::Platform::SetBackend(nullptr); }
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return browserOpens;
    }
    void Quit() override { ++quits; }
    void MoveTaskToBack() override { ++movesToBack; }
    int ApiLevel() override {
        if (apiLevelFails) throw std::runtime_error("the API level cannot be read");
        return apiLevel;
    }
    void Freeze(int milliseconds) override { frozen.push_back(milliseconds); }

    int apiLevel = 30;
    bool apiLevelFails = false;
    /// False for a system with no browser to start.
    bool browserOpens = true;
    std::vector<std::string> opened;
    std::vector<int> frozen;
    int quits = 0;
    int movesToBack = 0;
};

}  // namespace testing_support
