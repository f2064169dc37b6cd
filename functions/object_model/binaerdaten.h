// Binary data: the buffer comes back as a bytearray of the buffer's byte count.
#pragma once

#include "Rahmen.h"

namespace czeptal::abweichung {

// The buffer is the library's own memory, valid during the call: no record to preset or free.
inline PyObject* GibPuffer(ZeptalObjekt* binaerdaten) {
    const char* puffer = nullptr;
    ZeptalFehler fehler;
    ::Binaerdaten_GibPuffer(binaerdaten, &puffer, &fehler);
    if (!Erfolgreich(fehler)) return nullptr;
    return BaueByteArray(binaerdaten, puffer);
}

}  // namespace czeptal::abweichung
