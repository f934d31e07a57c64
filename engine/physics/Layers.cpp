/*
 * Holds the layer names and a symmetric collision matrix, one 32-bit row per layer, in a single
 * process-wide state object. Out-of-range layers are turned away before they can index an array.
 * The version number moves with the matrix, so a reader can compare it with a remembered value.
 */
#include "engine/physics/Layers.h"

#include <array>
#include <bit>

namespace engine {
namespace {

constexpr std::int32_t kAll = -1;

std::array<std::string, Layers::kCount> PresetNames() {
    std::array<std::string, Layers::kCount> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

struct LayerState {
    std::array<std::string, Layers::kCount> names = PresetNames();
    std::array<std::int32_t, Layers::kCount> matrix = [] {
        std::array<std::int32_t, Layers::kCount> m{};
        m.fill(kAll);
        return m;
    }();
    std::uint32_t version = 1;
};

// Built on first use, so it is ready even for calls made during static initialisation.
LayerState& State() {
    static LayerState state;
    return state;
}

bool Valid(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

std::int32_t Bit(int layer) {
    // The shift is unsigned so that layer 31 reaches the sign bit without signed overflow.
    return std::int32_t(std::uint32_t(1) << layer);
}

}  // namespace

const std::string& Layers::Name(int layer) {
    static const std::string empty;
    return Valid(layer) ? State().names[std::size_t(layer)] : empty;
}

int Layers::IndexOf(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them, layer 3 among the presets.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (State().names[std::size_t(i)] == name) return i;
    return -1;
}

void Layers::SetName(int layer, std::string name) {
    if (Valid(layer)) State().names[std::size_t(layer)] = std::move(name);
}

void Layers::ResetNames() {
    State().names = PresetNames();
}

bool Layers::Collide(int a, int b) {
    return Valid(a) && Valid(b) && (State().matrix[std::size_t(a)] & Bit(b)) != 0;
}

void Layers::SetCollide(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    auto& m = State().matrix;
    // Both rows change together, which keeps Collide(a, b) equal to Collide(b, a).
    if (collide) {
        m[std::size_t(a)] |= Bit(b);
        m[std::size_t(b)] |= Bit(a);
    } else {
        m[std::size_t(a)] &= ~Bit(b);
        m[std::size_t(b)] &= ~Bit(a);
    }
    // Counts up even when the pair already had this setting.
    ++State().version;
}

std::int32_t Layers::CollisionMask(int layer) {
    return Valid(layer) ? State().matrix[std::size_t(layer)] : 0;
}

std::int32_t Layers::CollisionMaskOfSet(std::int32_t layers) {
    auto bits = std::uint32_t(layers);
    if (std::has_single_bit(bits)) return State().matrix[std::size_t(std::countr_zero(bits))];
    std::int32_t mask = 0;
    // `bits & (bits - 1)` clears the lowest set bit: 0b10010 visits layer 1, then layer 4, and
    // then stops.
    for (; bits != 0; bits &= bits - 1) mask |= State().matrix[std::size_t(std::countr_zero(bits))];
    return mask;
}

void Layers::ResetCollisionMatrix() {
    State().matrix.fill(kAll);
    ++State().version;
}

std::uint32_t Layers::MatrixVersion() {
    return State().version;
}

std::int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::int32_t mask = 0;
    for (std::string_view name : names) {
        int layer = Layers::IndexOf(name);
        if (layer >= 0) mask |= Bit(layer);
    }
    return mask;
}

}  // namespace engine
