#include "core/TeskaSerializier.h"

#include "quests/Achievement.h"
#include "quests/SuicideAchievment.h"
#include "shop/Loadout.h"
#include "vehicles/VehicleList.h"

namespace Game::GlobalComponent {
namespace {

void RegisterRecords(engine::JsonTypeRegistry& registry) {
    using Progress = Achievement::SaveLoadAchievmentStruct;
    registry.Record<Progress>("Achievement+SaveLoadAchievmentStruct")
        .Field("isDone", &Progress::isDone)
        .Field("achiveCounter", &Progress::achiveCounter)
        .Field("achiveTarget", &Progress::achiveTarget);
    using Game::Shop::Loadout;
    registry.Record<Loadout>("Game.Shop.Loadout")
        .Field("Weapons", &Loadout::Weapons)
        .Field("Skin", &Loadout::Skin)
        .Field("ActiveSuperpowers", &Loadout::ActiveSuperpowers)
        .Field("PasiveSuperpowers", &Loadout::PasiveSuperpowers);
}

void RegisterContainers(engine::JsonTypeRegistry& registry) {
    registry.Register<engine::OrderedMap<std::string, bool>>();
    registry.Register<engine::OrderedMap<std::string, int>>();
    registry.Register<engine::OrderedMap<int, int>>();
    registry.Register<std::vector<int>>();
    registry.Register<std::vector<float>>();
    registry.Register<std::vector<std::string>>();
}

}  // namespace

void TeskaSerializier::RegisterTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::JsonTypeRegistry& registry = engine::JsonTypeRegistry::Instance();
    registry.Enum<Game::Vehicle::VehicleList>("Game.Vehicle.VehicleList");
    registry.Enum<SuicideAchievment::DethType>("SuicideAchievment+DethType");
    RegisterRecords(registry);
    RegisterContainers(registry);
}

engine::JsonValue TeskaSerializier::JSONDeserialize(const std::string& str) {
    RegisterTypes();
    return engine::Json::Read(str);
}

}  // namespace Game::GlobalComponent
