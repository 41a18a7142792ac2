/*
 * Tests how a file is matched to a viewer: the extension table, the OLE extension list, names too
 * short to view, and recognising pictures by their first bytes. It also tests the arithmetic that
 * formats play times, reads the text limit answer, and lays out picture, media and OLE panes.
 * Every function is called with literal inputs, so each case works as an example of its rule.
 */
#include "viewer/ViewerChoice.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zandor;

// ViewExtOf lower-cases everything from the last dot, even across a backslash, and gives an empty
// string when there is no dot. ChooseViewer falls back to Picture for any extension it does not
// list.
TEST(ViewerChoice, ExtensionTable) {
    struct Case {
        const wchar_t* name;
        const wchar_t* ext;
        ViewerKind kind;
    } cases[] = {
        {L"song.WAV", L".wav", ViewerKind::Sound},
        {L"tune.mid", L".mid", ViewerKind::Sound},
        {L"clip.avi", L".avi", ViewerKind::Media},
        {L"a.b.MPEG", L".mpeg", ViewerKind::Media},
        {L"x.mpv2", L".mpv2", ViewerKind::Media},
        {L"x.mp3", L".mp3", ViewerKind::Media},
        {L"anim.Gif", L".gif", ViewerKind::Gif},
        {L"saver.scr", L".scr", ViewerKind::ScreenSaver},
        {L"doc.rtf", L".rtf", ViewerKind::RichText},
        {L"page.html", L".html", ViewerKind::Picture},
        {L"README", L"", ViewerKind::Picture},
        {L"trailing.", L".", ViewerKind::Picture},
        {L"dir.d\\file", L".d\\file", ViewerKind::Picture},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ViewExtOf(c.name), c.ext) << c.name;
        EXPECT_EQ(ChooseViewer(ViewExtOf(c.name)), c.kind) << c.name;
    }
    EXPECT_STREQ(ViewerName(ViewerFor(ViewerKind::Sound)), L"picMMFV");
    EXPECT_STREQ(ViewerName(ViewerFor(ViewerKind::Gif)), L"gifFV");
    EXPECT_EQ(ViewerFor(ViewerKind::RichText), ViewerInUse::Text);
    EXPECT_STREQ(ViewerName(ViewerInUse::Error), L"err");
    EXPECT_STREQ(ViewerName(ViewerInUse::None), L"");
    EXPECT_FALSE(FallsBackToText(ViewerKind::Gif));
    EXPECT_TRUE(FallsBackToText(ViewerKind::Picture));
}

// InOleList is a case-insensitive substring search, so ".d" or a lone dot matches, while the empty
// string and ".docx" do not.
TEST(ViewerChoice, OleListIsASubstringSearch) {
    const std::wstring list = L".wri .doc .xls";
    EXPECT_TRUE(InOleList(L".doc", list));
    EXPECT_TRUE(InOleList(L".DOC", L".Wri .DOC"));
    // A dot and a single letter that occur in the list are enough.
    EXPECT_TRUE(InOleList(L".d", list));
    EXPECT_TRUE(InOleList(L".", list));
    EXPECT_FALSE(InOleList(L"", list));
    EXPECT_FALSE(InOleList(L".docx", list));
    EXPECT_FALSE(InOleList(L".txt", list));
}

TEST(ViewerChoice, ShortNames) {
    // A bare drive root is too short to view, and one more character is enough.
    EXPECT_TRUE(TooShortToView(L"C:\\"));
    EXPECT_TRUE(TooShortToView(L""));
    EXPECT_FALSE(TooShortToView(L"C:\\a"));
}

TEST(ViewerChoice, PicturesAreKnownByTheirFirstBytes) {
    // Builds a string from byte values and pads it with zero bytes up to size.
    auto bytes = [](std::initializer_list<int> list, size_t size = 0) {
        std::string s;
        for (int b : list) s += static_cast<char>(b);
        s.resize(std::max(size, s.size()), '\0');
        return s;
    };
    std::string bitmap = bytes({'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 40, 0, 0, 0});
    // An EMF head is kPictureHeadBytes long with " EMF" at offset 40; the same first bytes without
    // that signature are rejected.
    std::string emf = bytes({1, 0, 0, 0, 0x6C, 0, 0, 0}, kPictureHeadBytes);
    emf.replace(40, 4, " EMF");
    // The negative cases begin like a known signature or a plausible header but fail it, such as
    // text starting "BM", an icon header listing no images, or a cut PNG signature.
    struct Case {
        const char* what;
        std::string head;
        bool picture;
    } cases[] = {
        {"PNG", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR", true},
        {"JPEG", "\xFF\xD8\xFF\xE0\0\x10JFIF", true},
        {"GIF 87a", "GIF87a\x01\0", true},
        {"GIF 89a", "GIF89a\x01\0", true},
        {"TIFF, Intel order", std::string("II*\0\x08\0\0\0", 8), true},
        {"TIFF, Motorola order", std::string("MM\0*\0\0\0\x08", 8), true},
        {"BMP", bitmap, true},
        {"ICO", bytes({0, 0, 1, 0, 1, 0, 16, 16}), true},
        {"placeable WMF", "\xD7\xCD\xC6\x9A\0\0", true},
        {"WMF without the placeable header", bytes({1, 0, 9, 0, 0, 3, 0x12, 0}), true},
        {"EMF", emf, true},
        {"a log", "2024-01-01 12:00:00 INFO started\r\n", false},
        {"text that begins with BM", "BMW service history, 2019 to 2024\r\n", false},
        {"an icon header with no image", bytes({0, 0, 1, 0, 0, 0}), false},
        {"a program", "MZ\x90\0\x03\0\0\0\x04\0", false},
        {"UTF-16 text", std::string("\xFF\xFEh\0i\0", 6), false},
        {"a PNG signature cut short", "\x89PNG\r\n", false},
        {"EMF without its signature", bytes({1, 0, 0, 0}, kPictureHeadBytes), false},
        {"empty", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(LooksLikePicture(c.head), c.picture) << c.what;
}

TEST(ViewerChoice, TimeText) {
    struct Case {
        long long ms;
        const wchar_t* text;
    } cases[] = {{0, L"00:00"},     {999, L"00:00"},      {125000, L"02:05"}, {59999, L"00:59"},
                 {60000, L"01:00"}, {6000000, L"100:00"}, {-5, L"00:00"}};
    // TimeText shows whole minutes and seconds and drops milliseconds. Minutes do not wrap at 60,
    // so 6000000 ms is "100:00", and negative times show as "00:00".
    for (const auto& c : cases) EXPECT_EQ(TimeText(c.ms), c.text) << c.ms;
}

TEST(ViewerChoice, TextLimitAnswer) {
    // An empty answer yields no limit. Otherwise the leading digits are read, with spaces before
    // them and text after them allowed. Values under 32000 and unreadable answers give 32000, and
    // overflow stops at 2147483647.
    EXPECT_FALSE(TextLimitFromAnswer(L"").has_value());
    struct Case {
        const wchar_t* answer;
        long limit;
    } cases[] = {{L"640000", 640000}, {L"31999", 32000},  {L"32000", 32000},
                 {L"0", 32000},       {L"abc", 32000},    {L"-5", 32000},
                 {L"50000kb", 50000}, {L" 40000", 40000}, {L"99999999999", 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(TextLimitFromAnswer(c.answer), c.limit) << c.answer;
}

// With autoSize on, a picture larger than the pane is scaled by the smaller of the two ratios and
// centred. For example, 4000 by 1000 in a 2000 by 2000 pane scales by one half to 2000 by 500,
// with top (2000 - 500) / 2 = 750. With autoSize off, the picture keeps its size and is still
// centred, so left is (2000 - 4000) / 2 = -1000.
TEST(ViewerChoice, PicturePlacement) {
    struct Case {
        long w, h, paneW, paneH;
        bool autoSize;
        TwipsBox box;
        bool stretched;
    } cases[] = {
        // Smaller than the pane: natural size, centred.
        {1000, 500, 2000, 2000, true, {500, 750, 1000, 500}, false},
        // The example: 4000 by 1000 in 2000 by 2000 becomes 2000 by 500, centred.
        {4000, 1000, 2000, 2000, true, {0, 750, 2000, 500}, true},
        // Taller than wide relative to the pane: the height decides.
        {1000, 4000, 2000, 2000, true, {750, 0, 500, 2000}, true},
        // Option off: overflows on all sides.
        {4000, 3000, 2000, 2000, false, {-1000, -500, 4000, 3000}, false},
    };
    for (const auto& c : cases) {
        PicturePlace p = PlacePicture(c.w, c.h, c.paneW, c.paneH, c.autoSize);
        EXPECT_EQ(p.box.left, c.box.left);
        EXPECT_EQ(p.box.top, c.box.top);
        EXPECT_EQ(p.box.width, c.box.width);
        EXPECT_EQ(p.box.height, c.box.height);
        EXPECT_EQ(p.stretched, c.stretched);
    }
    // The expected values are 100 + 50 - 10 and 200 + 60 - 20.
    DropPoint onSelf = DropOnPicture(100, 200, 50, 60, 10, 20);
    EXPECT_EQ(onSelf.left, 140);
    EXPECT_EQ(onSelf.top, 240);
    // The expected values are 500 - 10 and 600 - 20.
    DropPoint onPane = DropOnPane(500, 600, 10, 20);
    EXPECT_EQ(onPane.left, 490);
    EXPECT_EQ(onPane.top, 580);
}

TEST(ViewerChoice, MediaAndOleLayouts) {
    // The display fills the full width above a strip of the given height, 2000 - 400 = 1600. The
    // LCD starts at the strip's left edge, and the control takes the rest of its width, 3000 -
    // 1200 = 1800.
    MediaLayout m = LayoutMedia(3000, 2000, 1200, 400);
    EXPECT_EQ(m.display.height, 1600);
    EXPECT_EQ(m.display.width, 3000);
    EXPECT_EQ(m.lcd.top, 1600);
    EXPECT_EQ(m.lcd.left, 0);
    EXPECT_EQ(m.control.left, 1200);
    EXPECT_EQ(m.control.width, 1800);
    EXPECT_EQ(m.control.top, 1600);

    // Scroll bars 255 wide take the right and bottom edges, leaving 2745 by 1745 for the object.
    OleLayout o = LayoutOle(3000, 2000, 255, 255);
    EXPECT_EQ(o.object.width, 2745);
    EXPECT_EQ(o.object.height, 1745);
    EXPECT_EQ(o.vertical.left, 2745);
    EXPECT_EQ(o.vertical.height, 1745);
    EXPECT_EQ(o.horizontal.top, 1745);
    EXPECT_EQ(o.horizontal.width, 2745);

    // The expected -3000 equals minus 2000 × 6000 / 4000, and a zero second argument gives 0.
    EXPECT_EQ(OleScrollOffset(2000, 4000, 6000), -3000);
    EXPECT_EQ(OleScrollOffset(5, 0, 6000), 0);
}
