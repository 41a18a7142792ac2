#include "controls/ImageScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace zandor;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
constexpr std::uint32_t kClearRed = 0x00FF0000;  // fully transparent, red underneath

// Two 4 x 4 pictures side by side: the first filled with `first`, the second split into a
// left half `left` and a right half `right`.
std::vector<std::uint32_t> Strip(std::uint32_t first, std::uint32_t left, std::uint32_t right) {
    std::vector<std::uint32_t> p(8 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) p[y * 8 + x] = x < 4 ? first : x < 6 ? left : right;
    return p;
}

}  // namespace

TEST(ImageScale, EachPictureScalesOnItsOwn) {
    const std::vector<std::uint32_t> out = ScaleImageStrip(Strip(kGreen, kRed, kRed), 4, 2, 6);
    ASSERT_EQ(out.size(), 12u * 6u);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(out[y * 12 + x], x < 6 ? kGreen : kRed) << x << "," << y;
}

TEST(ImageScale, TransparentColourNeverShows) {
    const std::vector<std::uint32_t> out =
        ScaleImageStrip(Strip(kGreen, kClearRed, kBlue), 4, 2, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 6; x < 12; ++x) {
            const std::uint32_t p = out[y * 12 + x];
            if (p >> 24) {
                EXPECT_EQ(p & 0xFFFFFF, kBlue & 0xFFFFFF) << x << "," << y;
            }
        }
    // The edge between them is half covered, the outer columns keep their own alpha.
    EXPECT_EQ(out[6] >> 24, 0u);
    EXPECT_EQ(out[11] >> 24, 0xFFu);
    const std::uint32_t edge = out[8] >> 24;
    EXPECT_GT(edge, 0u);
    EXPECT_LT(edge, 0xFFu);
}

TEST(ImageScale, SameSizeKeepsThePixelsAndBadInputGivesNothing) {
    const std::vector<std::uint32_t> in = Strip(kGreen, kClearRed, kBlue);
    std::vector<std::uint32_t> expected = in;
    for (std::uint32_t& p : expected)
        if (p >> 24 == 0) p = 0;  // a transparent pixel carries no colour
    EXPECT_EQ(ScaleImageStrip(in, 4, 2, 4), expected);
    EXPECT_TRUE(ScaleImageStrip(in, 4, 3, 6).empty());
    EXPECT_TRUE(ScaleImageStrip(in, 0, 2, 6).empty());
    EXPECT_TRUE(ScaleImageStrip(in, 4, 2, 0).empty());
}
