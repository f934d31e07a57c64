#include "content/weapons/Arsenal.h"

#include <string>
#include <vector>

#include "content/input/Controls.h"
#include "content/weapons/ArsenalWeapons.h"
#include "engine/base/Log.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "player/TargetManager.h"
#include "shop/GameItemAmmo.h"
#include "shop/GameItemArmor.h"
#include "shop/GameItemWeapon.h"
#include "shop/ShopManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/ArmorManager.h"
#include "weapons/BaseHitEffect.h"
#include "weapons/ComboManager.h"
#include "weapons/EmitOnEnable.h"
#include "weapons/ExplosionSFX.h"
#include "weapons/GunSFX.h"
#include "weapons/JointAmmoContainer.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ReloadButton.h"
#include "weapons/TraceSFX.h"
#include "weapons/UIWeaponHelper.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponManager.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using namespace Game::Weapons;
using Game::Items::GameItemAmmo;
using Game::Items::GameItemArmor;
using Game::Items::GameItemWeapon;

/// The hero's slots: 0 the fists, then one slot per family, the last one for any weapon.
constexpr WeaponSlotTypes kSlotTypes[] = {WeaponSlotTypes::None,       WeaponSlotTypes::Melee,
                                          WeaponSlotTypes::Additional, WeaponSlotTypes::Main,
                                          WeaponSlotTypes::Heavy,      WeaponSlotTypes::Universal};
constexpr int kSlotCount = int(std::size(kSlotTypes));
constexpr int kUniversalSlot = 5;

/// What the hero carries when the scene starts; the Universal slot then cycles through the
/// kinds that have no slot of their own.
constexpr std::pair<const char*, int> kLoadout[] = {
    {"Bat", 1}, {"Glock", 2}, {"M4A1", 3}, {"RPG", 4}, {"Shotgun", kUniversalSlot}};
constexpr const char* kUniversalCycle[] = {"Shotgun",  "Knife",    "Axe",     "Magnum",   "Uzi",
                                           "Launcher", "Lasergun", "Minigun", "FireEyes", "Blaster"};

// The items' identifiers, stored in the profile: ammunition from 501, weapons from 511 (see
// ArsenalEntries), armour from 531.
struct AmmoItem {
    const char* name;
    AmmoTypes type;
    int id, price, perStack;
};
constexpr AmmoItem kAmmo[] = {
    {"Ammo9mm", AmmoTypes::mm9, 501, 50, 60},
    {"Ammo357", AmmoTypes::Magnum357, 502, 80, 18},
    {"Ammo556", AmmoTypes::NATO556mm, 503, 90, 60},
    {"Ammo762", AmmoTypes::mm762, 504, 150, 200},
    {"Shells12", AmmoTypes::cal12, 505, 70, 16},
    {"Rockets", AmmoTypes::Rocket, 506, 300, 3},
    {"HomingRockets", AmmoTypes::HomingRocket, 507, 400, 4},
    {"AcidGlobs", AmmoTypes::Grenade, 508, 200, 6},
    {"Battery", AmmoTypes::Battery, 509, 0, 0},
};
struct ArmorItem {
    const char* name;
    int id, price, bullet, energy, explosion;
};
constexpr ArmorItem kArmor[] = {{"LightVest", 531, 1500, 20, 5, 10}, {"HeavyVest", 532, 4000, 35, 15, 25}};

/// Templates outlive scene loads; these go with the scene that made them.
class ArsenalKeeper : public engine::Component {
  public:
    ArsenalTemplates made;
    /// The pools start once every service of the scene is up.
    void OnStart() override { PoolTemplates(made); }
    void OnDestroy() override {
        for (auto& templ : made.all)
            if (GameObject* go = templ.Get()) world().Destroy(*go);
    }
};

/// Fills the hero's slots at the start and cycles the Universal slot through the special kinds.
class HeroArsenal : public engine::Component {
  public:
    engine::Ref<WeaponController> controller;
    std::vector<engine::Ref<GameItemWeapon>> items;
    std::size_t cycle = 0;

    GameItemWeapon* Item(const std::string& name) const {
        for (const auto& ref : items)
            if (GameItemWeapon* item = ref.Get(); item && item->ShopVariables.Name == name) return item;
        return nullptr;
    }
    void OnStart() override {
        WeaponController* weapons = controller.Get();
        if (!weapons) return engine::Log::Error("The hero has no weapon controller to arm.");
        for (const auto& [name, slot] : kLoadout)
            if (GameItemWeapon* item = Item(name)) {
                weapons->EquipWeapon(*item, slot, true);
                CountRounds(*weapons, slot);
            }
        weapons->ActivateFists();
    }
    /// The loadout's firearms are not stored with the profile, but their rounds are: they draw
    /// on the hero's stock of their ammunition, so the counter and the reloads mean something.
    static void CountRounds(WeaponController& weapons, int slot) {
        auto* gun =
            dynamic_cast<RangedWeapon*>(weapons.WeaponSet.Slots[std::size_t(slot)].WeaponInstance.Get());
        if (!gun || gun->EnergyCost != 0.f) return;
        gun->IsFiniteAmmo = true;
        GiveStarterStock(*gun);
    }
    /// A profile that never had rounds of the gun's calibre starts with the gun's own spare
    /// rounds (three magazines of the Glock), once.
    static void GiveStarterStock(const RangedWeapon& gun) {
        AmmoManager* ammo = AmmoManager::Instance();
        JointAmmoContainer* stock = ammo ? ammo->GetContainer(gun.AmmoType) : nullptr;
        const GameItemAmmo* item = stock ? stock->GameItemAmmo.Get() : nullptr;
        if (!item || Game::Shop::ShopManager::BoughtAlredy(item)) return;
        Game::Shop::ShopManager::SetBIValue(item->ID, gun.AmmoOutOfCartridgeCount);
        stock->UpdateAmmo();
    }
    /// The next special kind goes into the Universal slot and into his hand.
    void NextWeapon() {
        WeaponController* weapons = controller.Get();
        if (!weapons) return;
        cycle = (cycle + 1) % std::size(kUniversalCycle);
        if (GameItemWeapon* item = Item(kUniversalCycle[cycle]))
            weapons->EquipWeapon(*item, kUniversalSlot, true);
        weapons->ChooseSlot(kUniversalSlot);
    }
};

// ---- Shared effects ----

GameObject& MuzzleSet(GameObject& manager, const char* name, const Color& flash, const Color& smoke) {
    GameObject& go = manager.CreateChild(name);
    AddBurst(go, "Flash", flash, 0.18f, 1.5f, 20.f, 0.06f, 6);
    AddBurst(go, "Sparks", {1.f, 0.85f, 0.4f, 1.f}, 0.03f, 9.f, 15.f, 0.12f, 8);
    AddBurst(go, "Smoke", smoke, 0.12f, 0.8f, 25.f, 0.5f, 4);
    go.AddComponent<GunSFX>();
    return go;
}

void BuildShotEffects(engine::World& world) {
    GameObject& go = world.CreateObject("WeaponManager");
    GameObject& flash = go.CreateChild("FlashLight");
    auto& light = flash.AddComponent<engine::Light>();
    light.type = engine::LightType::Point;
    light.color = {1.f, 0.8f, 0.45f, 1.f};
    light.range = 6.f;
    GameObject& gun = MuzzleSet(go, "GunShotSfx", {1.f, 0.75f, 0.25f, 1.f}, {0.6f, 0.6f, 0.6f, 0.5f});
    GameObject& laser = MuzzleSet(go, "LaserShotSfx", {0.35f, 0.75f, 1.f, 1.f}, {0.6f, 0.85f, 1.f, 0.4f});
    GameObject& alt =
        MuzzleSet(go, "AlternativeLaserShotSfx", {1.f, 0.3f, 0.15f, 1.f}, {1.f, 0.6f, 0.3f, 0.4f});
    auto& manager = go.AddComponent<WeaponManager>();
    manager.FlashLight = light;
    manager.GunShotSfx = *gun.GetComponent<GunSFX>();
    manager.LaserShotSfx = *laser.GetComponent<GunSFX>();
    manager.AlternativeLaserShotSfx = *alt.GetComponent<GunSFX>();

    GameObject& trace = world.CreateObject("TraceSFX");
    AddBurst(trace, "Tracer", {1.f, 0.9f, 0.5f, 1.f}, 0.05f, 120.f, 0.f, 0.25f, 1);
    trace.AddComponent<TraceSFX>();
}

/// A blood splash the hit effect places at a hit: its bursts play each time it leaves the pool.
GameObject& BloodSplashTemplate(engine::World& world, const std::string& name, float spread, int drops) {
    return world.CreateTemplate(name, [spread, drops](GameObject& root) {
        // Sprayed upward and falling back, so the splash shows around the wound from any side,
        // not only behind the victim along the shot.
        root.transform().SetLocalRotation(engine::Euler(-90.f, 0.f, 0.f));
        for (GameObject* burst :
             {&AddBurst(root, "Drops", {0.6f, 0.02f, 0.02f, 1.f}, 0.12f, 3.f, spread, 0.7f, drops),
              &AddBurst(root, "Mist", {0.45f, 0.f, 0.f, 0.6f}, 0.5f, 0.8f, spread + 20.f, 0.5f, 4)}) {
            auto* ps = burst->GetComponent<engine::ParticleSystem>();
            ps->gravityModifier = 1.f;
            ps->rateOverTime = float(ps->maxParticles) / 4.f / 0.1f;
            ps->duration = 0.1f;
            burst->AddComponent<EmitOnEnable>().emitter = *ps;
        }
    });
}

/// A few splashes of different sizes, so hits do not all look alike.
void AddBloodSplashes(BloodHitEffect& blood, ArsenalTemplates& made) {
    constexpr struct {
        const char* name;
        float spread;
        int drops;
    } kSplashes[] = {{"BloodSplashSmall", 30.f, 8}, {"BloodSplash", 45.f, 14}, {"BloodSplashWide", 70.f, 20}};
    for (const auto& splash : kSplashes) {
        GameObject& templ = BloodSplashTemplate(blood.world(), splash.name, splash.spread, splash.drops);
        blood.BloodSFXTemplates.emplace_back(templ);
        made.all.emplace_back(templ);
        made.poolSizes.push_back(4);
    }
}

/// The hit effects are made with the scene's services; their looks are the arsenal's.
void DressHitEffects(engine::World& world, ArsenalTemplates& made) {
    if (GameObject* blood = world.Find("BloodHitEffect")) {
        AddBurst(*blood, "Blood", {0.6f, 0.02f, 0.02f, 1.f}, 0.08f, 3.f, 45.f, 0.5f, 14);
        AddBurst(*blood, "Mist", {0.45f, 0.f, 0.f, 0.6f}, 0.3f, 0.8f, 60.f, 0.4f, 4);
        if (auto* effect = blood->GetComponent<BloodHitEffect>()) AddBloodSplashes(*effect, made);
    } else {
        engine::Log::Error("The arsenal found no BloodHitEffect to dress.");
    }
    if (GameObject* sparks = world.Find("SparksHitEffect")) {
        AddBurst(*sparks, "Sparks", {1.f, 0.8f, 0.3f, 1.f}, 0.04f, 8.f, 50.f, 0.3f, 16);
        AddBurst(*sparks, "Dust", {0.55f, 0.52f, 0.48f, 0.6f}, 0.2f, 1.f, 40.f, 0.6f, 4);
    } else {
        engine::Log::Error("The arsenal found no SparksHitEffect to dress.");
    }
    GameObject& explosion = world.CreateObject("ExplosionSFX");
    AddBurst(explosion, "Fire", {1.f, 0.55f, 0.1f, 1.f}, 1.2f, 7.f, 90.f, 0.6f, 40);
    AddBurst(explosion, "Smoke", {0.25f, 0.24f, 0.23f, 0.8f}, 1.8f, 3.f, 60.f, 2.f, 25);
    explosion.AddComponent<ExplosionSFX>();
}

// ---- Items ----

template <class Item>
Item& AddItem(GameObject& holder, const char* name, int id, int price) {
    Item& item = holder.CreateChild(name).AddComponent<Item>();
    item.ID = id;
    item.ShopVariables.Name = name;
    item.ShopVariables.price = price;
    return item;
}

std::vector<engine::Ref<GameItemWeapon>> AddWeaponItems(GameObject& holder, const ArsenalTemplates& made) {
    std::vector<engine::Ref<GameItemWeapon>> items;
    const auto entries = ArsenalEntries();
    for (std::size_t i = 0; i < entries.size() && i < made.weapons.size(); ++i) {
        auto& item = AddItem<GameItemWeapon>(holder, entries[i].name, entries[i].itemId, entries[i].price);
        item.Weapon = made.weapons[i];
        if (const Weapon* weapon = made.weapons[i].Get()) item.DamageLimit = weapon->Damage * 1.5f;
        items.emplace_back(item);
    }
    return items;
}

/// One container per ammunition type, bound to the item that sells it; the battery is the
/// hero's stamina.
void AddAmmo(GameObject& holder, GameObject& manager) {
    for (const AmmoItem& ammo : kAmmo) {
        auto& item = AddItem<GameItemAmmo>(holder, ammo.name, ammo.id, ammo.price);
        item.AmmoType = ammo.type;
        item.ShopVariables.MaxAmount = 0;
        item.ShopVariables.PerStackAmount = ammo.perStack;
        GameObject& go = manager.CreateChild(std::string(engine::EnumName(ammo.type)));
        if (ammo.type == AmmoTypes::Battery) {
            auto& battery = go.AddComponent<EnergyAmmoContainer>();
            battery.IsPlayer = true;
            battery.GameItemAmmo = item;
        } else {
            go.AddComponent<JointAmmoContainer>().GameItemAmmo = item;
        }
    }
}

void AddArmor(GameObject& holder) {
    for (const ArmorItem& a : kArmor) {
        auto& armor = AddItem<GameItemArmor>(holder, a.name, a.id, a.price);
        armor.PreviewIndex = int(&a - kArmor);
        armor.DefenceAgainstBullet = a.bullet;
        armor.DefenceAgainstEnergy = a.energy;
        armor.DefenceAgainstExplosion = a.explosion;
    }
}

// ---- HUD ----

engine::RectTransform& Rect(GameObject& go) {
    return static_cast<engine::RectTransform&>(go.transform());
}

GameObject& HudBox(GameObject& parent, const char* name, engine::Vector2 anchor, engine::Vector2 at,
                   engine::Vector2 size, const Color& color) {
    GameObject& go = engine::RectTransform::CreateChild(parent, name);
    Rect(go).SetAnchors(anchor, anchor);
    Rect(go).SetPivot({0.5f, 0.5f});
    Rect(go).SetSizeDelta(size);
    Rect(go).SetAnchoredPosition(at);
    auto& image = go.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
    return go;
}

/// A dot at the screen's centre with four ticks around it; the dot is the image the aiming
/// service moves and colours.
void BuildCrosshair(GameObject& game) {
    const engine::Vector2 centre{0.5f, 0.5f};
    GameObject& rest = HudBox(game, "CrosshairStart", centre, {0.f, 0.f}, {2.f, 2.f}, {1.f, 1.f, 1.f, 0.f});
    GameObject& dot = HudBox(game, "Crosshair", centre, {0.f, 0.f}, {8.f, 8.f}, {1.f, 1.f, 1.f, 1.f});
    const Color tick{1.f, 1.f, 1.f, 0.9f};
    HudBox(dot, "Up", centre, {0.f, 16.f}, {3.f, 14.f}, tick);
    HudBox(dot, "Down", centre, {0.f, -16.f}, {3.f, 14.f}, tick);
    HudBox(dot, "Left", centre, {-16.f, 0.f}, {14.f, 3.f}, tick);
    HudBox(dot, "Right", centre, {16.f, 0.f}, {14.f, 3.f}, tick);
    auto* aiming = game.world().FindObjectOfType<Game::GlobalComponent::TargetManager>();
    if (!aiming) return engine::Log::Error("The crosshair has no aiming service to report to.");
    aiming->CrosshairImage = *dot.GetComponent<engine::Image>();
    aiming->CrosshairStart = rest.transform();
}

/// The kill-combo meter under the zone warning: the multiplier and the time left.
void BuildComboMeter(GameObject& game, ComboManager& combo) {
    GameObject& panel =
        HudBox(game, "ComboPanel", {0.5f, 1.f}, {0.f, -200.f}, {260.f, 70.f}, {0.f, 0.f, 0.f, 0.4f});
    GameObject& label = engine::RectTransform::CreateChild(panel, "ComboText");
    Rect(label).SetAnchors({0.f, 0.4f}, {1.f, 1.f});
    Rect(label).SetSizeDelta({0.f, 0.f});
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 26;
    text.raycastTarget = false;
    GameObject& bar =
        HudBox(panel, "ComboSlider", {0.5f, 0.2f}, {0.f, 0.f}, {230.f, 12.f}, {1.f, 1.f, 1.f, 0.3f});
    GameObject& fill = HudBox(bar, "Fill", {0.5f, 0.5f}, {0.f, 0.f}, {230.f, 12.f}, {1.f, 0.7f, 0.1f, 1.f});
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.fillRect = fill;
    combo.ComboPanel = panel;
    combo.ComboMeterText = text;
    combo.ComboMeterSlider = slider;
    panel.SetActive(false);
}

/// The weapon in hand under the top-right corner: its icon plate with its name on it, and the
/// rounds in the cartridge and in stock.
void BuildWeaponHud(GameObject& game, WeaponController& weapons) {
    GameObject& panel =
        HudBox(game, "WeaponHud", {1.f, 1.f}, {-110.f, -60.f}, {200.f, 90.f}, {0.f, 0.f, 0.f, 0.35f});
    GameObject& icon =
        HudBox(panel, "WeaponImage", {0.5f, 1.f}, {0.f, -28.f}, {160.f, 44.f}, {0.05f, 0.07f, 0.1f, 0.85f});
    GameObject& name = engine::RectTransform::CreateChild(icon, "WeaponName");
    Rect(name).SetAnchors({0.f, 0.f}, {1.f, 1.f});
    Rect(name).SetSizeDelta({0.f, 0.f});
    auto& nameText = name.AddComponent<engine::Text>();
    nameText.fontSize = 26;
    nameText.raycastTarget = false;
    GameObject& counter = engine::RectTransform::CreateChild(panel, "AmmoText");
    Rect(counter).SetAnchors({0.f, 0.f}, {1.f, 0.4f});
    Rect(counter).SetSizeDelta({0.f, 0.f});
    auto& text = counter.AddComponent<engine::Text>();
    text.fontSize = 24;
    text.raycastTarget = false;
    weapons.WeaponImage = *icon.GetComponent<engine::Image>();
    weapons.AmmoText = text;
    weapons.WeaponNameText = nameText;
}

/// Dresses a plain slot button of the choice panel as the button of its slot: the weapon's
/// icon plate, the water mark of an empty slot, and the button's caption, drawn over both,
/// naming the weapon the slot holds. Sprites are names only here, so the plate is kept dark
/// for the white name to read on it.
void MakeSlotButton(GameObject& button, int slot) {
    const engine::Vector2 centre{0.5f, 0.5f};
    GameObject& icon =
        HudBox(button, "Icon", centre, {0.f, 0.f}, {120.f, 120.f}, {0.05f, 0.07f, 0.1f, 0.85f});
    GameObject& mark =
        HudBox(button, "WaterMark", centre, {0.f, 0.f}, {120.f, 120.f}, {1.f, 1.f, 1.f, 0.25f});
    mark.GetComponent<engine::Image>()->sprite = "SlotWaterMark";
    auto& helper = button.AddComponent<UIWeaponHelper>();
    helper.RelatedSlotIndex = slot;
    helper.WeaponIcon = *icon.GetComponent<engine::Image>();
    helper.WaterMark = mark;
    if (engine::Transform* caption = button.transform().Find("Caption")) {
        caption->SetAsLastSibling();
        if (auto* name = caption->gameObject().GetComponent<engine::Text>()) {
            name->text.clear();
            helper.WeaponName = *name;
        }
    }
}

void WireButtons(const WeaponControls& controls, HeroArsenal& arsenal, WeaponManager* manager) {
    engine::Ref<HeroArsenal> cycler = arsenal;
    // The reload button hides itself while a reload would do nothing, so what shows and hides
    // it lives on the arsenal, which stays active.
    if (controls.reload) {
        auto& reload = arsenal.gameObject().AddComponent<ReloadButton>();
        reload.Button = *controls.reload;
        engine::Ref<ReloadButton> button = reload;
        controls.reload->GetComponent<engine::Button>()->onClick.Add([button] {
            if (ReloadButton* r = button.Get()) r->Reload();
        });
    }
    if (controls.nextWeapon)
        controls.nextWeapon->GetComponent<engine::Button>()->onClick.Add([cycler] {
            if (HeroArsenal* a = cycler.Get()) a->NextWeapon();
        });
    engine::Ref<GameObject> panel = controls.choicePanel;
    if (controls.weapons)
        controls.weapons->GetComponent<engine::Button>()->onClick.Add([panel] {
            if (GameObject* p = panel.Get()) p->SetActive(true);
        });
    if (manager) manager->chooseWeaponPanel = panel;
    for (std::size_t i = 0; i < controls.slotButtons.size(); ++i)
        MakeSlotButton(*controls.slotButtons[i], int(i));
}

}  // namespace

void BuildArsenal(engine::World& world) {
    GameObject& root = world.CreateObject("Arsenal");
    BuildShotEffects(world);
    world.CreateObject("AmmoManager").AddComponent<AmmoManager>();
    world.CreateObject("ArmorManager").AddComponent<ArmorManager>();
    world.CreateObject("ComboManager").AddComponent<ComboManager>();
    ArsenalTemplates made = BuildWeaponTemplates(world);
    DressHitEffects(world, made);
    auto& keeper = root.AddComponent<ArsenalKeeper>();
    keeper.made = std::move(made);
    root.AddComponent<HeroArsenal>();
}

void ArmTheHero(engine::World& world, GameObject& hero) {
    GameObject* root = world.Find("Arsenal");
    GameObject* holder = world.Find("Items");
    auto* weapons = hero.GetComponent<WeaponController>();
    if (!root || !holder || !weapons)
        return engine::Log::Error(
            "The hero cannot be armed: the arsenal, the items or his weapons are missing.");
    auto* keeper = root->GetComponent<ArsenalKeeper>();
    auto* arsenal = root->GetComponent<HeroArsenal>();
    arsenal->items = AddWeaponItems(*holder, keeper->made);
    if (GameObject* ammo = world.Find("AmmoManager")) AddAmmo(*holder, *ammo);
    AddArmor(*holder);
    arsenal->controller = *weapons;

    if (GameObject* game = world.Find("UI/Canvas/Game")) {
        BuildCrosshair(*game);
        if (GameObject* combo = world.Find("ComboManager"))
            BuildComboMeter(*game, *combo->GetComponent<ComboManager>());
        BuildWeaponHud(*game, *weapons);
    }
    WireButtons(BuildWeaponControls(world, kSlotCount), *arsenal, world.FindObjectOfType<WeaponManager>());
}

}  // namespace content
