/*
 * Holds window-free rules for the viewer pane: the chain from extension to viewer kind to viewer
 * name, a signature check on a file's first bytes, the play-time text, parsing of the text-limit
 * answer, and twips geometry for pictures, media and OLE layouts. Each result depends only on the
 * arguments.
 */
#include "viewer/ViewerChoice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cwctype>

#include "base/TextUtil.h"

namespace zandor {

std::wstring ViewExtOf(std::wstring_view name) {
    // The last dot is used, so "a.b.TXT" gives ".txt"; the dot is kept in the result.
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring_view::npos) return L"";
    return ToLower(name.substr(dot));
}

bool InOleList(std::wstring_view viewExt, std::wstring_view oleViewerExts) {
    // An empty extension would occur in any list, so it is rejected first.
    if (viewExt.empty()) return false;
    return ToLower(oleViewerExts).find(ToLower(viewExt)) != std::wstring::npos;
}

ViewerKind ChooseViewer(std::wstring_view ext) {
    static constexpr std::array<std::wstring_view, 18> kMedia = {
        L".avi", L".aif",  L".aiff", L".aifc", L".au",  L".m1v", L".mov", L".mp2", L".mpa",
        L".mpe", L".mpeg", L".mpg",  L".qt",   L".snd", L".dat", L".m3u", L".mp3", L".mpv2"};
    // Sound files get their own kind, but ViewerFor sends them to the media viewer as well.
    if (ext == L".wav" || ext == L".mid") return ViewerKind::Sound;
    for (auto m : kMedia)
        if (ext == m) return ViewerKind::Media;
    if (ext == L".gif") return ViewerKind::Gif;
    if (ext == L".scr") return ViewerKind::ScreenSaver;
    if (ext == L".rtf") return ViewerKind::RichText;
    // Every other extension, including "", goes to the picture loader; View then checks the file's
    // first bytes.
    return ViewerKind::Picture;
}

ViewerInUse ViewerFor(ViewerKind kind) {
    switch (kind) {
        case ViewerKind::Sound:
        case ViewerKind::Media: return ViewerInUse::Media;
        case ViewerKind::Gif: return ViewerInUse::Gif;
        case ViewerKind::ScreenSaver: return ViewerInUse::ScreenSaver;
        case ViewerKind::RichText: return ViewerInUse::Text;
        case ViewerKind::Picture: return ViewerInUse::Picture;
    }
    // This is reached only for a value outside the enumerators.
    return ViewerInUse::None;
}

const wchar_t* ViewerName(ViewerInUse viewer) {
    switch (viewer) {
        case ViewerInUse::None: return L"";
        case ViewerInUse::Text: return L"txtFV";
        case ViewerInUse::Picture: return L"imgFV";
        case ViewerInUse::Gif: return L"gifFV";
        case ViewerInUse::Media: return L"picMMFV";
        case ViewerInUse::ScreenSaver: return L"picSSFV";
        case ViewerInUse::Ole: return L"oleFV";
        case ViewerInUse::Error: return L"err";
    }
    return L"";
}

namespace {

bool StartsWith(std::string_view head, std::string_view mark) {
    // substr clamps at the end of head, so a head shorter than the mark compares shorter and
    // fails.
    return head.substr(0, mark.size()) == mark;
}

unsigned Word(std::string_view head, size_t at) {
    // A little-endian 16-bit value; the caller must ensure that at + 1 is inside head. Bytes 0x28,
    // 0x00 give 40.
    return static_cast<unsigned char>(head[at]) |
           static_cast<unsigned>(static_cast<unsigned char>(head[at + 1])) << 8;
}

unsigned DoubleWord(std::string_view head, size_t at) {
    // A little-endian 32-bit value built from two Words.
    return Word(head, at) | Word(head, at + 2) << 16;
}

}  // namespace

bool LooksLikePicture(std::string_view head) {
    using namespace std::string_view_literals;
    // Fixed signatures are compared at offset 0.
    if (StartsWith(head, "\x89PNG\r\n\x1A\n"sv) || StartsWith(head, "\xFF\xD8\xFF"sv) ||
        StartsWith(head, "GIF87a"sv) || StartsWith(head, "GIF89a"sv) ||
        StartsWith(head, "II*\0"sv) || StartsWith(head, "MM\0*"sv) ||
        StartsWith(head, "\xD7\xCD\xC6\x9A"sv))
        return true;
    // A bitmap: "BM" and the size of one of the known information headers.
    if (head.size() >= 18 && StartsWith(head, "BM"sv)) {
        // The 32-bit value at byte 14 must equal one of the listed header sizes; this needs 18
        // bytes.
        const unsigned info = DoubleWord(head, 14);
        for (unsigned known : {12u, 40u, 52u, 56u, 64u, 108u, 124u})
            if (info == known) return true;
    }
    // An icon: reserved 0, type 1 and at least one image.
    if (head.size() >= 6 && Word(head, 0) == 0 && Word(head, 2) == 1 && Word(head, 4) > 0)
        return true;
    // A metafile without the placeable header: in memory or on disk, a nine-word header,
    // Windows 3.0 or earlier.
    if (head.size() >= 6 && (Word(head, 0) == 1 || Word(head, 0) == 2) && Word(head, 2) == 9 &&
        (Word(head, 4) == 0x300 || Word(head, 4) == 0x100))
        return true;
    // An enhanced metafile: its header record first, " EMF" at byte 40.
    return head.size() >= kPictureHeadBytes && DoubleWord(head, 0) == 1 &&
           head.substr(40, 4) == " EMF"sv;
}

std::wstring TimeText(int64_t milliseconds) {
    // A negative time shows as "00:00".
    if (milliseconds < 0) milliseconds = 0;
    const int64_t whole = milliseconds / 1000;
    const int64_t m = whole / 60, s = whole % 60;
    // Minutes are not capped: 125000 ms gives "02:05", and 6000000 ms gives "100:00".
    std::wstring text = (m < 10 ? L"0" : L"") + std::to_wstring(m);
    text += s < 10 ? L":0" : L":";
    text += std::to_wstring(s);
    return text;
}

std::optional<long> TextLimitFromAnswer(std::wstring_view answer) {
    if (answer.empty()) return std::nullopt;
    // The leading number of the text, as a whole number; no number at all counts as 0.
    size_t i = 0;
    while (i < answer.size() && std::iswspace(answer[i])) ++i;
    size_t j = i;
    if (j < answer.size() && (answer[j] == L'+' || answer[j] == L'-')) ++j;
    while (j < answer.size() && (std::iswdigit(answer[j]) || answer[j] == L'.')) ++j;
    double value = 0;
    if (auto parsed = ParseNumber(answer.substr(i, j - i))) value = *parsed;
    // std::nearbyint rounds in the current rounding mode, so "31999.6" becomes 32000.
    value = std::nearbyint(value);
    constexpr double kMax = 2147483647.0;
    // The negated test also catches a NaN parse. Anything up to 31999 gives 32000.
    if (!(value > 31999)) return 32000L;
    // Values above the 32-bit signed maximum are clamped to it.
    return static_cast<long>(value > kMax ? kMax : value);
}

PicturePlace PlacePicture(long width, long height, long paneWidth, long paneHeight, bool autoSize) {
    PicturePlace place;
    long w = width, h = height;
    // Stretching needs auto size, a picture larger in either dimension, and all four sizes
    // positive; this also avoids a division by zero.
    if (autoSize && (height > paneHeight || width > paneWidth) && paneWidth > 0 && paneHeight > 0 &&
        width > 0 && height > 0) {
        place.stretched = true;
        const double byHeight = static_cast<double>(height) / paneHeight;
        const double byWidth = static_cast<double>(width) / paneWidth;
        // The dimension with the larger ratio sets the scale. For example, 2000 x 1000 in a 1000 x
        // 1000 pane gives byWidth 2 against byHeight 1, so w is 1000 and h is 500.
        if (byHeight > byWidth) {
            h = paneHeight;
            w = static_cast<long>(static_cast<double>(width) * paneHeight / height);
        } else {
            w = paneWidth;
            h = static_cast<long>(static_cast<double>(height) * paneWidth / width);
        }
    }
    // Centring: the 500-high picture above gets top (1000 - 500) / 2 = 250. An unstretched picture
    // larger than the pane gets negative offsets.
    place.box = {(paneWidth - w) / 2, (paneHeight - h) / 2, w, h};
    return place;
}

DropPoint DropOnPicture(long left, long top, long x, long y, long grabX, long grabY) {
    // Pane coordinates: the picture's own position plus the point within it, minus the grab
    // offset.
    return {left + x - grabX, top + y - grabY};
}

DropPoint DropOnPane(long x, long y, long grabX, long grabY) { return {x - grabX, y - grabY}; }

MediaLayout LayoutMedia(long innerWidth, long innerHeight, long lcdWidth, long lcdHeight) {
    MediaLayout l;
    // The display height is clamped at 0; the tops of the lcd and the control are not clamped.
    l.display = {0, 0, innerWidth, std::max(innerHeight - lcdHeight, 0L)};
    l.lcd = {0, innerHeight - lcdHeight, lcdWidth, lcdHeight};
    l.control = {lcdWidth, innerHeight - lcdHeight, std::max(innerWidth - lcdWidth, 0L), lcdHeight};
    return l;
}

OleLayout LayoutOle(long innerWidth, long innerHeight, long barWidth, long barHeight) {
    OleLayout l;
    // Each size is clamped at 0 before the bars are placed against it.
    const long w = std::max(innerWidth - barWidth, 0L), h = std::max(innerHeight - barHeight, 0L);
    l.object = {0, 0, w, h};
    l.vertical = {w, 0, barWidth, h};
    l.horizontal = {0, h, w, barHeight};
    return l;
}

long OleScrollOffset(long value, long maximum, long objectSize) {
    if (maximum <= 0) return 0;
    // Value 50 of maximum 200 on an object 800 tall gives an offset of -200; a maximum of zero or
    // less gives 0.
    return -static_cast<long>(static_cast<double>(value) / maximum * objectSize);
}

}  // namespace zandor
