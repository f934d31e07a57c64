/*
 * A recursive descent parser that makes one pass over the text, with pos_ as the shared cursor.
 * Parse sets up the cursor, ParseValue picks a routine from the next character, and objects and
 * arrays recurse through ParseElements, which handles brackets and commas. Each routine starts
 * with the cursor on its first character and leaves it just past its last. Errors leave through
 * Fail as a JsonError, so no partial tree is returned.
 */
#include "engine/storage/JsonParser.h"

#include <string>

#include "engine/storage/JsonError.h"
#include "engine/storage/Utf8.h"

namespace engine {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

template <class ParseOne>
void JsonParser::ParseElements(char open, char close, int depth, ParseOne parseOne) {
    // Checked before descending, which bounds the recursion. The outermost container has depth 1,
    // so 128 levels pass and the 129th fails.
    if (depth > MaxDepth) Fail("nesting too deep");
    Expect(open);
    SkipWhitespace();
    if (Peek() == close) return void(++pos_);
    while (true) {
        SkipWhitespace();
        parseOne();
        SkipWhitespace();
        // After a comma another element is required: in "[1,]" parseOne meets the bracket and
        // fails.
        if (Peek() != ',') return Expect(close);
        ++pos_;
    }
}

JsonNode JsonParser::Parse(std::string_view text) {
    JsonParser parser(text);
    // The mark is skipped by moving the cursor, not by cutting the text, so error offsets still
    // count its 3 bytes.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") parser.pos_ = 3;
    parser.SkipWhitespace();
    if (parser.AtEnd()) throw JsonError("JSON: empty text");
    JsonNode root;
    parser.ParseValue(root, 0);
    parser.SkipWhitespace();
    if (!parser.AtEnd()) parser.Fail("unexpected text after the value");
    return root;
}

void JsonParser::ParseValue(JsonNode& out, int depth) {
    SkipWhitespace();
    switch (Peek()) {
        case '{':
            return ParseObject(out, depth + 1);
        case '[':
            return ParseArray(out, depth + 1);
        case '"':
            out.kind = JsonNode::Kind::String;
            return ParseString(out.text);
        case 't':
            out.kind = JsonNode::Kind::Bool, out.boolean = true;
            return ParseLiteral("true");
        case 'f':
            out.kind = JsonNode::Kind::Bool;
            return ParseLiteral("false");
        case 'n':
            // Leaves out untouched, relying on a fresh node being Null by default.
            return ParseLiteral("null");
        default:
            // Also takes unknown characters and the end of the text, where Peek gives '\0';
            // ParseNumber refuses both.
            return ParseNumber(out);
    }
}

void JsonParser::ParseObject(JsonNode& out, int depth) {
    out.kind = JsonNode::Kind::Object;
    ParseElements('{', '}', depth, [&] {
        if (Peek() != '"') Fail("expected a member name");
        // One name and one item are added per member, which keeps the two vectors parallel.
        out.names.emplace_back();
        ParseString(out.names.back());
        SkipWhitespace();
        Expect(':');
        out.items.emplace_back();
        // The reference to the new item stays valid during the recursion, because nested values
        // grow only that item's own vectors.
        ParseValue(out.items.back(), depth);
    });
}

void JsonParser::ParseArray(JsonNode& out, int depth) {
    out.kind = JsonNode::Kind::Array;
    ParseElements('[', ']', depth, [&] {
        out.items.emplace_back();
        ParseValue(out.items.back(), depth);
    });
}

void JsonParser::ParseString(std::string& out) {
    Expect('"');
    while (true) {
        if (AtEnd()) Fail("unterminated string");
        char c = text_[pos_];
        if (c == '"') return void(++pos_);
        if (c == '\\') {
            ++pos_;
            ParseEscape(out);
            continue;
        }
        if (static_cast<unsigned char>(c) >= 0x80) {
            // Text is kept as well-formed UTF-8: a stray byte reads as the replacement character,
            // as the writer would spell it, so two texts never differ only in bytes it cannot write.
            Utf8::Append(out, Utf8::Decode(text_, pos_));
            // No increment here: the loop relies on Decode to move pos_ past what it read.
            continue;
        }
        out += c;
        ++pos_;
    }
}

void JsonParser::ParseEscape(std::string& out) {
    if (AtEnd()) Fail("unterminated string");
    char c = text_[pos_++];
    switch (c) {
        case '"':
            out += '"';
            return;
        case '\\':
            out += '\\';
            return;
        case '/':
            out += '/';
            return;
        case 'b':
            out += '\b';
            return;
        case 'f':
            out += '\f';
            return;
        case 'n':
            out += '\n';
            return;
        case 'r':
            out += '\r';
            return;
        case 't':
            out += '\t';
            return;
        case '0':
            out += '\0';
            return;
        case 'a':
            out += '\a';
            return;
        case 'u':
            break;
        default:
            // Steps back so that the reported offset is that of the unknown character.
            --pos_, Fail("unknown escape");
    }
    char32_t cp = ParseHex4();
    if (cp >= 0xD800 && cp <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
        std::size_t mark = pos_;
        pos_ += 2;
        char32_t low = ParseHex4();
        if (low >= 0xDC00 && low <= 0xDFFF)
            return Utf8::Append(out, 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00));
        pos_ = mark;  // a lone high surrogate; the next escape stands on its own
    }
    Utf8::Append(out, cp);  // lone surrogates become the replacement character
}

char32_t JsonParser::ParseHex4() {
    if (pos_ + 4 > text_.size()) Fail("short \\u escape");
    char32_t cp = 0;
    for (int i = 0; i < 4; ++i) {
        int digit = HexValue(text_[pos_ + i]);
        if (digit < 0) Fail("bad \\u escape");
        cp = cp * 16 + char32_t(digit);
    }
    // Moved only once all four digits are good, so a bad escape is reported at its first digit.
    pos_ += 4;
    return cp;
}

void JsonParser::ParseNumber(JsonNode& out) {
    std::size_t start = pos_;
    if (Peek() == '-') ++pos_;
    // A leading zero stands alone: in "01" the 1 is left over, and the caller rejects it.
    if (Peek() == '0') {
        ++pos_;
    } else if (IsDigit(Peek())) {
        SkipDigits();
    } else {
        Fail("unexpected character");
    }
    // Holds until a fraction or exponent is seen, so 5 is an integer literal while 5.0 and 5E0 are
    // not.
    out.integer = true;
    if (Peek() == '.') {
        ++pos_;
        if (!IsDigit(Peek())) Fail("digit expected after the decimal point");
        SkipDigits();
        out.integer = false;
    }
    if (Peek() == 'e' || Peek() == 'E') {
        ++pos_;
        if (Peek() == '+' || Peek() == '-') ++pos_;
        if (!IsDigit(Peek())) Fail("digit expected in the exponent");
        SkipDigits();
        out.integer = false;
    }
    out.kind = JsonNode::Kind::Number;
    // The literal is kept as written, so no precision is lost before the target type is known.
    out.text.assign(text_.substr(start, pos_ - start));
}

void JsonParser::ParseLiteral(std::string_view word) {
    // substr stops at the end of the text, so a cut-off "tru" simply compares unequal.
    if (text_.substr(pos_, word.size()) != word) Fail("unexpected character");
    pos_ += word.size();
}

void JsonParser::SkipDigits() {
    while (IsDigit(Peek())) ++pos_;
}

void JsonParser::SkipWhitespace() {
    while (!AtEnd() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
        ++pos_;
}

void JsonParser::Expect(char c) {
    if (Peek() != c || AtEnd()) Fail(std::string("expected '") + c + "'");
    ++pos_;
}

void JsonParser::Fail(std::string_view what) const {
    throw JsonError("JSON: " + std::string(what) + " at offset " + std::to_string(pos_));
}

}  // namespace engine
