/*
 * Keeps the given frame, or adopts the first running window when none was given, and lists every
 * other window to close. Example: given 0 and running {A, B, A} gives frame A, adopted, with B to
 * close; the repeated A is skipped.
 */
#include "Takeover.h"

namespace kelvane {

TakeoverPlan PlanTakeover(HandleValue given, const std::vector<HandleValue>& running) {
    TakeoverPlan plan;
    plan.frame = given;
    for (HandleValue window : running) {
        if (window == plan.frame) continue;
        if (plan.frame == 0) {
            plan.frame = window;
            plan.adopted = true;
        } else {
            plan.toClose.push_back(window);
        }
    }
    return plan;
}

}  // namespace kelvane
