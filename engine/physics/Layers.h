#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// The 32 named layers and which pairs of them collide; a process-wide project setting.
///
/// Preset names, the engine's own: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast" (skipped by
/// queries without a mask), 4 "Water", 5 "UI"; the rest are unnamed until the game names them
/// (SetName). Every pair collides until Physics::IgnoreLayerCollision says otherwise.
class Layers {
  public:
    /// Number of layers; masks are 32-bit ints with bit i for layer i.
    static constexpr int kCount = 32;

    /// Name of `layer` (0..31); empty for an unnamed or out-of-range layer.
    static const std::string& Name(int layer);
    /// Index of the layer called `name`, or -1.
    static int IndexOf(std::string_view name);
    /// Renames `layer` (0..31); an empty name makes it unnamed.
    static void SetName(int layer, std::string name);
    /// Restores the preset names.
    static void ResetNames();

    /// True when objects on layers `a` and `b` collide (and produce contacts and triggers).
    static bool Collide(int a, int b);
    /// Sets whether layers `a` and `b` collide (symmetric).
    static void SetCollide(int a, int b, bool collide);
    /// Mask of the layers that `layer` collides with.
    static std::int32_t CollisionMask(int layer);
    /// Mask of the layers that any layer in `layers` collides with.
    static std::int32_t CollisionMaskOfSet(std::int32_t layers);
    /// Makes every pair collide again.
    static void ResetCollisionMatrix();
    /// Changes each time the matrix changes, so the physics world can drop stale pairs.
    static std::uint32_t MatrixVersion();
};

/// A set of layers as a 32-bit int, bit i for layer i.
struct LayerMask {
    /// The bits; 0 means no layer.
    std::int32_t value = 0;

    /// Index of the layer called `name`, or -1.
    static int NameToLayer(std::string_view name) { return Layers::IndexOf(name); }
    /// Name of `layer`; empty when unnamed.
    static std::string LayerToName(int layer) { return Layers::Name(layer); }
    /// Mask of the named layers; unknown names add nothing.
    static std::int32_t GetMask(std::initializer_list<std::string_view> names);
    /// Mask of the named layers, e.g. GetMask("Default", "Water").
    template <class... Names>
    static std::int32_t GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    /// True when `layer` is in the set.
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1; }
    operator std::int32_t() const { return value; }
};

}  // namespace engine
