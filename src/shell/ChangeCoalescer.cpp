/*
 * Records a burst's first and last change; the refresh falls due at the earlier of last plus delay
 * and first plus longest.
 */
#include "shell/ChangeCoalescer.h"

#include <algorithm>

namespace zandor {

void ChangeCoalescer::Note(int64_t now) {
    if (!pending_) first_ = now;
    last_ = now;
    pending_ = true;
}

int64_t ChangeCoalescer::DueAt() const { return std::min(last_ + delay_, first_ + longest_); }

bool ChangeCoalescer::Take(int64_t now) {
    if (!pending_ || now < DueAt()) return false;
    pending_ = false;
    return true;
}

}  // namespace zandor
