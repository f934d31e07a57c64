/*
 * Feeds JSON text to the reader and checks the values, kinds and errors that come back. Read
 * relies on $type tags to choose what an object becomes, while ReadAs knows the C++ type and needs
 * no tags. Malformed text, excessive nesting and runaway references throw JsonError, whereas
 * well-formed text that does not fit its type reads as null or leaves a default. Some tests write
 * the value out again to show that reading and writing agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/Json.h"

namespace {

using engine::Json;
using engine::JsonError;
using engine::JsonList;
using engine::JsonMap;
using engine::JsonValue;

TEST(JsonReaderTest, AcceptsWhitespaceAndAnyMemberOrder) {
    // In the first text the content comes before its tag, so the type is not known when the 5 is
    // reached. The second starts with a UTF-8 byte order mark.
    const char* texts[] = {
        R"({"$content":5,"$type":"System.Int32"})",
        "\xEF\xBB\xBF { \"$type\" : \"System.Int32\" ,\r\n\t\"$content\" : 5 } \n",
        "{\n  \"$type\": \"System.Int32\",\n  \"$content\": 5\n}",
    };
    for (const char* text : texts) {
        JsonValue v = Json::Read(text);
        ASSERT_EQ(v.GetKind(), JsonValue::Kind::Int32) << text;
        EXPECT_EQ(v.AsInt32(), 5);
    }
}

TEST(JsonReaderTest, ReadsEveryEscape) {
    JsonValue v =
        Json::Read(R"({"$content":"\"\\\/\b\f\n\r\t\0\a\u00e9\u4E2D\ud83d\ude00","$type":"System.String"})");
    // The length is given because the text holds a zero byte. Ten single-byte characters are
    // followed by two, three and four UTF-8 bytes: 10 + 2 + 3 + 4 = 19. The last four come from a
    // surrogate pair joined into one code point.
    EXPECT_EQ(v.AsString(), std::string("\"\\/\b\f\n\r\t\0\a\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80", 19));
}

TEST(JsonReaderTest, LoneSurrogatesBecomeTheReplacementCharacter) {
    EXPECT_EQ(Json::ReadAs<std::string>(R"("\ud83d!")"), "\xef\xbf\xbd!");
    EXPECT_EQ(Json::ReadAs<std::string>(R"("\ude00")"), "\xef\xbf\xbd");
    EXPECT_EQ(Json::ReadAs<std::string>(R"("\ud83d\u0041")"),
              "\xef\xbf\xbd"
              "A");
}

TEST(JsonReaderTest, TextThatIsNotUtf8ReadsAsTheReplacementCharacter) {
    // There is one replacement per bad byte: one for the stray 80 and two for the cut-off sequence
    // e4 b8.
    EXPECT_EQ(Json::ReadAs<std::string>("\"a\x80\xe4\xb8\""), "a\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
    // Two keys that differ only in such bytes are one key, as they would be once written.
    JsonValue map = Json::Read(
        "{\"k\x80\":{\"$content\":1,\"$type\":\"System.Int32\"},\"k\xff\":"
        "{\"$content\":2,\"$type\":\"System.Int32\"},"
        "\"$type\":\"Dictionary<System.String,System.Object>\"}");
    ASSERT_EQ(map.AsMap().Size(), 1u);
    // The later entry wins, as with any repeated key.
    EXPECT_EQ(map.AsMap().ValueAt(0).AsInt32(), 2);
    EXPECT_EQ(Json::Write(Json::Read(Json::Write(map))), Json::Write(map));
}

TEST(JsonReaderTest, RejectsEmptyAndMalformedText) {
    const char* texts[] = {
        "",      "   \n", "{",        "[1,2",     R"({"a" 1})",  R"({"a":1,})",
        "[1,]",  "tru",   "nul",      "01",       "1.",          ".5",
        "1e",    "-",     R"("abc)",  R"("\x")",  R"("\u12g4")", R"("\u12")",
        "{} {}", "[1] x", R"({1:2})", "'single'", "NaN",         "Infinity",
    };
    for (const char* text : texts) EXPECT_THROW(Json::Read(text), JsonError) << text;
}

TEST(JsonReaderTest, RejectsNestingBeyondTheLimitWithoutRecursingIntoIt) {
    // One recursive call for each of these 200000 brackets could exhaust the stack, so the depth
    // has to be refused early. The 100 levels below must still be accepted.
    std::string deep(200000, '[');
    EXPECT_THROW(Json::Read(deep), JsonError);
    std::string ok = std::string(100, '[') + std::string(100, ']');
    EXPECT_NO_THROW(Json::Read(ok));
}

TEST(JsonReaderTest, UntaggedValuesReadAsTheirPlainKinds) {
    // A whole number without a tag becomes Int64, not Int32; a narrower kind needs a tag or a
    // declared type.
    EXPECT_EQ(Json::Read("7").GetKind(), JsonValue::Kind::Int64);
    EXPECT_EQ(Json::Read("7.5").GetKind(), JsonValue::Kind::Double);
    EXPECT_EQ(Json::Read("true").AsBool(), true);
    EXPECT_EQ(Json::Read(R"("x")").AsString(), "x");
    EXPECT_TRUE(Json::Read("null").IsNull());
    EXPECT_EQ(Json::Read("[1,\"a\"]").AsList().size(), 2u);
}

TEST(JsonReaderTest, ObjectsWithoutAKnownTagBuildNothing) {
    // All five texts are valid JSON, so they give null instead of an exception. They have no tag,
    // an unknown tag, no content, content of the wrong kind, and a number above the Int32 maximum
    // of 2147483647.
    EXPECT_TRUE(Json::Read(R"({"a":1})").IsNull());
    EXPECT_TRUE(Json::Read(R"({"$content":1,"$type":"No.Such.Type"})").IsNull());
    EXPECT_TRUE(Json::Read(R"({"$type":"System.Int32"})").IsNull());
    EXPECT_TRUE(Json::Read(R"({"$content":"five","$type":"System.Int32"})").IsNull());
    EXPECT_TRUE(Json::Read(R"({"$content":3000000000,"$type":"System.Int32"})").IsNull());
}

TEST(JsonReaderTest, GeneralValuesRoundTrip) {
    engine::OrderedMap<std::string, float> transitions;
    transitions.Set("Default", 0.25f);
    JsonMap set;
    set.Set("FOV",
            JsonValue(JsonList{JsonValue("Range"), JsonValue(60.f), JsonValue(20.f), JsonValue(100.f)}));
    set.Set("Orthographic", JsonValue(JsonList{JsonValue("Bool"), JsonValue(false)}));
    set.Set("Selection",
            JsonValue(JsonList{JsonValue("Selection"), JsonValue(1), JsonValue("a"), JsonValue("b")}));
    JsonMap root;
    root.Set("Default", JsonValue(set));
    root.Set("Transitions", JsonValue::From(transitions));
    // This value needs more than 32 bits, so it shows that the wide kind survives the round trip.
    root.Set("Big", JsonValue(std::int64_t(1) << 40));
    root.Set("Ratio", JsonValue(0.1));
    root.Set("Nothing", JsonValue());

    std::string text = Json::Write(JsonValue(root));
    JsonValue back = Json::Read(text);
    EXPECT_EQ(back, JsonValue(root));
    EXPECT_EQ(Json::Write(back), text);
    // As gives a pointer to the typed map, so the tag must have restored a map of floats and not a
    // general one.
    const auto* readTransitions =
        back.AsMap().Find("Transitions")->As<engine::OrderedMap<std::string, float>>();
    ASSERT_NE(readTransitions, nullptr);
    EXPECT_EQ(*readTransitions->Find("Default"), 0.25f);
}

TEST(JsonReaderTest, DeclaredTypesNeedNoTags) {
    EXPECT_EQ(Json::ReadAs<int>("42"), 42);
    EXPECT_EQ(Json::ReadAs<int>(R"({"$content":42,"$type":"System.Int32"})"), 42);
    EXPECT_EQ(Json::ReadAs<float>("0.1"), 0.1f);
    EXPECT_EQ(Json::ReadAs<std::vector<int>>("[1, 2, 3]"), (std::vector<int>{1, 2, 3}));
    // A map with int keys is read from a list of Key and Value pairs. The two members may come in
    // either order, and the entries keep the order of the text, so the key at index 0 is 2.
    auto map = Json::ReadAs<engine::OrderedMap<int, int>>(R"([{"Value":20,"Key":2},{"Key":1,"Value":10}])");
    ASSERT_EQ(map.Size(), 2u);
    EXPECT_EQ(map.KeyAt(0), 2);
    EXPECT_EQ(*map.Find(1), 10);
    // A member that does not fit is left as it was; the rest is read.
    EXPECT_EQ(Json::ReadAs<std::vector<int>>(R"([1,"x",3])"), (std::vector<int>{1, 0, 3}));
}

TEST(JsonReaderTest, ReferencesResolveToEarlierObjects) {
    JsonValue v = Json::Read(R"({"$content":[{"$id":"1","$content":[1,2],"$type":"List<System.Object>"},)"
                             R"({"$ref":"1"}],"$type":"List<System.Object>"})");
    const JsonList& list = v.AsList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], list[1]);
    // The numbers inside the shared list carry no tag, hence the comparison with a 64-bit 2.
    EXPECT_EQ(list[1].AsList().at(1), JsonValue(std::int64_t(2)));
}

TEST(JsonReaderTest, CyclesAndUnknownReferencesReadAsNone) {
    // The reference sits inside the very object it names, which is not complete at that point. It
    // becomes a null member, so no endless structure arises.
    JsonValue cycle =
        Json::Read(R"({"$id":"1","self":{"$ref":"1"},"$type":"Dictionary<System.String,System.Object>"})");
    EXPECT_TRUE(cycle.AsMap().Find("self")->IsNull());
    EXPECT_TRUE(Json::Read(R"({"$ref":"9"})").IsNull());
}

TEST(JsonReaderTest, ReferenceExpansionIsBounded) {
    // Each level holds two references to the one before: 2^40 values once expanded.
    std::string text = R"({"$content":[{"$id":"0","$content":[1],"$type":"List<System.Object>"})";
    // The text grows by one short entry per level while the expanded size doubles: item 3 already
    // stands for 8 copies of item 0. The error has to come before such copies fill the memory.
    for (int i = 1; i <= 40; ++i) {
        std::string prev = std::to_string(i - 1);
        text += R"(,{"$id":")" + std::to_string(i) + R"(","$content":[{"$ref":")" + prev + R"("},{"$ref":")" +
                prev + R"("}],"$type":"List<System.Object>"})";
    }
    text += R"(],"$type":"List<System.Object>"})";
    EXPECT_THROW(Json::Read(text), JsonError);
}

}  // namespace
