#include <gtest/gtest.h>

#include <vector>

#include "core/SoundButtonToggle.h"
#include "core/SoundRig.h"
#include "core/SoundSliderController.h"
#include "engine/ui/PointerEventData.h"

namespace {

using sound_rig::SoundTest;
using Type = SoundManager::SoundType;

/// A music switch with its slider, as a settings panel holds them.
struct SoundWidgetsTest : SoundTest {
    engine::Toggle* toggle = nullptr;
    engine::Slider* slider = nullptr;

    /// Built from a template, so the widgets' fields are set before their creation hooks run,
    /// as a scene sets them.
    void Build(Type type) {
        engine::GameObject& panel = world->CreateTemplate("Panel", [type](engine::GameObject& root) {
            engine::GameObject& sliderObject = root.world().CreateObject("Slider", &root.transform());
            auto& slider = sliderObject.AddComponent<engine::Slider>();
            sliderObject.AddComponent<SoundSliderController>().SoundType = type;
            engine::GameObject& toggleObject = root.world().CreateObject("Toggle", &root.transform());
            toggleObject.AddComponent<engine::Toggle>();
            auto& widget = toggleObject.AddComponent<SoundButtonToggle>();
            widget.Type = type;
            widget.ValueSlider = &slider;
        });
        engine::GameObject& built = world->Instantiate(panel);
        slider = built.GetComponentInChildren<engine::Slider>();
        toggle = built.GetComponentInChildren<engine::Toggle>();
        world->Step();
    }
    void Click() {
        engine::PointerEventData data;
        toggle->OnPointerClick(data);
    }
};

TEST_F(SoundWidgetsTest, TurningASwitchOffStoresSilenceAndOnAgainHalfVolumeNotTheEarlierLevel) {
    SoundManager::instance().SetMusicValue(0.8f);
    Build(Type::Music);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);

    Click();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FLOAT_EQ(SoundManager::instance().GetMusicValue(), 0.f);
    EXPECT_FLOAT_EQ(slider->value(), 0.f);

    Click();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(SoundManager::instance().GetMusicValue(), 0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(SoundWidgetsTest, TheSwitchShowsVolumeChangesWithoutOverridingThem) {
    SoundManager::instance().SetSoundValue(0.f);
    Build(Type::Sound);
    EXPECT_FALSE(toggle->isOn());

    // A volume raised elsewhere turns the switch on and keeps its own level, although the switch
    // hears it before the manager has stored it: the switch sets no volume of its own.
    std::vector<float> heard;
    SoundManager::instance().SoundChanged.Add([&heard](float value) { heard.push_back(value); });
    SoundManager::instance().SetSoundValue(0.3f);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(SoundManager::instance().GetSoundValue(), 0.3f);
    EXPECT_EQ(heard, std::vector<float>{0.3f});
    EXPECT_FLOAT_EQ(slider->value(), 0.f);

    SoundManager::instance().SetSoundValue(0.f);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FLOAT_EQ(SoundManager::instance().GetSoundValue(), 0.f);
}

TEST_F(SoundWidgetsTest, ASwitchDestroyedBeforeAVolumeChangeIsNotReached) {
    Build(Type::Sound);
    world->Destroy(toggle->gameObject());
    world->Step();
    SoundManager::instance().SetSoundValue(0.4f);
    EXPECT_FLOAT_EQ(SoundManager::instance().GetSoundValue(), 0.4f);
}

}  // namespace
