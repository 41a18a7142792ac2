#pragma once
// What the file list reads a folder from: the file system, a virtual shell folder, or a fake in
// the tests. A source runs on a worker thread and hands its items, as plain entries, to a sink;
// it never touches a window.
#include <memory>
#include <string>

#include "shell/ListModel.h"

namespace zandor {

// Whatever a source keeps with an item that its name alone cannot find again (a shell item's
// identifier list). The list keeps it alongside the entry.
class SourceTag {
public:
    virtual ~SourceTag() = default;
};

enum class SourceStatus {
    Complete,  // every item was handed over
    Gone,      // the folder does not exist (any more)
    Failed,    // the folder could not be read (access denied, a dead share)
    Stopped,   // the sink asked to stop
};

class FolderSink {
public:
    // True once the listing is no longer wanted; a source checks it between items.
    virtual bool Stopped() const = 0;
    virtual void Add(ListEntry entry, std::unique_ptr<SourceTag> tag = nullptr) = 0;

protected:
    ~FolderSink() = default;
};

class IFolderSource {
public:
    virtual ~IFolderSource() = default;
    // Lists the folder into `sink`. Runs on a worker; may block for as long as the medium does.
    virtual SourceStatus Enumerate(FolderSink& sink) = 0;
    // The folder's path; empty for a virtual folder.
    virtual std::wstring Path() const = 0;
};

}  // namespace zandor
