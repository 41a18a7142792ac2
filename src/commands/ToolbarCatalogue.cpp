/*
 * Holds the command toolbar's buttons as one fixed table, separators included, in the order they
 * are added. A button's index is its position in that table, so CommandOfButton maps a click
 * straight back to its row's command and number. Moving, adding or removing a row, even a
 * separator, shifts the index of every row after it.
 */
#include "commands/ToolbarCatalogue.h"

#include <iterator>

namespace zandor {

namespace {
using C = Command;
// A separator runs no command, so its request has Command::None and number 0.
const ToolbarButtonRow kSep = {nullptr, 1, -1, nullptr};
// The last field is the request's number. The two list-style buttons pass 2 and 3, and the second
// viewer-beside button passes 1, so one command serves each pair.
const ToolbarButtonRow kRows[] = {
    {L"UPONELVL", 0, 0, L"Up One", C::UpOneLevel},
    kSep,
    {L"MAPNWDRV", 0, 1,
     L"Quick Map Network Drive to next free letter..\r\n"
     L"Network Neighborhood if not in a network folder...\r\n"
     L"Can be used to get past Root to the Desktop.",
     C::Network},
    kSep,
    {L"PIE", 0, 7, L"Pie Chart", C::PieChart},
    {L"PROPRTIES", 0, 3, L"Properties", C::Properties},
    kSep,
    {L"VLIST", 0, 4, L"List", C::ListStyle, 2},
    {L"VDETAILS", 0, 5, L"Details", C::ListStyle, 3},
    kSep,
    {L"FIND", 0, 6, L"Find Files/Folders", C::Find},
    kSep,
    {L"ADDRESS", 2, 2, L"Show Address Bar", C::AddressBar},
    kSep,
    {L"VIEW", 0, 8, L"Viewer for selected FM", C::ToggleViewer},
    kSep,
    {L"VIEWTH", 6, 9, L"Viewer Tile Horizontal", C::ViewerBeside},
    {L"VIEWTV", 6, 10, L"Viewer Tile Vertical", C::ViewerBeside, 1},
    kSep,
    {L"TH", 6, 11, L"Tile Horizontal", C::TileHorizontal},
    {L"TV", 6, 12, L"Tile Vertical", C::TileVertical},
    kSep,
    {L"TREE", 2, 13, L"Show Tree", C::HideTrees},
    kSep,
    {L"MAX", 6, 14, L"Max", C::Maximise},
    {L"RESTORE", 6, 15, L"Restore", C::Restore},
    kSep,
    {L"NEW", 0, 16, L"New File Manager", C::NewFileManager},
    kSep,
    {L"CLOSE", 0, 17, L"Close Active File Manager", C::CloseFileManager},
};
}  // namespace

// The span covers the whole static table, so it stays valid for the life of the program.
std::span<const ToolbarButtonRow> ToolbarRows() { return kRows; }

CommandRequest CommandOfButton(int index) {
    // An index that is negative or past the end yields a default request rather than reading
    // beyond the table.
    if (index < 0 || static_cast<size_t>(index) >= std::size(kRows)) return {};
    return {kRows[index].command, kRows[index].number};
}

}  // namespace zandor
