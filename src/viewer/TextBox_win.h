#pragma once
// The rich-text box txtFV. A long text goes in a piece at a time: the bytes read from the file
// are kept, and each piece is converted as it goes in (the first screen at once, the rest from the
// message loop), so the text is never held whole twice.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "viewer/TextLoad.h"
#include "viewer/Viewer_win.h"

namespace zandor {

class TextBox {
public:
    TextBox(const PaneArea& area, int id);
    ~TextBox();
    TextBox(const TextBox&) = delete;
    TextBox& operator=(const TextBox&) = delete;

    // Makes the box (the start text "File Viewer" in it), parked.
    bool Create(COLORREF back);
    HWND hwnd() const { return box_; }

    // The focus left the box for `to` (none: another program has it), or came back.
    std::function<void(HWND to)> OnFocusLost;
    std::function<void()> OnFocusGained;

    // Empties the box and leaves its redraw off until Show: a box that is drawn while it fills
    // costs many times more.
    void Empty();
    void SetText(const std::wstring& text);
    // Terminal 6 points, plain, left-aligned, in `colour`, for the whole text and what is typed.
    void SetPlainFormat(COLORREF colour);
    // Only the colour of the whole text; the rest of its formatting stays.
    void SetTextColour(COLORREF colour);
    void SetBackColour(COLORREF colour);
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const;
    // Loads rich text from an open file; false when the box refused it.
    bool StreamRich(HANDLE file);
    // Fills the pane and is drawn whole, its redraw on.
    void Show();
    std::wstring Text() const;

    // The text to show, as bytes of the file in an encoding, from byte `from` on (past the
    // mark). ShowFirstScreen puts in pieces until the text reaches the bottom of the pane.
    void BeginPieces(std::string bytes, TextEncoding encoding, size_t from);
    void ShowFirstScreen();
    // Puts in the rest (all of it, or for one tick's time while no input waits); the selection
    // and the part in view stay as they were.
    void AppendRest(bool untilDone);
    bool Loading() const { return pendingAt_ < pending_.size(); }
    void DropPending();
    // True while text or a replaced box waits for the message loop.
    bool HasWork() const { return Loading() || !retired_.empty(); }
    // One step for the message loop: a replaced box is destroyed first, then text goes in.
    void Tick();
    // True while text goes in (its change notifications are no edit).
    bool Filling() const { return filling_; }

private:
    static LRESULT CALLBACK BoxSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                        DWORD_PTR data);
    HWND MakeBox();
    void AppendPiece(size_t end);

    const PaneArea& area_;
    int id_;
    HWND box_ = nullptr;
    COLORREF back_ = 0;
    std::vector<HWND> retired_;  // replaced boxes, destroyed from the message loop
    std::string pending_;        // the file's bytes; what lies past pendingAt_ is not yet in
    TextEncoding encoding_ = TextEncoding::Ansi;
    size_t pendingAt_ = 0;
    bool filling_ = false;
};

}  // namespace zandor
