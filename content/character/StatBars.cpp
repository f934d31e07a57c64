/*
 * Builds two captioned slider bars and ties them to the hero's health and stamina. A value reaches
 * the screen through the slider, whose change callback sets how much of the fill image is drawn.
 * Behind each fill lies a glow with its own Animator, and the Blink state sets that glow's alpha
 * through a state behaviour. Both animators take the same controller, so nothing belonging to a
 * single bar may be stored in it. Linking comes last and needs the hero to be in the scene
 * already.
 */
#include "content/character/StatBars.h"

#include <algorithm>
#include <memory>
#include <string>

#include "character/StatBar.h"
#include "content/core/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "player/Player.h"

namespace content {
namespace {

using engine::GameObject;
using Game::Character::Stats::StatBar;

constexpr engine::Color kHealthColor{0.82f, 0.14f, 0.14f, 1.f};
constexpr engine::Color kStaminaColor{0.16f, 0.5f, 0.95f, 1.f};
/// Seconds a change blink lasts.
constexpr float kBlinkLength = 0.4f;
/// How far the blink's glow reaches out of the bar, canvas units.
constexpr float kGlowReach = 6.f;

/// Fades the glow of a stat bar out over one pass of the blink state.
class BlinkFade : public engine::StateMachineBehaviour {
  public:
    // Alpha falls in a straight line over the pass: 0.9 at the start, 0.45 at normalizedTime 0.5
    // and 0 at 1. The clamp keeps it from going negative if the time runs past 1.
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int) override {
        SetAlpha(animator, 0.9f * (1.f - std::min(state.normalizedTime, 1.f)));
    }
    // The last update may come a little before the pass is complete, so leaving the state clears
    // whatever glow remains.
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        SetAlpha(animator, 0.f);
    }

  private:
    // Finds the image through the animator it is given, which lets one behaviour serve both bars
    // without fields of its own.
    static void SetAlpha(engine::Animator& animator, float alpha) {
        if (auto* image = animator.gameObject().GetComponent<engine::Image>()) image->color.a = alpha;
    }
};

/// Quiet until the trigger "Blink", then one fading pass; a new change restarts it.
engine::ControllerPtr BlinkController() {
    // Made on the first call; later calls return the same pointer.
    static const engine::ControllerPtr controller = [] {
        auto ctrl = std::make_shared<engine::AnimatorController>("StatBlink");
        ctrl->AddParameter("Blink", engine::AnimatorParameterType::Trigger);
        engine::AnimatorLayer& layer = ctrl->AddLayer("Base");
        layer.AddState("Quiet");
        engine::AnimatorState& blink = layer.AddState("Blink");
        blink.length = kBlinkLength;
        blink.loop = false;
        blink.AddBehaviour<BlinkFade>();
        blink.AddTransition("Quiet").ExitTime(1.f).Duration(0.f);
        engine::AnimatorTransition& in = layer.AddAnyStateTransition("Blink");
        in.When(engine::AnimatorConditionMode::If, "Blink").Duration(0.f);
        // A change can come while the fade is still running, so Blink has to be allowed to enter
        // itself.
        in.canTransitionToSelf = true;
        layer.defaultState = "Quiet";
        return ctrl;
    }();
    return controller;
}

/// A child stretched over `parent`, grown by `grow` on each side (negative insets it).
GameObject& Inset(GameObject& parent, const std::string& name, float grow) {
    GameObject& go = ui::Stretched(parent, name);
    // On a stretched rect the size delta is added to the parent's size and shared by both sides,
    // hence the doubling: a grow of 6 gives 12, which is 6 past each edge.
    ui::RectOf(go).SetSizeDelta({2.f * grow, 2.f * grow});
    return go;
}

StatBar& Bar(GameObject& game, const std::string& name, const std::string& caption, const ui::Place& at,
             engine::Color color) {
    GameObject& bar = engine::RectTransform::CreateChild(game, name);
    // Anchor and pivot are the same point, so the position is the offset between matching corners:
    // {0, 1} with {20, -14} puts the bar's top left corner 20 right of and 14 below the parent's.
    ui::RectOf(bar).SetAnchors(at.anchor, at.anchor);
    ui::RectOf(bar).SetPivot(at.anchor);
    ui::RectOf(bar).SetSizeDelta(at.size);
    ui::RectOf(bar).SetAnchoredPosition(at.position);
    auto& backing = bar.AddComponent<engine::Image>();
    backing.color = ui::kButtonColor;
    backing.raycastTarget = false;

    // The glow lies behind the fill, so only its rim round the bar shows.
    GameObject& glow = Inset(bar, "Blink", kGlowReach);
    auto& glowImage = glow.AddComponent<engine::Image>();
    glowImage.color = {color.r, color.g, color.b, 0.f};
    glowImage.raycastTarget = false;
    glow.AddComponent<engine::Animator>(BlinkController());

    GameObject& fill = Inset(bar, "Fill", -ui::kOutlineWidth);
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.raycastTarget = false;
    ui::Outline(bar, ui::kOutlineColor);
    // The text size follows the bar's height, rounded down: a height of 26 gives 18.
    ui::Caption(bar, caption, int(at.size.y * 0.7f));

    auto& slider = bar.AddComponent<engine::Slider>();
    slider.fillRect = fill;
    engine::Ref<engine::Image> shown(fillImage);
    // The callback has to be registered before the first SetValue below, or that value would not
    // reach the fill image.
    slider.onValueChanged.Add(slider, [shown](float value) {
        if (engine::Image* image = shown.Get()) image->SetFillAmount(value);
    });
    slider.SetValue(1.f);

    auto& display = bar.AddComponent<StatBar>();
    display.DoSetColor = true;
    display.BarColor = color;
    return display;
}

/// Links a stat to its bar and shows its present values.
void Link(Game::Character::Stats::CharacterStat& stat, StatBar& bar) {
    stat.StatDisplay = bar;
    bar.Setup(stat.Max, stat.Current);
}

}  // namespace

StatBars BuildStatBars(GameObject& game) {
    StatBars out;
    // Health covers 14 to 44 units below the top edge and stamina starts at 48, so a taller health
    // bar means moving the stamina bar down too.
    out.health = &Bar(game, "HealthBar", "Health", {{0.f, 1.f}, {20.f, -14.f}, {300.f, 30.f}}, kHealthColor);
    out.stamina =
        &Bar(game, "StaminaBar", "Stamina", {{0.f, 1.f}, {20.f, -48.f}, {300.f, 26.f}}, kStaminaColor);
    auto* hero = game.world().FindObjectOfType<Game::Character::Player>(true);
    // Without a hero the caller still gets two valid bars, full and linked to no stat.
    if (!hero) {
        engine::Log::Warning("StatBars: the scene has no hero to show the health and stamina of");
        return out;
    }
    Link(hero->Health, *out.health);
    Link(hero->stats.stamina, *out.stamina);
    return out;
}

}  // namespace content
