// The library's own services: a transcoded text comes back as all the bytes of the target
// encoding.
#pragma once

#include "Rahmen.h"

namespace czeptal::abweichung {

// The result record is taken by its length, not to its first NUL: in UNICODE every character
// has zero bytes, and a text read to its NUL would end at the first of them, losing the rest
// of the text (or all of it where the first byte is zero).
template <auto Flach>
PyObject* AlleBytes(ZeptalObjekt* transkodierer, CText* text, int von, int nach) {
    CText* ergebnis = nullptr;
    ZeptalFehler fehler;
    Flach(transkodierer, &ergebnis, &fehler, text, von, nach);
    if (!Erfolgreich(fehler)) {
        ZeptalCBefreieText(&ergebnis);
        return nullptr;
    }
    PyObject* bytes = ergebnis ? PyBytes_FromStringAndSize(ZeichenVon(ergebnis), static_cast<Py_ssize_t>(ergebnis->laenge))
                               : PyBytes_FromStringAndSize(nullptr, 0);
    ZeptalCBefreieText(&ergebnis);
    return bytes;
}

}  // namespace czeptal::abweichung
