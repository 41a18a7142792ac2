#pragma once
// The synchronisation's file work on Windows: listing folders for the preview, and copying
// one entry so that a failed or cancelled copy never leaves a half-written or lost file.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "tools/SyncPlanner.h"

namespace zandor::sync {

// FindFirstFileEx over folder & "*", basic information, large fetches.
class WinDirectoryLister final : public IDirectoryLister {
public:
    bool List(const std::wstring& folder, std::vector<DirEntry>& entries) override;
};

// Every missing level of `folder` is created, outermost first. True when it exists after.
bool CreateFolderChain(const std::wstring& folder);

enum class ReplaceAnswer { Yes, YesToAll, No, Cancel };

enum class CopyOutcome {
    Copied,
    TargetNewer,  // an existing target later than the source is never replaced
    Declined,     // the user said No to replacing the target
    Failed,       // nothing changed: source unreadable, no room, folder not made, ...
    Cancelled,    // the run was cancelled (or the user answered Cancel): nothing changed
};

struct CopyRequest {
    std::wstring source;
    std::wstring target;
    std::wstring targetFolder;  // ends in "\"
    bool clearReadOnly = false;
};

// Asked before an existing target is replaced; empty when no confirmation is wanted.
using ConfirmReplace = std::function<ReplaceAnswer(const std::wstring& target)>;

// Copies the source to a hidden temporary file in the target folder, gives it the source's
// attributes and times, and only then puts it in the target's place. The source is only read.
CopyOutcome CopyEntry(const CopyRequest& request, const std::atomic<bool>& cancel,
                      const ConfirmReplace& confirm = {});

}  // namespace zandor::sync
