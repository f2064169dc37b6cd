// Python objects as implementations of library interfaces.
#pragma once

#include "Modul.h"
#include "zeptal/ZeptalObjekt.h"

namespace czeptal {

// The identifier of a new proxy made by the factory "PY_" + name, with its bridges registered
// and one library reference taken; all ones with an exception set when that fails.
unsigned long long ErzeugeInterfaceObjekt(const char* name);

// Registers the bridges of the first interface of the binding order that the proxy implements.
void RegistriereRueckrufe(ZeptalObjekt* proxy);

PyObject* InitInterface(PyObject* modul, PyObject* args);
PyObject* FinishInterface(PyObject* modul, PyObject* args);

}  // namespace czeptal
