#pragma once
// Values read while the main menu is built and held for the life of the program.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zandor {

struct FrameValues {
    std::wstring EditorPath = L"c:\\windows\\notepad.exe";
    int InitialViewStyle = 3;
    bool HideTypeColumn = true;
    int InitialFMCount = 2;
    long TextLimit = 640000;
    std::wstring OleViewerExts = L".wri .doc .xls";
    int ArrangeMode = 1;
    int HistoryAddDelay = 60000;
    // Windows colour values; the top bit names a system colour.
    uint32_t TreeForeColour = 0, TreeBackColour = 0xFFFFFF;
    uint32_t ListForeColour = 0, ListBackColour = 0xFFFFFF;
    uint32_t TabForeColour = 0, TabBackColour = 0x8000000F;
    uint32_t SelectedTabForeColour = 0xFF0000, BehindTabColour = 0x8000000F;
    uint32_t ViewerForeColour = 0xFFFFFF, ViewerBackColour = 0x404040;
    // Folder history, oldest first, and the full paths behind the nine menu items.
    std::vector<std::wstring> FolderHistory;
    std::array<std::wstring, 10> HistoryPaths{};  // [1..9]
    std::wstring HomePageAddress;
    std::wstring OnlineGuideAddress;
};

}  // namespace zandor
