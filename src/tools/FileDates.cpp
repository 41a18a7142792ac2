/*
 * Turns the three date boxes into optional file times through mWinDT, writes the planned times to
 * each path through the store, and formats a file's times back into text for the dialog.
 */
#include "tools/FileDates.h"

namespace zandor {

namespace {

std::optional<mWinDT::FileTime> FileTimeOfBox(const std::wstring& text,
                                              const mWinDT::TimeContext& context) {
    // Text that does not parse gives nullopt, and so does a time that does not convert; either
    // leaves that file time unset.
    const auto utc = mWinDT::TextToSystemTime(text, context);
    return utc ? mWinDT::SystemTimeToFileTime(*utc) : std::nullopt;
}

}  // namespace

DatesToSet PlanDates(const DateBoxes& boxes, const mWinDT::TimeContext& context) {
    return {FileTimeOfBox(boxes[0], context), FileTimeOfBox(boxes[1], context),
            FileTimeOfBox(boxes[2], context)};
}

bool IsValidDateBox(const std::wstring& text, const mWinDT::TimeContext& context) {
    return FileTimeOfBox(text, context).has_value();
}

int ChangeFilesDates(IFileDatesStore& store, const std::vector<std::wstring>& paths,
                     const DatesToSet& dates, bool clearReadOnly) {
    // Returning before the loop means no read-only attribute is cleared when no time is planned.
    if (!dates.Any()) return 0;
    int changed = 0;
    for (const std::wstring& path : paths) {
        // The attribute goes first because Write opens the file for writing, which a read-only
        // file refuses.
        if (clearReadOnly) store.ClearReadOnly(path);
        if (store.Write(path, dates)) ++changed;
    }
    return changed;
}

std::wstring OriginalDatesText(const FileTimes& times, const mWinDT::TimeContext& context) {
    using mWinDT::FileTimeToText;
    // Only the last-access time passes true here, giving the date-only form the header describes.
    return L"Date Created:  " + FileTimeToText(times.created, false, context) + L"\r\n" +
           L"Last Accessed: " + FileTimeToText(times.accessed, true, context) + L"\r\n" +
           L"Last Modified: " + FileTimeToText(times.written, false, context);
}

DateBoxes DateBoxesOf(const FileTimes& times, const mWinDT::TimeContext& context) {
    using mWinDT::FileTimeToText;
    // All three pass false here, so the boxes hold full times even for last access, unlike
    // OriginalDatesText.
    return {FileTimeToText(times.created, false, context),
            FileTimeToText(times.accessed, false, context),
            FileTimeToText(times.written, false, context)};
}

}  // namespace zandor
