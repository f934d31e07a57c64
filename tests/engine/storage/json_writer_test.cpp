/*
 * Pins down the exact text that JsonWriter and Json produce for numbers, strings, maps and lists,
 * and checks that much of it reads back as the value it came from. The tables pair an input with
 * its whole expected text, so a change of one character in the format fails here. A value held as
 * a general JsonValue is written as an object with "$content" and "$type", while a map puts its
 * own "$type" after its entries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/storage/Json.h"

namespace {

using engine::Json;
using engine::JsonList;
using engine::JsonMap;
using engine::JsonValue;
using engine::JsonWriter;

struct DoubleCase {
    double value;
    const char* text;
};

// Fifteen significant digits hide binary noise: 0.1 + 0.2 is held as 0.30000000000000004 and comes
// out as 0.3. Whole numbers keep a ".0", and the exponent form takes over at 1E+15 and at 1E-05,
// so 123456789012345.0 and 0.0001 are still written out in full.
TEST(JsonWriterTest, DoublesUseFifteenDigitsInvariantNotation) {
    const DoubleCase cases[] = {
        {1.0, "1.0"},
        {0.3, "0.3"},
        {-2.5, "-2.5"},
        {1e-5, "1E-05"},
        {0.0001, "0.0001"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345.0"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},
        {1.5e300, "1.5E+300"},
        {-0.0, "-0.0"},
        {100.0, "100.0"},
    };
    for (const DoubleCase& c : cases) EXPECT_EQ(JsonWriter::FormatDouble(c.value), c.text) << c.text;
}

struct FloatCase {
    float value;
    const char* text;
};

// A float is cut to seven digits before it is written as a number: 16777216 has eight digits and
// becomes 16777220.0. Without that step 0.1f, widened to a double, would show its error as
// 0.100000001490116.
TEST(JsonWriterTest, FloatsAreRoundedToSevenDigitsFirst) {
    const FloatCase cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {0.3f, "0.3"},
        {60.f, "60.0"},
        {1.f / 3.f, "0.3333333"},
        {16777216.f, "16777220.0"},
        {1e-5f, "1E-05"},
        {1e10f, "10000000000.0"},
        {-123.456f, "-123.456"},
    };
    for (const FloatCase& c : cases) EXPECT_EQ(JsonWriter::FormatFloat(c.value), c.text) << c.text;
}

// JSON has no literal for these values, so the name goes into "$content" and "$type" tells a
// double from a float.
TEST(JsonWriterTest, NonFiniteNumbersAreNamedStrings) {
    EXPECT_EQ(Json::Write(std::numeric_limits<double>::infinity()),
              R"({"$content":"Infinity","$type":"System.Double"})");
    EXPECT_EQ(Json::Write(-std::numeric_limits<float>::infinity()),
              R"({"$content":"-Infinity","$type":"System.Single"})");
    EXPECT_EQ(Json::Write(std::nan("")), R"({"$content":"NaN","$type":"System.Double"})");
    EXPECT_TRUE(std::isinf(Json::ReadAs<double>(R"({"$content":"-Infinity","$type":"System.Double"})")));
    // NaN is unequal even to itself, so the check has to be isnan and not a comparison.
    EXPECT_TRUE(std::isnan(Json::Read(R"({"$content":"NaN","$type":"System.Single"})").AsFloat()));
}

struct EscapeCase {
    // A std::string and not a char pointer, so that a case can hold a NUL byte.
    std::string text;
    const char* quoted;
};

TEST(JsonWriterTest, StringsEscapeExactlyTheListedCharacters) {
    const EscapeCase cases[] = {
        {"plain /text/", R"("plain /text/")"},
        {"\"quote\" \\back", R"("\"quote\" \\back")"},
        {std::string("\0\a\b\t\n\f\r", 7), R"("\0\a\b\t\n\f\r")"},
        // Other control characters and DEL are written unchanged.
        {"\x01\x0b\x1f\x7f", "\"\x01\x0b\x1f\x7f\""},
        {"caf\xc3\xa9", R"("caf\u00e9")"},
        {"\xe4\xb8\xad\xe6\x96\x87", R"("\u4e2d\u6587")"},
        {"\xd0\x9f\xd1\x80\xd0\xb8", R"("\u041f\u0440\u0438")"},
        {"\xf0\x9f\x98\x80", R"("\ud83d\ude00")"},
        // Bytes that are not UTF-8 (a stray continuation, a truncated sequence, an encoded surrogate).
        {"a\x80z", R"("a\ufffdz")"},
        {"\xe4\xb8", R"("\ufffd\ufffd")"},
        {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},
    };
    for (const EscapeCase& c : cases) {
        std::string out;
        JsonWriter::AppendQuoted(out, c.text);
        EXPECT_EQ(out, c.quoted);
    }
}

TEST(JsonWriterTest, EscapedTextsReadBackUnchanged) {
    // The length of 11 takes in the literal's own terminator, so the first text has a NUL at both
    // ends.
    const std::string texts[] = {
        std::string("\0\a\b\t\n\f\r\"\\/", 11),
        "\x01\x1f\x7f",
        "caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80",
        "",
    };
    for (const std::string& text : texts) {
        std::string stored = Json::Write(text);
        EXPECT_EQ(Json::ReadAs<std::string>(stored), text) << stored;
    }
}

TEST(JsonWriterTest, DictionaryKeysAreEscapedLikeStrings) {
    JsonMap map;
    map.Set("say \"hi\"", JsonValue(1));
    map.Set("back\\slash", JsonValue(2));
    map.Set("\xc3\xa9", JsonValue(3));
    std::string text = Json::Write(JsonValue(map));
    EXPECT_EQ(
        text,
        R"({"say \"hi\"":{"$content":1,"$type":"System.Int32"},"back\\slash":{"$content":2,"$type":"System.Int32"},)"
        R"("\u00e9":{"$content":3,"$type":"System.Int32"},"$type":"Dictionary<System.String,System.Object>"})");
    // The text above also fixes the order of the entries, which is the order of the Set calls.
    EXPECT_EQ(Json::Read(text), JsonValue(map));
}

// Null is the exception: it is written bare, without a type.
TEST(JsonWriterTest, ContainersOfGeneralValuesTagEveryElement) {
    JsonList list{JsonValue("Range"), JsonValue(60.f), JsonValue(true), JsonValue(),
                  JsonValue(std::int64_t(7))};
    EXPECT_EQ(
        Json::Write(JsonValue(list)),
        R"({"$content":[{"$content":"Range","$type":"System.String"},{"$content":60.0,"$type":"System.Single"},)"
        R"({"$content":true,"$type":"System.Boolean"},null,{"$content":7,"$type":"System.Int64"}],)"
        R"("$type":"List<System.Object>"})");
}

// The map's "$type" already names System.Single for its values, so 0.25 needs no wrapper of its
// own.
TEST(JsonWriterTest, TypedMapsWriteTheirValuesBare) {
    engine::OrderedMap<std::string, float> transitions;
    transitions.Set("Default", 0.25f);
    transitions.Set("Aim", 0.25f);
    JsonMap root;
    root.Set("Transitions", JsonValue::From(transitions));
    EXPECT_EQ(
        Json::Write(JsonValue(root)),
        R"({"Transitions":{"Default":0.25,"Aim":0.25,"$type":"Dictionary<System.String,System.Single>"},)"
        R"("$type":"Dictionary<System.String,System.Object>"})");
}

}  // namespace
