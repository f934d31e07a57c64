#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/render/GuiRenderer.h"
#include "engine/render/UiPainter.h"

struct ImFont;

namespace engine {

class SdlWindow;

/// Draws the retained interface (engine/ui) and world-space texts through Dear ImGui's
/// background draw list, under the immediate-mode panels that OnGui draws with ImGui itself.
/// The font is a CJK face from the system's fonts; its glyphs are built from the texts actually
/// drawn, so a text with characters not yet in the atlas rebuilds it before the next frame.
class ImGuiRenderer : public GuiRenderer {
  public:
    /// The system's Chinese-capable face.
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    /// Pixels of the atlas's glyphs; larger texts are scaled.
    static constexpr float kFontPixels = 32.f;

    /// On `window`'s context (kept by reference). One at a time: ImGui has one current context.
    explicit ImGuiRenderer(SdlWindow& window);
    ~ImGuiRenderer() override;
    ImGuiRenderer(const ImGuiRenderer&) = delete;
    ImGuiRenderer& operator=(const ImGuiRenderer&) = delete;

    void BeginFrame(World& world) override;
    void EndFrame(World& world, const std::vector<TextDraw>& worldTexts) override;
    void DrawLastFrame(float scale) override;
    /// Feeds an SDL event to ImGui (mouse and keys for the panels).
    void ProcessEvent(const void* sdlEvent);
    /// Adds the characters of `text` to the glyphs wanted; true when some were new.
    bool NoteText(const std::string& text);
    /// Characters asked for so far and put in the atlas.
    std::size_t glyphCount() const { return built_.size(); }
    /// The atlas's font draws the character (UTF-32) with its own glyph, not a fallback.
    bool HasGlyph(unsigned character) const;

  private:
    void RebuildFont();
    void DrawPaint(const UiPaint& paint, float screenHeight);

    SdlWindow& window_;
    std::vector<UiPaint> paints_;  // the interface of the frame, kept for its storage
    std::set<unsigned> wanted_;
    std::set<unsigned> built_;
    ImFont* font_ = nullptr;
    std::vector<unsigned short> ranges_;
    bool fontFound_ = true;
    bool drawn_ = false;
};

}  // namespace engine
