// What the generated default flat functions fall back on when no answer is scripted: a fresh
// object of the declared class or what a setter stored, zero, an empty text or list.
#pragma once

#include <cstdint>

#include "Aufruf.h"
#include "Datensaetze.h"
#include "Klassen.h"
#include "Objektverwaltung.h"

namespace pruefstand {

// Stores a value under the operation's key; a later getter of that key gives it back.
void Speichere(ZeptalObjekt* objekt, const char* schluessel, Wert wert);
const Wert* Gespeichert(ZeptalObjekt* objekt, const char* schluessel);

Wert TextWert(const CText* text);

ZeptalObjekt* Standardobjekt(ZeptalObjekt* objekt, const char* schluessel, const char* klasse);
CText* Standardtext(ZeptalObjekt* objekt, const char* schluessel);
int Standardenum(ZeptalObjekt* objekt, const char* schluessel, const char* enumKlasse);
Collection* Standardpaar(int typcode);

template <class T>
T Standardzahl(ZeptalObjekt* objekt, const char* schluessel) {
    const Wert* w = Gespeichert(objekt, schluessel);
    if (!w) return T{};
    switch (w->art) {
        case Wert::Art::Ganz: return static_cast<T>(w->ganz);
        case Wert::Art::Vorzeichenlos: return static_cast<T>(w->vorzeichenlos);
        case Wert::Art::Gleitkomma: return static_cast<T>(w->gleitkomma);
        default: return T{};
    }
}

}  // namespace pruefstand
