#pragma once
// Saving the text viewer's edit: the new bytes go to a temporary file beside the original, which
// then replaces it through ReplaceFileW (so the file keeps its security, attributes and streams)
// and a failed write never leaves a half-written file. Where no temporary file can be made in the
// folder but the file itself is writable, the file is written in place.
#include <windows.h>

#include <functional>
#include <string>

#include "base/Handles_win.h"

namespace zandor {

// A temporary file made for writing beside `path`; an empty name when none could be made (the
// error is then set).
struct TemporaryFile {
    std::wstring name;
    UniqueHandle file;
};
TemporaryFile MakeTemporaryBeside(const std::wstring& path);

// Writes `bytes` as the file's new content. False with the error set when it fails; a read-only
// file is refused. `makeTemporary` is the maker of the temporary file (a test may refuse it).
bool SaveTextFile(
    const std::wstring& path, const std::string& bytes,
    const std::function<TemporaryFile(const std::wstring&)>& makeTemporary = MakeTemporaryBeside);

}  // namespace zandor
