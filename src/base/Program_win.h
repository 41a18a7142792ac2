#pragma once
#include <string>

namespace zandor {

// The folder holding the running program, without a closing backslash; "." when unknown.
std::wstring ProgramFolder();

}  // namespace zandor
