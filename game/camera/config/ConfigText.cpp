// The table text of Config: where it is found, how it is applied and written.
#include <string>
#include <vector>

#include "camera/config/Config.h"
#include "camera/utils/IO.h"
#include "core/TeskaSerializier.h"
#include "engine/base/Log.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/TextResources.h"

namespace Game::Character::Config {
namespace {

using engine::JsonValue;
using FloatMap = engine::OrderedMap<std::string, float>;
using GlobalComponent::TeskaSerializier;

/// A number of any width as float; none for other values.
std::optional<float> NumberOf(const JsonValue& v) {
    // Covers integer kinds too, so a transition time of 1 is accepted as well as 0.25. Int64 and
    // Double may lose digits in the narrowing to float.
    switch (v.GetKind()) {
        case JsonValue::Kind::Int32:
            return float(v.AsInt32());
        case JsonValue::Kind::Int64:
            return float(v.AsInt64());
        case JsonValue::Kind::Float:
            return v.AsFloat();
        case JsonValue::Kind::Double:
            return float(v.AsDouble());
        default:
            return std::nullopt;
    }
}

}  // namespace

std::string Config::ResourceDir() const {
    return engine::DataFolders::UserDataFolder() + "/Prefabs/Managers/GameCamera/Resources/Config/";
}

// ResourceDir ends with a slash, so the name is appended directly; for DeadConfig the path ends in
// "Config/DeadConfig.json".
std::string Config::DefaultConfigPath() const {
    return ResourceDir() + ClassName() + ".json";
}

void Config::RefreshResourceAsset() {
    ResourceAsset = engine::TextResources::Load(ResourceDirRel() + ClassName());
}

// Not const, because a resource found by name is kept in ResourceAsset for later calls.
std::optional<std::string> Config::LoadText(const std::string& file) {
    std::optional<std::string> text = Utils::IO::ReadTextFile(file);
    // An empty file counts as no file and falls through to the resource.
    if (text && !text->empty()) return text;
    // An asset that is already set wins over the lookup by name; a lookup that found nothing is
    // tried again on the next call.
    if (!ResourceAsset) RefreshResourceAsset();
    return ResourceAsset;
}

void Config::Deserialize(const std::string& file) {
    std::optional<std::string> text = LoadText(file);
    if (!text) {
        // Every table ships its text, so a missing one is a packaging fault worth seeing.
        engine::Log::Error(
            engine::Format("{0}: no table text (file \"{1}\" or resource \"{2}\"); the built-in "
                           "values stand",
                           {ClassName(), file, ResourceDirRel() + ClassName()}));
        return;
    }
    // Only ResourceAsset can be empty here, since LoadText passes over an empty file. It means no
    // overrides and is not reported as an error.
    if (text->empty()) return;
    ApplyText(*text);
    // Runs after the whole text is applied, because the order of sets in the text is free and
    // "Default" itself may have gained keys.
    WarnIncompleteSets();
}

// Both checks on the whole text come before the first write to Params or Transitions, so text that
// fails to parse or has another root leaves the table as it was.
void Config::ApplyText(const std::string& text) {
    JsonValue tree;
    try {
        tree = TeskaSerializier::JSONDeserialize(text);
    } catch (const std::exception& e) {
        engine::Log::Error(
            engine::Format("{0}: the table text is not valid JSON ({1}); the built-in values stand",
                           {ClassName(), e.what()}));
        return;
    }
    if (tree.GetKind() != JsonValue::Kind::Map) {
        engine::Log::Error(
            engine::Format("{0}: the table text is not a map of parameter sets; the built-in "
                           "values stand",
                           {ClassName()}));
        return;
    }
    // Lets text be applied to a table that has not been built yet; the sets then come from the
    // text alone.
    if (!Params) Params.emplace();
    if (!Transitions) Transitions.emplace();
    for (const auto& member : tree.AsMap()) {
        const JsonValue& value = member.value;
        // Times can arrive as a typed float map or as a plain JSON map. The typed form is tried
        // first, before the kind test below could reject it.
        if (member.key == "Transitions" && value.As<FloatMap>()) {
            for (const auto& time : *value.As<FloatMap>()) Transitions->Set(time.key, time.value);
        } else if (value.GetKind() != JsonValue::Kind::Map) {
            engine::Log::Error(engine::Format("{0}: the table text's member \"{1}\" is not a map; skipped",
                                              {ClassName(), member.key}));
        } else if (member.key == "Transitions") {
            // Checks each time on its own, so one bad entry does not cost the others. Times not
            // named in the text stay.
            for (const auto& time : value.AsMap()) {
                if (std::optional<float> seconds = NumberOf(time.value))
                    Transitions->Set(time.key, *seconds);
                else
                    engine::Log::Error(engine::Format("{0}: the transition time of \"{1}\" is not a number",
                                                      {ClassName(), time.key}));
            }
        } else {
            ApplySet(member.key, value.AsMap());
        }
    }
}

// Applies one set member by member. The try block sits inside the loop, so a format error drops
// that key only and the loop goes on.
void Config::ApplySet(const std::string& name, const engine::JsonMap& set) {
    for (const auto& member : set) {
        const JsonValue& list = member.value;
        try {
            // The tests depend on their order: the kind is checked before AsList, and emptiness
            // before element 0 is read.
            if (list.GetKind() != JsonValue::Kind::List || list.AsList().empty() ||
                list.AsList()[0].GetKind() != JsonValue::Kind::String)
                throw ParamFormatError("not a value list that starts with a kind name");
            std::optional<ConfigValue> kind = ConfigValueFromName(list.AsList()[0].AsString());
            if (!kind) throw ParamFormatError("\"" + list.AsList()[0].AsString() + "\" names no kind");
            // The parameter is built and filled apart from the table and stored only when
            // complete. A faulty entry therefore leaves the old value in place, and a set whose
            // entries all fail is not created. Because the new object replaces the old one, the
            // text can also change a key's kind.
            std::unique_ptr<Param> param = Param::Create(*kind);
            param->Deserialize(list.AsList());
            (*Params)[name].Set(member.key, std::move(param));
        } catch (const ParamFormatError& e) {
            engine::Log::Error(engine::Format("{0}: \"{1}\" of set \"{2}\" is skipped: {3}",
                                              {ClassName(), member.key, name, e.what()}));
        }
    }
}

// Compares every set with "Default", whose keys drive the blend. For example, if "Default" holds
// just "Orthographic" and the text adds a set with just "FOV", the warning names "Orthographic";
// the extra "FOV" is not reported.
void Config::WarnIncompleteSets() const {
    const ParamSet* defaults = FindSet("Default");
    if (!defaults) return;
    for (const auto& set : *Params) {
        std::string faults;
        for (const auto& entry : *defaults) {
            const std::unique_ptr<Param>* p = set.value.Find(entry.key);
            if (!p || (*p)->Type() != entry.value->Type()) faults += (faults.empty() ? "" : ", ") + entry.key;
        }
        if (!faults.empty())
            engine::Log::Warning(
                engine::Format("{0}: set \"{1}\" lacks or retypes keys of \"Default\" ({2}); they "
                               "keep their values while it is current",
                               {ClassName(), set.key, faults}));
    }
}

// Gives an empty string while there is no table, which Serialize takes as nothing to write.
std::string Config::SerializeToText() const {
    if (!Params) return {};
    engine::JsonMap root;
    for (const auto& set : *Params) {
        engine::JsonMap members;
        for (const auto& entry : set.value) members.Set(entry.key, JsonValue(entry.value->Serialize()));
        root.Set(set.key, JsonValue(std::move(members)));
    }
    // The times sit beside the sets under a reserved name: ApplyText never reads "Transitions" as
    // a set. With a single set they are left out.
    if (Params->Size() >= 2 && Transitions) root.Set("Transitions", JsonValue::From(*Transitions));
    return TeskaSerializier::JSONSerialize(JsonValue(std::move(root)));
}

void Config::Serialize(const std::string& file) const {
    std::string text = SerializeToText();
    // Keeps an existing file from being replaced by nothing when the table was never built.
    if (!text.empty()) Utils::IO::WriteTextFile(file, text);
}

}  // namespace Game::Character::Config
