/*
 * cReBar's members here keep no bands. Create, AddBand and SetBackgroundPicture report false,
 * BandIndex is -1, BandCount and Height are 0, and the others return at once.
 */
#include "components/ReBar_win.h"

namespace zandor {

cReBar::~cReBar() = default;
bool cReBar::SetBackgroundPicture(const std::wstring&) { return false; }
bool cReBar::Create(HWND) { return false; }
bool cReBar::AddBand(HWND, const std::wstring&, const std::wstring&, bool, bool) { return false; }
// -1 means no band has that key; with no bands kept, every lookup gives it.
int cReBar::BandIndex(std::wstring_view) const { return -1; }
int cReBar::BandCount() const { return 0; }
void cReBar::ToggleBand(int) {}
void cReBar::UpdateBandSize(int) {}
void cReBar::SizeToParent() {}
int cReBar::Height() const { return 0; }
bool cReBar::HandleNotify(NMHDR*, LRESULT&) { return false; }
void cReBar::RemoveAllBands() {}
void cReBar::Destroy() {}

}  // namespace zandor
