// Character streams: file inputs and outputs that really read and write the named file, and
// the flat functions of the stream operations, which reach any Eingabe or Ausgabe (a Python
// one through its proxy).
//
// A stream's characters are bytes in the library's own form; the encoding set on a stream is
// kept and given back, the bytes are not recoded.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "Weiterleitung.h"

using namespace pruefstand;
using zeptal_kern::MeldeFehler;

namespace {

constexpr int Iso88591 = 1;  // eKodierung of a fresh stream

// Path names are library texts; the file system takes UTF-8.
std::string Dateiname(const std::string& pfad) { return Utf8Text(pfad); }

class DateiAusgabe : public ZeptalObjekt, public Ausgabe {
public:
    explicit DateiAusgabe(const char* klassenname, std::uint64_t identifizierer = 0)
        : ZeptalObjekt(klassenname, identifizierer) {}
    ~DateiAusgabe() override { Schliesse(); }

    void Oeffne() override {
        if (datei_) return;
        datei_ = std::fopen(Dateiname(pfad).c_str(), "wb");
        if (!datei_) MeldeFehler({"FehlerOeffnen", "cannot open " + pfad + " for writing"});
    }
    void Schliesse() override {
        if (datei_) std::fclose(datei_);
        datei_ = nullptr;
    }
    void SchreibeZeichen(const int& zeichen) override {
        Schreibe(std::string(1, zeichen >= 0 && zeichen <= 0xFF ? static_cast<char>(zeichen) : '?'));
    }
    void Leere() override {
        if (datei_) std::fflush(datei_);
    }
    void SetzeKodierung(int k) override { kodierung = k; }

    void SchreibeZeile(const Text& zeile) { Schreibe(std::string(zeile.c_str(), zeile.size()) + "\n"); }
    Text Beschreibung() const { return Text(("Datei " + pfad).c_str()); }

    std::string pfad;  // in the library's form
    int kodierung = Iso88591;

private:
    void Schreibe(const std::string& zeichen) {
        if (!datei_) MeldeFehler({"FehlerSchreiben", pfad + " is not open"});
        else if (std::fwrite(zeichen.data(), 1, zeichen.size(), datei_) != zeichen.size())
            MeldeFehler({"FehlerSchreiben", "cannot write to " + pfad});
    }

    std::FILE* datei_ = nullptr;
};

// The file is read whole when it is opened; the end of the input reads as -1.
class DateiEingabe : public ZeptalObjekt, public Eingabe {
public:
    explicit DateiEingabe(const char* klassenname, std::uint64_t identifizierer = 0)
        : ZeptalObjekt(klassenname, identifizierer) {}

    void Oeffne() override {
        std::ifstream datei(Dateiname(pfad), std::ios::binary);
        if (!datei) return MeldeFehler({"FehlerOeffnen", "cannot open " + pfad + " for reading"});
        inhalt_.assign(std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>());
        position_ = 0;
        offen_ = true;
    }
    void Schliesse() override {
        offen_ = false;
        inhalt_.clear();
        position_ = 0;
    }
    int LiesZeichen() override {
        if (!offen_) {
            MeldeFehler({"FehlerLesen", pfad + " is not open"});
            return -1;
        }
        return position_ < inhalt_.size() ? static_cast<unsigned char>(inhalt_[position_++]) : -1;
    }
    int GibAnzahl() override {
        if (offen_) return static_cast<int>(inhalt_.size());
        std::error_code fehler;
        const auto groesse = std::filesystem::file_size(Dateiname(pfad), fehler);
        return fehler ? 0 : static_cast<int>(groesse);
    }
    bool IstGueltig() override { return offen_ || std::ifstream(Dateiname(pfad), std::ios::binary).good(); }
    bool IstBeendet() override { return !offen_ || position_ >= inhalt_.size(); }
    // An archive is a zip file, which begins with a local file header.
    bool IstArchiv() override {
        std::string anfang = inhalt_.substr(0, 4);
        if (!offen_) {
            std::ifstream datei(Dateiname(pfad), std::ios::binary);
            char kopf[4] = {};
            datei.read(kopf, 4);
            anfang.assign(kopf, static_cast<std::size_t>(datei.gcount()));
        }
        return anfang == std::string("PK\x03\x04", 4);
    }
    void ZumAnfang() override { position_ = 0; }
    void SetzeKodierung(int k) override { kodierung = k; }

    Text Beschreibung() const { return Text(("Datei " + pfad).c_str()); }

    std::string pfad;
    int kodierung = Iso88591;

private:
    std::string inhalt_;
    std::size_t position_ = 0;
    bool offen_ = false;
};

const bool registriert = [] {
    RegistriereKlasse("DateiAusgabe", [](const char* n, std::uint64_t id) -> ZeptalObjekt* { return new DateiAusgabe(n, id); });
    RegistriereKlasse("DateiEingabe", [](const char* n, std::uint64_t id) -> ZeptalObjekt* { return new DateiEingabe(n, id); });
    return true;
}();

template <class Strom>
void Erzeuge(const char* name, const char* klasse, ZeptalObjekt** ergebnis, ZeptalFehler* fehler, CText* pfad) {
    Aufruf a(name, fehler);
    a.Text(pfad);
    if (a.Beantworte(ergebnis)) return;
    auto* strom = new Strom(klasse);
    const Text p = TextVon(pfad);
    strom->pfad.assign(p.c_str(), p.size());
    *ergebnis = strom;
}

}  // namespace

// The operations of every output and every input, under each class's flat names.
#define ZEPTAL_AUSGABE(K)                                                                                 \
    extern "C" void K##_Oeffne(ZeptalObjekt* o, ZeptalFehler* f) {                                       \
        Leite<Ausgabe>(#K "_Oeffne", o, f, [](Ausgabe& s) { s.Oeffne(); });                             \
    }                                                                                                     \
    extern "C" void K##_Schliesse(ZeptalObjekt* o, ZeptalFehler* f) {                                    \
        Leite<Ausgabe>(#K "_Schliesse", o, f, [](Ausgabe& s) { s.Schliesse(); });                       \
    }                                                                                                     \
    extern "C" void K##_SchreibeZeichen(ZeptalObjekt* o, ZeptalFehler* f, int z) {                       \
        Leite<Ausgabe>(#K "_SchreibeZeichen", o, f, [](Ausgabe& s, int z) { s.SchreibeZeichen(z); }, z); \
    }                                                                                                     \
    extern "C" void K##_Leere(ZeptalObjekt* o, ZeptalFehler* f) {                                        \
        Leite<Ausgabe>(#K "_Leere", o, f, [](Ausgabe& s) { s.Leere(); });                               \
    }

#define ZEPTAL_EINGABE_AKTION(K, OPERATION)                                             \
    extern "C" void K##_##OPERATION(ZeptalObjekt* o, ZeptalFehler* f) {                \
        Leite<Eingabe>(#K "_" #OPERATION, o, f, [](Eingabe& s) { s.OPERATION(); });   \
    }
#define ZEPTAL_EINGABE_FRAGE(K, OPERATION, T)                                                \
    extern "C" void K##_##OPERATION(ZeptalObjekt* o, T* e, ZeptalFehler* f) {               \
        Frage<Eingabe>(#K "_" #OPERATION, o, e, f, [](Eingabe& s) { return s.OPERATION(); }); \
    }
#define ZEPTAL_EINGABE(K)                                                                    \
    ZEPTAL_EINGABE_AKTION(K, Oeffne)                                                         \
    ZEPTAL_EINGABE_AKTION(K, Schliesse)                                                      \
    ZEPTAL_EINGABE_AKTION(K, ZumAnfang)                                                      \
    ZEPTAL_EINGABE_FRAGE(K, LiesZeichen, int)                                                \
    ZEPTAL_EINGABE_FRAGE(K, GibAnzahl, int)                                                  \
    ZEPTAL_EINGABE_FRAGE(K, IstGueltig, ZeptalBool)                                          \
    ZEPTAL_EINGABE_FRAGE(K, IstBeendet, ZeptalBool)                                          \
    ZEPTAL_EINGABE_FRAGE(K, IstArchiv, ZeptalBool)

ZEPTAL_AUSGABE(Ausgabe)
ZEPTAL_AUSGABE(DateiAusgabe)
ZEPTAL_EINGABE(Eingabe)
ZEPTAL_EINGABE(DateiEingabe)

extern "C" {

// No slot serves the description: a file input gives its own, every other input none.
void Eingabe_GibBeschreibung(ZeptalObjekt* o, CText** e, ZeptalFehler* f) {
    Aufruf a("Eingabe_GibBeschreibung", f);
    a.Objekt(o);
    if (a.Beantworte(e)) return;
    auto* datei = dynamic_cast<DateiEingabe*>(o);
    Schreibe(e, datei ? datei->Beschreibung() : Text());
}

void DateiAusgabe_Erzeuge(ZeptalObjekt** e, ZeptalFehler* f, CText* pfad) {
    Erzeuge<DateiAusgabe>("DateiAusgabe_Erzeuge", "DateiAusgabe", e, f, pfad);
}
void DateiAusgabe_SchreibeZeile(ZeptalObjekt* o, ZeptalFehler* f, CText* zeile) {
    Leite<DateiAusgabe>("DateiAusgabe_SchreibeZeile", o, f, [](DateiAusgabe& s, CText* z) { s.SchreibeZeile(TextVon(z)); }, zeile);
}
void DateiAusgabe_GibBeschreibung(ZeptalObjekt* o, CText** e, ZeptalFehler* f) {
    Frage<DateiAusgabe>("DateiAusgabe_GibBeschreibung", o, e, f, [](DateiAusgabe& s) { return s.Beschreibung(); });
}
void DateiAusgabe_GibPfadname(ZeptalObjekt* o, CText** e, ZeptalFehler* f) {
    Frage<DateiAusgabe>("DateiAusgabe_GibPfadname", o, e, f, [](DateiAusgabe& s) { return Text(s.pfad.c_str()); });
}
void DateiAusgabe_SetzeKodierung(ZeptalObjekt* o, ZeptalFehler* f, int k) {
    Leite<Ausgabe>("DateiAusgabe_SetzeKodierung", o, f, [](Ausgabe& s, int k) { s.SetzeKodierung(k); }, k);
}
void DateiAusgabe_GibKodierung(ZeptalObjekt* o, int* e, ZeptalFehler* f) {
    Frage<DateiAusgabe>("DateiAusgabe_GibKodierung", o, e, f, [](DateiAusgabe& s) { return s.kodierung; });
}

void DateiEingabe_Erzeuge(ZeptalObjekt** e, ZeptalFehler* f, CText* pfad) {
    Erzeuge<DateiEingabe>("DateiEingabe_Erzeuge", "DateiEingabe", e, f, pfad);
}
void DateiEingabe_GibPfadname(ZeptalObjekt* o, CText** e, ZeptalFehler* f) {
    Frage<DateiEingabe>("DateiEingabe_GibPfadname", o, e, f, [](DateiEingabe& s) { return Text(s.pfad.c_str()); });
}
void DateiEingabe_GibBeschreibung(ZeptalObjekt* o, CText** e, ZeptalFehler* f) {
    Frage<DateiEingabe>("DateiEingabe_GibBeschreibung", o, e, f, [](DateiEingabe& s) { return s.Beschreibung(); });
}
void DateiEingabe_SetzeKodierung(ZeptalObjekt* o, ZeptalFehler* f, int k) {
    Leite<Eingabe>("DateiEingabe_SetzeKodierung", o, f, [](Eingabe& s, int k) { s.SetzeKodierung(k); }, k);
}

}
