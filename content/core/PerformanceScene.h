#pragma once

namespace engine {
class World;
class Scene;
}  // namespace engine

namespace content {

/// The first-run benchmark's scene "PerformanceDetecting": a small street of boxes to render, a
/// frame-rate test and then an object-making test, the progress display, the too-slow panel and
/// the loaders back to the menu and to the bonus game.
void PerformanceScene(engine::World& world, engine::Scene& scene);

/// The menu's side: sends a device not measured yet to the benchmark scene.
void AddPerformanceCheck(engine::World& world);

}  // namespace content
