/*
 * Keeps one weapon in hand for its owner and passes attacks, hits and ammunition changes between
 * that weapon and the game. Weapons come from two sources, the slots of WeaponSet, filled with
 * pooled copies of item templates, and the plain list Weapons; both end up in currentWeapon. A
 * change of weapon disarms the old one through DeInitWeapon before InitWeapon shows the new one
 * and wires its events. An attack takes two steps: an Attack overload records the request, and
 * InvokedAttack later carries it out. Equipping also keeps the saved loadout in step with the
 * slots.
 */
#include "weapons/WeaponController.h"

#include <cmath>

#include "camera/effects/EffectManager.h"
#include "camera/effects/FireKick.h"
#include "character/HitEntity.h"
#include "core/BaseSoundController.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/Player.h"
#include "shop/GameItemWeapon.h"
#include "shop/PlayerStoreProfile.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponManager.h"

namespace Game::Weapons {

namespace {
/// The slot the controller treats as the melee weapon's.
constexpr int kMeleeSlot = 1;
}  // namespace

// ---------------------------------------------------------------- set-up and queries

void WeaponController::Initialization() {
    // The player reference stays empty on an object without a Player component; the melee factor
    // and the stat updates depend on it.
    auto* hero = GetComponent<Character::Player>();
    player = hero ? engine::Ref<Character::Player>(*hero) : engine::Ref<Character::Player>();
    ActivateFists();
    if (auto* owner = GetComponent<Character::HitEntity>())
        Owner = *owner;
    else
        engine::Log::Error("Can't find owner!");
    if (dynamic_cast<Character::Player*>(Owner.Get()) && !AmmoText) engine::Log::Error("AmmoText is not set");
    if (auto* sound = GetComponent<BaseSoundController>()) sound->IsInGameSound = true;
    // No request is pending yet, so an AttackWithWeapon before the first Attack call only logs an
    // error.
    attackTargetParameters.AttackMethod = Weapons::AttackMethod::None;
}

// Several kinds share a slot type: a pistol and an SMG both go to Additional, a rifle and a
// shotgun both to Main. A value outside the listed kinds falls through to Universal.
WeaponSlotTypes WeaponController::GetTargetSlot(const Weapon& weapon) {
    switch (weapon.Type) {
        case WeaponTypes::None:
            return WeaponSlotTypes::None;
        case WeaponTypes::Melee:
            return WeaponSlotTypes::Melee;
        case WeaponTypes::Pistol:
        case WeaponTypes::SMG:
            return WeaponSlotTypes::Additional;
        case WeaponTypes::Rifle:
        case WeaponTypes::Shotgun:
            return WeaponSlotTypes::Main;
        case WeaponTypes::Heavy:
            return WeaponSlotTypes::Heavy;
    }
    return WeaponSlotTypes::Universal;
}

// The fists are found by their slot type None, not by name or index; null when the set has no such
// slot.
Weapon* WeaponController::Fists() const {
    const int index = WeaponSet.FirstSlotOfType(WeaponSlotTypes::None);
    return index < 0 ? nullptr : WeaponSet.Slots[std::size_t(index)].WeaponInstance.Get();
}

// ---------------------------------------------------------------- attack requests

void WeaponController::Attack() {
    // Without a weapon in hand the call is dropped and the earlier request stays as it was.
    if (!currentWeapon) return;
    attackTargetParameters.AttackMethod = Weapons::AttackMethod::Attack;
}

void WeaponController::Attack(Character::HitEntity* entity) {
    if (!currentWeapon) return;
    attackTargetParameters.AttackMethod = Weapons::AttackMethod::AttackEntity;
    // The victim is kept as a reference and looked up again when the blow is carried out, which
    // may be later than the request.
    attackTargetParameters.Victim =
        entity ? engine::Ref<Character::HitEntity>(*entity) : engine::Ref<Character::HitEntity>();
}

void WeaponController::Attack(const engine::Vector3& direction) {
    if (!currentWeapon) return;
    attackTargetParameters.AttackMethod = Weapons::AttackMethod::AttackByDirection;
    attackTargetParameters.Direction = direction;
}

void WeaponController::AttackWithWeapon() {
    InvokedAttack();
}

// Carries out the last recorded request. The request is not cleared afterwards, so another call
// repeats it with the same direction or victim.
void WeaponController::InvokedAttack() {
    Weapon* weapon = currentWeapon.Get();
    switch (attackTargetParameters.AttackMethod) {
        case Weapons::AttackMethod::Attack:
            if (weapon) weapon->Attack(Owner.Get());
            return;
        case Weapons::AttackMethod::AttackByDirection:
            if (weapon) weapon->Attack(Owner.Get(), attackTargetParameters.Direction);
            return;
        case Weapons::AttackMethod::AttackEntity:
            if (weapon) weapon->Attack(Owner.Get(), attackTargetParameters.Victim.Get());
            return;
        default:
            engine::Log::Error("Unsupported attack method!");
    }
}

// Passes the attack state to a melee weapon in hand; with any other weapon the call does nothing.
void WeaponController::MeleeWeaponAttack(int attackState) {
    if (auto* melee = dynamic_cast<MeleeWeapon*>(currentWeapon.Get())) melee->MeleeAttack(attackState);
}

// ---------------------------------------------------------------- arming

void WeaponController::SetAmmoTextShown(bool shown) {
    if (engine::Text* text = AmmoText.Get()) text->SetEnabled(shown);
}

// Arms currentWeapon, which the caller must have set after disarming the previous weapon. With
// nothing in hand it returns at once, which lets Rearm(nullptr) leave the hands empty.
void WeaponController::InitWeapon() {
    Weapon* weapon = currentWeapon.Get();
    if (!weapon) return;
    if (engine::Image* icon = WeaponImage.Get()) icon->sprite = weapon->image;
    if (engine::Text* name = WeaponNameText.Get()) name->text = weapon->Name;
    // Slot copies wait inactive, so the object is switched on before Init runs on it.
    weapon->gameObject().SetActive(true);
    weapon->Init();
    // One owner at a time: whatever a former owner wired into the copy goes.
    weapon->PerformAttackEvent.Clear();
    weapon->PerformAttackEvent.Add(this, &WeaponController::PerformAttackEvent);
    weapon->InflictDamageEvent.Clear();
    weapon->InflictDamageEvent.Add(this, &WeaponController::InflictDamageEvent);
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    // Only a ranged weapon without an energy cost gets the ammunition handlers and the counter;
    // for the others the counter is hidden.
    if (ranged && ranged->EnergyCost == 0.f) {
        ranged->AmmoChangedEvent.Clear();
        ranged->AmmoChangedEvent.Add(this, &WeaponController::AmmoChanged);
        ranged->RechargeStartedEvent.Clear();
        ranged->RechargeStartedEvent.Add(this, &WeaponController::RechargeStarted);
        SetAmmoTextShown(true);
        UpdateAmmoText(ranged);
    } else {
        SetAmmoTextShown(false);
    }
}

// The events are cleared before DeInit, so nothing it raises reaches this controller. The object
// is switched off last, when the weapon has finished its own clean-up.
void WeaponController::DeInitWeapon(Weapon* weapon) {
    if (!weapon) return;
    weapon->PerformAttackEvent.Clear();
    weapon->InflictDamageEvent.Clear();
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) {
        ranged->AmmoChangedEvent.Clear();
        ranged->RechargeStartedEvent.Clear();
    }
    weapon->DeInit();
    SetAmmoTextShown(false);
    weapon->gameObject().SetActive(false);
}

// Swaps the weapon in hand, or empties the hands on null. It leaves currentSlotIndex alone:
// ChooseSlot sets that, and EquipWeapon relies on it surviving a switch to the fists.
void WeaponController::Rearm(Weapon* weapon) {
    DeInitWeapon(currentWeapon.Get());
    currentWeapon = weapon ? engine::Ref<Weapon>(*weapon) : engine::Ref<Weapon>();
    InitWeapon();
}

void WeaponController::InitWeapon(int index) {
    // Disarming comes first because GetWeapon overwrites currentWeapon, after which the old weapon
    // could no longer be reached here.
    DeInitWeapon(currentWeapon.Get());
    GetWeapon(index);
    InitWeapon();
}

void WeaponController::ActivateFists() {
    Weapon* fists = Fists();
    if (!fists) {
        engine::Log::Warning("No fists in the weapon set: the weapon in hand stays");
        return;
    }
    Rearm(fists);
}

// A locked set, a missing slot or an empty one leaves both the weapon in hand and currentSlotIndex
// unchanged.
void WeaponController::ChooseSlot(int index) {
    if (WeaponSet.Locked) return;
    const WeaponSlot* slot = WeaponSet.Slot(index);
    if (!slot) {
        engine::Log::Error("No weapon slot " + std::to_string(index) + " to choose");
        return;
    }
    Weapon* weapon = slot->WeaponInstance.Get();
    if (!weapon) {
        engine::Log::Warning("The weapon slot " + std::to_string(index) + " is empty");
        return;
    }
    Rearm(weapon);
    currentSlotIndex = index;
}

// Only the object is switched off: the weapon stays current with its events wired, so ShowWeapon
// can bring it back without arming it again.
void WeaponController::HideWeapon() {
    if (Weapon* weapon = currentWeapon.Get()) weapon->gameObject().SetActive(false);
}

void WeaponController::ShowWeapon() {
    if (Weapon* weapon = currentWeapon.Get()) weapon->gameObject().SetActive(true);
}

// ---------------------------------------------------------------- equipping

const char* WeaponController::RefusalFor(int slotIndex) const {
    if (!WeaponSet.HasSlot(slotIndex)) return "there is no such slot";
    // The fists live in that slot; they are no pooled copy and never leave it.
    if (WeaponSet.Slots[std::size_t(slotIndex)].WeaponSlotType == WeaponSlotTypes::None)
        return "it holds the fists";
    return nullptr;
}

// Returns the item id the loadout held for the slot, 0 if none, or -1 when refused. With item 14
// stored, equipping item 30 returns 14 and stores 30; as a temporary weapon it also returns 14,
// but 14 stays stored.
int WeaponController::EquipWeapon(Items::GameItemWeapon& item, int slotIndex, bool temporary) {
    if (WeaponSet.Locked) return -1;
    if (const char* why = RefusalFor(slotIndex)) {
        engine::Log::Error("Can't equip a weapon into slot " + std::to_string(slotIndex) + ": " + why);
        return -1;
    }
    if (!item.Weapon) {
        engine::Log::Error("The weapon item " + std::to_string(item.ID) + " has no weapon template");
        return -1;
    }
    // The copy in this slot is about to be replaced, so the hand lets go of it first.
    // currentSlotIndex still names the slot, and the Rearm at the end takes up the new weapon.
    if (slotIndex == currentSlotIndex) ActivateFists();
    Shop::Loadout& loadout = Shop::PlayerStoreProfile::CurrentLoadout;
    const std::string key = Shop::Loadout::KeyFromWeaponSlot(slotIndex);
    const int* held = loadout.Weapons.Find(key);
    // The id is copied out before Set below can overwrite the stored value.
    const int previous = held ? *held : 0;
    // A temporary weapon stays out of the loadout in memory too, or the next save of any other
    // change would store it.
    if (!temporary) loadout.Weapons.Set(key, item.ID);
    WeaponSlot& slot = WeaponSet.Slots[std::size_t(slotIndex)];
    slot.WeaponTemplate = item.Weapon;
    UpdateWeaponSlotPlaceholder(slotIndex);
    // Written both ways and only after the new copy is in place, because a pooled copy may still
    // carry the flag from an earlier use.
    if (auto* ranged = dynamic_cast<RangedWeapon*>(slot.WeaponInstance.Get()))
        ranged->IsFiniteAmmo = !temporary;
    if (dynamic_cast<MeleeWeapon*>(slot.WeaponInstance.Get())) UpdatePlayerStats();
    if (!temporary) Shop::PlayerStoreProfile::SaveLoadout();
    // From slot 0 or the melee slot the hand moves to the new weapon; from another slot it stays.
    // With slot 1 in hand, equipping slot 3 takes up slot 3; with slot 2 in hand, slot 2 is armed
    // again.
    if (currentSlotIndex == 0 || currentSlotIndex == kMeleeSlot) ChooseSlot(slotIndex);
    const WeaponSlot* current = WeaponSet.Slot(currentSlotIndex);
    Weapon* inHand = current ? current->WeaponInstance.Get() : nullptr;
    // The slot in hand may have been emptied since it was chosen: then the fists, never nothing.
    Rearm(inHand ? inHand : Fists());
    return previous;
}

// Replaces the slot's copy to match its template: the old copy leaves, then a new one is fetched,
// or none if the template is unset. Callers set WeaponTemplate first.
void WeaponController::UpdateWeaponSlotPlaceholder(int slotIndex) {
    WeaponSlot* slot = WeaponSet.Slot(slotIndex);
    if (!slot) return;
    PoolManager* pool = PoolManager::TryInstance();
    if (Weapon* old = slot->WeaponInstance.Get()) {
        // Reached when the copy is still in hand, for instance because the set has no fists to
        // switch to. Disarming removes its handlers before it goes back to the pool.
        if (old == currentWeapon.Get()) Rearm(nullptr);
        // A copy the pool is missing for or does not take back is destroyed instead, so it does
        // not linger under the placeholder.
        if (!pool || !pool->ReturnToPool(old)) world().Destroy(old->gameObject());
    }
    slot->WeaponInstance = {};
    const Weapon* weaponTemplate = slot->WeaponTemplate.Get();
    if (!weaponTemplate) return;
    if (!pool) {
        engine::Log::Error("PoolManager is not initialized: the weapon slot " + std::to_string(slotIndex) +
                           " stays empty-handed");
        return;
    }
    engine::GameObject& copy = pool->GetFromPool(weaponTemplate->gameObject());
    Weapon* instance = copy.GetComponent<Weapon>();
    engine::GameObject* placeholder = slot->Placeholder.Get();
    if (!placeholder) {
        engine::Log::Warning("The weapon slot " + std::to_string(slotIndex) + " has no placeholder");
        // Without a placeholder the copy hangs on the controller's own object, so the weapon still
        // moves with its owner.
        placeholder = &gameObject();
    }
    copy.transform().SetParent(&placeholder->transform(), false);
    // A reused copy may keep the placement of its last use, so position, rotation and scale are
    // all reset relative to the new parent.
    copy.transform().SetLocalPosition(engine::Vec3::Zero);
    copy.transform().SetLocalRotation(engine::Identity());
    copy.transform().SetLocalScale(engine::Vector3(1.f));
    slot->WeaponInstance = instance ? engine::Ref<Weapon>(*instance) : engine::Ref<Weapon>();
    // The copy waits switched off in its slot until InitWeapon activates it.
    copy.SetActive(false);
}

void WeaponController::UnEquipWeapon(int slotIndex) {
    if (WeaponSet.Locked) return;
    if (const char* why = RefusalFor(slotIndex)) {
        engine::Log::Error("Can't take off the weapon of slot " + std::to_string(slotIndex) + ": " + why);
        return;
    }
    // currentSlotIndex keeps naming the emptied slot; EquipWeapon allows for that by falling back
    // to the fists.
    if (slotIndex == currentSlotIndex) ActivateFists();
    Shop::PlayerStoreProfile::CurrentLoadout.Weapons.Set(Shop::Loadout::KeyFromWeaponSlot(slotIndex), 0);
    WeaponSlot& slot = WeaponSet.Slots[std::size_t(slotIndex)];
    // With the template cleared, the update below removes the old copy and fetches no new one.
    slot.WeaponTemplate = {};
    UpdateWeaponSlotPlaceholder(slotIndex);
    Shop::PlayerStoreProfile::SaveLoadout();
}

// Gives a stat that is fit to multiply by: 1.25 is returned as it is, while zero, a negative
// value, NaN or infinity logs a warning and gives 1. Without a player the factor is 1 as well.
float WeaponController::PositiveStat(::StatsList stat) const {
    const Character::Player* hero = player.Get();
    const float value = hero ? hero->stats.GetPlayerStat(stat) : 1.f;
    if (std::isfinite(value) && value > 0.f) return value;
    engine::Log::Warning("A player stat is not a positive number; the weapon factor stays 1");
    return 1.f;
}

// Refreshes the factor InflictDamageEvent applies and hands the stats to the weapon in the melee
// slot, whether or not it is in hand. A transformer keeps its earlier values.
void WeaponController::UpdatePlayerStats() {
    Character::Player* hero = player.Get();
    if (!hero || hero->IsTransformer) return;
    meleeWeaponDamageMultipler = PositiveStat(::StatsList::MeleeWeaponDamage);
    const WeaponSlot* slot = WeaponSet.Slot(kMeleeSlot);
    if (auto* melee = slot ? dynamic_cast<MeleeWeapon*>(slot->WeaponInstance.Get()) : nullptr)
        melee->UpdateStats(hero);
}

// An empty cartridge is refilled by calling RechargeFinish directly; a partly used one is left
// alone.
void WeaponController::CheckReloadOnWakeUp() {
    auto* ranged = dynamic_cast<RangedWeapon*>(currentWeapon.Get());
    if (ranged && ranged->IsCartridgeEmpty()) ranged->RechargeFinish();
}

// ---------------------------------------------------------------- list-based selection

void WeaponController::AddWeaponInList(Weapon& weapon) {
    for (const auto& listed : Weapons)
        if (listed.Get() == &weapon) return;
    Weapons.emplace_back(weapon);
}

void WeaponController::RemoveWeaponFromList(Weapon& weapon) {
    auto it = std::find_if(Weapons.begin(), Weapons.end(),
                           [&](const engine::Ref<Weapon>& listed) { return listed.Get() == &weapon; });
    if (it == Weapons.end()) return;
    // Tries to put a melee weapon in hand while the list is still whole, because
    // ActivateWeaponByType needs at least two entries.
    ActivateWeaponByType(WeaponArchetype::Melee);
    // The search again: arming may have changed the list through the weapon's hooks.
    std::erase_if(Weapons, [&](const engine::Ref<Weapon>& listed) { return listed.Get() == &weapon; });
}

// Selects by the object's name, not by the weapon's display name, and falls back to the first
// entry when nothing matches. It only sets currentWeapon; arming is left to the caller.
void WeaponController::GetWeapon(const std::string& name) {
    if (Weapons.empty()) return;
    currentWeaponIndex = 0;
    for (std::size_t i = 0; i < Weapons.size(); ++i)
        if (const Weapon* weapon = Weapons[i].Get(); weapon && weapon->gameObject().name() == name) {
            currentWeaponIndex = int(i);
            break;
        }
    Weapon* found = Weapons[std::size_t(currentWeaponIndex)].Get();
    if (!found) found = Weapons.front().Get();
    currentWeapon = found ? engine::Ref<Weapon>(*found) : engine::Ref<Weapon>();
}

// Selects without arming. With 4 weapons, index 5 gives 1, and index -1 gives (-1 + 4) % 4 = 3. An
// empty list leaves the current weapon in place.
void WeaponController::GetWeapon(int index) {
    if (Weapons.empty()) return;
    const int count = int(Weapons.size());
    // A true modulo: a negative index counts back from the end instead of reading before the list.
    currentWeaponIndex = ((index % count) + count) % count;
    Weapon* weapon = Weapons[std::size_t(currentWeaponIndex)].Get();
    currentWeapon = weapon ? engine::Ref<Weapon>(*weapon) : engine::Ref<Weapon>();
}

void WeaponController::SwitchWeapon(bool right) {
    const int count = int(Weapons.size());
    if (count <= 1) return;
    // The step may leave the range on either side. With 3 weapons, going left from 0 gives -1,
    // corrected to 2 below; going right from 2 gives 3, which GetWeapon wraps to 0.
    currentWeaponIndex = right ? currentWeaponIndex + 1 : currentWeaponIndex - 1;
    if (currentWeaponIndex < 0) currentWeaponIndex += count;
    InitWeapon(currentWeaponIndex);
}

// Arms the first listed weapon of the kind, passing over ranged ones without ammunition. On false
// the weapon in hand has not changed.
bool WeaponController::ActivateWeaponByType(WeaponArchetype archetype) {
    if (Weapons.size() < 2) return false;
    for (std::size_t i = 0; i < Weapons.size(); ++i) {
        Weapon* weapon = Weapons[i].Get();
        if (!weapon || weapon->Archetype != archetype) continue;
        if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon); ranged && ranged->AmmoCount() <= 0) continue;
        currentWeaponIndex = int(i);
        Rearm(weapon);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- handlers

void WeaponController::PerformAttackEvent(Weapon* weapon) {
    if (!weapon) return;
    weapon->PlayAttackSound(AudioSource.Get());
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    if (!ranged) return;
    if (WeaponManager* shots = WeaponManager::TryInstance())
        if (engine::Transform* muzzle = ranged->Muzzle.Get()) shots->StartShootSFX(muzzle, ranged->ShotSfx);
    if (dynamic_cast<Character::Player*>(Owner.Get())) MakeShotFireKick(ranged->FireKickPower);
}

void WeaponController::MakeShotFireKick(float kickPower) {
    Character::EffectManager* effects = Character::EffectManager::TryInstance();
    if (!effects) return;
    auto& kick = effects->Create<Character::FireKick>();
    // The angle is set before Play, so the kick starts with this weapon's strength.
    kick.KickAngle = kickPower;
    kick.Play();
}

// Turns a reported hit into damage on the victim. A blow of 20 with a melee factor of 1.5 deals 30
// for the player; ranged hits and other owners deal the plain 20.
void WeaponController::InflictDamageEvent(Weapon* weapon, Character::HitEntity* owner,
                                          Character::HitEntity* victim, const engine::Vector3& hitPos,
                                          const engine::Vector3& hitVector, float defenceReduction) {
    if (!weapon || !victim) return;
    const bool playerMelee = player && weapon->Archetype == WeaponArchetype::Melee;
    const float factor = playerMelee ? meleeWeaponDamageMultipler : 1.f;
    victim->OnHit(weapon->WeaponDamageType, owner, factor * weapon->Damage, hitPos, hitVector,
                  defenceReduction);
}

void WeaponController::AmmoChanged(Weapon* weapon) {
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) UpdateAmmoText(ranged);
}

void WeaponController::RechargeStarted(Weapon* weapon) {
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) ranged->PlayRechargeSound(AudioSource.Get());
}

void WeaponController::UpdateAmmoText(RangedWeapon* weapon) {
    engine::Text* text = AmmoText.Get();
    // Only the player's controller writes the counter, so shots by other characters do not change
    // it.
    if (!weapon || !text || !dynamic_cast<Character::Player*>(Owner.Get())) return;
    text->text = weapon->AmmoCountText();
}

// Refreshes the counter for the weapon in hand; with a melee weapon or none the cast gives null
// and the text stays as it is.
void WeaponController::UpdateAmmoText() {
    UpdateAmmoText(dynamic_cast<RangedWeapon*>(currentWeapon.Get()));
}

}  // namespace Game::Weapons
