#pragma once
// The rules of the plain-text viewer that need no window: how much of a file is read, when the
// text is shown as a warning (read-only), and in which encoding it is read and saved back.
#include <cstdint>
#include <string>
#include <string_view>

namespace zandor {

// The colour of text shown as a warning: truncated or binary (red 255, green 192, blue 192).
constexpr uint32_t kWarningColour = 12632319;

struct TextLoadPlan {
    uint64_t bytesToRead = 0;
    bool warning = false;  // truncated (or a Clean Ascii view): read-only, warning colour
};

// A file below the limit is read whole; at or above it only `limit` bytes are read and the
// text is a warning. Clean Ascii reads the whole file and is always a warning.
TextLoadPlan PlanTextLoad(uint64_t length, uint64_t limit, bool cleanAscii);

// Every zero byte becomes byte 250; true when there was one (the text is then a warning).
bool ReplaceZeroBytes(std::string& bytes);

enum class TextEncoding { Ansi, Utf8, Utf8Bom, Utf16LE, Utf16BE };

// ANSI unless the bytes are text in a Unicode encoding: after a UTF-16 byte-order mark, units
// with no unpaired surrogate and no control character but tab, CR and LF; after a UTF-8 mark,
// or without one when it holds non-ASCII text, valid UTF-8 with no zero byte. Anything else is
// read as ANSI, where the zero-byte rule applies. `truncated`: the bytes may end inside a
// character.
TextEncoding DetectEncoding(std::string_view bytes, bool truncated);

// Length of the byte-order mark that the encoding starts with (0 for ANSI and plain UTF-8).
size_t ByteOrderMarkLength(TextEncoding encoding);

// The UTF-16 text of bytes in a Unicode encoding (the mark skipped; invalid sequences become
// U+FFFD). ANSI bytes are converted by the Windows layer through the code page.
std::wstring DecodeUnicode(std::string_view bytes, TextEncoding encoding);
// The same for a piece of such bytes that holds no mark.
std::wstring DecodePiece(std::string_view bytes, TextEncoding encoding);
// The bytes of text in a Unicode encoding, with its mark.
std::string EncodeUnicode(std::wstring_view text, TextEncoding encoding);

// Line ends of the file as loaded: a file whose lines end in a bare line feed is saved with
// bare line feeds, every other file with carriage return and line feed. UTF-16 goes by units.
bool UsesBareLineFeeds(std::string_view bytes, TextEncoding encoding = TextEncoding::Ansi);
// The box's text (paragraphs end in "\r" or "\r\n") with the file's own line ends.
std::wstring WithLineEnds(std::wstring_view text, bool bareLineFeeds);

// A long text goes into the box a piece at a time, converted as it goes. Where the piece of the
// file's bytes that starts at byte `from` ends: after `lines` line ends, or sooner after the first
// line end at or past `chars` characters (code units: bytes, or the two-byte units of UTF-16); at
// the end of the bytes when no line end follows. A piece never ends inside a line or a line end
// (CR LF, and CR CR LF, which the box reads as one), so it converts on its own.
size_t PieceEnd(std::string_view bytes, TextEncoding encoding, size_t from, size_t lines,
                size_t chars);

}  // namespace zandor
