#pragma once
// Small text helpers shared by the whole program.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zandor {

// A UTF-16 (Windows) or UTF-32 code unit as an unsigned number, never sign-extended.
inline unsigned CodeUnit(wchar_t c) { return static_cast<std::make_unsigned_t<wchar_t>>(c); }

// The frame's status caption: "~" before the text, which tells it from the busy captions
// ("Zandor Loading", "Closing") that the companion reads.
inline std::wstring StatusCaption(std::wstring_view text) { return L"~" + std::wstring(text); }

// 1-based position of the last occurrence of `what` in `text`; 0 when there is none.
size_t LastInStr(std::wstring_view text, std::wstring_view what);

// The part of `text` before its first NUL character (all of it when it holds none).
std::wstring StripNull(std::wstring_view text);

// Pieces between the separators, numbered from 0; n separators give n + 1 pieces.
std::vector<std::wstring> SplitText(std::wstring_view text, wchar_t separator);

std::wstring ToLower(std::wstring_view text);
std::wstring ToUpper(std::wstring_view text);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
std::wstring Trim(std::wstring_view text);

// Whole decimal number with optional sign and surrounding blanks; nothing else allowed.
std::optional<long long> ParseInteger(std::wstring_view text);

// A number the way a user types it ("12", "-3.5", "1e3"); nothing else allowed.
std::optional<double> ParseNumber(std::wstring_view text);

// Digits grouped by three with `separator` ("#,###,##0").
std::wstring GroupDigits(unsigned long long value, std::wstring_view separator);

std::wstring FromUtf8(std::string_view text);
std::string ToUtf8(std::wstring_view text);

}  // namespace zandor
