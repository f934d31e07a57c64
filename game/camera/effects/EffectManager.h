#pragma once
#include <vector>

#include "camera/effects/CameraEffect.h"
#include "camera/effects/CameraEffects.h"
#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::Character {

/// The scene's camera effects: one component per effect class on this object, advanced once a
/// frame by the camera manager after the camera mode placed the camera.
class EffectManager : public engine::Component, public Game::Core::SceneSingleton<EffectManager> {
  public:
    static constexpr const char* ClassName = "EffectManager";
    // TryInstance() is the scene's manager, null when there is none: it is never made on use.

    /// The effect of that type (Explosion gives ExplosionCFX, the others their namesakes), made
    /// on first use; null for a value outside the enumeration.
    CameraEffect* Create(CameraEffects::Type effectType);
    /// The effect of class T on this object; made, registered and initialised on first use, so
    /// every caller gets the same instance.
    template <class T>
    T& Create() {
        if (T* existing = gameObject().GetComponent<T>()) return *existing;
        T& made = gameObject().AddComponent<T>();
        Register(&made);
        made.Init();
        return made;
    }

    /// Appends a present effect (no duplicate check).
    void Register(CameraEffect* cameraEffect);
    /// Removes the effect when it is in the list.
    void Delete(CameraEffect* cameraEffect);
    /// Whether the effect is in the list.
    bool IsRegistered(const CameraEffect& cameraEffect) const;
    /// Stops every registered effect.
    void StopAll();
    /// Advances every playing effect by the frame time, in registration order.
    void PostUpdate();

    /// The registered effects in registration order.
    std::vector<engine::Ref<CameraEffect>> effects;

    /// Registers the instance.
    void OnCreate() override;
    /// Clears the instance.
    void OnDestroy() override;
};

}  // namespace Game::Character
