#pragma once
// The registry of the six file-manager slots: tab order, tiling order and the spacer number.
// Pure data; it never touches a window.
#include <array>
#include <string>

namespace zandor {

struct cFM {
    int ID = 0;            // 1..6, never changes
    int Order = 0;         // tab order while open, 0 while free
    int DisplayOrder = 0;  // tiling order while open, 0 while free
    std::wstring Folder;   // folder the slot's file manager shows
};

class colFM {
public:
    static constexpr int FMLimit = 6;

    colFM();

    // Slot by position 1..6 (position equals ID).
    cFM& Item(int position);
    const cFM& Item(int position) const;

    int Count() const { return count_; }
    int Spacer() const { return spacer_; }
    void SetSpacer(int spacer) { spacer_ = spacer; }

    // Reserves the lowest free slot with Order = new Count and returns its ID.
    // The caller never asks with six open.
    int PreLoadFM();
    // Frees slot `lID` and closes the gaps it leaves in both orders.
    void PreUnloadFM(int lID);
    // Exchanges slot `lFrom` with the slot that has Order 1 (slot 6 when none has).
    void ReOrderToPosOne(int lFrom);
    // Tab index of an open slot's file manager.
    int GettsFromFM(int FMIndex) const;
    // Slot ID shown by a tab index; 0 when no open slot matches.
    int GetFMFromts(int tsIndex) const;

private:
    std::array<cFM, FMLimit> slots_;
    int count_ = 0;
    int spacer_ = 2;
};

}  // namespace zandor
