/*
 * Gathers a world's registered cameras, renderers and lights into a RenderFrame and hands it to
 * the back end. The lists hold plain pointers, so a component must remove itself before it dies.
 * Building a frame sets the size, settings and light, compacts the renderer list, lets each
 * renderer cache its data for the frame, and then fills one pass per camera in depth order. The
 * Render phase draws and opens the interface drawing, which the Present phase finishes.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Light.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
template <class T>
void Erase(std::vector<T*>& list, T& item) {
    std::erase(list, &item);
}
}  // namespace

RenderSystem::RenderSystem() : backend_(std::make_unique<NullBackend>()) {}
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Of(World& world) {
    RenderSystem* system = world.FindSystem<RenderSystem>();
    if (!system)
        system =
            &world.AdoptSystem(std::make_unique<RenderSystem>(), {FramePhase::Render, FramePhase::Present});
    // The constructor leaves world_ null; it is set here, and Render and PresentFrame skip the
    // interface calls while it is null.
    system->world_ = &world;
    return *system;
}

RenderSystem& RenderSystem::Current() {
    return Of(World::Current());
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    if (!backend) throw std::invalid_argument("RenderSystem needs a back end");
    backend_ = std::move(backend);
}

void RenderSystem::AddCamera(Camera& camera) {
    cameras_.push_back(&camera);
}
void RenderSystem::RemoveCamera(Camera& camera) {
    Erase(cameras_, camera);
}
void RenderSystem::AddRenderer(Renderer& renderer) {
    // A slot of 0 or more means the renderer is already listed, so adding it again cannot make it
    // draw twice.
    if (renderer.renderSlot_ >= 0) return;
    renderer.renderSlot_ = int(renderers_.size());
    renderers_.push_back(&renderer);
}
void RenderSystem::RemoveRenderer(Renderer& renderer) {
    // O(1), so a scene of many renderers leaves in linear time; the gap closes on the next read.
    if (renderer.renderSlot_ < 0) return;
    // Blanking the entry keeps the slots of the other renderers valid until CompactRenderers
    // renumbers them.
    renderers_[std::size_t(renderer.renderSlot_)] = nullptr;
    renderer.renderSlot_ = -1;
    renderersDirty_ = true;
}

void RenderSystem::CompactRenderers() const {
    if (!renderersDirty_) return;
    std::erase(renderers_, nullptr);
    // Erasing shifts later entries down: in [A, null, C], C moves from slot 2 to slot 1. A stale
    // slot would make RemoveRenderer blank the wrong entry.
    for (std::size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->renderSlot_ = int(i);
    renderersDirty_ = false;
}

const std::vector<Renderer*>& RenderSystem::renderers() const {
    CompactRenderers();
    return renderers_;
}
void RenderSystem::AddLight(Light& light) {
    lights_.push_back(&light);
}
void RenderSystem::RemoveLight(Light& light) {
    Erase(lights_, light);
}

std::vector<Camera*> RenderSystem::CamerasInDrawOrder() const {
    std::vector<Camera*> out = cameras_;
    // Lower depth draws first, and the stable sort keeps cameras of equal depth in the order they
    // were added.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

// Needs a compacted renderer list, because the loop does not check for null, and needs
// PrepareFrame to have run, because culling reads the cached bounds.
void RenderSystem::BuildPass(const Camera& camera, Vector2 targetSize, CameraPass& pass) const {
    const Transform& t = camera.transform();
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    pass.position = t.position();
    pass.right = t.right();
    pass.up = t.up();
    pass.targetSize = targetSize;
    pass.clearFlags = camera.clearFlags;
    pass.clearColor = camera.backgroundColor;
    // The pass may come from the previous frame; clearing drops its contents but keeps the
    // vectors' storage.
    pass.opaque.clear();
    pass.transparent.clear();
    pass.overlay.clear();
    pass.texts.clear();
    const FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(pass.projection * pass.view);
    for (const Renderer* r : renderers_) {
        if (!camera.DrawsLayer(r->gameObject().layer())) continue;
        if (!GeometryUtility::TestPlanesAABB(planes, r->frameBounds())) continue;
        r->Collect(pass);
    }
    // Blending mixes with what is already drawn, so the farthest surface goes first; equal
    // distances keep the order of collection.
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
}

// Picks the brightest directional light; other types are ignored, and on a tie the one added first
// wins. Without one, the frame's light fields are left untouched.
void RenderSystem::AddLighting(RenderFrame& frame) const {
    const Light* best = nullptr;
    for (const Light* l : lights_)
        if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
    if (!best) return;
    frame.lightDirection = best->transform().forward();
    frame.lightColor = {best->color.r * best->intensity, best->color.g * best->intensity,
                        best->color.b * best->intensity, 1.f};
}

RenderFrame RenderSystem::BuildFrame(int factor) const {
    RenderFrame frame;
    BuildFrameInto(frame, factor);
    return frame;
}

void RenderSystem::BuildFrameInto(RenderFrame& frame, int factor) const {
    factor = std::max(factor, 1);
    const Vector2 screen = screenSize();
    frame.width = int(screen.x) * factor;
    frame.height = int(screen.y) * factor;
    frame.settings = settings_;
    frame.vSyncCount = quality_.current().vSyncCount;
    // A reused frame still holds the last light, and AddLighting writes nothing when there is
    // none, so both fields are reset first.
    frame.lightDirection = Vector3(0.f);
    frame.lightColor = Color{0.f, 0.f, 0.f, 1.f};
    AddLighting(frame);
    CompactRenderers();
    for (const Renderer* r : renderers_) r->PrepareFrame();
    drawOrder_ = cameras_;
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Resizing keeps the surviving passes and their storage; BuildPass overwrites their contents.
    frame.passes.resize(drawOrder_.size());
    for (std::size_t i = 0; i < drawOrder_.size(); ++i)
        BuildPass(*drawOrder_[i], Vector2(float(frame.width), float(frame.height)), frame.passes[i]);
}

bool RenderSystem::Screenshot(const std::string& path, int factor) {
    // Builds a fresh frame rather than using frame_, so it also works when the back end shows no
    // frames and frame_ was never filled.
    PixelImage image = backend_->Capture(BuildFrame(factor));
    return image.WritePng(path);
}

void RenderSystem::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Render) {
        Render();
    } else if (phase == FramePhase::Present) {
        PresentFrame();
    }
}

void RenderSystem::Render() {
    if (backend_->showsFrames()) {
        BuildFrameInto(frame_);
        backend_->Draw(frame_);
    }
    // Stands outside the test above, so the interface drawing starts even when no frame was built.
    if (world_) backend_->BeginGui(*world_);
}

void RenderSystem::PresentFrame() {
    if (world_) backend_->Present(*world_);
}

}  // namespace engine
