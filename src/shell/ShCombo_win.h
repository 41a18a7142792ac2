#pragma once
// PTxShCombo: a drop-down of folders (the Desktop, its items, My Computer's drives and the
// folders above the current one) with system icons. Picking one raises OnSelEndOk; the caller
// reads SelectedIdList() and hands it to a tree. The entries are first read when the combo
// paints, is used or is asked about, so that making it hidden costs little.
//
// SetCurrentIndex(0) shows the first entry (the Desktop) without raising any event.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>

#include "shell/ShFolder_win.h"
#include "shell/ShTree_win.h"

namespace zandor {

class ShCombo : private ShTreeFollower {
public:
    ShCombo();
    ~ShCombo();
    ShCombo(const ShCombo&) = delete;
    ShCombo& operator=(const ShCombo&) = delete;

    bool Create(HWND parent, int id);
    HWND hwnd() const { return hwnd_; }

    // The tree whose selection the combo shows (nullptr: none); the combo follows it.
    void SetLinkedTree(ShTree* tree);
    using ShTreeFollower::LinkedTree;
    // Rebuilds the entries around `folder` and selects it.
    void ShowFolder(PCIDLIST_ABSOLUTE folder);

    // The selected entry's folder; nullptr for the Desktop.
    PCIDLIST_ABSOLUTE SelectedIdList() const;
    int CurrentIndex() const;
    void SetCurrentIndex(int index);
    int Count() const;

    std::function<void()> OnSelEndOk;
    std::function<void()> OnAfterSelChange;
    // Key code and shift state (kShShift, kShCtrl, kShAlt).
    std::function<void(int key, int shift)> OnKeyDown;

    struct Impl;

private:
    // The linked tree selected `folder`: show it and raise OnAfterSelChange.
    void TreeSelected(PCIDLIST_ABSOLUTE folder) override;

    HWND hwnd_ = nullptr;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zandor
