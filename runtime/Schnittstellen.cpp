// The protocol by which a Python object implements a library interface: the library's proxy is
// made, its bridges registered, and the Python object bound to it.
#include "Schnittstellen.h"

#include <string>

#include "Ausnahmen.h"
#include "Objekte.h"
#include "zeptal/ZeptalPython.h"
#include "zeptal/ZeptalStdCFunktionen.h"

namespace czeptal {

unsigned long long ErzeugeInterfaceObjekt(const char* name) {
    constexpr unsigned long long Fehlschlag = ~0ull;
    const std::string fabrik = std::string("PY_") + name;
    ZeptalPython::ErzeugeFunktion erzeuge = ZeptalPython::GibErzeugeFunktion(fabrik.c_str());
    // The messages are UTF-8 texts of their own: Python's formatting takes ASCII formats only.
    const std::string bezeichnung = std::string("Erzeuge-Funktion für Interfaceklasse \"") + name + "\"";
    if (!erzeuge) {
        SetzeFehler((bezeichnung + " nicht gefunden.").c_str());
        return Fehlschlag;
    }
    ZeptalObjekt* proxy = erzeuge(nullptr);
    // A factory that gives no object has nothing to register or to name.
    if (!proxy) {
        SetzeFehler((bezeichnung + " lieferte kein Objekt.").c_str());
        return Fehlschlag;
    }
    RegistriereRueckrufe(proxy);
    // Until its reference is taken the new proxy is the module's alone, and nothing else could
    // ever name it: when a step fails, it is destroyed, and the step's exception stands.
    auto verwirf = [proxy] {
        ZeptalFehler fehler;
        ZeptalObjekt_Vernichte(proxy, &fehler);
        return Fehlschlag;
    };
    unsigned long long identifizierer = 0;
    ZeptalFehler fehler;
    ZeptalObjekt_GibIdentifizierer(proxy, &identifizierer, &fehler);
    if (!PruefeFehler(fehler)) return verwirf();
    ZeptalObjekt_Referenziere(proxy, &fehler);
    if (!PruefeFehler(fehler)) return verwirf();
    return identifizierer;
}

PyObject* InitInterface(PyObject*, PyObject* args) {
    Aufrufspanne spanne;
    const char* name;
    if (!PyArg_ParseTuple(args, "s:InitInterface", &name)) return nullptr;
    const unsigned long long identifizierer = ErzeugeInterfaceObjekt(name);
    if (identifizierer == ~0ull) return nullptr;
    return PyLong_FromUnsignedLongLong(identifizierer);
}

PyObject* FinishInterface(PyObject*, PyObject* args) {
    Aufrufspanne spanne;
    PyObject* objekt;
    if (!PyArg_ParseTuple(args, "O:FinishInterface", &objekt)) return nullptr;
    ZeptalPython* proxy;
    {
        const Eigenspanne lesen;
        bool istNone;
        proxy = dynamic_cast<ZeptalPython*>(GibObjektPointer(objekt, istNone, false));
    }
    if (!proxy) {
        SetzeFehler("CZeptal interface object pointer not found");
        return nullptr;
    }
    Py_INCREF(objekt);  // the proxy's own reference; the module never gives it back
    proxy->SetzePythonObjekt(objekt);
    Py_RETURN_NONE;
}

}  // namespace czeptal
