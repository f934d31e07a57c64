/*
 * Keeps a list of quality presets and the index of the current one. The list starts with ten
 * entries and cannot be replaced by an empty one; SetPresets and SetQualityLevel both keep level_
 * inside it.
 */
#include "engine/render/QualitySettings.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

QualitySettings::QualitySettings() {
    for (int i = 0; i < 10; ++i) presets_.push_back({"Level " + std::to_string(i), 1});
}

void QualitySettings::SetPresets(std::vector<QualityPreset> presets) {
    if (presets.empty()) throw std::invalid_argument("QualitySettings needs at least one preset");
    presets_ = std::move(presets);
    // A shorter list pulls the level down to its last preset: level 7 with 3 presets becomes 2.
    if (level_ >= count()) level_ = count() - 1;
}

std::vector<std::string> QualitySettings::names() const {
    std::vector<std::string> out;
    for (const QualityPreset& p : presets_) out.push_back(p.name);
    return out;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    if (index < 0 || index >= count()) {
        Log::Warning("No quality preset " + std::to_string(index) + "; the level stays " +
                     std::to_string(level_));
        return;
    }
    level_ = index;
    // Counts requests, so it grows even when the index equals the current level.
    if (applyExpensiveChanges) ++expensiveChanges_;
}

QualitySettings& QualitySettings::Current() {
    return RenderSystem::Current().quality();
}

}  // namespace engine
