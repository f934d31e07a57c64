#pragma once
#include <string>

#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"

namespace Game::Weapons {

/// A standalone vertical health bar drawn in the immediate-mode GUI pass: the empty bar 50 by
/// 200 pixels at (PosX, PosY) times the screen, the full part rising from its bottom.
class HealthBar : public engine::Component, public Game::Core::SceneSingleton<HealthBar> {
  public:
    static constexpr const char* ClassName = "HealthBar";
    static constexpr float Width = 50.f;
    static constexpr float Height = 200.f;

    /// A screen rectangle in pixels, origin top-left.
    struct Rect {
        float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    };

    /// Position as fractions of the screen's width and height.
    float PosX = 0.f, PosY = 0.f;
    /// Names of the bar's textures.
    std::string HealthBarFull, HealthBarEmpty;
    /// 0..100.
    float health = 100.f;

    /// The value; a negative one, and a value that is not a number, show the thinnest bar (0.1).
    void SetHealth(float value);
    Rect EmptyRect(float screenWidth, float screenHeight) const;
    /// The full part: health / 100 of the bar less a margin that shrinks to 0 at full health,
    /// aligned to the empty bar's bottom and never taller than it.
    Rect FullRect(float screenWidth, float screenHeight) const;

    void OnCreate() override { RegisterInstance(*this); }
    void OnDestroy() override { UnregisterInstance(*this); }
    void OnGui() override;
};

}  // namespace Game::Weapons
