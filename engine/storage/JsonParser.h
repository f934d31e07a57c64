#pragma once
#include <cstddef>
#include <string_view>

#include "engine/storage/JsonNode.h"

namespace engine {

/// Parses any JSON text into a JsonNode tree: whitespace anywhere between tokens, members in any
/// order, the standard escapes plus \0 and \a, raw control characters inside strings (the writer
/// leaves most of them unescaped) and a leading UTF-8 byte order mark. Strings come out as
/// well-formed UTF-8: bytes that are not UTF-8, and lone surrogates, become U+FFFD.
/// Throws JsonError for empty or malformed text and for nesting deeper than MaxDepth.
class JsonParser {
  public:
    /// Arrays and objects nested deeper than this are rejected.
    static constexpr int MaxDepth = 128;

    static JsonNode Parse(std::string_view text);

  private:
    explicit JsonParser(std::string_view text) : text_(text) {}

    void ParseValue(JsonNode& out, int depth);
    void ParseObject(JsonNode& out, int depth);
    void ParseArray(JsonNode& out, int depth);
    /// open, elements separated by commas, close; parseOne reads one element.
    template <class ParseOne>
    void ParseElements(char open, char close, int depth, ParseOne parseOne);
    void ParseString(std::string& out);
    void ParseEscape(std::string& out);
    char32_t ParseHex4();
    void ParseNumber(JsonNode& out);
    void ParseLiteral(std::string_view word);
    void SkipDigits();
    void SkipWhitespace();
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    void Expect(char c);
    [[noreturn]] void Fail(std::string_view what) const;

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace engine
