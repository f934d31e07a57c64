#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Color.h"

namespace engine {

/// How a surface is drawn: a colour with alpha (alpha below 1 draws see-through, blended after
/// the opaque surfaces) and an emission added after lighting. Shared between renderers through a
/// shared_ptr; Renderer::material() gives a renderer its own copy.
class Material {
  public:
    Material() = default;
    explicit Material(std::string name, Color color = {}) : name(std::move(name)), color(color) {}

    std::string name;
    /// The main colour; default opaque white.
    Color color;
    /// Added to the lit colour, unaffected by light and alpha; default black (none).
    Color emission{0.f, 0.f, 0.f, 1.f};
    /// Named numbers a renderer may read (a line's "_Progress").
    std::map<std::string, float, std::less<>> floats;

    void SetFloat(const std::string& key, float value) { floats[key] = value; }
    /// The named number, or `fallback` when it was never set.
    float GetFloat(std::string_view key, float fallback = 0.f) const {
        auto it = floats.find(key);
        return it == floats.end() ? fallback : it->second;
    }

    /// A new shared material.
    static std::shared_ptr<Material> Create(std::string name, Color color = {}) {
        return std::make_shared<Material>(std::move(name), color);
    }
};

}  // namespace engine
