#pragma once
// Case-sensitive wildcard patterns: "*" any run, "?" one character, "#" one digit,
// "[list]" one character of the list, "[!list]" one character not in it; "a-z" in a list is
// a range. A pattern with an unclosed "[" matches nothing.
#include <string_view>

namespace kelvane {

bool MatchesPattern(std::wstring_view text, std::wstring_view pattern);

}  // namespace kelvane
