#pragma once
// The OLE viewer oleFV: a document of the "OLEViewer" extensions as an object created from the
// file, sized to itself, with the scroll bars VScrollOLE and HScrollOLE along the pane.
#include <windows.h>
#include <ole2.h>

#include <string>

#include "base/Handles_win.h"
#include "viewer/Viewer_win.h"

namespace zandor {

class OleViewer final : public IViewer {
public:
    explicit OleViewer(const PaneArea& area);
    ~OleViewer() override;
    OleViewer(const OleViewer&) = delete;
    OleViewer& operator=(const OleViewer&) = delete;
    bool Create(COLORREF back);

    // False (with the error shown in a message box) when no object can be made from the file.
    Loaded Load(const std::wstring& path) override;
    // The object goes to the inner top-left corner (its size kept), the bars along the edges.
    void Place() override;
    void Park() override;
    // The object is closed.
    void Retire() override;
    bool OnPaneMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

    HWND hwnd() const { return oleFV_; }
    HWND VScroll() const { return vScroll_; }
    HWND HScroll() const { return hScroll_; }
    void SetBackColour(COLORREF colour);

private:
    OleLayout Layout() const;
    void PlaceBars(const OleLayout& layout);
    void OnScroll(HWND bar, int code);

    const PaneArea& area_;
    HWND oleFV_ = nullptr;
    HWND vScroll_ = nullptr;
    HWND hScroll_ = nullptr;
    ComPtr<IOleObject> ole_;
    ComPtr<IStorage> storage_;
    UniqueBrush backBrush_;
};

}  // namespace zandor
