#pragma once
// fFilter: the file filter. Pattern boxes and a typed filter text restrict the active file
// manager's list; the filter lives in CurrentFileFilter for the rest of the run.
#include <windows.h>

#include <array>
#include <functional>
#include <string>

#include "base/Handles_win.h"
#include "base/Window_win.h"
#include "tools/FilterBoxes.h"

namespace zandor {

class Settings;

// The filter last built or typed; empty at start, never stored.
std::wstring& CurrentFileFilter();

class fFilter final : public Window {
public:
    enum Id : int {
        kText = 100,                         // txtF
        kBox0,                               // chkF(0..27)
        kSelect0 = kBox0 + kFilterBoxCount,  // cmdAll(0..4)
        kClear0 = kSelect0 + 5,              // cmdClr(0..4)
    };

    // `apply` sets the active list's filter to the text it is given; `store` (may be null)
    // holds the boxes' texts.
    fFilter(std::function<void(const std::wstring&)> apply, Settings* store);
    ~fFilter() override;

    bool Create(HWND owner);

    HWND Control(int id) const { return GetDlgItem(hwnd(), id); }
    std::wstring BoxText(int box) const;
    bool BoxTicked(int box) const;
    bool TimerRunning() const { return timerOn_; }

    // The handlers, as the controls raise them.
    void BoxClick(int box);
    void SelectOrClear(int column, bool tick);
    void TextChanged();
    void TimerFired();
    void EditBox(int box);  // right button released over a box
    // Key preview: Enter closes the form; true when the key was taken.
    bool PreviewKey(const MSG& msg);
    void Close();

private:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void CreateControls();
    void Load();
    void Build();
    void PutText(const std::wstring& text);
    void Apply() const;
    void StopTimer();

    std::function<void(const std::wstring&)> apply_;
    Settings* store_;
    UniqueFont font_;
    bool bulk_ = false;
    bool timerOn_ = false;
};

// OpenFilterTool's form: shows fFilter modally owned by `owner`, then applies once more.
void ShowFilterTool(HWND owner, const std::function<void(const std::wstring&)>& apply,
                    Settings* store);

}  // namespace zandor
