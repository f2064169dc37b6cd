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

}  // namespace czeptal
