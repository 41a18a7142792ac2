// libFuzzer target: the synchronisation preview's name pattern and roots. A scan lists exactly
// the files whose names match the pattern with letter case kept (here: no namesake on the other
// side, so every match is listed), the root forms are stable, and stored options read back
// within their ranges.
// fuzz-sources: src/tools/SyncPlanner.cpp src/base/Wildcard.cpp src/base/TextUtil.cpp
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FuzzText.h"
#include "base/Wildcard.h"
#include "tools/SyncPlanner.h"

using namespace zandor;
using namespace zandor::sync;
using fuzz::Check;

namespace {

class OneFolder final : public IDirectoryLister {
public:
    std::wstring root;
    std::vector<DirEntry> files;
    bool List(const std::wstring& folder, std::vector<DirEntry>& entries) override {
        if (folder != root) return false;
        entries = files;
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    ScanOptions options;
    options.mode = ScanMode::All;
    options.pattern = fuzz::TakeWide(in, 32);
    const std::wstring root = fuzz::TakeWide(in, 16);
    OneFolder lister;
    const int count = in.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < count; ++i) {
        DirEntry e;
        e.name = fuzz::TakeWide(in, 24);
        e.isFolder = in.ConsumeIntegralInRange(0, 7) == 0;
        if (!e.name.empty() && e.name.find(L'\\') == std::wstring::npos) lister.files.push_back(e);
    }
    const std::wstring stored = fuzz::Wide(in.ConsumeRemainingBytesAsString());

    // Root forms settle after one step.
    const std::wstring norm = NormaliseRoot(root);
    Check(NormaliseRoot(norm) == norm);
    Check(RootStem(norm) == RootStem(root));
    Check(norm.empty() || norm.size() == 1 || norm.back() != L'\\' ||
          (norm.size() == 3 && norm[1] == L':'));
    const std::wstring longForm = LongPathForm(root + stored);
    Check(longForm.size() >= (root + stored).size());

    lister.root = RootStem(root) + L"\\";
    if (lister.root == L"\\" || lister.root.find(L'\\') != lister.root.size() - 1) return 0;
    // The other side is a folder the lister does not know, so no file has a namesake.
    const ScanResult r = ScanSide(lister, root, lister.root + L"\x01", options);
    Check(r.end == ScanEnd::Complete);
    std::vector<std::wstring> expected;
    for (const DirEntry& e : lister.files)
        if (!e.isFolder && e.name != L"." && e.name != L".." &&
            (options.pattern == L"*" || WildcardMatch(options.pattern, e.name, LetterCase::Match)))
            expected.push_back(L"\\" + e.name);
    Check(r.entries == expected);

    // Stored options of any text stay in their ranges.
    const SyncSettings s = ReadSyncSettings([&](const std::wstring& key) {
        return std::optional<std::wstring>(key == L"SyncMatch" ? stored : stored.substr(0, 4));
    });
    Check(s.confirm >= 0 && s.confirm <= 1 && s.clearReadOnly >= 0 && s.clearReadOnly <= 1);
    for (int b : s.boxes) Check(b >= 0 && b <= 2);
    Check(!(s.boxes[5] && s.boxes[6]));
    Check(s.match == stored);
    return 0;
}
