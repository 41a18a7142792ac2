#include "viewer/CleanAscii.h"

#include <gtest/gtest.h>

#include "CleanAsciiReference.h"

#include <random>
#include <string>

using namespace zandor;
using fixtures::CleanAsciiReference;

namespace {

std::string Bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

}  // namespace

TEST(CleanAscii, TableOfByteSequences) {
    const std::string utf16 = Bytes({'H', 0, 'e', 0, 'l', 0, 'l', 0, 'o', 0});
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    } cases[] = {
        {"empty input", "", ""},
        {"a first run is written without a line break", "Hello", "Hello"},
        {"a held single byte at the end is dropped", "A", ""},
        {"runs are separated by line breaks", "Hello\x01World", "Hello\r\nWorld"},
        {"a single printable byte between others vanishes", "Hello\x01X\x02World",
         "Hello\r\nWorld"},
        {"a short run line goes when the next run starts",
         "Hello\x01"
         "ab\x01World",
         "Hello\r\nWorld"},
        {"a three-character run line goes too",
         "Hello\x01"
         "abc\x01World",
         "Hello\r\nWorld"},
        {"a four-character run line stays",
         "Hello\x01"
         "abcd\x01World",
         "Hello\r\nabcd\r\nWorld"},
        {"two-byte characters survive as plain text", utf16, "Hello"},
        {"a zero keeps the run going", Bytes({'a', 'b', 0, 'c', 'd'}), "abcd"},
        {"a carriage return is dropped and does not end the run", "ab\r\ncd", "ab\ncd"},
        {"text bytes above 126 end a run", "Hello\xE9World", "Hello\r\nWorld"},
        {"a line feed starts a run like a printable byte", "Hello\x01\nxy", "Hello\r\n\nxy"},
        // Cut back to before that run's line feed, the line break before it goes whole.
        {"a cut never leaves a lone carriage return",
         "Hello\x01\nab\x01"
         "cd",
         "Hello\r\ncd"},
        // After a line break the countdown protects the short line from the cut.
        {"the countdown after a carriage return",
         "Hello\x01"
         "ab\r\x01"
         "cd",
         "Hello\r\nab\r\ncd"},
        // Zeros switch the run on, so the text after them joins the run before.
        {"program-like bytes",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0\0usage: tool\0\0\x90",
                     24),
         "ELFusage: tool"},
    };
    for (const auto& c : cases) {
        bool stopped = true;
        EXPECT_EQ(CleanAscii(c.in, 1000, &stopped), c.out) << c.what;
        EXPECT_FALSE(stopped) << c.what;
        bool refStopped = false;
        EXPECT_EQ(CleanAsciiReference(c.in, 1000, &refStopped), c.out) << "reference: " << c.what;
    }
}

TEST(CleanAscii, StopsAfterTheByteThatPassesTheLimit) {
    bool stopped = false;
    EXPECT_EQ(CleanAscii("abcdefghij", 4, &stopped), "abcde");
    EXPECT_TRUE(stopped);
    // Exactly at the limit is not beyond it.
    EXPECT_EQ(CleanAscii("abcd", 4, &stopped), "abcd");
    EXPECT_FALSE(stopped);
    // A line break written with a held byte can pass the limit by more than one byte.
    EXPECT_EQ(CleanAscii("Hello\x01World", 6, &stopped), "Hello\r\nWo");
    EXPECT_TRUE(stopped);
}

TEST(CleanAscii, ChunkedFeedingAndRandomInputMatchTheReference) {
    std::mt19937 rng(12345);
    // Bytes weighted towards the interesting classes: printable, zero, CR, LF, other.
    const std::string alphabet =
        std::string("abcXYZ 09~", 10) + std::string("\0\r\n\x01\x80\xff", 6);
    for (int round = 0; round < 300; ++round) {
        std::string in(static_cast<size_t>(rng() % 400), '\0');
        for (char& c : in) c = alphabet[rng() % alphabet.size()];
        const size_t limit = round % 3 == 0 ? 50 : 100000;
        bool refStopped = false;
        const std::string expected = CleanAsciiReference(in, limit, &refStopped);

        CleanAsciiCleaner cleaner(limit);
        size_t at = 0;
        while (at < in.size()) {
            const size_t n = std::min<size_t>(1 + rng() % 37, in.size() - at);
            cleaner.Feed(in.data() + at, n);
            at += n;
        }
        ASSERT_EQ(cleaner.Output(), expected) << "round " << round;
        ASSERT_EQ(cleaner.LimitReached(), refStopped) << "round " << round;
    }
}
