/*
 * Image lists are destroyed here, so only this file needs commctrl.h.
 */
#include "base/Handles_win.h"

#include <commctrl.h>

namespace zandor {

void ImageListTraits::close(HIMAGELIST h) { ImageList_Destroy(h); }

}  // namespace zandor
