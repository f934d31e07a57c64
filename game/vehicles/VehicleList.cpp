/*
 * Supplies the table that pairs each vehicle model with its name, for code that turns one into the
 * other. Models are stored by name, so a changed string no longer matches what earlier saves hold.
 * A model added to the enum needs a row here as well, since nothing derives the table from the
 * enum.
 */
#include "vehicles/VehicleList.h"

using Game::Vehicle::VehicleList;

std::span<const engine::EnumMember<VehicleList>> engine::EnumNames<VehicleList>::Members() {
    // Static storage is required: the returned span only points at these rows and would dangle if
    // they were local to the call.
    static constexpr engine::EnumMember<VehicleList> kMembers[] = {
        {"None", VehicleList::None},
        {"F80Guard", VehicleList::F80Guard},
        {"Pregunta", VehicleList::Pregunta},
        {"Alpine", VehicleList::Alpine},
        {"SteelSnake", VehicleList::SteelSnake},
        {"ZBird", VehicleList::ZBird},
        {"Arancione", VehicleList::Arancione},
        {"SkyRay", VehicleList::SkyRay},
        {"Cervo", VehicleList::Cervo},
        {"Bike", VehicleList::Bike},
        {"MamasCar", VehicleList::MamasCar},
        {"Jeep", VehicleList::Jeep},
        {"Van", VehicleList::Van},
        {"Universal", VehicleList::Universal},
        {"Ambulance", VehicleList::Ambulance},
        {"Police", VehicleList::Police},
        {"Helicopter", VehicleList::Helicopter},
        {"MotoCrosser", VehicleList::MotoCrosser},
        {"ShadowFighter", VehicleList::ShadowFighter},
        {"RateSpacer", VehicleList::RateSpacer},
        {"Avalanche", VehicleList::Avalanche},
        {"Longcarr", VehicleList::Longcarr},
        {"Hammster", VehicleList::Hammster},
        {"Taxi", VehicleList::Taxi},
        {"Bigfoot", VehicleList::Bigfoot},
        {"Spider", VehicleList::Spider},
        {"Steam", VehicleList::Steam},
        {"Skull", VehicleList::Skull},
        {"NimbusOver9K", VehicleList::NimbusOver9K},
        {"HoneyBadger", VehicleList::HoneyBadger},
    };
    return kMembers;
}
