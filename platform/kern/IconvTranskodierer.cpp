// The library's transcoder on the C library's iconv.
//
// A text is transcoded byte for byte as iconv converts it; a character that the target cannot
// hold becomes "?". A single character code is a byte in the single-byte encodings and the
// code point in UNICODE; UTF-8 has no single-byte form for most characters, so a single UTF-8
// character is taken by its code point too.
#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "Bibliotheksfehler.h"
#include "Iconv.h"
#include "zeptal/Transkodierer.h"
#include "zeptal/ZeptalObjekt.h"

namespace {

std::atomic<std::int64_t> lebende{0};

// The eKodierung values of the package.
constexpr int Unicode = 3;
constexpr int Utf8 = 4;

const char* IconvName(int kodierung) {
    switch (kodierung) {
        case 1: return "ISO-8859-1";
        case 2: return "WINDOWS-1252";
        case Unicode: return "UCS-4LE";
        case Utf8: return "UTF-8";
        case 5: return "ISO-8859-15";
        default: return nullptr;
    }
}

bool Einbyteig(int kodierung) { return kodierung != Unicode && kodierung != Utf8; }

class Iconv final : public ZeptalObjekt, public Transkodierer {
public:
    explicit Iconv(std::uint64_t identifizierer) : ZeptalObjekt("IconvTranskodierer", identifizierer) { ++lebende; }
    ~Iconv() override {
        for (auto& [_, cd] : offen_) iconv_close(cd);
        --lebende;
    }

    void Vernichte() override { delete this; }

    Text Transkodiere(const Text& text, const int& von, const int& nach) override {
        std::lock_guard<std::mutex> sperre(sperre_);
        iconv_t cd = Oeffne(von, nach);
        if (cd == Ungueltig()) {
            zeptal_kern::MeldeFehler({"NichtImplementiert", "encoding not supported"});
            return Text();
        }
        const std::string ersatz = nach == Unicode ? std::string("?\0\0\0", 4) : std::string("?");
        const std::string aus = Wandle(cd, std::string(text.c_str(), text.size()), ersatz);
        return Text(aus.data(), aus.size());
    }

    int Transkodiere(int zeichen, const int& von, const int& nach) override {
        // Single characters come from the runtime's streams, which cannot take a failure: a
        // code that is no character of the source, or an encoding iconv does not know, passes
        // unchanged.
        std::string eingabe;
        const int quelle = Einbyteig(von) ? von : Unicode;
        const int ziel = Einbyteig(nach) ? nach : Unicode;
        if (zeichen < 0 || (Einbyteig(quelle) ? zeichen > 0xFF : zeichen > 0x10FFFF)) return zeichen;
        if (Einbyteig(quelle)) eingabe.push_back(static_cast<char>(zeichen));
        else
            for (int i = 0; i < 4; ++i) eingabe.push_back(static_cast<char>((zeichen >> (8 * i)) & 0xFF));
        std::lock_guard<std::mutex> sperre(sperre_);
        iconv_t cd = Oeffne(quelle, ziel);
        if (cd == Ungueltig()) return zeichen;
        const std::string aus = Wandle(cd, eingabe, "");
        if (Einbyteig(ziel)) return aus.size() == 1 ? static_cast<unsigned char>(aus[0]) : '?';
        if (aus.size() != 4) return '?';
        int code = 0;
        for (int i = 3; i >= 0; --i) code = (code << 8) | static_cast<unsigned char>(aus[i]);
        return code;
    }

    bool IstUnterstuetzt(const int& kodierung) override {
        std::lock_guard<std::mutex> sperre(sperre_);
        return Oeffne(kodierung, kodierung) != Ungueltig();
    }

private:
    static iconv_t Ungueltig() { return reinterpret_cast<iconv_t>(-1); }

    // One conversion descriptor per pair of encodings, kept while the transcoder lives.
    iconv_t Oeffne(int von, int nach) {
        const char* quelle = IconvName(von);
        const char* ziel = IconvName(nach);
        if (!quelle || !ziel) return Ungueltig();
        auto [it, neu] = offen_.try_emplace({von, nach}, Ungueltig());
        if (neu) it->second = iconv_open(ziel, quelle);
        return it->second;
    }

    // Converts all of the input; what iconv cannot convert becomes the replacement, one per
    // input byte that it rejected.
    static std::string Wandle(iconv_t cd, const std::string& eingabe, const std::string& ersatz) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        std::string aus;
        char* ein = const_cast<char*>(eingabe.data());
        std::size_t rest = eingabe.size();
        char puffer[256];
        while (rest > 0) {
            char* ziel = puffer;
            std::size_t platz = sizeof puffer;
            const std::size_t r = iconv(cd, &ein, &rest, &ziel, &platz);
            aus.append(puffer, static_cast<std::size_t>(ziel - puffer));
            if (r != static_cast<std::size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            aus += ersatz;  // EILSEQ or an incomplete sequence at the end
            ++ein;
            --rest;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        char* ziel = puffer;
        std::size_t platz = sizeof puffer;
        iconv(cd, nullptr, nullptr, &ziel, &platz);
        aus.append(puffer, static_cast<std::size_t>(ziel - puffer));
        return aus;
    }

    std::mutex sperre_;
    std::map<std::pair<int, int>, iconv_t> offen_;
};

}  // namespace

Transkodierer* IconvTranskodierer::Erzeuge() { return new Iconv(0); }

namespace zeptal_kern {

ZeptalObjekt* ErzeugeIconvTranskodierer(std::uint64_t identifizierer) { return new Iconv(identifizierer); }

std::int64_t LebendeTranskodierer() { return lebende; }

}  // namespace zeptal_kern
