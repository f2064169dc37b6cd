// Services: the flat functions of the operations that a proxy serves, and the iconv transcoder
// as a class of library objects. The operations without a slot (channel numbers, the
// processor's parameters, the transformer's initialisation) keep the default flat bodies.
#include "Iconv.h"
#include "Weiterleitung.h"

using namespace pruefstand;

namespace {

// The switch of a transformation when the flat call gives none.
constexpr bool OhneSchalter = false;

const bool registriert = [] {
    RegistriereKlasse("IconvTranskodierer",
                      [](const char*, std::uint64_t id) { return zeptal_kern::ErzeugeIconvTranskodierer(id); });
    return true;
}();

}  // namespace

extern "C" {

void Protokollant_Melde(ZeptalObjekt* o, ZeptalFehler* f, int nummer, CText* text, int typ) {
    Leite<Protokollant>("Protokollant_Melde", o, f,
                        [](Protokollant& p, int n, CText* t, int typ) { p.Melde(n, TextVon(t), typ); }, nummer, text, typ);
}

void Abbruchsignal_Empfange(ZeptalObjekt* o, ZeptalBool* e, ZeptalFehler* f) {
    Frage<Abbruchsignal>("Abbruchsignal_Empfange", o, e, f, [](Abbruchsignal& a) { return a.Empfange(); });
}

void Fortschrittswaechter_Melde(ZeptalObjekt* o, ZeptalFehler* f, int fortschritt, int typ) {
    Leite<Fortschrittswaechter>("Fortschrittswaechter_Melde", o, f,
                                [](Fortschrittswaechter& w, int n, int typ) { w.Melde(n, typ); }, fortschritt, typ);
}

void Transformierer_Transformiere_0(ZeptalObjekt* o, ZeptalBool* e, ZeptalFehler* f, ZeptalObjekt* k, int s) {
    Frage<Transformierer>("Transformierer_Transformiere_0", o, e, f,
                          [](Transformierer& t, ZeptalObjekt* k, int s) { return t.Transformiere(k, s, OhneSchalter); }, k, s);
}

void Transformierer_Transformiere_1(ZeptalObjekt* o, ZeptalBool* e, ZeptalFehler* f, ZeptalObjekt* k, int s, ZeptalBool b) {
    Frage<Transformierer>("Transformierer_Transformiere_1", o, e, f,
                          [](Transformierer& t, ZeptalObjekt* k, int s, ZeptalBool b) { return t.Transformiere(k, s, b != 0); },
                          k, s, b);
}

void Transformierer_IstUnterstuetzt(ZeptalObjekt* o, ZeptalBool* e, ZeptalFehler* f, int s) {
    Frage<Transformierer>("Transformierer_IstUnterstuetzt", o, e, f, [](Transformierer& t, int s) { return t.IstUnterstuetzt(s); },
                          s);
}

void Transkodierer_Transkodiere_0(ZeptalObjekt* o, CText** e, ZeptalFehler* f, CText* text, int von, int nach) {
    Frage<Transkodierer>("Transkodierer_Transkodiere_0", o, e, f,
                         [](Transkodierer& t, CText* text, int von, int nach) { return t.Transkodiere(TextVon(text), von, nach); },
                         text, von, nach);
}

void Transkodierer_Transkodiere_1(ZeptalObjekt* o, int* e, ZeptalFehler* f, int zeichen, int von, int nach) {
    Frage<Transkodierer>("Transkodierer_Transkodiere_1", o, e, f,
                         [](Transkodierer& t, int z, int von, int nach) { return t.Transkodiere(z, von, nach); }, zeichen, von,
                         nach);
}

void Transkodierer_IstUnterstuetzt(ZeptalObjekt* o, ZeptalBool* e, ZeptalFehler* f, int k) {
    Frage<Transkodierer>("Transkodierer_IstUnterstuetzt", o, e, f, [](Transkodierer& t, int k) { return t.IstUnterstuetzt(k); }, k);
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
