// Converters: output and input converters that keep what they are given in memory, the flat
// functions of the converter operations (which reach a Python converter through its proxy),
// and the text coding of binary data.
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "Binaerdaten.h"
#include "Weiterleitung.h"
#include "zeptal/Metadaten.h"
#include "zeptal/ZeptalStdCFunktionen.h"

using namespace pruefstand;

namespace {

// What a converter's switches take when the flat call gives no value.
constexpr bool Voreingestellt = true;

// Keeps identifiers of the objects it is given, not pointers, so it holds no reference to them and
// its record stays readable after they are gone. Metadata are the exception to the plain fields:
// they go into the store behind GibMetadaten.
class Speicherausgabe : public ZeptalObjekt, public AusgabeKonverter {
public:
    explicit Speicherausgabe(const char* klassenname, std::uint64_t identifizierer = 0)
        : ZeptalObjekt(klassenname, identifizierer) {}

    // Appends on each call, so unloading the same data set twice leaves two entries; a null data
    // set is recorded as 0.
    void Entlade(ZeptalObjekt* datenbestand) override { entladen.push_back(IdentifiziererVon(datenbestand)); }
    void SetzeSortierung(int s) override { sortierung = s; }
    void SetzeDimension(int d) override { dimension = d; }
    int GibDimension() override { return dimension; }
    void Komprimiere(bool an) override { komprimiert = an; }
    void SetzeProfilerkennung(bool an) override { profilerkennung = an; }
    void TransportiereErweiterungen(bool an) override { erweiterungen = an; }
    // Writes to the store that Pruefstand_Metadaten reads, which is how the bench sees metadata
    // set through the flat functions.
    void SetzeMetadaten(int art, const Text& text) override { GibMetadaten()->Setze(art, text); }
    void SetzeFblVersion(ZeptalObjekt* f) override { fblVersion = IdentifiziererVon(f); }
    // A second call replaces the identifier and all three texts together; nothing accumulates as
    // it does in Entlade.
    void SetzeKonkordanz(ZeptalObjekt* ausgabe, const Text& a, const Text& b, const Text& c) override {
        konkordanz = IdentifiziererVon(ausgabe);
        konkordanztexte = {a, b, c};
    }

    std::vector<std::uint64_t> entladen;  // the data sets unloaded, in order
    int sortierung = 0;
    // What GibDimension reports until SetzeDimension is called.
    int dimension = 2;
    bool komprimiert = false, profilerkennung = false, erweiterungen = false;
    std::uint64_t fblVersion = 0, konkordanz = 0;
    std::array<Text, 3> konkordanztexte;
};

// Loading gives a new, empty data set; the converter has read no object types.
class Speichereingabe : public ZeptalObjekt, public EingabeKonverter {
public:
    explicit Speichereingabe(const char* klassenname, std::uint64_t identifizierer = 0)
        : ZeptalObjekt(klassenname, identifizierer) {}

    // Ignores both arguments, the filter included; two loads give two distinct objects.
    ZeptalObjekt* Lade(ZeptalObjekt*, ZeptalObjekt*) override { return ErzeugeObjekt("Datenbestand"); }
    ZeptalObjekt* GibVersion(bool) override { return ErzeugeObjekt("Version"); }
    void VerschmelzeSymbolischeObjekte(bool an) override { verschmelze = an; }
    void SetzeProfilerkennung(bool an) override { profilerkennung = an; }
    void TransportiereErweiterungen(bool an) override { erweiterungen = an; }
    void Transformiere(int k) override { koordRefSys = k; }
    // A fresh list on each call, owned by the caller, who must delete it. The same goes for
    // GibObjektarten.
    Liste<Text>* GibMetadaten(int) override { return new Liste<Text>; }
    ZeptalObjekt* GibFblVersion() override { return ErzeugeObjekt("FblVersion"); }
    Liste<Text>* GibObjektarten() override { return new Liste<Text>; }
    long long GibAnzahlObjekte(const Text&) override { return 0; }
    ZeptalObjekt* GibEingabe() override { return nullptr; }

    bool verschmelze = false, profilerkennung = false, erweiterungen = false;
    int koordRefSys = 0;
};

// The constant exists so that the lambda runs during static initialisation. The factories capture
// nothing, as they must to convert to the plain function pointer Fabrik; each one serves three
// names because the name asked for is passed on to the constructor.
const bool registriert = [] {
    for (const char* name : {"XMLAusgabeKonverter", "SpatialiteAusgabeKonverter", "CTEAusgabeKonverter"})
        RegistriereKlasse(name, [](const char* n, std::uint64_t id) -> ZeptalObjekt* { return new Speicherausgabe(n, id); });
    for (const char* name : {"XMLEingabeKonverter", "SpatialiteEingabeKonverter", "CTEEingabeKonverter"})
        RegistriereKlasse(name, [](const char* n, std::uint64_t id) -> ZeptalObjekt* { return new Speichereingabe(n, id); });
    return true;
}();

constexpr char Base64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Turns each three bytes into four letters of six bits. Example: the bytes "Ma" (0x4D 0x61) form
// the block 0x4D6100, whose six-bit groups are 19, 22, 4 and 0; the first three give "TWE", the
// fourth is replaced by padding: "TWE=".
std::string Enkodiere(const std::string& bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t rest = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t block = 0;
        // Missing bytes count as zero, so the block always has 24 bits and the shifts below fit
        // the last group too. The cast to unsigned char keeps a byte from 0x80 up from being
        // sign-extended over the bytes already collected.
        for (std::size_t k = 0; k < 3; ++k) block = (block << 8) | (k < rest ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // Carrying rest bytes takes rest + 1 letters: one byte gives two letters and "==", two
        // bytes give three letters and "=".
        for (std::size_t k = 0; k < 4; ++k) text.push_back(k <= rest ? Base64[(block >> (18 - 6 * k)) & 0x3F] : '=');
    }
    return text;
}

// Nothing for a text that is no text coding of binary data.
std::optional<std::string> Dekodiere(const std::string& text) {
    // Only whole groups of four are accepted. A text of length zero passes and yields zero bytes,
    // which is a valid result and not the same as nothing.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t block = 0;
        int fuellung = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // strchr also finds the terminating zero of the table, so a zero character would pass
            // as index 64; the test of c prevents that. Line breaks and blanks are not in the
            // table and make the whole text invalid.
            const char* stelle = c ? std::strchr(Base64, c) : nullptr;
            // Padding counts only in the third or fourth place of the last group. Anywhere else
            // '=' falls through to the check below, which refuses it because it is not in the
            // table.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++fuellung;
                // The shift is still needed, so that the letters already read end up at the same
                // bit positions as in a full group.
                block <<= 6;
                continue;
            }
            // A letter after padding is refused as well: "TW=E" fails at its last character.
            if (!stelle || fuellung) return std::nullopt;
            block = (block << 6) | static_cast<std::uint32_t>(stelle - Base64);
        }
        // Each '=' stands for one byte less. "TWE=" gives the block 0x4D6100 with one padding
        // character, so 0x4D and 0x61 are taken and the low byte is dropped.
        for (int k = 0; k < 3 - fuellung; ++k) bytes.push_back(static_cast<char>((block >> (16 - 8 * k)) & 0xFF));
    }
    return bytes;
}

}  // namespace

namespace pruefstand {

// Copies the texts into a new flat collection and then deletes the list, so it takes ownership:
// the caller must not use the list afterwards, and it must not be null. The slots hold pointers to
// CText, hence the element width of 8.
void Schreibe(Collection** ergebnis, Liste<Text>* liste) {
    const int anzahl = static_cast<int>(liste->GibAnzahl());
    *ergebnis = NeueCollection(anzahl, Typcode_Text, 8);
    for (int i = 0; i < anzahl; ++i) {
        // The named copy keeps the characters alive while NeuerText reads them.
        const Text text = liste->Gib(i);
        ElementeVon<CText*>(*ergebnis)[i] = NeuerText({text.c_str(), text.size()});
    }
    delete liste;
}

}  // namespace pruefstand

using AK = AusgabeKonverter;
using EK = EingabeKonverter;

// A switch of the converter interface I under the flat names of class K: the overload without a
// value switches it on.
#define ZEPTAL_SCHALTER(K, I, OPERATION)                                                                \
    extern "C" void K##_##OPERATION##_0(ZeptalObjekt* o, ZeptalFehler* f) {                             \
        Leite<I>(#K "_" #OPERATION "_0", o, f, [](I& k) { k.OPERATION(Voreingestellt); });              \
    }                                                                                                   \
    extern "C" void K##_##OPERATION##_1(ZeptalObjekt* o, ZeptalFehler* f, ZeptalBool b) {               \
        Leite<I>(#K "_" #OPERATION "_1", o, f, [](I& k, ZeptalBool b) { k.OPERATION(b != 0); }, b);     \
    }

// The operations that every output converter shares with the generic one, under each class's
// flat names. They reach any output converter alike, so that what one class's metadata store
// keeps is what every other read of the converter's metadata finds.
#define ZEPTAL_AUSGABEKONVERTER(K)                                                                       \
    ZEPTAL_SCHALTER(K, AK, TransportiereErweiterungen)                                                   \
    ZEPTAL_SCHALTER(K, AK, SetzeProfilerkennung)                                                         \
    extern "C" void K##_Entlade(ZeptalObjekt* o, ZeptalFehler* f, ZeptalObjekt* d) {                      \
        Leite<AK>(#K "_Entlade", o, f, [](AK& k, ZeptalObjekt* d) { k.Entlade(d); }, d);                 \
    }                                                                                                    \
    extern "C" void K##_SetzeFblVersion(ZeptalObjekt* o, ZeptalFehler* f, ZeptalObjekt* v) {              \
        Leite<AK>(#K "_SetzeFblVersion", o, f, [](AK& k, ZeptalObjekt* v) { k.SetzeFblVersion(v); }, v); \
    }                                                                                                    \
    extern "C" void K##_SetzeMetadaten(ZeptalObjekt* o, ZeptalFehler* f, int art, CText* t) {             \
        Leite<AK>(#K "_SetzeMetadaten", o, f,                                                            \
                  [](AK& k, int art, CText* t) { k.SetzeMetadaten(art, TextVon(t)); }, art, t);          \
    }                                                                                                    \
    extern "C" void K##_SetzeSortierung(ZeptalObjekt* o, ZeptalFehler* f, int s) {                        \
        Leite<AK>(#K "_SetzeSortierung", o, f, [](AK& k, int s) { k.SetzeSortierung(s); }, s);           \
    }                                                                                                    \
    extern "C" void K##_Komprimiere(ZeptalObjekt* o, ZeptalFehler* f, ZeptalBool b) {                     \
        Leite<AK>(#K "_Komprimiere", o, f, [](AK& k, ZeptalBool b) { k.Komprimiere(b != 0); }, b);       \
    }

// Each use defines nine flat functions, for example AusgabeKonverter_Entlade. The class name goes
// only into the function names and the names handed to Leite; the work is done through the
// interface AK whatever the class. Operations that exist under the generic name alone are written
// out below.
ZEPTAL_AUSGABEKONVERTER(AusgabeKonverter)
// The XML converter's metadata store also serves the unload of every other output converter.
ZEPTAL_AUSGABEKONVERTER(XMLAusgabeKonverter)
ZEPTAL_AUSGABEKONVERTER(SpatialiteAusgabeKonverter)
ZEPTAL_AUSGABEKONVERTER(CTEAusgabeKonverter)
ZEPTAL_SCHALTER(EingabeKonverter, EK, TransportiereErweiterungen)
ZEPTAL_SCHALTER(EingabeKonverter, EK, SetzeProfilerkennung)
ZEPTAL_SCHALTER(EingabeKonverter, EK, VerschmelzeSymbolischeObjekte)

extern "C" {

// The texts arrive as CText and are turned into Text inside the lambda, since the interface knows
// nothing of the flat types.
void AusgabeKonverter_SetzeKonkordanz(ZeptalObjekt* o, ZeptalFehler* f, ZeptalObjekt* aus, CText* a, CText* b, CText* c) {
    Leite<AK>("AusgabeKonverter_SetzeKonkordanz", o, f,
              [](AK& k, ZeptalObjekt* aus, CText* a, CText* b, CText* c) {
                  k.SetzeKonkordanz(aus, TextVon(a), TextVon(b), TextVon(c));
              },
              aus, a, b, c);
}
void AusgabeKonverter_SetzeDimension(ZeptalObjekt* o, ZeptalFehler* f, int d) {
    Leite<AK>("AusgabeKonverter_SetzeDimension", o, f, [](AK& k, int d) { k.SetzeDimension(d); }, d);
}
// Where a flat function has an object and a result, the result pointer stands between the object
// and the error. Functions without an object, such as Enkodiere, begin with the result.
void AusgabeKonverter_GibDimension(ZeptalObjekt* o, int* e, ZeptalFehler* f) {
    Frage<AK>("AusgabeKonverter_GibDimension", o, e, f, [](AK& k) { return k.GibDimension(); });
}
void AusgabeKonverter_Enkodiere(CText** e, ZeptalFehler* f, ZeptalObjekt* daten) {
    // The literal is the key for the journal and for scripted answers, so it must match the
    // function's own name exactly.
    Aufruf a("AusgabeKonverter_Enkodiere", f);
    // Noted before the answer is looked at, so that a scripted call is journalled with its
    // argument too.
    a.Objekt(daten);
    // True also for a scripted exception: the error is then set and the result left alone.
    if (a.Beantworte(e)) return;
    // A null argument gives a null cast as well and ends in the same exception as an object of
    // another class.
    auto* binaerdaten = dynamic_cast<Binaerdaten*>(daten);
    if (!binaerdaten) {
        *f = NeueAusnahme("AusgabeKonverter_Enkodiere: no binary data", "TypUngueltig");
        return;
    }
    *e = NeuerText(Enkodiere(binaerdaten->puffer));
}

// C linkage has no overloading, so the suffixes _0 and _1 tell the overloads apart. This one has
// no filter and passes null for it.
void EingabeKonverter_Lade_0(ZeptalObjekt* o, ZeptalObjekt** e, ZeptalFehler* f) {
    Frage<EK>("EingabeKonverter_Lade_0", o, e, f, [](EK& k) { return k.Lade(nullptr, nullptr); });
}
void EingabeKonverter_Lade_1(ZeptalObjekt* o, ZeptalObjekt** e, ZeptalFehler* f, ZeptalObjekt* filter) {
    Frage<EK>("EingabeKonverter_Lade_1", o, e, f, [](EK& k, ZeptalObjekt* filter) { return k.Lade(filter, nullptr); }, filter);
}
void EingabeKonverter_GibVersion_0(ZeptalObjekt* o, ZeptalObjekt** e, ZeptalFehler* f) {
    // Here a missing value means false, unlike the switches above, where it means on.
    Frage<EK>("EingabeKonverter_GibVersion_0", o, e, f, [](EK& k) { return k.GibVersion(false); });
}
void EingabeKonverter_GibVersion_1(ZeptalObjekt* o, ZeptalObjekt** e, ZeptalFehler* f, ZeptalBool b) {
    Frage<EK>("EingabeKonverter_GibVersion_1", o, e, f, [](EK& k, ZeptalBool b) { return k.GibVersion(b != 0); }, b);
}
void EingabeKonverter_GibFblVersion(ZeptalObjekt* o, ZeptalObjekt** e, ZeptalFehler* f) {
    Frage<EK>("EingabeKonverter_GibFblVersion", o, e, f, [](EK& k) { return k.GibFblVersion(); });
}
// The interface answers with a Liste<Text>, the flat side wants a Collection; Schreibe above is
// the conversion between these two types.
void EingabeKonverter_GibObjektarten(ZeptalObjekt* o, Collection** e, ZeptalFehler* f) {
    Frage<EK>("EingabeKonverter_GibObjektarten", o, e, f, [](EK& k) { return k.GibObjektarten(); });
}
void EingabeKonverter_GibAnzahlObjekte(ZeptalObjekt* o, int* e, ZeptalFehler* f, CText* art) {
    Frage<EK>("EingabeKonverter_GibAnzahlObjekte", o, e, f, [](EK& k, CText* art) { return k.GibAnzahlObjekte(TextVon(art)); },
              art);
}
void EingabeKonverter_Transformiere(ZeptalObjekt* o, ZeptalFehler* f, int s) {
    Leite<EK>("EingabeKonverter_Transformiere", o, f, [](EK& k, int s) { k.Transformiere(s); }, s);
}
void EingabeKonverter_GibEingabe(ZeptalObjekt* o, ZeptalObjekt** e, ZeptalFehler* f) {
    Frage<EK>("EingabeKonverter_GibEingabe", o, e, f, [](EK& k) { return k.GibEingabe(); });
}
void EingabeKonverter_Dekodiere(ZeptalObjekt** e, ZeptalFehler* f, CText* text) {
    Aufruf a("EingabeKonverter_Dekodiere", f);
    a.Text(text);
    if (a.Beantworte(e)) return;
    // A null text is replaced first, because ZeichenVon is given the pointer as it stands.
    const auto bytes = Dekodiere(text ? ZeichenVon(text) : "");
    // Tests the optional, not the length: zero bytes are a proper result.
    if (!bytes) {
        *f = NeueAusnahme("EingabeKonverter_Dekodiere: no Base64 text", "FehlerLesen");
        return;
    }
    auto* daten = new Binaerdaten("Binaerdaten");
    // The same field that AusgabeKonverter_Enkodiere reads, so encoding the new object gives back
    // the text of the bytes decoded here.
    daten->puffer = *bytes;
    *e = daten;
}

}
