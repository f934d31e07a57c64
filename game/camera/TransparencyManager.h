#pragma once
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace Game::Character {

/// Fades see-through objects that the camera collision reports between the aim point and the
/// camera to TransparencyMax, and fades them back to the alpha they had once the reports stop.
/// An object's alpha is that of its mesh renderer's shared material, so every object drawn with
/// that material fades with it.
class TransparencyManager : public engine::Component, public Game::Core::MadeOnFirstUse<TransparencyManager> {
  public:
    static constexpr const char* ClassName = "TransparencyManager";
    /// Seconds without a report after which an object starts fading back.
    static constexpr float fadeoutTimerMax = 0.1f;
    /// An alpha this close to the remembered one counts as back. The smoothing settles one
    /// float step short of its target, so exact equality would keep an object forever; the
    /// difference is far below one step of an 8-bit colour channel.
    static constexpr float restoreTolerance = 1e-4f;

    /// One tracked object.
    struct TransObject {
        /// The alpha when first reported; restored at the end.
        float originalAlpha = 1.f;
        /// True while the object is being reported.
        bool fadeIn = true;
        /// Seconds since the last report.
        float fadeoutTimer = 0.f;
    };

    /// The alpha reported objects fade toward; default 0.5.
    float TransparencyMax = 0.5f;
    /// Smoothing time of the fade back, seconds; default 0.2.
    float TransparencyFadeOut = 0.2f;
    /// Smoothing time of the fade toward TransparencyMax, seconds; default 0.1.
    float TransparencyFadeIn = 0.1f;
    /// The smoothing velocity, shared by all tracked objects; alpha per second.
    float fadeVelocity = 0.f;

    /// Instance() is the registered manager; else this makes one on the child
    /// "TransparencyManager" of the camera root.
    static TransparencyManager& MakeInstance();

    /// Reports obj as blocking the view in the current step.
    void UpdateObject(engine::GameObject& obj);
    /// The alpha of obj's mesh renderer's shared material; 1 without renderer or material.
    static float GetAlpha(const engine::GameObject& obj);
    /// Replaces that alpha, keeping the other channels; nothing without renderer or material.
    static void SetAlpha(engine::GameObject& obj, float alpha);

    /// Number of tracked objects.
    std::size_t Count() const { return objects.size(); }
    /// Whether obj is tracked.
    bool IsTracked(const engine::GameObject& obj) const;
    /// The tracked record of obj; null when obj is not tracked.
    const TransObject* Find(const engine::GameObject& obj) const;

    /// Registers the instance.
    void OnCreate() override;
    /// Advances every tracked object's fade.
    void OnFrame() override;
    /// Gives every tracked object its remembered alpha back.
    void OnApplicationQuit() override;
    /// Clears the instance.
    void OnDestroy() override;

  private:
    struct Entry {
        engine::Ref<engine::GameObject> obj;
        TransObject trans;
    };
    /// One object's fade step; true when the object finished fading back.
    bool Step(engine::GameObject& obj, TransObject& trans, float dt);
    /// The position of obj in objects; objects.size() when it is not tracked.
    std::size_t IndexOf(const engine::GameObject& obj) const;

    /// The tracked objects in the order of their first report.
    std::vector<Entry> objects;
};

}  // namespace Game::Character
