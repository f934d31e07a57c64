/*
 * Runs the base surface check on each physics step and advances a timer, whose callback compares
 * the bound entity's height with the surface to decide on drowning and on the splash. OnCreate has
 * to run before the first physics step, because it makes that timer.
 */
#include "character/CharacterWaterSensor.h"

#include "character/HitEntity.h"

namespace Game::Character {

void CharacterWaterSensor::OnCreate() {
    WaterSensor::OnCreate();
    if (WaterEffect) WaterEffect->SetActive(false);
    slowUpdateProc = std::make_unique<SlowUpdateProc>([this] { SlowUpdate(); }, slowUpdateTime);
}

void CharacterWaterSensor::Init(HitEntity* entity) {
    WaterSensor::Init();
    currentHitEntity = entity;
}

void CharacterWaterSensor::OnPhysicsStep() {
    WaterSensor::CheckSurface();
    slowUpdateProc->ProceedOnFixedUpdate();
}

void CharacterWaterSensor::SlowUpdate() {
    // An unbound sensor has nobody to drown yet.
    HitEntity* entity = currentHitEntity.Get();
    if (!entity) return;
    float height = entity->transform().position().y;
    // With the surface at 10 and the default depth of 1.6, drowning begins once the origin is down
    // to 8.4, which is also the height handed to the entity.
    if (height + DepthForDrowning <= waterHeight) {
        entity->Drowning(waterHeight - DepthForDrowning, 1.f);
    } else {
        entity->IsInWater = false;
    }
    ShowWaterEffect(height);
}

void CharacterWaterSensor::ShowWaterEffect(float entityHeight) {
    engine::GameObject* effect = WaterEffect.Get();
    if (!effect) return;
    if (entityHeight + 0.2f <= waterHeight) {
        effect->SetActive(true);
        engine::Vector3 at = transform().position();
        effect->transform().SetPosition({at.x, waterHeight, at.z});
    } else {
        effect->SetActive(false);
    }
}

}  // namespace Game::Character
