/*
 * Applies the normal-state size rules through IFrameSizer, so the rules work against any frame.
 */
#include "frame/FrameSizing.h"

namespace zandor {

void ResizeNormalFrame(IFrameSizer& f) {
    if (f.OpenCount() == 0) {
        f.ShowTabBar();
        f.SetHeight(f.Height() - f.ClientHeight());
    }
    if (f.Width() < kMinFrameWidth) f.SetWidth(kMinFrameWidth);
    if (f.Height() < kCollapseBelow) f.SetHeight(f.CollapsedHeight());
    // A collapsed frame, with no client room, keeps its bar height and does not store it.
    if (f.Height() < kMinFrameHeight && f.ClientHeight() > 0) {
        f.SetHeight(kMinFrameHeight);
    } else if (f.ClientHeight() > 0) {
        f.StoreHeight(f.Height());
    }
    if (f.ClientHeight() > 0) f.ArrangeChildren();
}

}  // namespace zandor
