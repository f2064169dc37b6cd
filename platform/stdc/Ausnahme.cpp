// The exception object's operations read what the exception was made with; the root object's
// destruction really destroys.
#include "Aufruf.h"
#include "Datensaetze.h"
#include "Klassen.h"
#include "Objektverwaltung.h"
#include "zeptal/ZeptalStdCFunktionen.h"

using namespace pruefstand;

namespace {

template <class T, class Lies>
void LiesAusnahme(const char* name, ZeptalObjekt* objekt, T* ergebnis, ZeptalFehler* fehler, Lies lies) {
    Aufruf a(name, fehler);
    a.Objekt(objekt);
    if (a.Beantworte(ergebnis)) return;
    auto* ausnahme = dynamic_cast<Ausnahme*>(objekt);
    if (!ausnahme) {
        *fehler = NeueAusnahme("kein Ausnahme-Objekt", "TypUngueltig");
        return;
    }
    *ergebnis = lies(*ausnahme);
}

}  // namespace

extern "C" {

void Ausnahme_GibMeldungstext(ZeptalObjekt* objekt, CText** ergebnis, ZeptalFehler* fehler) {
    LiesAusnahme("Ausnahme_GibMeldungstext", objekt, ergebnis, fehler, [](Ausnahme& a) { return NeuerText(a.text); });
}

void Ausnahme_GibSchwere(ZeptalObjekt* objekt, int* ergebnis, ZeptalFehler* fehler) {
    LiesAusnahme("Ausnahme_GibSchwere", objekt, ergebnis, fehler, [](Ausnahme& a) { return a.schwere; });
}

void Ausnahme_GibCode(ZeptalObjekt* objekt, int* ergebnis, ZeptalFehler* fehler) {
    LiesAusnahme("Ausnahme_GibCode", objekt, ergebnis, fehler, [](Ausnahme& a) { return a.code; });
}

void Ausnahme_GibObjekt(ZeptalObjekt* objekt, ZeptalObjekt** ergebnis, ZeptalFehler* fehler) {
    LiesAusnahme("Ausnahme_GibObjekt", objekt, ergebnis, fehler,
                 [](Ausnahme& a) { return a.objekt ? zeptal_kern::SucheObjekt(a.objekt) : nullptr; });
}

void ZeptalObjekt_Vernichte(ZeptalObjekt* objekt, ZeptalFehler* fehler) {
    Aufruf a("ZeptalObjekt_Vernichte", fehler);
    a.Objekt(objekt);
    if (a.Beantworte()) return;
    delete objekt;
}

}
