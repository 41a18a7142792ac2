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
        {"caf\xE9", false, TextEncoding::Ansi},                        // Latin-1 é is no UTF-8
        {"\xC0\xAF", false, TextEncoding::Ansi},                       // overlong form
        {"\xED\xA0\x80", false, TextEncoding::Ansi},                   // a surrogate
        {"caf\xC3", false, TextEncoding::Ansi},                        // cut short in a whole file
        {"caf\xC3\xA9 \xE2\x82", true, TextEncoding::Utf8},            // cut by the limit
        {std::string("caf\xC3\xA9\0", 6), false, TextEncoding::Ansi},  // a zero byte: ANSI rules
        {"\xEF\xBB\xBFhi", false, TextEncoding::Utf8Bom},
        {"\xEF\xBB\xBF\xFFhi", false, TextEncoding::Ansi},  // a mark, then no UTF-8
        {std::string("\xEF\xBB\xBFh\0i", 6), false, TextEncoding::Ansi},
        // UTF-16 after its mark only when the units are text.
        {std::string("\xFF\xFEh\0\t\0\r\0\n\0", 10), false, TextEncoding::Utf16LE},
        {std::string("\xFE\xFF\0h", 4), false, TextEncoding::Utf16BE},
        {"\xFF\xFE", false, TextEncoding::Utf16LE},
        {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), false, TextEncoding::Utf16LE},  // a pair
        {std::string("\xFF\xFEh\0\0\0", 6), false, TextEncoding::Ansi},              // U+0000
        {std::string("\xFF\xFE\x01\0", 4), false, TextEncoding::Ansi},               // U+0001
        {std::string("\xFF\xFE\x85\0", 4), false, TextEncoding::Ansi},               // U+0085
        {std::string("\xFF\xFE\x00\xDEh\0", 6), false, TextEncoding::Ansi},    // lone low half
        {std::string("\xFF\xFE\x3D\xD8h\0", 6), false, TextEncoding::Ansi},    // lone high half
        {std::string("\xFF\xFEh\0\x3D\xD8", 6), false, TextEncoding::Ansi},    // ... at the end
        {std::string("\xFF\xFEh\0\x3D\xD8", 6), true, TextEncoding::Utf16LE},  // cut by the limit
        {std::string("\xFF\xFEh\0i", 5), false, TextEncoding::Ansi},           // half a unit
        {std::string("\xFF\xFEh\0i", 5), true, TextEncoding::Utf16LE},
        // A program that merely begins with the mark.
        {std::string("\xFF\xFE\x4D\x5A\x90\0\x03\0\0\0", 10), false, TextEncoding::Ansi},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectEncoding(c.bytes, c.truncated), c.encoding)
            << testing::PrintToString(c.bytes);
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
    // UTF-16 by its units: CR LF is two units, and a byte 0A may be half of another character.
    const std::string crlf(
        "\xFF\xFE"
        "a\0\r\0\n\0",
        8),
        lf("\xFF\xFE"
           "a\0\n\0",
           6);
    EXPECT_FALSE(UsesBareLineFeeds(crlf, TextEncoding::Utf16LE));
    EXPECT_TRUE(UsesBareLineFeeds(lf, TextEncoding::Utf16LE));
    EXPECT_FALSE(UsesBareLineFeeds(std::string("\xFF\xFE\x0A\x0D", 4), TextEncoding::Utf16LE));
    EXPECT_FALSE(UsesBareLineFeeds(std::string("\xFE\xFF\0\r\0\n", 6), TextEncoding::Utf16BE));
    EXPECT_TRUE(UsesBareLineFeeds(std::string("\xFE\xFF\0\n", 4), TextEncoding::Utf16BE));
    EXPECT_EQ(WithLineEnds(L"a\rb\r\nc\nd", false), L"a\r\nb\r\nc\r\nd");
    EXPECT_EQ(WithLineEnds(L"a\rb\r\nc", true), L"a\nb\nc");
}

TEST(TextLoad, PiecesEndAfterWholeLines) {
    struct Case {
        const char* text;
        size_t from, lines, chars;
        size_t end;
    } cases[] = {
        {"a\r\nb\r\nc\r\n", 0, 2, 100, 6},    // two CR LF lines
        {"a\nb\nc", 0, 5, 100, 5},            // fewer lines than asked: to the end
        {"abc\r\nd\r\n", 0, 100, 2, 5},       // the limit falls inside a line: to its end
        {"abc\r\nd\r\n", 0, 100, 4, 5},       // ... or between CR and LF: never split
        {"ab\r\r\ncd\r\n", 0, 100, 3, 5},     // CR CR LF is one line end
        {"ab\r\rcd\r\n", 0, 100, 1, 4},       // CR CR without LF: the second CR ends the line
        {"ab\rcd", 0, 1, 100, 3},             // a bare CR ends a line
        {"ab\r", 0, 1, 100, 3},               // ... also as the last character
        {"one\ntwo\nthree\n", 4, 1, 100, 8},  // from the middle
        {"one\ntwo\nthree\n", 0, 100, 5, 8},  // the first line end at or past 5 characters
        {"no line end at all", 0, 1, 3, 18},
        {"abc", 3, 1, 1, 3},  // nothing left
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PieceEnd(c.text, TextEncoding::Ansi, c.from, c.lines, c.chars), c.end)
            << c.text << " " << c.from;
        EXPECT_EQ(PieceEnd(c.text, TextEncoding::Utf8, c.from, c.lines, c.chars), c.end)
            << c.text << " " << c.from;
    }

    // UTF-16 goes by whole units: bytes 0D 0A inside one unit (U+0A0D) end no line.
    const std::string le("\xFF\xFE\x0D\x0A\x61\0\r\0\n\0\x62\0\r\0", 14);
    EXPECT_EQ(PieceEnd(le, TextEncoding::Utf16LE, 2, 1, 100), 10u);
    EXPECT_EQ(PieceEnd(le, TextEncoding::Utf16LE, 10, 1, 100), 14u);
    EXPECT_EQ(PieceEnd(le, TextEncoding::Utf16LE, 2, 100, 2), 10u);  // two units, then the line end
    EXPECT_EQ(DecodePiece(le.substr(2, 8), TextEncoding::Utf16LE), L"\u0A0Da\r\n");
    const std::string be("\xFE\xFF\0a\0\n\0b", 8);
    EXPECT_EQ(PieceEnd(be, TextEncoding::Utf16BE, 2, 1, 100), 6u);
    // An odd last byte goes with the last piece.
    EXPECT_EQ(PieceEnd(std::string("\xFF\xFE"
                                   "a\0b",
                                   5),
                       TextEncoding::Utf16LE, 2, 1, 100),
              5u);
}
