// Module definition, initialisation and shutdown.
#include "Modul.h"

#include "Objekte.h"
#include "zeptal/Transkodierer.h"
#include "zeptal/ZeptalPython.h"

namespace czeptal {

PyObject* Ausnahmetypen[AnzahlAusnahmetypen] = {};
std::unique_ptr<Ausnahmekarte> Ausnahmen;
std::unique_ptr<Slotliste> Slots;
PyObject* Paket = nullptr;
PyObject* Paketnamensraum = nullptr;
Transkodierer* Zeichentranskodierer = nullptr;

namespace {

struct Ausnahmetyp {
    const char* qualifiziert;  // "CZeptal." and the attribute
    const char* attribut;
    const char* schluessel;    // the library class it stands for; none for the first two
};

// In creation order; the keys are spelled as the library spells its classes ("Fehlerbewegen").
constexpr Ausnahmetyp Tabelle[AnzahlAusnahmetypen] = {
#define CZEPTAL_AUSNAHMETYP(ATTRIBUT, SCHLUESSEL) {"CZeptal." ATTRIBUT, ATTRIBUT, SCHLUESSEL},
    CZEPTAL_AUSNAHMETYPEN(CZEPTAL_AUSNAHMETYP)
#undef CZEPTAL_AUSNAHMETYP
};

// The C API version the module is made for, as every Python 3 gives it: the number is fixed, so
// that all builds hand the interpreter the same one, and checked against the headers at hand.
constexpr int ApiVersion = 1013;
static_assert(ApiVersion == PYTHON_API_VERSION, "the C API version of these headers is not the module's");

PyModuleDef Moduldefinition = {
    PyModuleDef_HEAD_INIT,
    "CZeptal",
    "Zeptal C Interface Wrapper for Python",
    -1,
    CZeptalMethoden,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// ImportError with the name "CZeptal" and no path.
void SetzeImportFehler(const char* text) {
    PyObject* meldung = PyUnicode_FromString(text);
    PyObject* name = PyUnicode_FromString("CZeptal");
    if (meldung && name) PyErr_SetImportError(meldung, name, nullptr);
    Py_XDECREF(meldung);
    Py_XDECREF(name);
}

// The thread that runs PyInit_CZeptal, while one does. Read and set only with the main
// interpreter's lock held, so that no other thread comes between the test and the setting; it
// stays set while the package import lets other threads run.
bool InitLaeuft = false;
unsigned long InitFaden = 0;

}  // namespace

KritischerAbschnitt& GibModulSperre() {
    // Made by thread-safe one-time creation. At exit it is deleted only when no thread holds
    // it: a daemon thread may still be inside the initialisation, whose package import lets
    // other threads run, when the process ends, and a held critical section must not be
    // deleted. It is then left, as the process is ending.
    struct Modulsperre {
        KritischerAbschnitt* abschnitt = new KritischerAbschnitt;
        ~Modulsperre() {
            if (abschnitt->IstFrei()) delete abschnitt;
        }
    };
    static Modulsperre sperre;
    return *sperre.abschnitt;
}

void BeiDetach(bool) {}

// Every variable is emptied before its reference goes (Py_CLEAR, and the transcoder by hand), so
// that code the release runs sees the state as it will stay.
void RaeumeAuf(bool) {
    LasseGehalteneLos();
    Ausnahmen.reset();
    if (Slots) {
        for (PyObject** slot : *Slots) Py_CLEAR(*slot);
        Slots.reset();
    }
    Paketnamensraum = nullptr;
    Py_CLEAR(Paket);
    if (Transkodierer* t = Zeichentranskodierer) {
        Zeichentranskodierer = nullptr;
        t->Vernichte();
    }
}

PyObject* BrecheInitAb(Slotliste& slots, PyObject* modul) {
    AbschnittSperre sperre(GibModulSperre());
    if (Ausnahmen) Ausnahmen->clear();
    for (PyObject** slot : slots) Py_CLEAR(*slot);
    slots.clear();
    Py_XDECREF(modul);
    return nullptr;
}

bool UnterbrechungSteht() {
    PyObject* typ = PyErr_Occurred();
    return typ && !PyErr_GivenExceptionMatches(typ, PyExc_Exception);
}

void SetzeFehler(const char* meldung) {
    if (!UnterbrechungSteht()) PyErr_SetString(Fehlertyp(), meldung);
}

void MethodenFehler(const char* methode, const char* ende) {
    if (!UnterbrechungSteht()) PyErr_Format(Fehlertyp(), "CZeptal: Method %s%s", methode, ende);
}

void KlassenFehler(const char* klasse, const char* ende) {
    if (!UnterbrechungSteht()) PyErr_Format(Fehlertyp(), "CZeptal: Class %s%s", klasse ? klasse : "", ende);
}

}  // namespace czeptal

using namespace czeptal;

PyMODINIT_FUNC PyInit_CZeptal(void) {
    // The state is one per process and holds objects of the interpreter that made it: it is
    // the main interpreter's, which lives as long as the process does. Another interpreter is
    // refused before anything of the state is touched.
    if (PyInterpreterState_Get() != PyInterpreterState_Main()) {
        SetzeImportFehler("CZeptal can only be loaded in the main interpreter, not in a subinterpreter");
        return nullptr;
    }
    // One initialisation at a time, and none nested in another: a second one is refused before
    // it touches the state or the module lock. Nested, it comes from a package that imports
    // the module at its top while the module imports the package: the module it got would be
    // what Python gives every later import, even when the package then fails, and its
    // functions would run while the package import holds the module lock. On another thread,
    // which the package import lets run, it would wait for the module lock with the
    // interpreter lock held and never let the first go on. The marker decides, not a try of
    // the module lock, which the wrapper builders of other threads take briefly too.
    const unsigned long faden = PyThread_get_thread_ident();
    if (InitLaeuft) {
        SetzeImportFehler(InitFaden == faden
                              ? "CZeptal is being initialised: the package imports it while CZeptal imports the "
                                "package; import the package first, or import CZeptal inside its functions"
                              : "CZeptal is being initialised on another thread");
        return nullptr;
    }
    struct Laeuft {
        explicit Laeuft(unsigned long faden) {
            InitLaeuft = true;
            InitFaden = faden;
        }
        ~Laeuft() { InitLaeuft = false; }
    } laeuft(faden);
    AbschnittSperre sperre(GibModulSperre());

    RaeumeAuf(false);
    if (!Ausnahmen) Ausnahmen = std::make_unique<Ausnahmekarte>();
    if (!Slots) Slots = std::make_unique<Slotliste>();

    SetzeCallbackDetachPython(BeiDetach);
    ZeptalPython::Registriere(RaeumeAuf);

    PyObject* modul = PyModule_Create2(&Moduldefinition, ApiVersion);
    if (!modul) return nullptr;

    for (int i = 0; i < AnzahlAusnahmetypen; ++i) {
        const Ausnahmetyp& eintrag = Tabelle[i];
        PyObject* typ = PyErr_NewException(eintrag.qualifiziert, i < 2 ? nullptr : Ausnahmetypen[1], nullptr);
        if (!typ) return BrecheInitAb(*Slots, modul);
        Ausnahmetypen[i] = typ;
        Slots->push_back(&Ausnahmetypen[i]);
        Py_INCREF(typ);  // the module's reference, handed over by PyModule_AddObject on success
        if (PyModule_AddObject(modul, eintrag.attribut, typ) < 0) {
            Py_DECREF(typ);
            return BrecheInitAb(*Slots, modul);
        }
        if (eintrag.schluessel) Ausnahmen->emplace(eintrag.schluessel, typ);
    }

    // An error that is no Exception (an interrupt, an exit) is the caller's: the initialisation
    // ends with it as it came, neither put aside for the second name nor wrapped.
    PyObject* paket = PyImport_ImportModule("zeptal.zeptal");
    if (!paket && UnterbrechungSteht()) return BrecheInitAb(*Slots, modul);
    if (!paket) {
        PyErr_Clear();
        paket = PyImport_ImportModule("zeptal");
        if (!paket && UnterbrechungSteht()) return BrecheInitAb(*Slots, modul);
    }
    if (paket) {
        Paket = paket;
        Paketnamensraum = PyModule_Check(paket) ? PyModule_GetDict(paket) : nullptr;
        if (Paketnamensraum) return modul;
        PyErr_Clear();
        SetzeImportFehler("Dictionary could not be loaded.");
    } else {
        // The last attempt's error stays reachable as the cause, so that a package that exists
        // but fails to import can be told from one that is missing.
        PyObject *typ, *wert, *verlauf;
        PyErr_Fetch(&typ, &wert, &verlauf);
        PyErr_NormalizeException(&typ, &wert, &verlauf);
        if (wert && verlauf) PyException_SetTraceback(wert, verlauf);
        SetzeImportFehler("Module could not be loaded.");
        if (wert) {
            PyObject *ityp, *iwert, *iverlauf;
            PyErr_Fetch(&ityp, &iwert, &iverlauf);
            PyErr_NormalizeException(&ityp, &iwert, &iverlauf);
            if (iwert) PyException_SetCause(iwert, wert);  // steals the reference
            else Py_DECREF(wert);
            PyErr_Restore(ityp, iwert, iverlauf);
        }
        Py_XDECREF(typ);
        Py_XDECREF(verlauf);
    }
    return BrecheInitAb(*Slots, modul);
}
