// libFuzzer target: the filter built from the ticked pattern boxes. It must join exactly the
// ticked texts in box order, and as a ";" list match a name when one ticked box does.
// fuzz-sources: src/tools/FilterBoxes.cpp src/base/Wildcard.cpp src/base/TextUtil.cpp
#include <cstdint>
#include <string>

#include "FuzzText.h"
#include "base/Wildcard.h"
#include "tools/FilterBoxes.h"

using namespace zandor;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    FilterTexts texts = DefaultFilterTexts();
    FilterTicks ticks{};
    const uint32_t tickBits = in.ConsumeIntegral<uint32_t>();
    for (int i = 0; i < kFilterBoxCount; ++i) {
        ticks[i] = (tickBits >> i) & 1;
        if (in.ConsumeBool()) texts[i] = fuzz::TakeWide(in, 24);
    }
    const std::wstring name = fuzz::Wide(in.ConsumeRemainingBytesAsString());
    const std::wstring filter = BuildFilter(texts, ticks);

    // Joined by ";" with none in front: a ticked empty box adds nothing before the first text.
    std::wstring joined;
    bool anyBox = false, allBlank = true;
    for (int i = 0; i < kFilterBoxCount; ++i) {
        if (!ticks[i]) continue;
        if (!joined.empty()) joined += L';';
        joined += texts[i];
        const PatternList box(texts[i]);
        if (!box.MatchesAll()) {
            allBlank = false;
            anyBox = anyBox || box.Matches(name);
        }
    }
    Check(filter == joined);
    const PatternList list(filter);
    Check(list.Matches(name) == (allBlank || anyBox));
    for (int c = -1; c <= 5; ++c) {
        const BoxRange r = FilterColumnRange(c);
        Check(r.first >= 0 && r.first <= r.last && r.last < kFilterBoxCount);
    }
    return 0;
}
