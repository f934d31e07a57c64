/*
 * Checks how camera parameter tables are written as tagged JSON text and how such text is laid
 * over the values built into the code. Small string helpers assemble the expected or deliberately
 * broken text by hand, so the format itself is tested and not just the writer against the reader.
 * Most tests put a text under the table's resource name, then make the table, which reads the text
 * while it is being added, and then look at values, transition times and the captured log. Text
 * supplied after the table exists is picked up through an explicit LoadDefault call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ConfigWorld.h"
#include "camera/config/BoolParam.h"
#include "camera/config/CollisionConfig.h"
#include "camera/config/FlyConfig.h"
#include "camera/config/ThirdPersonConfig.h"
#include "camera/utils/IO.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/TextResources.h"
#include "support/LogCapture.h"

namespace {

using camera_test::AllTableClasses;
using camera_test::ConfigWorld;
using camera_test::ExampleConfig;
using camera_test::TableClass;
using engine::LogLevel;
using Game::Character::Config::ConfigValue;
using Game::Character::Config::FlyConfig;
using Game::Character::Config::ThirdPersonConfig;
using Game::Character::Utils::IO;
using testing_support::LogCapture;

// The json argument goes in as it stands, so it must already be valid JSON: Wrapped("60.0",
// "System.Single") gives {"$content":60.0,"$type":"System.Single"}.
std::string Wrapped(const std::string& json, const std::string& tag) {
    return R"({"$content":)" + json + R"(,"$type":")" + tag + R"("})";
}
// Adds the quotes but escapes nothing, so s must hold no quotes or backslashes.
std::string Text(const std::string& s) {
    return Wrapped('"' + s + '"', "System.String");
}
// Takes the number as text, so "60.0" keeps its decimal in comparisons that go byte for byte.
std::string Float(const std::string& f) {
    return Wrapped(f, "System.Single");
}
std::string List(const std::string& items) {
    return Wrapped("[" + items + "]", "List<System.Object>");
}
// A Range list has four elements, the kind name and three numbers; a Bool list has two. The map
// carries its own $type as the last member beside its keys, whereas single values are wrapped in
// $content.
std::string ExampleSet(const std::string& fov) {
    return R"({"FOV":)" +
           List(Text("Range") + "," + Float(fov) + "," + Float("20.0") + "," + Float("100.0")) +
           R"(,"Orthographic":)" + List(Text("Bool") + "," + Wrapped("false", "System.Boolean")) +
           R"(,"$type":"Dictionary<System.String,System.Object>"})";
}

/// The worked example: two sets, then the transition times, every general value tagged.
const std::string kExampleText =
    R"({"Default":)" + ExampleSet("60.0") + R"(,"Aim":)" + ExampleSet("40.0") +
    R"(,"Transitions":{"Default":0.25,"Aim":0.25,"$type":"Dictionary<System.String,System.Single>"})" +
    R"(,"$type":"Dictionary<System.String,System.Object>"})";

using ConfigTextTest = ConfigWorld;

TEST_F(ConfigTextTest, WritesTheWorkedExampleExactly) {
    ExampleConfig& table = Make<ExampleConfig>();
    EXPECT_EQ(table.SerializeToText(), kExampleText);
    table.Serialize(table.DefaultConfigPath());
    // Reading the file back at a spelled-out path checks both where DefaultConfigPath points and
    // that Serialize writes the same bytes as SerializeToText, with nothing added at the end.
    EXPECT_EQ(
        IO::ReadTextFile(data.Path() + "/Prefabs/Managers/GameCamera/Resources/Config/ExampleConfig.json"),
        kExampleText);
}

// Transition times appear in the text once there is a second set to blend to. AddMode then gives
// the new set 0.25 s, and the time of "Default" is written along with it.
TEST_F(ConfigTextTest, OneSetWritesNoTransitions) {
    auto& table = Make<Game::Character::Config::CollisionConfig>();
    EXPECT_EQ(table.SerializeToText().find("Transitions"), std::string::npos);
    table.AddMode("Second");
    EXPECT_NE(table.SerializeToText().find(R"("Transitions":{"Default":0.25,"Second":0.25,)"),
              std::string::npos);
}

// Changes one parameter and one transition time, writes the text as the class's resource and lets
// a second object of the same class read it. 33.25 and 0.5 are exact in binary, so a difference in
// the text comes from the format and not from rounding.
TEST_F(ConfigTextTest, EveryTableRoundTripsByteForByte) {
    for (const TableClass& cls : AllTableClasses()) {
        Game::Character::Config::Config& original = cls.add(world.CreateObject(cls.name));
        original.SetFloat(cls.sets.back(), "FOV", 33.25f);  // a value the defaults do not hold
        original.Transitions->Set(cls.sets.front(), 0.5f);
        std::string text = original.SerializeToText();
        WriteResource(cls.name, text);
        // The second object has to be added after WriteResource, because adding it is what reads
        // the text.
        Game::Character::Config::Config& read = cls.add(world.CreateObject(cls.name + " read"));
        EXPECT_EQ(read.SerializeToText(), text) << cls.name;
    }
}

TEST_F(ConfigTextTest, TextOverridesKeyByKeyAddsKeysAndSetsAndRemovesNothing) {
    // Made while no resource has been written, so the source starts from the built-in values and
    // the edits below are the whole difference between text and code.
    ExampleConfig& source = Make<ExampleConfig>();
    source.AddMode("TextOnly");
    source.Params->Find("Default")->Set("FOV", std::make_unique<Game::Character::Config::BoolParam>(true));
    source.Params->Find("Aim")->Erase("Orthographic");
    source.Params->Find("TextOnly")->Erase("Orthographic");
    source.Params->Find("TextOnly")->Set("Extra", std::make_unique<Game::Character::Config::BoolParam>(true));
    source.Transitions->Set("Aim", 0.5f);
    source.Transitions->Erase("TextOnly");
    WriteResource("ExampleConfig", source.SerializeToText());

    // Capturing starts before the table is made, since the messages are logged during its loading.
    LogCapture log;
    ExampleConfig& table = Make<ExampleConfig>();
    EXPECT_EQ(table.CurrentParams().Find("FOV")->get()->Type(), ConfigValue::Bool);  // kind replaced
    EXPECT_TRUE(table.GetBool("FOV"));
    EXPECT_FALSE(table.GetBool("Aim", "Orthographic"));  // kept from code: the text removes nothing
    // "Default" and "Aim" from the code plus "TextOnly" from the text.
    EXPECT_EQ(table.Params->Size(), 3u);
    // A set known only from the text has no built-in keys to fall back on, so it holds just what
    // the text gives, in the order of the text.
    const auto& textOnly = *table.Params->Find("TextOnly");
    ASSERT_EQ(textOnly.Size(), 2u);
    EXPECT_EQ(textOnly.KeyAt(0), "FOV");
    EXPECT_EQ(textOnly.KeyAt(1), "Extra");
    EXPECT_EQ(*table.Transitions->Find("Aim"), 0.5f);
    EXPECT_FALSE(table.Transitions->Contains("TextOnly"));
    // The set lacking "Orthographic" and holding "FOV" as a range is reported, and blends to it
    // leave those keys as they stand.
    EXPECT_TRUE(log.Contains("set \"TextOnly\" lacks or retypes keys of \"Default\" (FOV, Orthographic)"));
    // "TextOnly" has no transition time of its own, so the blend takes 0.25 s. After 0.125 s
    // GetTransitionTime gives 0.125 / 0.25 = 0.5, a fraction of the blend and not seconds.
    ASSERT_TRUE(table.SetCameraMode("TextOnly"));
    Frame(0.125f);
    EXPECT_FLOAT_EQ(table.GetTransitionTime("TextOnly"), 0.5f);  // the default 0.25 s
    EXPECT_TRUE(table.GetBool("Default", "FOV"));
    // The current FOV is a Bool and that of "TextOnly" a Range; the blend cannot mix the two kinds
    // and leaves the current value alone.
    EXPECT_EQ(table.CurrentParams().Find("FOV")->get()->Type(), ConfigValue::Bool);
}

TEST_F(ConfigTextTest, DataFolderFileComesBeforeTheAssignedAssetBeforeTheResource) {
    // SetFloat comes after Make, so the text holds the wanted FOV whatever the new table has just
    // loaded from the sources already in place.
    auto textWithFov = [&](float fov) {
        ExampleConfig& source = Make<ExampleConfig>();
        source.SetFloat("Default", "FOV", fov);
        return source.SerializeToText();
    };
    WriteResource("ExampleConfig", textWithFov(50.f));
    ExampleConfig& table = Make<ExampleConfig>();
    EXPECT_EQ(table.GetFloat("FOV"), 50.f);
    // With nothing assigned, loading fills ResourceAsset with the resource text it found.
    EXPECT_EQ(table.ResourceAsset, engine::TextResources::Load("Config/ExampleConfig"));

    // Resource (50), assigned asset (55) and data folder file (45) are added from the weakest to
    // the strongest, and the earlier ones stay in place. Each new value therefore shows that its
    // source wins over those before it.
    table.ResourceAsset = textWithFov(55.f);
    table.LoadDefault();
    EXPECT_EQ(table.GetFloat("FOV"), 55.f);

    ASSERT_TRUE(IO::WriteTextFile(table.DefaultConfigPath(), textWithFov(45.f)));
    table.LoadDefault();
    EXPECT_EQ(table.GetFloat("FOV"), 45.f);
}

TEST_F(ConfigTextTest, ChangingTheShippedResourceChangesTheCamera) {
    engine::DataFolders::SetResourceOverride("");
    std::optional<std::string> shipped = engine::TextResources::Load("Config/ThirdPersonConfig");
    // The override is put back before the assertion on the loaded text, because a failing ASSERT
    // returns at once and would skip the restore.
    engine::DataFolders::SetResourceOverride(resources.Path());
    ASSERT_TRUE(shipped);
    const std::string fov60 = R"({"$content":60.0,"$type":"System.Single"})";
    // Takes the first 60.0 in the text, which the check below shows to be the FOV of "Default".
    // The search needs the exact spelling, so a shipped text formatted differently stops at the
    // assertion instead of passing unchanged.
    std::size_t at = shipped->find(fov60);
    ASSERT_NE(at, std::string::npos);
    std::string changed = *shipped;
    changed.replace(at, fov60.size(), R"({"$content":72.5,"$type":"System.Single"})");
    WriteResource("ThirdPersonConfig", changed);

    ThirdPersonConfig& table = Make<ThirdPersonConfig>();
    EXPECT_EQ(table.GetFloat("FOV"), 72.5f);
    EXPECT_EQ(table.GetFloat("Aim", "FOV"), 40.f);
}

// One faulty text: name labels the failure trace, and logged is a fragment that has to occur in
// some captured message, not a whole line.
struct BrokenText {
    const char* name;
    std::string text;
    const char* logged;
};

// Each case loads one faulty text into a new table. The table must report at least one error and
// still hold its built-in mode, values and transition time.
TEST_F(ConfigTextTest, BrokenTextFallsBackToTheBuiltInValuesWithALoggedError) {
    const std::string fov = R"("FOV":)";
    const std::string good =
        R"("Orthographic":)" + List(Text("Bool") + "," + Wrapped("true", "System.Boolean"));
    auto root = [](const std::string& members) {
        return "{" + members + R"(,"$type":"Dictionary<System.String,System.Object>"})";
    };
    // Puts a faulty FOV next to a valid "Orthographic", so the fault sits in one key of an
    // otherwise readable set.
    auto set = [&](const std::string& fovValue) {
        return R"("Default":)" + root(fov + fovValue + "," + good);
    };
    // The faults go from the whole text down to a single list element. Faulty FOV entries carry 61
    // where they have a number, so a value accepted by mistake would differ from the built-in 60.
    // The transition case has a valid FOV of 60 and thus meets the same checks.
    const BrokenText cases[] = {
        {"not JSON", "{\"Default\":", "not valid JSON"},
        {"untagged root", R"({"Default":{}})", "not a map of parameter sets"},
        {"root a list", List(Text("Range")), "not a map of parameter sets"},
        {"set not a map", root(R"("Default":)" + Float("1.0")), "member \"Default\" is not a map"},
        {"value not a list", root(set(Float("61.0"))), "\"FOV\" of set \"Default\" is skipped"},
        {"unknown kind", root(set(List(Text("Angle") + "," + Float("61.0")))), "\"Angle\" names no kind"},
        {"kind in lower case", root(set(List(Text("range") + "," + Float("61.0")))), "names no kind"},
        {"list too short", root(set(List(Text("Range") + "," + Float("61.0")))), "needs 4 elements"},
        {"text for a number",
         root(set(List(Text("Range") + "," + Text("61") + "," + Float("0.0") + "," + Float("1.0")))),
         "element 1 of a Range value list is not a number"},
        {"transition not a number",
         root(set(List(Text("Range") + "," + Float("60.0") + "," + Float("20.0") + "," + Float("100.0"))) +
              R"(,"Transitions":)" + root(R"("Default":)" + Text("slow"))),
         "transition time of \"Default\" is not a number"},
    };
    for (const BrokenText& c : cases) {
        SCOPED_TRACE(c.name);
        WriteResource("ExampleConfig", c.text);
        LogCapture log;
        ExampleConfig& table = Make<ExampleConfig>();
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines().front());
        EXPECT_GE(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(table.GetCurrentMode(), "Default");
        EXPECT_EQ(table.GetFloat("FOV"), 60.f);  // the faulty key keeps its built-in value
        EXPECT_EQ(*table.Transitions->Find("Default"), 0.25f);
        // Running a frame shows that the table still updates after the failed load and that "Aim"
        // keeps its own FOV.
        Frame(0.02f);
        EXPECT_EQ(table.GetFloat("Aim", "FOV"), 40.f);
    }
}

// The FOV list has its kind name but no numbers, which gives exactly one error. "Orthographic"
// comes after it in the text and still changes from the built-in false to true.
TEST_F(ConfigTextTest, AFaultyKeyDoesNotStopTheOthers) {
    const std::string text =
        R"({"Default":{"FOV":)" + List(Text("Range")) + R"(,"Orthographic":)" +
        List(Text("Bool") + "," + Wrapped("true", "System.Boolean")) +
        R"(,"$type":"Dictionary<System.String,System.Object>"},"$type":"Dictionary<System.String,System.Object>"})";
    WriteResource("ExampleConfig", text);
    LogCapture log;
    ExampleConfig& table = Make<ExampleConfig>();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(table.GetFloat("FOV"), 60.f);
    EXPECT_TRUE(table.GetBool("Orthographic"));
}

TEST_F(ConfigTextTest, MissingOrEmptyTextKeepsTheBuiltInValues) {
    {
        // The inner scope ends this capture before the next one starts, so the error count further
        // down covers the second load alone.
        LogCapture log;
        ThirdPersonConfig& table = Make<ThirdPersonConfig>();
        EXPECT_TRUE(log.Contains("ThirdPersonConfig: no table text"));
        EXPECT_EQ(table.GetFloat("FOV"), 60.f);
        EXPECT_FALSE(table.ResourceAsset);
    }
    // An empty resource is no error: the table keeps its built-in values just as it does without a
    // resource.
    WriteResource("ThirdPersonConfig", "");
    LogCapture log;
    ThirdPersonConfig& table = Make<ThirdPersonConfig>();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(table.GetFloat("Aim", "FOV"), 40.f);
}

TEST_F(ConfigTextTest, ShippedTablesLoadCleanlyWithEveryBuiltInSetAndKey) {
    engine::DataFolders::SetResourceOverride("");
    for (const TableClass& cls : AllTableClasses()) {
        SCOPED_TRACE(cls.name);
        LogCapture log;
        Game::Character::Config::Config& table = cls.add(world.CreateObject(cls.name));
        // GoogleTest evaluates the streamed part only when the check fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        ASSERT_TRUE(table.ResourceAsset);
        // ASSERT and not EXPECT, because the result of Find("Default") is dereferenced next.
        for (const std::string& set : cls.sets) ASSERT_TRUE(table.Params->Contains(set)) << set;
        const auto& defaults = *table.Params->Find("Default");
        EXPECT_EQ(defaults.Size(), cls.defaultKeys);
    }
}

/// Writes the built-in sets of every table as the shipped table texts into the folder named by
/// STREETFALL_WRITE_CAMERA_TABLES (the repository's resources/Config); skipped without it.
TEST_F(ConfigTextTest, WriteShippedTables) {
    const char* folder = std::getenv("STREETFALL_WRITE_CAMERA_TABLES");
    if (!folder) GTEST_SKIP() << "set STREETFALL_WRITE_CAMERA_TABLES to write the shipped tables";
    for (const TableClass& cls : AllTableClasses()) {
        Game::Character::Config::Config& table = cls.add(world.CreateObject(cls.name));
        // The file is named after the class, matching the "Config/" plus class name under which a
        // table looks up its resource.
        table.Serialize(std::string(folder) + "/" + cls.name + ".json");
    }
}

}  // namespace
