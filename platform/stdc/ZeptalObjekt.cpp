// The root operations the runtime relies on for every object it hands out or takes back.
#include "Aufruf.h"
#include "Datensaetze.h"
#include "Klassen.h"
#include "Objektverwaltung.h"

using namespace pruefstand;

extern "C" {

void ZeptalObjekt_SucheIdentifizierer(ZeptalObjekt** objekt, ZeptalFehler* fehler, unsigned long long identifizierer) {
    Aufruf a("ZeptalObjekt_SucheIdentifizierer", fehler);
    a.Vorzeichenlos(identifizierer);
    if (a.Beantworte(objekt)) return;
    *objekt = zeptal_kern::SucheObjekt(identifizierer);
}

void ZeptalObjekt_Referenziere(ZeptalObjekt* objekt, ZeptalFehler* fehler) {
    Aufruf a("ZeptalObjekt_Referenziere", fehler);
    a.Objekt(objekt);
    if (a.Beantworte()) return;
    if (!objekt) {
        *fehler = NeueAusnahme("Referenziere: kein Objekt");
        return;
    }
    zeptal_kern::Referenziere(objekt);
}

void ZeptalObjekt_Dereferenziere(ZeptalObjekt* objekt, ZeptalFehler* fehler) {
    Aufruf a("ZeptalObjekt_Dereferenziere", fehler);
    a.Objekt(objekt);
    if (a.Beantworte()) return;
    // Giving back a reference that was never taken is a fault of the caller; the library says so.
    if (!objekt || !zeptal_kern::Dereferenziere(objekt)) *fehler = NeueAusnahme("Dereferenziere: keine Referenz");
}

void ZeptalObjekt_GibIdentifizierer(ZeptalObjekt* objekt, unsigned long long* identifizierer, ZeptalFehler* fehler) {
    Aufruf a("ZeptalObjekt_GibIdentifizierer", fehler);
    a.Objekt(objekt);
    if (a.Beantworte(identifizierer)) return;
    *identifizierer = IdentifiziererVon(objekt);
}

void ZeptalObjekt_GibKlassenname(ZeptalObjekt* objekt, CText** klassenname, ZeptalFehler* fehler) {
    Aufruf a("ZeptalObjekt_GibKlassenname", fehler);
    a.Objekt(objekt);
    if (a.Beantworte(klassenname)) return;
    *klassenname = objekt ? NeuerText(KlassennameVon(objekt)) : nullptr;
}

}
