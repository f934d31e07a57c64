/*
 * Drives sliders that show where the player stands between the zone's current circle and its next
 * one. OnFrame measures the player's signed distance to each rim, negative inside, and the zone's
 * IsReducing chooses WhileShrinking or WhilePausing. Both use rememberedRadius: the pause stores
 * the radius there, and the shrink measures its progress against it.
 */
#include "match/PositionsSlidersManager.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "match/Zone.h"
#include "player/Player.h"

namespace Game::GlobalComponent {

namespace {

/// Below this a length counts as none: the ratios that divide by it have no meaning there.
constexpr float kTiny = 1e-4f;

void Set(const engine::Ref<engine::Slider>& slider, float value) {
    if (engine::Slider* s = slider.Get()) s->SetValue(value);
}

float Get(const engine::Ref<engine::Slider>& slider) {
    const engine::Slider* s = slider.Get();
    return s ? s->value() : 0.f;
}

}  // namespace

void PositionsSlidersManager::OnStart() {
    zone = Zone::Instance();
    ShowSliders(false);
}

void PositionsSlidersManager::ShowSliders(bool shown) {
    for (const auto* slider : {&PlayerSlider, &CurrentCircleSlider, &NextCircleSlider})
        if (engine::Slider* s = slider->Get(); s && s->gameObject().activeSelf() != shown)
            s->gameObject().SetActive(shown);
}

void PositionsSlidersManager::OnFrame() {
    const Zone* z = zone.Get();
    ShowSliders(z && z->IsActive);
    if (!z || !z->IsActive) return;
    const Character::Player* player = z->Player.Get();
    if (!player) return;
    const engine::Vector3 at = player->transform().position();
    const float dn = glm::distance(at, z->NextZoneCenter()) - z->NextZoneRadius;
    const float dc = glm::distance(at, z->CurrentZoneCenter) - z->CurrentZoneRadius;
    if (z->IsReducing)
        WhileShrinking(*z, at, dn);
    else
        WhilePausing(*z, dn, dc);
}

void PositionsSlidersManager::WhileShrinking(const Zone& z, const engine::Vector3& player, float dn) {
    // Seen first in the middle of a shrink: the radius now is the best known start.
    rememberedRadius = std::max(rememberedRadius, z.CurrentZoneRadius);
    const float span = rememberedRadius - z.NextZoneRadius;
    // The part of the shrink already done: from 100 toward 40 with the radius now 70, 1 - 30 / 60
    // gives 0.5. With no span to shrink over, the slider is full.
    Set(CurrentCircleSlider, span > kTiny ? 1.f - (z.CurrentZoneRadius - z.NextZoneRadius) / span : 1.f);
    if (dn < 0.f) {
        Set(PlayerSlider, 0.f);
        return;
    }
    const engine::Vector3 a = Zone::NearestPointOnCircle(player, z.NextZoneCenter(), z.NextZoneRadius);
    const engine::Vector3 b = Zone::NearestPointOnCircle(player, z.CurrentZoneCenter, z.CurrentZoneRadius);
    const float between = glm::distance(a, b);
    const float fromNext = glm::distance(a, player);
    // Where the two circles meet beside the player, he is on them (0) or beyond both (1).
    const float share = between > kTiny ? fromNext / between : (fromNext > kTiny ? 1.f : 0.f);
    // Fits the player's share into the part the current circle has not covered yet: halfway
    // between the rims with that slider at 0.5 gives 0.5 * 0.5 = 0.25. The value is read back from
    // the slider, so it has to be set earlier in the same call.
    Set(PlayerSlider, share * (1.f - Get(CurrentCircleSlider)));
}

void PositionsSlidersManager::WhilePausing(const Zone& z, float dn, float dc) {
    // A radius that differs from the remembered one marks a new pause, as after a shrink, so the
    // circle sliders are reset once and not on every frame.
    if (rememberedRadius != z.CurrentZoneRadius) {
        rememberedRadius = z.CurrentZoneRadius;
        rememberedCenter = z.CurrentZoneCenter;
        Set(CurrentCircleSlider, offset);
        Set(NextCircleSlider, offset);
    }
    // Between the rims the value is the player's part of the gap: 30 outside the next circle and
    // 10 inside the current one gives 30 / (30 + 10) = 0.75.
    if (dn < 0.f)
        Set(PlayerSlider, 0.f);
    else if (dc > 0.f)
        Set(PlayerSlider, 1.f);
    else
        Set(PlayerSlider, dn - dc > kTiny ? dn / (dn - dc) : 0.f);
}

}  // namespace Game::GlobalComponent
