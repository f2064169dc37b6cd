// Library exceptions reported through Fehler become Python exceptions.
#pragma once

#include "Modul.h"
#include "zeptal/ZeptalStdC.h"

namespace czeptal {

// True when the call succeeded (no exception object); otherwise raises the mapped module
// exception type, or CZeptal.error, and gives false.
bool PruefeFehler(ZeptalFehler fehler);

// The check after every flat call: no library exception and nothing pending from a Python
// method that the library called back meanwhile.
// The null test stands here so that a successful call makes no call into the translation.
inline bool Erfolgreich(ZeptalFehler fehler) { return (!fehler || PruefeFehler(fehler)) && !PyErr_Occurred(); }

// The same for a call that handed back what must go when it failed: verwirf lets go of it
// before the library's exception is translated, which runs package code that may let go of
// another holder of an object result before its reference is taken.
template <class Verwirf>
inline bool Erfolgreich(ZeptalFehler fehler, Verwirf&& verwirf) {
    if (!fehler && !PyErr_Occurred()) [[likely]] return true;
    verwirf();
    if (fehler) PruefeFehler(fehler);
    return false;
}

}  // namespace czeptal
