// The module's process-wide state and its initialisation and shutdown.
#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Ausnahmetypen.h"
#include "KritischerAbschnitt.h"

class Transkodierer;

namespace czeptal {

// Slot 0 is CZeptal.error, slot 1 CZeptal.ausnahme, the slots from 2 the library exception types.
extern PyObject* Ausnahmetypen[AnzahlAusnahmetypen];

using Ausnahmekarte = std::map<std::string, PyObject*, std::less<>>;
using Slotliste = std::vector<PyObject**>;

extern std::unique_ptr<Ausnahmekarte> Ausnahmen;  // "zeptal.<class>" to its type; borrowed
extern std::unique_ptr<Slotliste> Slots;           // the slots the last initialisation filled
extern PyObject* Paket;                            // the package module, one strong reference
extern PyObject* Paketnamensraum;                  // its namespace dictionary, borrowed
extern Transkodierer* Zeichentranskodierer;        // made on first use, disposed of by RaeumeAuf

KritischerAbschnitt& GibModulSperre();

// The finaliser the library may run; initialisation runs it first.
void RaeumeAuf(bool);
// The detach callback: nothing to do.
void BeiDetach(bool);
// Clean-up of a failed initialisation; always null.
PyObject* BrecheInitAb(Slotliste& slots, PyObject* modul);

// Whether the pending error is no Exception: a KeyboardInterrupt (Ctrl-C), a SystemExit, what
// the user or the program asked for, and not a value that could not be used. Python code that a
// conversion runs may raise one; the binding's own messages do not take its place, and nothing
// of the binding clears it.
bool UnterbrechungSteht();

// CZeptal.error with the message. After the finaliser has run there is no such type; the
// binding's errors then come as RuntimeError, never as a crash. An interruption that stands stays
// (see above), as with the two below.
void SetzeFehler(const char* meldung);
// The runtime's conversions report with "CZeptal: Method " and the operation, or "CZeptal: Class "
// and the class at hand, followed by what went wrong.
void MethodenFehler(const char* methode, const char* ende);
void KlassenFehler(const char* klasse, const char* ende);
inline PyObject* Fehlertyp() { return Ausnahmetypen[0] ? Ausnahmetypen[0] : PyExc_RuntimeError; }

}  // namespace czeptal

extern PyMethodDef CZeptalMethoden[];
