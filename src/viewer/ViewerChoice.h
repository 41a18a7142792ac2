#pragma once
// Which viewer shows a file, and the small rules of the viewer pane that need no window.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zandor {

enum class ViewerKind { Sound, Media, Gif, ScreenSaver, RichText, Picture };

// The viewer showing in the pane: none after the load, or "err" when nothing could be shown.
enum class ViewerInUse { None, Text, Picture, Gif, Media, ScreenSaver, Ole, Error };

// Lower case of the name from its last "." to the end; "" when it has none.
std::wstring ViewExtOf(std::wstring_view name);

// The OLE list is free text: the extension only has to occur in it (case-insensitive).
bool InOleList(std::wstring_view viewExt, std::wstring_view oleViewerExts);

// The extension table; every extension not listed goes to the picture loader.
ViewerKind ChooseViewer(std::wstring_view viewExt);

// The viewer that loads a kind of file (rich text shows in the text box).
ViewerInUse ViewerFor(ViewerKind kind);

// The viewer's control name ("txtFV", "picMMFV", ...; "err"; "" for none).
const wchar_t* ViewerName(ViewerInUse viewer);

// Only a failing GIF has no text fallback.
inline bool FallsBackToText(ViewerKind kind) { return kind != ViewerKind::Gif; }

// The first bytes of a file that tell whether it is a picture.
constexpr size_t kPictureHeadBytes = 44;

// True when a file's first bytes are those of a picture format the picture viewer reads: BMP,
// GIF, JPEG, PNG, TIFF, ICO, WMF (placeable or not) or EMF. Anything else goes to the text
// viewer without being read as a picture.
bool LooksLikePicture(std::string_view head);

// A name of three characters or fewer is never viewed.
inline bool TooShortToView(std::wstring_view fullName) { return fullName.size() <= 3; }

// The play-time text of t milliseconds: minutes and seconds, two digits at least ("02:05").
std::wstring TimeText(int64_t milliseconds);

// "Text Box Limit": the new limit for an answer; nullopt for an empty answer (no change). A
// number below 32000, or text that is no number, gives 32000.
std::optional<long> TextLimitFromAnswer(std::wstring_view answer);

struct TwipsBox {
    long left = 0, top = 0, width = 0, height = 0;
};

// A picture of the given natural size in a pane's inner area: stretched to fit (proportions
// kept) when `autoSize` is on and it is larger than the pane, then centred.
struct PicturePlace {
    TwipsBox box;
    bool stretched = false;
};
PicturePlace PlacePicture(long width, long height, long paneWidth, long paneHeight, bool autoSize);

// Where a dragged picture lands. Dropped on the picture itself, x and y are in its own
// coordinates; dropped on the pane, in the pane's.
struct DropPoint {
    long left, top;
};
DropPoint DropOnPicture(long left, long top, long x, long y, long grabX, long grabY);
DropPoint DropOnPane(long x, long y, long grabX, long grabY);

// The media layout: the display above, the play-time box at the bottom left and the control
// beside it across the rest of the width.
struct MediaLayout {
    TwipsBox display, lcd, control;
};
MediaLayout LayoutMedia(long innerWidth, long innerHeight, long lcdWidth, long lcdHeight);

// The OLE layout: the object at the top-left corner, the vertical bar along the right edge and
// the horizontal bar along the bottom, leaving the corner free.
struct OleLayout {
    TwipsBox object, vertical, horizontal;
};
OleLayout LayoutOle(long innerWidth, long innerHeight, long barWidth, long barHeight);

// The object's offset for a scroll value: minus value / maximum of its size.
long OleScrollOffset(long value, long maximum, long objectSize);

}  // namespace zandor
