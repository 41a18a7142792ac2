#pragma once
// fFileDates: the file dates editor. Shows the created, accessed and modified times of the
// files of a folder and sets new ones on the checked files.
#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "base/Handles_win.h"
#include "base/Window_win.h"
#include "tools/FileDates.h"

namespace zandor {

class ShList;
class ShTree;
class ShListItem;

class fFileDates final : public Window {
public:
    enum Id : int {
        kList = 100,
        kTree,
        kBrowse,
        kFileName,
        kProperties,
        kClock,
        kCheckNone,  // cmdCheck(0) "Uncheck All"
        kCheckAll,   // cmdCheck(1) "Check All"
        kOriginal,
        kBox0,  // txtChange(0..2)
        kClearReadOnly = kBox0 + 3,
        kChange,
        kInvalid0,  // the "invalid" marks beside the boxes
    };

    fFileDates();
    ~fFileDates() override;

    // Creates the form owned by `owner` (hidden) and runs its load with the list in `folder`.
    bool Create(HWND owner, const std::wstring& folder);

    ShList& ShLD() { return *shLD_; }
    HWND Control(int id) const { return GetDlgItem(hwnd(), id); }
    std::wstring BoxText(int box) const;
    void SetBoxText(int box, const std::wstring& text);
    bool BoxInvalid(int box) const { return invalid_[box]; }

    // The handlers, as the controls raise them.
    void Tick();
    void ClockClick();
    void CheckEvery(bool on);
    void ChangeCheckedFiles();
    void ShowProperties();
    void Browse();

private:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void CreateControls();
    void Load(const std::wstring& folder);
    void OnSelectionChange(const std::optional<ShListItem>& item);
    void OnListMouseDown(int button);
    void OnListDblClick();
    void ValidateBox(int box);
    void Close();

    std::unique_ptr<ShTree> shTD_;
    std::unique_ptr<ShList> shLD_;
    UniqueFont font_, fixedFont_;
    UniqueBrush invalidBrush_;
    std::array<bool, 3> invalid_{};
    mWinDT::TimeContext time_;
};

// Shows the dates editor modally, owned by `owner`, its list in `folder` ("C:\" when empty).
void ShowFileDates(HWND owner, const std::wstring& folder);

}  // namespace zandor
