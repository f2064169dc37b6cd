// The exception object's operations read what the exception was made with; the root object's
// destruction really destroys.
#include "Aufruf.h"
#include "Datensaetze.h"
#include "Klassen.h"
#include "Objektverwaltung.h"
#include "Weiterleitung.h"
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

// The report is the class and the message, one character after the other into the output, as
// the library writes to any output: a Python implementation gets called for each of them.
void Ausnahme_SchreibeReport(ZeptalObjekt* objekt, ZeptalFehler* fehler, ZeptalObjekt* ausgabe) {
    Aufruf a("Ausnahme_SchreibeReport", fehler);
    a.Objekt(objekt).Objekt(ausgabe);
    if (a.Beantworte()) return;
    auto* ausnahme = dynamic_cast<Ausnahme*>(objekt);
    auto* ziel = dynamic_cast<::Ausgabe*>(ausgabe);
    if (!ausnahme || !ziel) {
        *fehler = NeueAusnahme("Ausnahme_SchreibeReport: no exception object or no output", "TypUngueltig");
        return;
    }
    zeptal_kern::NimmFehler();
    const std::string report = KlassennameVon(objekt) + ": " + ausnahme->text + "\n";
    for (unsigned char zeichen : report) ziel->SchreibeZeichen(zeichen);
    Gescheitert(fehler);
}

void ZeptalObjekt_Vernichte(ZeptalObjekt* objekt, ZeptalFehler* fehler) {
    Aufruf a("ZeptalObjekt_Vernichte", fehler);
    a.Objekt(objekt);
    if (a.Beantworte()) return;
    delete objekt;
}

}
