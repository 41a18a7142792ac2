#pragma once
// Texts for the fuzz targets: bytes below 0xF0 stand for themselves (ASCII and Latin-1, which
// the parsers mostly see), a byte from 0xF0 up takes the next two bytes as one UTF-16 code
// unit, so that every unit of the Basic Multilingual Plane, lone surrogates included, can occur
// as it can in a Windows text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

inline std::wstring Wide(std::string_view bytes) {
    std::wstring out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0xF0 || i + 2 >= bytes.size()) {
            out += static_cast<wchar_t>(b);
            continue;
        }
        const auto hi = static_cast<unsigned char>(bytes[i + 1]);
        const auto lo = static_cast<unsigned char>(bytes[i + 2]);
        out += static_cast<wchar_t>((hi << 8) | lo);
        i += 2;
    }
    return out;
}

inline std::wstring TakeWide(FuzzedDataProvider& in, size_t maxBytes = 256) {
    return Wide(in.ConsumeRandomLengthString(maxBytes));
}

// A property that does not hold: stop with the input kept as a finding.
inline void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace fuzz
