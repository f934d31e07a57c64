/*
 * Draws rectangles and texts through ImGui's background list and keeps the font atlas in step with
 * the characters in use. Drawing a text adds its characters to wanted_, and the next BeginFrame
 * rebuilds the atlas if that set has outgrown built_. EndFrame queues the world texts and the
 * interface, then renders them; DrawLastFrame replays that draw data until another frame begins.
 */
#include "engine/render/ImGuiRenderer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/render/SdlWindow.h"

namespace engine {

namespace {
ImU32 ToImGui(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}
}  // namespace

ImGuiRenderer::ImGuiRenderer(SdlWindow& window) : window_(window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini in the working folder
    ImGui::StyleColorsDark();
    // Both back ends attach to the current ImGui context, so it is created first; the destructor
    // takes things down in the opposite order.
    ImGui_ImplSDL2_InitForOpenGL(window.handle(), window.context());
    ImGui_ImplOpenGL3_Init("#version 330 core");
    fontFound_ = std::filesystem::exists(kFontPath);
    if (!fontFound_)
        Log::Warning(std::string("No CJK font at ") + kFontPath + "; the interface uses ImGui's own");
    // Building here gives font_ a value before any text is measured or drawn.
    NoteText(" ");
    RebuildFont();
}

ImGuiRenderer::~ImGuiRenderer() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void ImGuiRenderer::ProcessEvent(const void* sdlEvent) {
    ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
}

bool ImGuiRenderer::NoteText(const std::string& text) {
    bool fresh = false;
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end) {
        unsigned c = 0;
        int n = ImTextCharFromUtf8(&c, p, end);
        // Stops at a character that consumes no bytes, since p would no longer advance and the
        // loop would not end.
        if (n <= 0) break;
        p += n;
        // Only a first insertion counts as fresh: "aab" adds two characters, and noting it again
        // returns false.
        if (c != 0 && wanted_.insert(c).second) fresh = true;
    }
    return fresh;
}

bool ImGuiRenderer::HasGlyph(unsigned character) const {
    // The range check comes before the cast, which could otherwise cut a large code point down to
    // a different character.
    return font_ && character <= IM_UNICODE_CODEPOINT_MAX && font_->FindGlyphNoFallback(ImWchar(character));
}

void ImGuiRenderer::RebuildFont() {
    // Printable ASCII for the panels, plus every character the texts used so far.
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesDefault());
    for (unsigned c : wanted_)
        if (c <= IM_UNICODE_CODEPOINT_MAX) builder.AddChar(ImWchar(c));
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    // ImGui keeps a pointer to the ranges instead of a copy, so they are stored in a member and
    // not left in the local vector.
    ranges_.assign(ranges.begin(), ranges.end());

    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // This frees the old fonts, so font_ dangles until it is assigned again on the next line.
    atlas.Clear();
    font_ = fontFound_ ? atlas.AddFontFromFileTTF(kFontPath, kFontPixels, nullptr, ranges_.data()) : nullptr;
    if (!font_) font_ = atlas.AddFontDefault();
    atlas.Build();
    // The texture on the GPU still holds the old atlas and has to be replaced along with it.
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    // Characters the font lacks are counted as built too, so they do not cause a rebuild every
    // frame.
    built_ = wanted_;
}

void ImGuiRenderer::BeginFrame(World&) {
    // Comparing sizes is enough because wanted_ only grows and built_ is a copy of it. The rebuild
    // must come before NewFrame, as ImGui locks the atlas during a frame.
    if (built_.size() != wanted_.size()) RebuildFont();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    immediateModeFrameOpen_ = true;
}

void ImGuiRenderer::DrawPaint(const UiPaint& paint, float screenHeight) {
    // Our pixels count from the bottom; ImGui's points from the top, scaled on dense screens.
    const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    // On a 720-pixel-high screen with scale 2, pixel (100, 700) becomes point (50, 10).
    auto toImGui = [&](float x, float y) { return ImVec2(x / scale.x, (screenHeight - y) / scale.y); };
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const Vector2 lo = paint.rect.min, hi = paint.rect.max();
    if (paint.kind == UiPaint::Kind::Rect) {
        // ImGui wants the top-left corner first, which after the flip is the low x with the high
        // y.
        list.AddRectFilled(toImGui(lo.x, hi.y), toImGui(hi.x, lo.y), ToImGui(paint.color));
        return;
    }
    // A character new to the atlas gets the fallback glyph in this frame and its own, if the font
    // has it, after the next BeginFrame.
    NoteText(paint.text);
    const float size = paint.pixelSize / scale.y;
    ImVec2 extent = font_->CalcTextSizeA(size, FLT_MAX, 0.f, paint.text.c_str());
    ImVec2 centre = toImGui(paint.rect.center().x, paint.rect.center().y);
    // Text is placed by its top-left corner: an 80 x 20 extent centred on (200, 100) starts at
    // (160, 90).
    list.AddText(font_, size, ImVec2(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f),
                 ToImGui(paint.color), paint.text.c_str());
}

void ImGuiRenderer::EndFrame(World& world, const std::vector<TextDraw>& worldTexts) {
    const float height = window_.size().y;
    // The list draws in the order of adding, so world texts go first and the interface covers
    // them.
    for (const TextDraw& t : worldTexts) {
        UiPaint paint;
        paint.kind = UiPaint::Kind::Text;
        paint.rect.min = t.screen;
        paint.color = t.color;
        paint.text = t.text;
        paint.pixelSize = t.pixelSize;
        DrawPaint(paint, height);
    }
    UiPainter::Paint(world, paints_);
    for (const UiPaint& paint : paints_) DrawPaint(paint, height);
    immediateModeFrameOpen_ = false;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    drawn_ = true;
}

void ImGuiRenderer::DrawLastFrame(float scale) {
    // The draw data stays valid until the next NewFrame; a larger framebuffer scale makes the
    // back end draw the same points over more pixels.
    ImDrawData* data = ImGui::GetDrawData();
    if (!drawn_ || !data || !data->Valid) return;
    const ImVec2 kept = data->FramebufferScale;
    data->FramebufferScale = ImVec2(kept.x * scale, kept.y * scale);
    ImGui_ImplOpenGL3_RenderDrawData(data);
    // Without restoring the scale, repeated calls would compound it: a scale of 2 would act as 4
    // the second time.
    data->FramebufferScale = kept;
}

}  // namespace engine
