// Character streams: every single character crosses between Python and a stream through the
// runtime's transcoder, with fixed encodings per direction whatever the stream was set to.
#pragma once

#include "Rahmen.h"

namespace czeptal::abweichung {

// The eKodierung values of the two directions, fixed whatever the stream was set to: a character
// read comes from the library as Windows-1252 (2) and goes to Python as a Unicode code point (3);
// one written goes from a code point into ISO-8859-1 (1), the form the library keeps texts in.
inline constexpr int GelesenVon = 2, GelesenNach = 3;
inline constexpr int GeschriebenVon = 3, GeschriebenNach = 1;

// Only a code that the library handed over without failing is transcoded.
template <auto Flach>
PyObject* LiesZeichen(ZeptalObjekt* strom) {
    int code = 0;
    ZeptalFehler fehler;
    Flach(strom, &code, &fehler);
    if (!Erfolgreich(fehler)) return nullptr;
    return BaueInt(TranskodiereZeichen(code, GelesenVon, GelesenNach));
}

// The stream is resolved before the code is transcoded.
template <auto Flach>
PyObject* SchreibeZeichen(ZeptalObjekt* strom, int code) {
    ZeptalFehler fehler;
    Flach(strom, &fehler, TranskodiereZeichen(code, GeschriebenVon, GeschriebenNach));
    if (!Erfolgreich(fehler)) return nullptr;
    Py_RETURN_NONE;
}

}  // namespace czeptal::abweichung
