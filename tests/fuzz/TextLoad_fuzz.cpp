// libFuzzer target: the text viewer's reading of file bytes. The encoding found must be one the
// bytes can be in; a Unicode file saved back unchanged gives the same bytes; decoding never
// loses or invents text beyond U+FFFD for bad bytes; line ends come out in one style.
// fuzz-sources: src/viewer/TextLoad.cpp src/base/TextUtil.cpp
// fuzz-max-len: 1024
#include <cstdint>
#include <string>

#include "FuzzText.h"
#include "viewer/TextLoad.h"

using namespace zandor;
using fuzz::Check;

namespace {

bool StartsWith(const std::string& s, const char* mark) { return s.rfind(mark, 0) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const bool truncated = in.ConsumeBool();
    const uint64_t limit = in.ConsumeIntegral<uint16_t>();
    const std::string bytes = in.ConsumeRemainingBytesAsString();

    const TextLoadPlan plan = PlanTextLoad(bytes.size(), limit, false);
    Check(plan.bytesToRead <= bytes.size() &&
          plan.bytesToRead <= limit + (bytes.size() < limit ? bytes.size() : 0));
    Check(plan.warning == (bytes.size() >= limit));
    const std::string read = bytes.substr(0, plan.bytesToRead);

    std::string zeroless = read;
    const bool hadZero = ReplaceZeroBytes(zeroless);
    Check(hadZero == (read.find('\0') != std::string::npos));
    Check(zeroless.size() == read.size() && zeroless.find('\0') == std::string::npos);
    for (size_t i = 0; i < read.size(); ++i)
        Check(zeroless[i] == (read[i] == '\0' ? static_cast<char>(250) : read[i]));

    const TextEncoding encoding = DetectEncoding(read, truncated || plan.warning);
    switch (encoding) {
        case TextEncoding::Utf8Bom: Check(StartsWith(read, "\xEF\xBB\xBF")); break;
        case TextEncoding::Utf16LE: Check(StartsWith(read, "\xFF\xFE")); break;
        case TextEncoding::Utf16BE: Check(StartsWith(read, "\xFE\xFF")); break;
        default: break;
    }
    if (encoding == TextEncoding::Ansi || encoding == TextEncoding::Utf8) {
        // Plain UTF-8 is never claimed for text that is all ASCII.
        bool ascii = true;
        for (char c : read) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii) Check(encoding == TextEncoding::Ansi);
    }
    if (encoding != TextEncoding::Ansi) {
        const std::wstring text = DecodeUnicode(read, encoding);
        const std::string saved = EncodeUnicode(text, encoding);
        const bool whole = !truncated && !plan.warning;
        const bool utf16 = encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
        // Valid text round-trips byte for byte (UTF-16 of even length; UTF-8 when complete).
        if (utf16 ? read.size() % 2 == 0 : (whole || text.find(L'\xFFFD') == std::wstring::npos))
            Check(saved == read || (encoding == TextEncoding::Utf8Bom &&
                                    text.find(L'\xFFFD') != std::wstring::npos));
        if (encoding == TextEncoding::Utf8 && whole) Check(saved == read);
        // Once decoded, the text survives any number of saves.
        Check(DecodeUnicode(saved, encoding) == text);
    }
    // Any bytes read as UTF-8 decode to text that encodes and decodes to itself.
    const std::wstring loose = DecodeUnicode(read, TextEncoding::Utf8);
    Check(loose.size() <= read.size());
    Check(DecodeUnicode(EncodeUnicode(loose, TextEncoding::Utf8), TextEncoding::Utf8) == loose);

    // Line ends.
    const size_t lf = read.find('\n');
    Check(UsesBareLineFeeds(read) ==
          (lf != std::string::npos && (lf == 0 || read[lf - 1] != '\r')));
    for (bool bare : {false, true}) {
        const std::wstring out = WithLineEnds(loose, bare);
        size_t ends = 0, inEnds = 0;
        for (size_t i = 0; i < loose.size(); ++i) {
            if (loose[i] == L'\r' && i + 1 < loose.size() && loose[i + 1] == L'\n') ++i;
            if (loose[i] == L'\r' || loose[i] == L'\n') ++inEnds;
        }
        for (size_t i = 0; i < out.size(); ++i) {
            if (bare) Check(out[i] != L'\r');
            if (!bare && out[i] == L'\r') Check(i + 1 < out.size() && out[i + 1] == L'\n');
            if (!bare && out[i] == L'\n') Check(i > 0 && out[i - 1] == L'\r');
            ends += out[i] == L'\n';
        }
        Check(ends == inEnds);
        Check(WithLineEnds(out, bare) == out);
    }
    return 0;
}
