#pragma once
// What a starting companion does with the running main programs it finds.
#include <vector>

#include "TrayText.h"

namespace kelvane {

struct TakeoverPlan {
    HandleValue frame = 0;             // the frame the companion serves from now on
    bool adopted = false;              // it was found, not given: show it and bring it forward
    std::vector<HandleValue> toClose;  // other main programs, in the order found
};

// `given` is the handle from the command line (0: none); `running` the main-program
// windows found, in order.
TakeoverPlan PlanTakeover(HandleValue given, const std::vector<HandleValue>& running);

}  // namespace kelvane
