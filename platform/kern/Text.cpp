#include "zeptal/Text.h"

#include <cstdio>
#include <cstdlib>

void Text::KeineZeichen() {
    std::fputs("Text: made from a null pointer instead of characters\n", stderr);
    std::abort();
}

// The library keeps its texts in ISO-8859-1. A character that it cannot hold becomes "?", so
// that a text that took the wrong way is visible rather than silently repaired.
Text transscript(const Text& text, bool zuLibrary) {
    const auto* z = reinterpret_cast<const unsigned char*>(text.c_str());
    const std::size_t n = text.size();
    std::string aus;
    aus.reserve(n);
    // Runs of ASCII, the most of every text, are the same in both forms and go over whole.
    auto ascii = [&](std::size_t i) {
        std::size_t j = i;
        while (j < n && z[j] < 0x80) ++j;
        aus.append(text.c_str() + i, j - i);
        return j;
    };
    if (zuLibrary) {
        for (std::size_t i = 0; i < n;) {
            unsigned char c = z[i];
            if (c < 0x80) {
                i = ascii(i);
                continue;
            }
            // Length of the UTF-8 sequence; a malformed one is one unknown character per byte.
            std::size_t laenge = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
            bool gut = laenge != 0 && i + laenge <= n;
            unsigned long code = gut ? (c & (0x7F >> laenge)) : 0;
            for (std::size_t k = 1; gut && k < laenge; ++k) {
                if ((z[i + k] & 0xC0) != 0x80) gut = false;
                code = (code << 6) | (z[i + k] & 0x3F);
            }
            if (!gut) {
                aus.push_back('?');
                ++i;
                continue;
            }
            aus.push_back(code <= 0xFF ? static_cast<char>(code) : '?');
            i += laenge;
        }
    } else {
        for (std::size_t i = 0; i < n;) {
            unsigned char c = z[i];
            if (c < 0x80) {
                i = ascii(i);
                continue;
            }
            aus.push_back(static_cast<char>(0xC0 | (c >> 6)));
            aus.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            ++i;
        }
    }
    Text ergebnis;
    ergebnis.set(aus);
    return ergebnis;
}
