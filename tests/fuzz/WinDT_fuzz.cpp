// libFuzzer target: the dates editor's time text. Whatever a box holds, a text that reads as a
// time gives a file time that converts back to the same fields; the text of any file time
// reads back as that time to the second; file time and fields convert both ways.
// fuzz-sources: src/tools/mWinDT.cpp src/base/TextUtil.cpp
#include <cstdint>
#include <string>

#include "FuzzText.h"
#include "tools/mWinDT.h"

using namespace zandor::mWinDT;
using fuzz::Check;

namespace {

bool Blank(wchar_t c) { return c == L' ' || (c >= 9 && c <= 13); }

// Designators that the text can carry unambiguously.
bool PlainDesignators(const TimeContext& c) {
    auto plain = [](const std::wstring& d) {
        if (d.empty()) return true;
        for (wchar_t ch : d)
            if (Blank(ch) || ch <= 0 || ch >= 0x80) return false;
        return true;
    };
    auto lower = [](std::wstring d) {
        for (auto& ch : d)
            if (ch >= L'A' && ch <= L'Z') ch += 32;
        return d;
    };
    const std::wstring am = lower(c.am.empty() ? L"AM" : c.am);
    const std::wstring pm = lower(c.pm.empty() ? L"PM" : c.pm);
    return plain(c.am) && plain(c.pm) && am != pm && am != L"pm" && pm != L"am";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    TimeContext context;
    // Zone biases as Windows reports them: minutes within a day or so.
    context.zone.bias = in.ConsumeIntegralInRange<long>(-1500, 1500);
    context.zone.standardBias = in.ConsumeIntegralInRange<long>(-120, 120);
    context.zone.daylightBias = in.ConsumeIntegralInRange<long>(-120, 120);
    context.zone.daylightNow = in.ConsumeBool();
    if (in.ConsumeBool()) {
        context.am = fuzz::TakeWide(in, 6);
        context.pm = fuzz::TakeWide(in, 6);
    }
    const FileTime ft{in.ConsumeIntegral<uint32_t>(), in.ConsumeIntegral<uint32_t>()};
    const std::wstring text = fuzz::Wide(in.ConsumeRemainingBytesAsString());
    const long bias = TimeZoneBiasNow(context.zone);

    // Any text: a valid time or nothing.
    if (const auto st = TextToSystemTime(text, context)) {
        Check(st->milliseconds == 0);
        const auto back = SystemTimeToFileTime(*st);
        Check(back.has_value());
        const auto again = FileTimeToSystemTime(*back);
        Check(again && *again == *st);
    }

    // File time -> fields -> file time.
    if (const auto st = FileTimeToSystemTime(ft)) {
        Check(st->year >= 1601 && st->year <= 30827);
        const auto back = SystemTimeToFileTime(*st);
        Check(back.has_value());
        // Fields keep milliseconds; the rest of a tick is dropped.
        Check(FileTimeToCount(ft) - FileTimeToCount(*back) >= 0 &&
              FileTimeToCount(ft) - FileTimeToCount(*back) < 10'000);
    }

    // The text of a file time reads back as that time, to the second.
    const std::wstring shown = FileTimeToText(ft, false, context);
    if (!shown.empty() && PlainDesignators(context)) {
        const auto read = TextToSystemTime(shown, context);
        Check(read.has_value());
        const auto original = FileTimeToSystemTime(ft);
        Check(original.has_value());
        SystemTime expected = *original;
        expected.milliseconds = 0;
        expected.dayOfWeek = read->dayOfWeek;
        Check(*read == expected);
        // The date alone is its first ten characters: midnight of that local day.
        const std::wstring date = FileTimeToText(ft, true, context);
        Check(date == shown.substr(0, 10));
        Check(TextToSystemTime(date, context).has_value() || bias < 0);
    }
    return 0;
}
