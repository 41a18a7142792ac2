/*
 * Tests the recent-folders history and its helpers. AddFolderToHistory appends a folder, moves a
 * repeat (matched without regard to case) to the newest end, and cuts the list to nine from the
 * oldest end. The other helpers shorten a folder for its menu caption and decide when a network
 * folder needs the tree root reset.
 */
#include "fm/FolderHistory.h"

#include <gtest/gtest.h>

using namespace zandor;

using History = std::vector<std::wstring>;

TEST(FolderHistory, RecordingMovesRepeatsToTheEndAndKeepsNine) {
    History h;
    for (auto f : {L"A", L"B", L"A"}) EXPECT_TRUE(AddFolderToHistory(h, f));
    EXPECT_EQ(h, (History{L"B", L"A"}));
    AddFolderToHistory(h, L"b");  // the keys ignore case; the newest spelling stays
    EXPECT_EQ(h, (History{L"A", L"b"}));

    h.clear();
    // The tenth addition pushes out F1, the oldest.
    for (int i = 1; i <= 10; ++i) AddFolderToHistory(h, L"F" + std::to_wstring(i));
    EXPECT_EQ(h.size(), 9u);
    EXPECT_EQ(h.front(), L"F2");
    EXPECT_EQ(h.back(), L"F10");
    // Too long a history (edited settings) is cut back to nine.
    h = History(12, L"x");
    for (int i = 0; i < 12; ++i) h[i] += std::to_wstring(i);
    AddFolderToHistory(h, L"new");
    EXPECT_EQ(h.size(), 9u);
    EXPECT_EQ(h.back(), L"new");
}

TEST(FolderHistory, Captions) {
    // A 20-character path is shown whole.
    EXPECT_EQ(RecordedHistoryCaption(L"C:\\Twenty\\Characters"), L"C:\\Twenty\\Characters");
    // A 25-character path keeps its last 20 characters after "..".
    EXPECT_EQ(RecordedHistoryCaption(L"C:\\Folder\\With25\\Chars123"), L"..lder\\With25\\Chars123");
    EXPECT_EQ(RecordedHistoryCaption(L""), L"");
}

TEST(FolderHistory, NetworkFolderBelowADriveRootResetsTheRoot) {
    // A UNC share while a drive folder is the root needs a reset; a drive-letter folder does not.
    EXPECT_TRUE(HistoryNeedsRootReset(L"C:\\Data", L"\\\\server\\share"));
    EXPECT_FALSE(HistoryNeedsRootReset(L"", L"\\\\server\\share"));  // the Desktop
    EXPECT_FALSE(HistoryNeedsRootReset(L"C:\\Data", L"D:\\Other"));
}
