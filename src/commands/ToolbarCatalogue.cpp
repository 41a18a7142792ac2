#include "commands/ToolbarCatalogue.h"

#include <string_view>

namespace zandor {

namespace {
const ToolbarButtonRow kSep = {nullptr, 1, -1, nullptr};
const ToolbarButtonRow kRows[] = {
    {L"UPONELVL", 0, 0, L"Up One"},
    kSep,
    {L"MAPNWDRV", 0, 1,
     L"Quick Map Network Drive to next free letter..\r\n"
     L"Network Neighborhood if not in a network folder...\r\n"
     L"Can be used to get past Root to the Desktop."},
    kSep,
    {L"PIE", 0, 7, L"Pie Chart"},
    {L"PROPRTIES", 0, 3, L"Properties"},
    kSep,
    {L"VLIST", 0, 4, L"List"},
    {L"VDETAILS", 0, 5, L"Details"},
    kSep,
    {L"FIND", 0, 6, L"Find Files/Folders"},
    kSep,
    {L"ADDRESS", 2, 2, L"Show Address Bar"},
    kSep,
    {L"VIEW", 0, 8, L"Viewer for selected FM"},
    kSep,
    {L"VIEWTH", 6, 9, L"Viewer Tile Horizontal"},
    {L"VIEWTV", 6, 10, L"Viewer Tile Vertical"},
    kSep,
    {L"TH", 6, 11, L"Tile Horizontal"},
    {L"TV", 6, 12, L"Tile Vertical"},
    kSep,
    {L"TREE", 2, 13, L"Show Tree"},
    kSep,
    {L"MAX", 6, 14, L"Max"},
    {L"RESTORE", 6, 15, L"Restore"},
    kSep,
    {L"NEW", 0, 16, L"New File Manager"},
    kSep,
    {L"CLOSE", 0, 17, L"Close Active File Manager"},
};
}  // namespace

std::span<const ToolbarButtonRow> ToolbarRows() { return kRows; }

const wchar_t* MenuKeyOfButton(const wchar_t* buttonKey) {
    struct {
        const wchar_t* button;
        const wchar_t* menu;
    } table[] = {
        {L"TREE", L"mnuWHTV"}, {L"VIEWTV", L"mnuVTV"},   {L"VIEWTH", L"mnuVTV"},
        {L"MAX", L"mnuWMax"},  {L"RESTORE", L"mnuWRst"}, {L"TH", L"mnuWTH"},
        {L"TV", L"mnuWTV"},
    };
    for (auto& t : table)
        if (std::wstring_view(buttonKey) == t.button) return t.menu;
    return nullptr;
}

}  // namespace zandor
