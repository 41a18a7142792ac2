#pragma once
// A modal input box: a prompt, a one-line answer with a default, OK and Cancel.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace zandor {

// The answer, or nullopt when the user cancelled.
using InputBoxFn = std::function<std::optional<std::wstring>(HWND owner, const std::wstring& prompt,
                                                             const std::wstring& title,
                                                             const std::wstring& defaultAnswer)>;

// The box every command uses; a test replaces it to answer.
InputBoxFn& InputBox();

}  // namespace zandor
