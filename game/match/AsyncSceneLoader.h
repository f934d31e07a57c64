#pragma once
#include <memory>
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {
class AsyncOperation;
}

namespace Game::UI {

/// Loads a scene asynchronously behind a drawn progress bar and a turning spinner: half a second
/// of stillness, then the load, the bar following its progress until the scene is there.
class AsyncSceneLoader : public engine::Component {
  public:
    /// A picture cut from a sheet: the rectangle (pixels, rows from the top) of `texture`.
    struct Sprite {
        std::shared_ptr<const engine::PixelImage> texture;
        int x = 0, y = 0, width = 0, height = 0;
    };
    /// Where one pass draws: rectangles in screen pixels, y downward.
    struct Layout {
        engine::Rect back, bar, spinner;
        float angle = 0.f;
        /// While false the load waits at 0.9 with the new scene held back.
        bool allowActivation = true;
    };
    /// Seconds before the load starts and the spinner turns.
    static constexpr float StartDelay = 0.5f;
    /// The spinner turns by SpinStep degrees every SpinPeriod seconds.
    static constexpr float SpinPeriod = 0.1f;
    static constexpr float SpinStep = 5.f;

    // ---- Scene settings ----
    Sprite Spinner, Back, Bar;

    // ---- Run-time state ----
    engine::PixelImage spinner, back, bar;
    float progress = 0.f;
    bool loading = false;
    float angle = 0.f;
    /// While false the load waits at 0.9 with the new scene held back.
    bool allowActivation = true;

    /// Starts the load of `scene` with the progress display.
    void LoadScene(const std::string& scene);
    /// The rectangles of the display on a screen of `width` × `height` pixels.
    Layout LayoutFor(int width, int height) const;
    /// The sprite's pixel block as a picture of its own; empty when the rectangle leaves its sheet.
    static engine::PixelImage CopySprite(const Sprite& sprite);

    void OnCreate() override;
    void OnGui() override;

  private:
    engine::Routine Loading(std::string scene);
    void Rotate() { angle -= SpinStep; }
};

}  // namespace Game::UI
