#include "viewer/ViewerChoice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cwctype>

#include "base/PathText.h"
#include "base/TextUtil.h"

namespace zandor {

std::wstring ViewExtOf(std::wstring_view name) {
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring_view::npos) return L"";
    return ToLower(name.substr(dot));
}

bool InOleList(std::wstring_view viewExt, std::wstring_view oleViewerExts) {
    if (viewExt.empty()) return false;
    return ToLower(oleViewerExts).find(ToLower(viewExt)) != std::wstring::npos;
}

ViewerKind ChooseViewer(std::wstring_view ext) {
    static constexpr std::array<std::wstring_view, 18> kMedia = {
        L".avi", L".aif",  L".aiff", L".aifc", L".au",  L".m1v", L".mov", L".mp2", L".mpa",
        L".mpe", L".mpeg", L".mpg",  L".qt",   L".snd", L".dat", L".m3u", L".mp3", L".mpv2"};
    if (ext == L".wav" || ext == L".mid") return ViewerKind::Sound;
    for (auto m : kMedia)
        if (ext == m) return ViewerKind::Media;
    if (ext == L".gif") return ViewerKind::Gif;
    if (ext == L".scr") return ViewerKind::ScreenSaver;
    if (ext == L".rtf") return ViewerKind::RichText;
    return ViewerKind::Picture;
}

const wchar_t* ViewerName(ViewerKind kind) {
    switch (kind) {
        case ViewerKind::Sound:
        case ViewerKind::Media: return L"picMMFV";
        case ViewerKind::Gif: return L"gifFV";
        case ViewerKind::ScreenSaver: return L"picSSFV";
        case ViewerKind::RichText: return L"txtFV";
        case ViewerKind::Picture: return L"imgFV";
    }
    return L"";
}

std::wstring FullViewName(std::wstring_view folder, std::wstring_view name) {
    // A folder without a path (a virtual one) puts the name under the root, "\name".
    return JoinPath(folder.empty() ? std::wstring_view(L"\\") : folder, name);
}

std::wstring TimeText(int64_t milliseconds) {
    if (milliseconds < 0) milliseconds = 0;
    const int64_t whole = milliseconds / 1000;
    const int64_t m = whole / 60, s = whole % 60;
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
    value = std::nearbyint(value);
    constexpr double kMax = 2147483647.0;
    if (!(value > 31999)) return 32000L;
    return static_cast<long>(value > kMax ? kMax : value);
}

PicturePlace PlacePicture(long width, long height, long paneWidth, long paneHeight, bool autoSize) {
    PicturePlace place;
    long w = width, h = height;
    if (autoSize && (height > paneHeight || width > paneWidth) && paneWidth > 0 && paneHeight > 0 &&
        width > 0 && height > 0) {
        place.stretched = true;
        const double byHeight = static_cast<double>(height) / paneHeight;
        const double byWidth = static_cast<double>(width) / paneWidth;
        if (byHeight > byWidth) {
            h = paneHeight;
            w = static_cast<long>(static_cast<double>(width) * paneHeight / height);
        } else {
            w = paneWidth;
            h = static_cast<long>(static_cast<double>(height) * paneWidth / width);
        }
    }
    place.box = {(paneWidth - w) / 2, (paneHeight - h) / 2, w, h};
    return place;
}

DropPoint DropOnPicture(long left, long top, long x, long y, long grabX, long grabY) {
    return {left + x - grabX, top + y - grabY};
}

DropPoint DropOnPane(long x, long y, long grabX, long grabY) { return {x - grabX, y - grabY}; }

MediaLayout LayoutMedia(long innerWidth, long innerHeight, long lcdWidth, long lcdHeight) {
    MediaLayout l;
    l.display = {0, 0, innerWidth, std::max(innerHeight - lcdHeight, 0L)};
    l.lcd = {0, innerHeight - lcdHeight, lcdWidth, lcdHeight};
    l.control = {lcdWidth, innerHeight - lcdHeight, std::max(innerWidth - lcdWidth, 0L), lcdHeight};
    return l;
}

OleLayout LayoutOle(long innerWidth, long innerHeight, long barWidth, long barHeight) {
    OleLayout l;
    const long w = std::max(innerWidth - barWidth, 0L), h = std::max(innerHeight - barHeight, 0L);
    l.object = {0, 0, w, h};
    l.vertical = {w, 0, barWidth, h};
    l.horizontal = {0, h, w, barHeight};
    return l;
}

long OleScrollOffset(long value, long maximum, long objectSize) {
    if (maximum <= 0) return 0;
    return -static_cast<long>(static_cast<double>(value) / maximum * objectSize);
}

}  // namespace zandor
