#include "Ausnahmen.h"

#include "Objekte.h"
#include "zeptal/Text.h"

namespace czeptal {
namespace {

// A Python method that the library called back may have left its exception pending when the
// library reports one of its own. The pending one is put aside while the library's is made
// (package code must not run with an exception set) and then kept as its context, as Python
// chains an exception raised while another is being handled. Each is normalised while nothing
// else is pending: one set from C may still be a type and a bare value on older Pythons, and
// making its instance calls the type, which fails when an exception is set.
class Zurueckgestellt {
public:
    Zurueckgestellt() {
        PyErr_Fetch(&typ_, &wert_, &verlauf_);
        PyErr_NormalizeException(&typ_, &wert_, &verlauf_);
    }
    ~Zurueckgestellt() {
        if (!typ_) return;
        PyObject *typ, *wert, *verlauf;
        PyErr_Fetch(&typ, &wert, &verlauf);
        PyErr_NormalizeException(&typ, &wert, &verlauf);
        if (wert_ && PyExceptionInstance_Check(wert_)) {
            if (verlauf_) PyException_SetTraceback(wert_, verlauf_);
            if (wert && PyExceptionInstance_Check(wert)) {
                PyException_SetContext(wert, wert_);  // takes over the reference
                wert_ = nullptr;
            }
        }
        Py_XDECREF(wert_);
        PyErr_Restore(typ, wert, verlauf);
        Py_DECREF(typ_);
        Py_XDECREF(verlauf_);
    }
    Zurueckgestellt(const Zurueckgestellt&) = delete;
    Zurueckgestellt& operator=(const Zurueckgestellt&) = delete;

private:
    PyObject* typ_;
    PyObject* wert_;
    PyObject* verlauf_;
};

}  // namespace

bool PruefeFehler(ZeptalFehler fehler) {
    if (!fehler) return true;
    const Eigenspanne uebersetzen;  // the package class of the exception, and what goes
    // An interruption that a Python method raised while the library worked stays what it is
    // (see UnterbrechungSteht): the library's exception, which may only tell of the method that
    // failed, does not take its place. Its object goes as one that gets no wrapper.
    if (UnterbrechungSteht()) {
        VerwirfObjekte(&fehler, 1);
        return false;
    }
    const Zurueckgestellt ausstehend;
    const std::string name = GibPythonKlassenname(fehler);
    // An exception object that gets no wrapper goes as it would have with one made and dropped.
    if (name.empty()) {
        VerwirfObjekte(&fehler, 1);
        SetzeFehler("Fehler in der Zeptal-Ausnahmebehandlung, Klassenname nicht gefunden.");
        return false;
    }
    if (Ausnahmen) {
        if (auto it = Ausnahmen->find(name); it != Ausnahmen->end()) {
            PyObject* typ = it->second;
            Py_INCREF(typ);  // building the value runs package code
            const std::string klasse = name.substr(name.rfind('.') + 1);
            if (PyObject* wert = BaueWrapper(klasse.c_str(), fehler)) {
                PyErr_SetObject(typ, wert);
                Py_DECREF(wert);
            } else if (!UnterbrechungSteht()) {
                PyErr_SetNone(typ);
            }
            Py_DECREF(typ);
            return false;
        }
    }
    VerwirfObjekte(&fehler, 1);
    // The name is the library's text; shown in UTF-8 so that the message itself cannot fail.
    const Text utf8 = transscript(Text(name.c_str()), false);
    PyErr_Format(Fehlertyp(), "Fehler in der Zeptal-Ausnahmebehandlung, Ausnahmetyp \"%s\" nicht gefunden.", utf8.c_str());
    return false;
}

}  // namespace czeptal
