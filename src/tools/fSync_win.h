#pragma once
// fSync ("Syncronize"): previews what each direction would copy between two folders, lets the
// user drop entries, and copies what is left. Scans and copies run on a worker thread; the
// window only shows their progress and answers their questions.
#include <windows.h>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Handles_win.h"
#include "base/Window_win.h"
#include "tools/SyncFiles_win.h"
#include "tools/SyncPlanner.h"

namespace zandor {

struct SyncLaunch {
    std::wstring leftRoot;   // folder of the file manager in display position 1
    std::wstring rightRoot;  // display position 2
    sync::SettingReader readSetting;
    sync::SettingWriter writeSetting;
    // The file lists' colours; a value with the top bit set names a system colour.
    std::uint32_t listFore = 0x80000008;
    std::uint32_t listBack = 0x80000005;
    // Stand-ins for the message boxes (tests); empty: the real ones.
    std::function<int(const std::wstring& text, UINT type)> message;
    sync::ConfirmReplace askReplace;
    // A side's preview stops at this many entries.
    std::size_t limit = 32000;
};

// Shows fSync modally over `owner` and returns when the user has closed it.
void ShowSync(HWND owner, const SyncLaunch& launch);

class fSync final : public Window {
public:
    // Control identifiers, so that tests and other programs find the controls.
    enum Id : int {
        lblDir0 = 100,
        lblDir1,
        lstFiles0 = 110,
        lstFiles1,
        lblDirection0 = 120,
        lblDirection1,
        chkSync0 = 130,  // to chkSync0 + 6
        txtMatch = 140,
        chkConfirm,
        chkClrRO,
        cmdSync = 150,
        cmdCopy,
        cmdRemove,
        lblFile0 = 160,
        lblFile1,
        lblCount0 = 170,
        lblCount1,
        cmdCancel = 180,
        lblMess,
    };

    explicit fSync(SyncLaunch launch);
    ~fSync() override;

    // Creates the window, owned by `owner`, and shows it.
    bool Create(HWND owner);

    HWND Control(int id) const { return GetDlgItem(hwnd(), id); }
    // A preview or a copy run is going on.
    bool Busy() const { return worker_.joinable(); }
    // Files that could not be copied in the last run.
    int FailedCount() const { return failed_; }

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    struct CopyEvent {
        int side;
        bool started;  // else finished with `outcome`
        sync::CopyOutcome outcome;
    };

    void OnCreate();
    void DrawDirection(const DRAWITEMSTRUCT& item);
    void Layout();
    void OnCommand(int id, int code);
    void ApplySettings(const sync::SyncSettings& s);
    sync::SyncSettings CurrentSettings() const;

    void Preview();
    void PreviewWork(std::wstring direction, sync::ScanOptions options);
    void OnPreviewDone();
    void CopyRun();
    void CopyWork(std::vector<std::wstring> lists[2], bool confirm, bool clearReadOnly);
    void OnCopyEvents();
    void OnCopyDone();
    LRESULT OnConfirm(const std::wstring& target);
    void CancelClicked();
    void RemoveSelected();

    void EmptyLists();
    void FillList(int side);
    void ShowOptionsPanel(bool options);
    void SetFormEnabled(bool enabled);
    void SetCount(int side, size_t n);
    void SetText(int id, const std::wstring& text);
    bool Checked(int id) const;
    void StopWorker();
    int Message(const std::wstring& text, UINT type);

    SyncLaunch launch_;
    std::wstring roots_[2];
    std::vector<std::wstring> entries_[2];
    UniqueFont font_;
    UniqueFont wingdings_;
    UniqueFont arrowFont_;
    bool hasWingdings_ = false;
    UniqueBrush listBrush_;
    COLORREF listFore_ = 0, listBack_ = 0;
    int dpi_ = 96;

    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> workerDone_{false};
    bool copying_ = false;
    bool closeWhenDone_ = false;

    // Shared with the worker.
    std::mutex mutex_;
    std::wstring status_[2];
    size_t found_[2] = {0, 0};
    sync::ScanResult results_[2];
    bool scanned_[2] = {false, false};
    std::deque<CopyEvent> events_;

    // Copy run, user-interface side: the list position of each side's entry in hand.
    size_t position_[2] = {0, 0};
    int failed_ = 0;
};

}  // namespace zandor
