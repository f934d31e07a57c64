#pragma once
#include "character/CharacterStatDisplay.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace Game::Character::Stats {

/// A stat shown as a whole number in a text on the same object.
class StatText : public CharacterStatDisplay {
  public:
    /// The text on the object; looked up once. Without one "Can't find Text" is logged once and
    /// the component disables itself.
    engine::Text* Text();

    /// The text = current rounded to a whole number, halves away from zero.
    void UpdateDisplayValue() override;
    void OnChanged(float) override {}

  private:
    engine::Ref<engine::Text> text;
    bool textLookedUp = false;
};

}  // namespace Game::Character::Stats
