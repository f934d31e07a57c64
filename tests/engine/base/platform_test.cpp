// The desktop's web address check: only a plain http(s) address reaches the opener, and a
// refused one shows in the log escaped, so it can neither start a local program nor forge lines.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Platform.h"
#include "support/LogCapture.h"

namespace {

using engine::Platform;

struct AddressCase {
    const char* name;
    // A std::string and not a char pointer, because NulInside needs a zero byte within the
    // address, and a C string would end there.
    std::string url;
    bool accepted;
};

class WebAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddress, OnlyAPlainHttpAddressPasses) {
    EXPECT_EQ(Platform::IsWebAddress(GetParam().url), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebAddress,
    ::testing::Values(AddressCase{"Https", "https://streetfall.example/privacy", true},
                      AddressCase{"Http", "http://streetfall.example/a?b=c&d=%20", true},
                      AddressCase{"LongestAllowed", "https://a.example/" + std::string(2048 - 18, 'a'), true},
                      AddressCase{"LocalFile", "file:///etc/passwd", false},
                      AddressCase{"NoScheme", "streetfall.example", false},
                      AddressCase{"SchemeOnly", "https://", false},
                      AddressCase{"SchemeNotAtStart", " https://streetfall.example", false},
                      AddressCase{"Space", "https://streetfall.example/a b", false},
                      AddressCase{"Newline", "https://streetfall.example/\n[info] forged", false},
                      AddressCase{"Tab", "https://streetfall.example/\t", false},
                      AddressCase{"Delete", "https://streetfall.example/\x7f", false},
                      AddressCase{"NonAscii", "https://streetf\xc3\xa4ll.example/", false},
                      AddressCase{"NulInside", std::string("https://a.example/\0x", 20), false},
                      AddressCase{"TooLong", "https://a.example/" + std::string(2048 - 17, 'a'), false}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

class DesktopOpener : public ::testing::Test {
  protected:
    // Clears the backend, so that OpenURL runs the desktop path and not a backend set earlier. The
    // capture below is new for each test, so the log counts start at zero.
    void SetUp() override { Platform::SetBackend(nullptr); }
    testing_support::LogCapture log;
};

TEST_F(DesktopOpener, RefusesANonWebAddressWithoutStartingAnything) {
    EXPECT_FALSE(Platform::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Platform::OpenURL("https://streetfall.example/a b"));
    EXPECT_FALSE(Platform::OpenURL("https://a.example/" + std::string(4096, 'a')));
    // One error for each refusal: the scheme, the space, and a length of 18 + 4096 = 4114
    // characters.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST_F(DesktopOpener, ARefusedAddressIsLoggedOnOneLineEscaped) {
    EXPECT_FALSE(Platform::OpenURL("https://streetfall.example/\n[info] forged"));
    // An assertion, because front() on an empty list would be undefined.
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines().front();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // The log holds the four characters \x0a in place of the newline, so the forged "[info]" stays
    // in the middle of the refusal's own line.
    EXPECT_NE(line.find("https://streetfall.example/\\x0a[info] forged"), std::string::npos) << line;
}

TEST_F(DesktopOpener, ALongRefusedAddressIsCutInTheLog) {
    EXPECT_FALSE(Platform::OpenURL("ftp://a.example/" + std::string(4096, 'a')));
    ASSERT_EQ(log.Lines().size(), 1u);
    // The address alone has 16 + 4096 = 4112 characters; the whole line stays under 200, and the
    // dots show that something was left out.
    EXPECT_LT(log.Lines().front().size(), 200u);
    EXPECT_NE(log.Lines().front().find("..."), std::string::npos);
}

TEST(LogEscape, BackslashesAreEscapedSoAnEscapeCannotBeFaked) {
    // The input holds a literal backslash followed by x0a, which would look just like an escaped
    // newline. Its backslash turns into \x5c, so the two stay distinct in the log.
    EXPECT_EQ(Platform::EscapeForLog("a\\x0ab"), "a\\x5cx0ab");
    EXPECT_EQ(Platform::EscapeForLog("a\rb\x01"), "a\\x0db\\x01");
}

}  // namespace
