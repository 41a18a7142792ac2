// libFuzzer target: the mail note built from the ","-joined selected paths. Every non-empty
// path gets its line and its attachment at the end of that line; a message without
// attachments has an empty subject and note.
// fuzz-sources: src/tools/mMapi32.cpp src/base/TextUtil.cpp
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzText.h"
#include "tools/mMapi32.h"

using namespace zandor::mMapi32;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring joined =
        fuzz::Wide(std::string_view(reinterpret_cast<const char*>(data), size));
    const MailMessage m = BuildMailMessage(joined);

    std::vector<std::wstring> paths;
    size_t start = 0;
    for (;;) {
        const size_t comma = joined.find(L',', start);
        const std::wstring piece =
            joined.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
        if (!piece.empty()) paths.push_back(piece);
        if (comma == std::wstring::npos) break;
        start = comma + 1;
    }

    Check(m.files.size() == paths.size());
    if (paths.empty()) {
        Check(m.subject.empty() && m.note.empty());
        return 0;
    }
    Check(m.subject == L"Files..");
    std::wstring note = L"  ";
    for (size_t i = 0; i < paths.size(); ++i) {
        Check(m.files[i].path == paths[i]);
        note += paths[i] + L"\r\n  ";
        // The attachment sits on the last character so far, inside the note.
        Check(m.files[i].position == note.size() - 1 && m.files[i].position < m.note.size());
        if (i > 0) Check(m.files[i].position > m.files[i - 1].position);
    }
    Check(m.note == note);
    return 0;
}
