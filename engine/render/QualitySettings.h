#pragma once
#include <string>
#include <vector>

namespace engine {

/// One step of the graphics quality list. What a preset renders is the project's choice; the
/// engine applies the swap interval.
struct QualityPreset {
    std::string name;
    /// 0 draws as fast as possible, 1 waits for every display refresh.
    int vSyncCount = 1;
};

/// The quality presets of one World by index, and the current one. Reached through
/// QualitySettings::Current() or RenderSystem::quality().
class QualitySettings {
  public:
    /// Ten presets named "Level 0" to "Level 9"; the current level is 0.
    QualitySettings();

    /// Replaces the list; the current level is clamped into it. An empty list is refused
    /// (std::invalid_argument).
    void SetPresets(std::vector<QualityPreset> presets);
    const std::vector<QualityPreset>& presets() const { return presets_; }
    /// The presets' names, in index order.
    std::vector<std::string> names() const;
    int count() const { return int(presets_.size()); }

    int GetQualityLevel() const { return level_; }
    /// Selects the preset at `index`; an index outside the list is logged and ignored. Expensive
    /// changes (a new swap interval) are applied now when asked, else at the next window change.
    void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    const QualityPreset& current() const { return presets_[std::size_t(level_)]; }
    /// Counts every applied expensive change, so a back end notices one.
    int expensiveChanges() const { return expensiveChanges_; }

    /// The settings of the current world; throws std::logic_error when there is no world.
    static QualitySettings& Current();

  private:
    std::vector<QualityPreset> presets_;
    int level_ = 0;
    int expensiveChanges_ = 0;
};

}  // namespace engine
