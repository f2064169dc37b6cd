// Services: the flat functions of the operations that a proxy serves, and the library's own
// services as classes of library objects: the iconv transcoder, the file logger and the PROJ
// transformer. The operations without a slot (channel numbers, the processor's parameters,
// the transformer's initialisation) keep the default flat bodies.
#include <algorithm>
#include <iterator>
#include <string>

#include "Iconv.h"
#include "Objektverwaltung.h"
#include "Standard.h"
#include "Weiterleitung.h"
#include "zeptal/ZeptalStdCFunktionen.h"

using namespace pruefstand;
using zeptal_kern::MeldeFehler;

namespace {

// The switch of a transformation when the flat call gives none.
constexpr bool OhneSchalter = false;

constexpr int Iso88591 = 1;  // eKodierung

// The file logger writes each message as a line into its output, which it opens when it is
// made and keeps (with a library reference) while it lives; every line is flushed, so that
// the file holds what was reported while the logger still runs. It writes texts in the
// library's own form.
class DateiProtokollant final : public ZeptalObjekt, public Protokollant {
public:
    explicit DateiProtokollant(const char* klassenname, std::uint64_t identifizierer = 0, ZeptalObjekt* ausgabe = nullptr)
        : ZeptalObjekt(klassenname, identifizierer), ausgabe_(ausgabe) {
        if (ausgabe_) zeptal_kern::Referenziere(ausgabe_);
    }
    ~DateiProtokollant() override {
        if (ausgabe_) zeptal_kern::Dereferenziere(ausgabe_);
    }

    void Melde(int nummer, const Text& text, int typ) override {
        auto* ausgabe = dynamic_cast<Ausgabe*>(ausgabe_);
        if (!ausgabe) return MeldeFehler({"FehlerSchreiben", "the logger has no output"});
        const std::string zeile =
            Meldtyp(typ) + " " + std::to_string(nummer) + ": " + std::string(text.c_str(), text.size()) + "\n";
        for (const char zeichen : zeile) ausgabe->SchreibeZeichen(static_cast<unsigned char>(zeichen));
        ausgabe->Leere();
    }

    static constexpr int kodierung = Iso88591;

private:
    static std::string Meldtyp(int typ) {
        constexpr const char* namen[] = {"INFO", "WARNUNG", "FEHLER", "SCHWERER_FEHLER", "DEBUG"};
        return typ >= 0 && typ < static_cast<int>(std::size(namen)) ? namen[typ] : "MELDUNG " + std::to_string(typ);
    }

    ZeptalObjekt* ausgabe_;
};

// The PROJ transformer without PROJ: a supported target becomes the coordinate's reference
// system and its values stay as they are; an unsupported one leaves the coordinate alone and
// gives false. The switch changes nothing here.
class ProjTransformierer final : public ZeptalObjekt, public Transformierer {
public:
    explicit ProjTransformierer(const char* klassenname, std::uint64_t identifizierer = 0)
        : ZeptalObjekt(klassenname, identifizierer) {}

    bool Transformiere(ZeptalObjekt* koordinate, const int& ziel, bool) override {
        if (!koordinate || KlassennameVon(koordinate) != "Koordinate") {
            MeldeFehler({"TypUngueltig", "the object is no coordinate"});
            return false;
        }
        if (!IstUnterstuetzt(ziel)) return false;
        Speichere(koordinate, "KoordRefSys", Wert::Ganz(ziel));
        return true;
    }
    // The horizontal reference systems of the package's eKoordRefSys.
    bool IstUnterstuetzt(const int& system) override {
        constexpr int systeme[] = {4326, 4258, 25832, 25833, 31466, 31467, 31468, 31469};
        return std::find(std::begin(systeme), std::end(systeme), system) != std::end(systeme);
    }
};

const bool registriert = [] {
    RegistriereKlasse("IconvTranskodierer",
                      [](const char*, std::uint64_t id) { return zeptal_kern::ErzeugeIconvTranskodierer(id); });
    RegistriereKlasse("DateiProtokollant",
                      [](const char* n, std::uint64_t id) -> ZeptalObjekt* { return new DateiProtokollant(n, id); });
    // The library classes that the binding maps to its ProjTransformierer.
    for (const char* name : {"ProjTransformierer", "OGRTransformierer", "CustomTransformer"})
        RegistriereKlasse(name,
                          [](const char* n, std::uint64_t id) -> ZeptalObjekt* { return new ProjTransformierer(n, id); });
    return true;
}();

}  // namespace

// The operations of an interface under each class's flat names; they serve every object of
// the interface.
#define ZEPTAL_PROTOKOLLANT(K)                                                                            \
    extern "C" void K##_Melde(ZeptalObjekt* o, ZeptalFehler* f, int nummer, CText* text, int typ) {       \
        Leite<Protokollant>(#K "_Melde", o, f,                                                            \
                            [](Protokollant& p, int n, CText* t, int typ) { p.Melde(n, TextVon(t), typ); }, \
                            nummer, text, typ);                                                           \
    }

#define ZEPTAL_TRANSFORMIERER(K)                                                                                     \
    extern "C" void K##_Transformiere_0(ZeptalObjekt* o, ZeptalBool* e, ZeptalFehler* f, ZeptalObjekt* k, int s) {   \
        Frage<Transformierer>(#K "_Transformiere_0", o, e, f,                                                        \
                              [](Transformierer& t, ZeptalObjekt* k, int s) {                                        \
                                  return t.Transformiere(k, s, OhneSchalter);                                        \
                              },                                                                                     \
                              k, s);                                                                                 \
    }                                                                                                                \
    extern "C" void K##_Transformiere_1(ZeptalObjekt* o, ZeptalBool* e, ZeptalFehler* f, ZeptalObjekt* k, int s,     \
                                        ZeptalBool b) {                                                              \
        Frage<Transformierer>(#K "_Transformiere_1", o, e, f,                                                        \
                              [](Transformierer& t, ZeptalObjekt* k, int s, ZeptalBool b) {                          \
                                  return t.Transformiere(k, s, b != 0);                                              \
                              },                                                                                     \
                              k, s, b);                                                                              \
    }                                                                                                                \
    extern "C" void K##_IstUnterstuetzt(ZeptalObjekt* o, ZeptalBool* e, ZeptalFehler* f, int s) {                    \
        Frage<Transformierer>(#K "_IstUnterstuetzt", o, e, f,                                                        \
                              [](Transformierer& t, int s) { return t.IstUnterstuetzt(s); }, s);                     \
    }

#define ZEPTAL_TRANSKODIERER(K)                                                                                   \
    extern "C" void K##_Transkodiere_0(ZeptalObjekt* o, CText** e, ZeptalFehler* f, CText* text, int von, int nach) { \
        Frage<Transkodierer>(#K "_Transkodiere_0", o, e, f,                                                       \
                             [](Transkodierer& t, CText* text, int von, int nach) {                               \
                                 return t.Transkodiere(TextVon(text), von, nach);                                 \
                             },                                                                                   \
                             text, von, nach);                                                                    \
    }                                                                                                             \
    extern "C" void K##_Transkodiere_1(ZeptalObjekt* o, int* e, ZeptalFehler* f, int zeichen, int von, int nach) { \
        Frage<Transkodierer>(#K "_Transkodiere_1", o, e, f,                                                       \
                             [](Transkodierer& t, int z, int von, int nach) { return t.Transkodiere(z, von, nach); }, \
                             zeichen, von, nach);                                                                 \
    }                                                                                                             \
    extern "C" void K##_IstUnterstuetzt(ZeptalObjekt* o, ZeptalBool* e, ZeptalFehler* f, int k) {                 \
        Frage<Transkodierer>(#K "_IstUnterstuetzt", o, e, f, [](Transkodierer& t, int k) { return t.IstUnterstuetzt(k); }, \
                             k);                                                                                  \
    }

ZEPTAL_PROTOKOLLANT(Protokollant)
ZEPTAL_PROTOKOLLANT(DateiProtokollant)
ZEPTAL_TRANSFORMIERER(Transformierer)
ZEPTAL_TRANSFORMIERER(ProjTransformierer)
ZEPTAL_TRANSKODIERER(Transkodierer)
ZEPTAL_TRANSKODIERER(IconvTranskodierer)

extern "C" {

// The logger opens its output before it is made: an output that cannot be opened makes none.
void DateiProtokollant_Erzeuge(ZeptalObjekt** e, ZeptalFehler* f, ZeptalObjekt* ausgabe) {
    Erzeuge("DateiProtokollant_Erzeuge", e, f,
            [](ZeptalObjekt* o) -> ZeptalObjekt* {
                auto* strom = Verlange<Ausgabe>(o, "DateiProtokollant_Erzeuge", "output");
                if (strom) strom->Oeffne();
                return strom && OhneFehler() ? new DateiProtokollant("DateiProtokollant", 0, o) : nullptr;
            },
            ausgabe);
}

void DateiProtokollant_GibKodierung(ZeptalObjekt* o, int* e, ZeptalFehler* f) {
    Frage<DateiProtokollant>("DateiProtokollant_GibKodierung", o, e, f,
                             [](DateiProtokollant&) { return DateiProtokollant::kodierung; });
}

void Abbruchsignal_Empfange(ZeptalObjekt* o, ZeptalBool* e, ZeptalFehler* f) {
    Frage<Abbruchsignal>("Abbruchsignal_Empfange", o, e, f, [](Abbruchsignal& a) { return a.Empfange(); });
}

void Fortschrittswaechter_Melde(ZeptalObjekt* o, ZeptalFehler* f, int fortschritt, int typ) {
    Leite<Fortschrittswaechter>("Fortschrittswaechter_Melde", o, f,
                                [](Fortschrittswaechter& w, int n, int typ) { w.Melde(n, typ); }, fortschritt, typ);
}

void Verarbeiter_Kopiere(ZeptalObjekt* o, ZeptalObjekt** e, ZeptalFehler* f) {
    Frage<Verarbeiter>("Verarbeiter_Kopiere", o, e, f, [](Verarbeiter& v) { return v.Kopiere(); });
}

void Verarbeiter_FuehreAus(ZeptalObjekt* o, CText** e, ZeptalFehler* f) {
    Frage<Verarbeiter>("Verarbeiter_FuehreAus", o, e, f, [](Verarbeiter& v) { return v.FuehreAus(); });
}

void ObjektWandler_Wandle(ZeptalObjekt* o, ZeptalFehler* f, ZeptalObjekt* fachobjekt, ZeptalObjekt* datenbestand) {
    Leite<ObjektWandler>("ObjektWandler_Wandle", o, f, [](ObjektWandler& w, ZeptalObjekt* a, ZeptalObjekt* b) { w.Wandle(a, b); },
                         fachobjekt, datenbestand);
}

}
