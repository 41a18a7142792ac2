#include "viewer/TextLoad.h"

#include <gtest/gtest.h>

using namespace zandor;

TEST(TextLoad, PlanByLimit) {
    struct Case {
        uint64_t length;
        bool clean;
        uint64_t read;
        bool warning;
    } cases[] = {
        {0, false, 0, false},
        {639999, false, 639999, false},
        {640000, false, 640000, true},  // exactly the limit: complete but a warning
        {4ull << 30, false, 640000, true},
        {4ull << 30, true, 4ull << 30, true},  // Clean Ascii reads every byte
        {10, true, 10, true},
    };
    for (const auto& c : cases) {
        TextLoadPlan plan = PlanTextLoad(c.length, 640000, c.clean);
        EXPECT_EQ(plan.bytesToRead, c.read) << c.length;
        EXPECT_EQ(plan.warning, c.warning) << c.length;
    }
}

TEST(TextLoad, ZeroBytesBecome250) {
    std::string text("a\0b\0", 4);
    EXPECT_TRUE(ReplaceZeroBytes(text));
    EXPECT_EQ(text,
              "a\xFA"
              "b\xFA");
    std::string plain = "abc";
    EXPECT_FALSE(ReplaceZeroBytes(plain));
    EXPECT_EQ(plain, "abc");
}

TEST(TextLoad, EncodingDetection) {
    struct Case {
        std::string bytes;
        bool truncated;
        TextEncoding encoding;
    } cases[] = {
        {"plain ascii", false, TextEncoding::Ansi},
        {"", false, TextEncoding::Ansi},
        {"caf\xC3\xA9", false, TextEncoding::Utf8},
        {"caf\xE9", false, TextEncoding::Ansi},              // Latin-1 é is no UTF-8
        {"\xC0\xAF", false, TextEncoding::Ansi},             // overlong form
        {"\xED\xA0\x80", false, TextEncoding::Ansi},         // a surrogate
        {"caf\xC3", false, TextEncoding::Ansi},              // cut short in a whole file
        {"caf\xC3\xA9 \xE2\x82", true, TextEncoding::Utf8},  // cut by the limit
        {"\xEF\xBB\xBFhi", false, TextEncoding::Utf8Bom},
        {"\xFF\xFEh\0", false, TextEncoding::Utf16LE},
        {"\xFE\xFF\0h", false, TextEncoding::Utf16BE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectEncoding(c.bytes, c.truncated), c.encoding) << c.bytes;
}

TEST(TextLoad, UnicodeRoundTripsByteForByte) {
    const std::string files[] = {
        "\xEF\xBB\xBF"
        "caf\xC3\xA9\r\n\xF0\x9F\x98\x80 smile",
        "na\xC3\xAFve \xE2\x82\xAC",
        std::string("\xFF\xFE"
                    "h\0\xE9\0=\xD8\x00\xDE",
                    10),
        std::string("\xFE\xFF\0h\0\xE9", 6),
    };
    for (const auto& bytes : files) {
        TextEncoding enc = DetectEncoding(bytes, false);
        ASSERT_NE(enc, TextEncoding::Ansi);
        EXPECT_EQ(EncodeUnicode(DecodeUnicode(bytes, enc), enc), bytes);
    }
    EXPECT_EQ(DecodeUnicode("caf\xC3\xA9", TextEncoding::Utf8), L"caf\u00e9");
    EXPECT_EQ(DecodeUnicode("\xEF\xBB\xBFx", TextEncoding::Utf8Bom), L"x");
    // A sequence cut by the limit shows as a replacement character, never as garbage bytes.
    EXPECT_EQ(DecodeUnicode("a\xE2\x82", TextEncoding::Utf8), L"a\uFFFD\uFFFD");
}

TEST(TextLoad, LineEnds) {
    EXPECT_TRUE(UsesBareLineFeeds("a\nb\n"));
    EXPECT_FALSE(UsesBareLineFeeds("a\r\nb\n"));
    EXPECT_FALSE(UsesBareLineFeeds("no line end"));
    EXPECT_EQ(WithLineEnds(L"a\rb\r\nc\nd", false), L"a\r\nb\r\nc\r\nd");
    EXPECT_EQ(WithLineEnds(L"a\rb\r\nc", true), L"a\nb\nc");
}

TEST(TextLoad, PiecesEndAfterWholeLines) {
    struct Case {
        const wchar_t* text;
        size_t from, lines, chars;
        size_t end;
    } cases[] = {
        {L"a\r\nb\r\nc\r\n", 0, 2, 100, 6},    // two CR LF lines
        {L"a\nb\nc", 0, 5, 100, 5},            // fewer lines than asked: to the end
        {L"abc\r\nd\r\n", 0, 100, 2, 5},       // the limit falls inside a line: to its end
        {L"abc\r\nd\r\n", 0, 100, 4, 5},       // ... or between CR and LF: never split
        {L"ab\r\r\ncd\r\n", 0, 100, 3, 5},     // CR CR LF is one line end
        {L"ab\r\rcd\r\n", 0, 100, 1, 4},       // CR CR without LF: the second CR ends the line
        {L"ab\rcd", 0, 1, 100, 3},             // a bare CR ends a line
        {L"ab\r", 0, 1, 100, 3},               // ... also as the last character
        {L"one\ntwo\nthree\n", 4, 1, 100, 8},  // from the middle
        {L"one\ntwo\nthree\n", 0, 100, 5, 8},  // the first line end at or past 5 characters
        {L"no line end at all", 0, 1, 3, 18},
        {L"abc", 3, 1, 1, 3},  // nothing left
    };
    for (const auto& c : cases)
        EXPECT_EQ(PieceEnd(c.text, c.from, c.lines, c.chars), c.end) << c.text << " " << c.from;
}
