/*
 * Pins the exact JSON text that `TeskaSerializier` writes and what it rebuilds from such text. The
 * untyped `JSONDeserialize` picks the type from the `$type` tag and returns a `JsonValue`, while
 * the typed form takes it from the template argument and needs no tag. Both depend on the game's
 * types being registered, which the constant below does before any test runs. Text that is not
 * valid JSON throws, whereas valid text that does not fit the type gives a partial or null result.
 */
#include <gtest/gtest.h>

#include "GameRegistration.h"
#include "core/TeskaSerializier.h"
#include "quests/Achievement.h"
#include "quests/SuicideAchievment.h"
#include "shop/Loadout.h"
#include "vehicles/VehicleList.h"

namespace {

// The stored types of the subsystems, registered as the executable registers them.
const bool kGameRegistered = (Game::Register(), true);

using Game::GlobalComponent::TeskaSerializier;
using Progress = Achievement::SaveLoadAchievmentStruct;
using engine::JsonValue;

// One row of the writing test: the text the serializer produced and the text it has to equal,
// character for character.
struct Example {
    std::string written;
    const char* text;
};

// Sets only some entries so that the defaults show in the output as well: the untouched powers are
// written as zeros, and a "HeadID" of 0 is written, not dropped. Index 4 relies on a new loadout
// already holding five passive entries.
Game::Shop::Loadout SampleLoadout() {
    Game::Shop::Loadout loadout;
    loadout.Weapons.Set(Game::Shop::Loadout::KeyFromWeaponSlot(2), 41);
    loadout.Skin.Set("HeadID", 0);
    loadout.Skin.Set("HatID", 107);
    loadout.PasiveSuperpowers[4] = 9;
    return loadout;
}

// The rows fix the layout rules. Single values, enums included, are wrapped in `$content`; structs
// write their fields directly, with the tag last. A map with string keys becomes plain members,
// but one with int keys becomes a list of Key/Value pairs. Null is written bare, without a tag.
TEST(TeskaSerializierTest, WritesEveryStoredKindExactly) {
    engine::OrderedMap<std::string, bool> quests;
    quests.Set("Intro", true);
    engine::OrderedMap<int, int> sales;
    // 12 is set before -1 and has to be written first: the map keeps insertion order and does not
    // sort its keys.
    sales.Set(12, 30);
    sales.Set(-1, 0);
    const Example examples[] = {
        {TeskaSerializier::JSONSerialize(5), R"({"$content":5,"$type":"System.Int32"})"},
        {TeskaSerializier::JSONSerialize(1.f), R"({"$content":1.0,"$type":"System.Single"})"},
        {TeskaSerializier::JSONSerialize(true), R"({"$content":true,"$type":"System.Boolean"})"},
        {TeskaSerializier::JSONSerialize(Progress{false, 2, 5}),
         R"({"isDone":false,"achiveCounter":2,"achiveTarget":5,"$type":"Achievement+SaveLoadAchievmentStruct"})"},
        {TeskaSerializier::JSONSerialize(std::int64_t(132514567890123456)),
         R"({"$content":132514567890123456,"$type":"System.Int64"})"},
        {TeskaSerializier::JSONSerialize(0.3), R"({"$content":0.3,"$type":"System.Double"})"},
        {TeskaSerializier::JSONSerialize(std::string("Hi \"\xd0\xaf\"")),
         R"({"$content":"Hi \"\u042f\"","$type":"System.String"})"},
        {TeskaSerializier::JSONSerialize(Game::Vehicle::VehicleList::Taxi),
         R"({"$content":"Taxi","$type":"Game.Vehicle.VehicleList"})"},
        {TeskaSerializier::JSONSerialize(SuicideAchievment::DethType::Drowing),
         R"({"$content":"Drowing","$type":"SuicideAchievment+DethType"})"},
        {TeskaSerializier::JSONSerialize(quests),
         R"({"Intro":true,"$type":"Dictionary<System.String,System.Boolean>"})"},
        {TeskaSerializier::JSONSerialize(sales),
         R"({"$content":[{"Key":12,"Value":30},{"Key":-1,"Value":0}],"$type":"Dictionary<System.Int32,System.Int32>"})"},
        {TeskaSerializier::JSONSerialize(SampleLoadout()),
         R"({"Weapons":{"WeaponSlot2":41},"Skin":{"HeadID":0,"HatID":107},"ActiveSuperpowers":[0,0,0],)"
         R"("PasiveSuperpowers":[0,0,0,0,9],"$type":"Game.Shop.Loadout"})"},
        {TeskaSerializier::JSONSerialize(JsonValue()), "null"},
    };
    for (const Example& e : examples) {
        EXPECT_EQ(e.written, e.text);
        // Read back by its tag and written again, the text does not change.
        EXPECT_EQ(TeskaSerializier::JSONSerialize(TeskaSerializier::JSONDeserialize(e.text)), e.text);
    }
}

TEST(TeskaSerializierTest, BuildsTheTypeNamedByTheTag) {
    // The tag comes first here and the fields are shuffled, unlike in written text, so reading
    // must not depend on member order.
    JsonValue progress = TeskaSerializier::JSONDeserialize(
        R"({ "$type": "Achievement+SaveLoadAchievmentStruct", "achiveTarget": 5, "isDone": true, "achiveCounter": 2 })");
    const Progress* p = progress.As<Progress>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isDone);
    EXPECT_EQ(p->achiveCounter, 2);
    EXPECT_EQ(p->achiveTarget, 5);

    JsonValue car =
        TeskaSerializier::JSONDeserialize(R"({"$content":"HoneyBadger","$type":"Game.Vehicle.VehicleList"})");
    // An enum read by its tag stays an enum value that knows both its number, 29, and its name.
    ASSERT_EQ(car.GetKind(), JsonValue::Kind::Enum);
    EXPECT_EQ(car.EnumValue(), 29);
    EXPECT_EQ(car.EnumName(), "HoneyBadger");

    JsonValue read = TeskaSerializier::JSONDeserialize(TeskaSerializier::JSONSerialize(SampleLoadout()));
    const auto* loadout = read.As<Game::Shop::Loadout>();
    ASSERT_NE(loadout, nullptr);
    EXPECT_EQ(*loadout->Skin.Find("HatID"), 107);
    EXPECT_EQ(loadout->PasiveSuperpowers, (std::vector<int>{0, 0, 0, 0, 9}));
}

TEST(TeskaSerializierTest, TypedReadingNeedsNoTags) {
    auto loadout = TeskaSerializier::JSONDeserialize<Game::Shop::Loadout>(
        R"({"Skin":{"HeadID":3},"Weapons":{},"ActiveSuperpowers":[1,2,3]})");
    EXPECT_EQ(*loadout.Skin.Find("HeadID"), 3);
    EXPECT_EQ(loadout.ActiveSuperpowers, (std::vector<int>{1, 2, 3}));
    // The text has no "PasiveSuperpowers" member, so the list keeps the five entries a new loadout
    // starts with.
    EXPECT_EQ(loadout.PasiveSuperpowers.size(), 5u);
    // A bare string is enough for an enum when the type is given; the `$content` wrapper is not
    // needed.
    EXPECT_EQ(TeskaSerializier::JSONDeserialize<SuicideAchievment::DethType>(R"("Falling")"),
              SuicideAchievment::DethType::Falling);
}

TEST(TeskaSerializierTest, MappingProblemsReturnWhatWasBuilt) {
    JsonValue v = TeskaSerializier::JSONDeserialize(
        R"({"isDone":"yes","achiveCounter":3,"unknown":1,"$type":"Achievement+SaveLoadAchievmentStruct"})");
    ASSERT_NE(v.As<Progress>(), nullptr);
    // "yes" is no boolean, so `isDone` keeps false. Reading goes on regardless: the counter after
    // it becomes 3 and the unknown member is passed over.
    EXPECT_FALSE(v.As<Progress>()->isDone);
    EXPECT_EQ(v.As<Progress>()->achiveCounter, 3);
    // An enum name that does not exist leaves nothing to build, so the result is null and no
    // exception is thrown.
    EXPECT_TRUE(
        TeskaSerializier::JSONDeserialize(R"({"$content":"Rocket","$type":"Game.Vehicle.VehicleList"})")
            .IsNull());
}

TEST(TeskaSerializierTest, EmptyOrMalformedTextRaisesTheReaderError) {
    // Empty, blank, cut off and a bare word: both forms have to throw for each, and the text is
    // printed when one does not.
    for (const char* text : {"", " ", "{\"$content\":5,", "nope"}) {
        EXPECT_THROW(TeskaSerializier::JSONDeserialize(text), engine::JsonError) << text;
        EXPECT_THROW(TeskaSerializier::JSONDeserialize<int>(text), engine::JsonError) << text;
    }
}

}  // namespace
