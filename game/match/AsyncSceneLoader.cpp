/*
 * Runs one scene load at a time and draws its progress over the screen. LoadScene cuts the three
 * pictures, schedules the spinner and starts a routine; the routine waits, starts the load and
 * copies its progress each frame until it is done. OnGui reads that shared state and draws only
 * while the loading flag is set, so clearing the flag also hides the display.
 */
#include "match/AsyncSceneLoader.h"

#include <imgui.h>

#include <cmath>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/GuiRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace Game::UI {

namespace {

/// The picture's mean colour: the drawing layer has no textures of its own, so each picture is
/// drawn as a quad of its colour.
ImU32 MeanColour(const engine::PixelImage& image) {
    // An empty picture, which CopySprite returns for an unset or ill-fitting sprite, counts as
    // opaque white; leaving here also avoids dividing by zero.
    if (image.width <= 0 || image.height <= 0) return IM_COL32(255, 255, 255, 255);
    double sum[4] = {0, 0, 0, 0};
    // The bytes run channel by channel within each pixel, so i % 4 picks the channel, and each sum
    // is divided by the pixel count, not the byte count.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) sum[i % 4] += image.pixels[i];
    const double n = double(image.width) * double(image.height);
    return IM_COL32(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n), int(sum[3] / n));
}

// Turns the corners about the rectangle's centre. With y downward a positive angle looks
// clockwise, so the falling angle from Rotate turns the spinner counter-clockwise. The corners go
// round the edge in order, as a filled quad needs.
void DrawQuad(ImDrawList& list, const engine::Rect& r, float degrees, ImU32 colour) {
    const float c = std::cos(degrees * 3.14159265f / 180.f), s = std::sin(degrees * 3.14159265f / 180.f);
    const engine::Vector2 mid = r.center(), h = r.size * 0.5f;
    ImVec2 corners[4];
    const float sx[4] = {-1.f, 1.f, 1.f, -1.f}, sy[4] = {-1.f, -1.f, 1.f, 1.f};
    for (int i = 0; i < 4; ++i) {
        float x = sx[i] * h.x, y = sy[i] * h.y;
        corners[i] = ImVec2(mid.x + x * c - y * s, mid.y + x * s + y * c);
    }
    list.AddQuadFilled(corners[0], corners[1], corners[2], corners[3], colour);
}

}  // namespace

void AsyncSceneLoader::OnCreate() {
    ExposeMethod("Rotate", [this] { Rotate(); });
}

engine::PixelImage AsyncSceneLoader::CopySprite(const Sprite& sprite) {
    const engine::PixelImage* sheet = sprite.texture.get();
    if (!sheet) return {};  // no sprite set: nothing drawn
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.x < 0 || sprite.y < 0 ||
        sprite.x + sprite.width > sheet->width || sprite.y + sprite.height > sheet->height) {
        engine::Log::Error("AsyncSceneLoader: a sprite's rectangle lies outside its texture; drawn blank");
        return {};
    }
    engine::PixelImage copy(sprite.width, sprite.height);
    for (int row = 0; row < sprite.height; ++row)
        for (int col = 0; col < sprite.width; ++col)
            copy.Set(col, row, sheet->At(sprite.x + col, sprite.y + row));
    return copy;
}

void AsyncSceneLoader::LoadScene(const std::string& scene) {
    if (loading) return;  // one load; a second request would start the same scene twice
    loading = true;
    spinner = CopySprite(Spinner);
    back = CopySprite(Back);
    bar = CopySprite(Bar);
    InvokeRepeating("Rotate", StartDelay, SpinPeriod);
    StartRoutine(Loading(scene));
}

// The name is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the first wait.
engine::Routine AsyncSceneLoader::Loading(std::string scene) {
    co_await engine::Wait(StartDelay);
    std::shared_ptr<engine::AsyncOperation> op = world().LoadSceneAsync(scene);
    if (op) op->allowSceneActivation = allowActivation;
    if (!op) {
        engine::Log::Error("AsyncSceneLoader: no scene named '" + scene + "'");
        // Clearing the flag lets a later LoadScene try again after a wrong name.
        loading = false;
        CancelInvoke("Rotate");
        co_return;
    }
    while (!op->isDone()) {
        // Copied again each frame so that a change of allowActivation during the load takes
        // effect.
        op->allowSceneActivation = allowActivation;
        progress = op->progress();
        co_await engine::NextFrame();
    }
    progress = op->progress();
    loading = false;
}

// On 800 by 600 at half progress the back is 640 by 30 at (80, 480), the bar is 320 wide from the
// same corner, and the spinner is an 80 pixel square at (360, 100).
AsyncSceneLoader::Layout AsyncSceneLoader::LayoutFor(int width, int height) const {
    const float w = float(width), h = float(height);
    Layout out;
    out.back = {{0.1f * w, 0.8f * h}, {0.8f * w, 0.05f * h}};
    out.bar = {out.back.min, {0.8f * w * progress, 0.05f * h}};
    const float side = float(width / 10);
    out.spinner = {{float(width / 2 - width / 20), float(height / 6)}, {side, side}};
    out.angle = angle;
    return out;
}

void AsyncSceneLoader::OnGui() {
    if (!loading || !engine::GuiRenderer::ImmediateModeFrameOpen()) return;
    const engine::Vector2 screen = engine::RenderSystem::Of(world()).screenSize();
    const Layout layout = LayoutFor(int(screen.x), int(screen.y));
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    DrawQuad(list, layout.back, 0.f, MeanColour(back));
    if (layout.bar.width() > 0.f) DrawQuad(list, layout.bar, 0.f, MeanColour(bar));
    DrawQuad(list, layout.spinner, layout.angle, MeanColour(spinner));
}

}  // namespace Game::UI
