// Wrappers: library objects handed to Python and taken back.
#pragma once

#include "Modul.h"
#include "zeptal/ZeptalStdC.h"

#include <string>

namespace czeptal {

// The library object behind a wrapper (its _ident_ looked up), or null: with nullErlaubt
// false an error is raised unless the object was None (then istNone is set and nothing raised).
ZeptalObjekt* GibObjektPointer(PyObject* objekt, bool& istNone, bool nullErlaubt);

// The library object behind an object argument; None and an unresolvable wrapper raise.
ZeptalObjekt* ObjektArgument(PyObject* objekt);

// A new wrapper of the package class of the object (or a proxy's own Python object, or None),
// holding one library reference; null with an exception set. The declared class is named in
// messages only. proxyobjekt, where given, is set when the result is a proxy's own Python
// object: no wrapper's release gives back the reference taken for it.
PyObject* BauePythonObjekt(const char* deklarierteKlasse, ZeptalObjekt* objekt, bool* proxyobjekt = nullptr);

// "zeptal." and the package class of the object; empty when none can be given. Raises nothing.
std::string GibPythonKlassenname(ZeptalObjekt* objekt);

// Gives back one library reference.
void BefreieObjekt(ZeptalObjekt* objekt, ZeptalFehler* fehler);

PyObject* Befreie(PyObject* modul, PyObject* args);

// A class name of the package as an interned str, made once per name and kept: package classes
// are looked up for every object and enum result, and making the key each time cost more than
// the look-up itself. The class is still looked up every time, as the namespace may change.
// Null, with an exception set, when no str can be made.
PyObject* Namensschluessel(const char* name);

inline constexpr const char* LeererParameter = "Empty parameter is not allowed";


}  // namespace czeptal
