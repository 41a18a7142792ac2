#pragma once
// The dates editor's rules apart from its window: the three times a run of "Change All Checked
// Files Dates Now" sets, the order of its steps on each checked file, and the text of the
// original dates. The file system is behind an interface.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tools/mWinDT.h"

namespace zandor {

// Boxes 0 "Date Created", 1 "Last Accessed", 2 "Last Modified".
using DateBoxes = std::array<std::wstring, 3>;

// The file times a run sets; a box that is not a valid date leaves that time unset.
struct DatesToSet {
    std::optional<mWinDT::FileTime> created, accessed, written;
    bool Any() const { return created || accessed || written; }
};

DatesToSet PlanDates(const DateBoxes& boxes, const mWinDT::TimeContext& context);
// Whether a box's text stands for a date and time that can be set.
bool IsValidDateBox(const std::wstring& text, const mWinDT::TimeContext& context);

struct FileTimes {
    mWinDT::FileTime created, accessed, written;
};

class IFileDatesStore {
public:
    virtual ~IFileDatesStore() = default;
    // Reads the three times with the file opened for reading; false when it cannot be opened.
    virtual bool Read(const std::wstring& path, FileTimes& times) = 0;
    // Removes the read-only attribute when it is set; the attribute is not restored.
    virtual void ClearReadOnly(const std::wstring& path) = 0;
    // Opens the file for reading and writing and sets the times that are given, in one call;
    // false when it cannot be opened (read-only, locked, gone).
    virtual bool Write(const std::wstring& path, const DatesToSet& dates) = 0;
};

// Sets the planned times on each file in turn; a file that fails is left as it is and the run
// goes on. When no box holds a valid date nothing at all is written, attributes included.
// Returns how many files got their times.
int ChangeFilesDates(IFileDatesStore& store, const std::vector<std::wstring>& paths,
                     const DatesToSet& dates, bool clearReadOnly);

// "Date Created:  " full, "Last Accessed: " date only, "Last Modified: " full, CR LF between.
std::wstring OriginalDatesText(const FileTimes& times, const mWinDT::TimeContext& context);
// The three times in full, for boxes 0 to 2.
DateBoxes DateBoxesOf(const FileTimes& times, const mWinDT::TimeContext& context);

}  // namespace zandor
