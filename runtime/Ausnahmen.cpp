#include "Ausnahmen.h"

#include "Objekte.h"
#include "zeptal/Text.h"

namespace czeptal {

bool PruefeFehler(ZeptalFehler fehler) {
    if (!fehler) return true;
    const std::string name = GibPythonKlassenname(fehler);
    if (name.empty()) {
        SetzeFehler("Fehler in der Zeptal-Ausnahmebehandlung, Klassenname nicht gefunden.");
        return false;
    }
    if (Ausnahmen) {
        if (auto it = Ausnahmen->find(name); it != Ausnahmen->end()) {
            PyObject* typ = it->second;
            Py_INCREF(typ);  // building the value runs package code
            const std::string klasse = name.substr(name.rfind('.') + 1);
            if (PyObject* wert = BauePythonObjekt(klasse.c_str(), fehler)) {
                PyErr_SetObject(typ, wert);
                Py_DECREF(wert);
            } else {
                PyErr_SetNone(typ);
            }
            Py_DECREF(typ);
            return false;
        }
    }
    // The name is the library's text; shown in UTF-8 so that the message itself cannot fail.
    const Text utf8 = transscript(Text(name.c_str()), false);
    PyErr_Format(Fehlertyp(), "Fehler in der Zeptal-Ausnahmebehandlung, Ausnahmetyp \"%s\" nicht gefunden.", utf8.c_str());
    return false;
}

}  // namespace czeptal
