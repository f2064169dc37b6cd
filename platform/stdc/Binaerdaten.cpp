// Binary data: the byte count that the runtime asks for when it copies a buffer.
#include "Aufruf.h"

using namespace pruefstand;

extern "C" void Binaerdaten_GibAnzahl(ZeptalObjekt* objekt, int* anzahl, ZeptalFehler* fehler) {
    Aufruf a("Binaerdaten_GibAnzahl", fehler);
    a.Objekt(objekt);
    if (a.Beantworte(anzahl)) return;
    *anzahl = 0;
}
