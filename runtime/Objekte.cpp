#include "Objekte.h"

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string_view>
#include <unordered_map>

#include "Ausnahmen.h"
#include "zeptal/ZeptalPython.h"

namespace czeptal {
namespace {

PyObject* IdentName() {
    // Interned once per process: looking up _ident_ is on every call's path.
    static PyObject* name = PyUnicode_InternFromString("_ident_");
    return name;
}

void ZeigerFehler(const char* ende) { MethodenFehler("GibObjektPointer", ende); }

// The package class for a library class name, as the prefix table maps it. The result points
// into the name or to a fixed text; empty for a "PY_" name that is no proxy.
std::string_view Paketklasse(std::string_view name, ZeptalObjekt* objekt) {
    struct Praefix {
        std::string_view beginn;
        std::string_view klasse;
    };
    static constexpr Praefix Tabelle[] = {
        {"AnyEnumerator", "AnyEnumerator"},
        {"GeometrieEnumerator", "GeometrieEnumerator"},
        {"FachobjektEnumerator", "DatenbestandEnumerator"},
        {"Profil::ProfilEnumerator", "Enumerator"},
        {"Profil::ObjektartEnumerator", "ObjektartEnumerator"},
        {"OGRTransformierer", "ProjTransformierer"},
        {"CustomTransformer", "ProjTransformierer"},
    };
    if (name.starts_with("PY_")) return dynamic_cast<ZeptalPython*>(objekt) ? name : std::string_view();
    for (const Praefix& p : Tabelle)
        if (name.starts_with(p.beginn)) return p.klasse;
    return name;
}

// Calls f with the package class of the object (see Paketklasse), read from its class name.
template <class F>
auto MitPaketklasse(ZeptalObjekt* objekt, F&& f) {
    CText* text = nullptr;
    ZeptalFehler fehler;
    ZeptalObjekt_GibKlassenname(objekt, &text, &fehler);
    std::string_view klasse;
    if (!fehler && text) klasse = Paketklasse(ZeichenVon(text), objekt);
    auto ergebnis = f(klasse);
    ZeptalCBefreieText(&text);
    return ergebnis;
}

// The value of _ident_. PyLong_AsUnsignedLongLong goes through a byte array; where unsigned
// long has 64 bits, an exact int converts in one step. A failure takes the general way again, so
// that its exception stays the one that function raises.
unsigned long long Identifizierer(PyObject* attribut) {
    if constexpr (sizeof(unsigned long) == sizeof(unsigned long long)) {
        if (PyLong_CheckExact(attribut)) {
            const unsigned long wert = PyLong_AsUnsignedLong(attribut);
            if (wert != static_cast<unsigned long>(-1) || !PyErr_Occurred()) return wert;
            PyErr_Clear();
        }
    }
    return PyLong_AsUnsignedLongLong(attribut);
}

void GibReferenzZurueck(ZeptalObjekt* objekt) {
    ZeptalFehler fehler;
    BefreieObjekt(objekt, &fehler);
}

}  // namespace

PyObject* Namensschluessel(const char* name) {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static auto* schluessel = new std::unordered_map<std::string, PyObject*, Hash, std::equal_to<>>;
    if (auto it = schluessel->find(std::string_view(name)); it != schluessel->end()) return it->second;
    PyObject* neu = PyUnicode_InternFromString(name);
    if (neu) schluessel->emplace(name, neu);
    return neu;
}

bool LiesIdentifizierer(PyObject* objekt, unsigned long long& identifizierer, bool& istNone, bool nullErlaubt) {
    istNone = false;
    if (!objekt) {
        if (!nullErlaubt) ZeigerFehler(" needs non-null Python object");
        return false;
    }
    if (objekt == Py_None) {
        istNone = true;
        return false;
    }
    PyObject* attribut = PyObject_GetAttr(objekt, IdentName());
    identifizierer = 0;
    if (attribut) {
        identifizierer = Identifizierer(attribut);
        Py_DECREF(attribut);
    }
    if (!attribut || (identifizierer == static_cast<unsigned long long>(-1) && PyErr_Occurred())) {
        if (!nullErlaubt) ZeigerFehler(" failed to obtain ZEPTAL-object pointer");
        return false;
    }
    return true;
}

ZeptalObjekt* SucheObjekt(unsigned long long identifizierer, bool nullErlaubt) {
    ZeptalObjekt* gefunden = nullptr;
    ZeptalFehler fehler;
    ZeptalObjekt_SucheIdentifizierer(&gefunden, &fehler, identifizierer);
    if (fehler) {
        ZeigerFehler(" exception while looking up ZEPTAL-object pointer");
        return nullptr;
    }
    if (!gefunden && !nullErlaubt) ZeigerFehler(" failed to obtain ZEPTAL-object pointer");
    return gefunden;
}

ZeptalObjekt* GibObjektPointer(PyObject* objekt, bool& istNone, bool nullErlaubt) {
    unsigned long long identifizierer;
    return LiesIdentifizierer(objekt, identifizierer, istNone, nullErlaubt) ? SucheObjekt(identifizierer, nullErlaubt)
                                                                             : nullptr;
}

std::string GibPythonKlassenname(ZeptalObjekt* objekt) {
    return MitPaketklasse(objekt, [](std::string_view klasse) {
        return klasse.empty() ? std::string() : std::string("zeptal.").append(klasse);
    });
}

namespace {

// Whether the package class is called as type calls a class: then RufePaketklasse makes and
// initialises the instance itself. Not for type itself, whose call with one argument gives that
// argument's type, nor for a class that cannot be instantiated: the plain call raises as Python
// does.
bool WieTyp(PyObject* klasse) {
    return PyType_Check(klasse) && Py_TYPE(klasse)->tp_call == PyType_Type.tp_call
           && klasse != reinterpret_cast<PyObject*>(&PyType_Type) && reinterpret_cast<PyTypeObject*>(klasse)->tp_new;
}

// How this Python's own message for a tp_new that breaks its contract names the error.
constexpr const char* Fehlerwort = PY_VERSION_HEX >= 0x030C0000 ? "exception" : "error";

// The class's tp_new, then its tp_init for an instance of it, as type's call does. An instance
// whose initialisation failed is not dropped but handed back in halb, with the error set; null
// without an instance.
PyObject* MacheInstanz(PyTypeObject* klasse, PyObject* argumente, PyObject*& halb) {
    PyObject* instanz = klasse->tp_new(klasse, argumente, nullptr);
    if (!instanz) {
        if (!PyErr_Occurred())
            PyErr_Format(PyExc_SystemError, "%R returned NULL without setting an %s",
                         reinterpret_cast<PyObject*>(klasse), Fehlerwort);
        return nullptr;
    }
    if (PyErr_Occurred()) [[unlikely]] {
        // A tp_new that gives a result and an error: Python would drop the result and raise a
        // SystemError from the error; the error is kept as it is, and the result is asked.
        halb = instanz;
        return nullptr;
    }
    if (!PyObject_TypeCheck(instanz, klasse)) return instanz;  // not initialised, as type's call does
    const initproc init = Py_TYPE(instanz)->tp_init;
    if (init && init(instanz, argumente, nullptr) < 0) {
        halb = instanz;
        return nullptr;
    }
    return instanz;
}

// The objects whose package class is being called on this thread, the innermost first. Befreie
// counts the references it gives back of each meanwhile: a class that took the reference over
// may have given it back itself before it failed, as the package's Befreie does, which leaves
// None in _ident_; it must not be given back again. An instance without _ident_ never took it,
// whatever else of the object was given back meanwhile (another wrapper's, by the collector).
// Read by every Befreie, so in the initial-exec model as the store of what bridges hold.
struct ImBau {
    ZeptalObjekt* objekt;
    int zurueckgegeben;
    ImBau* aeusseres;
};
constinit thread_local ImBau* imBau __attribute__((tls_model("initial-exec"))) = nullptr;

void ZaehleZurueckgegebene(ZeptalObjekt* objekt) {
    for (ImBau* bau = imBau; bau; bau = bau->aeusseres) {
        if (bau->objekt == objekt) {
            ++bau->zurueckgegeben;
            return;
        }
    }
}

// Whether the instance holds the identifier in _ident_ as Befreie reads it, and so gives the
// reference back when it goes; or holds another value there, as one that gave it back does.
// Asking may run Python code; an error of its own is dropped, an interruption stays pending (see
// UnterbrechungSteht).
enum class Ident { Fehlt, Anderer, Haelt };

Ident HaeltIdentifizierer(PyObject* instanz, unsigned long long identifizierer) {
    PyObject* attribut = PyObject_GetAttr(instanz, IdentName());
    Ident ident = Ident::Fehlt;
    if (attribut) {
        ident = Identifizierer(attribut) == identifizierer && !PyErr_Occurred() ? Ident::Haelt : Ident::Anderer;
        Py_DECREF(attribut);
    }
    if (!UnterbrechungSteht()) PyErr_Clear();
    return ident;
}

// The package class called with the identifier: the wrapper, which holds the reference taken
// for it, or null with the reference given back once. A class that has stored the identifier
// before it fails (in its base's __init__, say, or interrupted right after) has taken the
// reference over: the half-made instance gives it back when it goes, or has given it back
// already, so the module must not too. Only an instance can be asked, so a class that type
// calls is made in two steps here; for any other callable the module gives the reference back
// when the call fails.
PyObject* RufePaketklasse(PyObject* paketklasse, unsigned long long identifizierer, ZeptalObjekt* objekt) {
    PyObject* argument = PyLong_FromUnsignedLongLong(identifizierer);
    PyObject* wrapper = nullptr;
    PyObject* halb = nullptr;
    ImBau bau{objekt, 0, imBau};
    if (!argument) {
        // nothing called: the reference is the module's to give back
    } else if (WieTyp(paketklasse)) {
        if (PyObject* argumente = PyTuple_New(1)) {
            PyTuple_SET_ITEM(argumente, 0, argument);  // takes it over
            argument = nullptr;
            // the guard that Python's call of a class runs under
            if (!Py_EnterRecursiveCall(" while calling a Python object")) {
                imBau = &bau;
                wrapper = MacheInstanz(reinterpret_cast<PyTypeObject*>(paketklasse), argumente, halb);
                imBau = bau.aeusseres;
                Py_LeaveRecursiveCall();
            }
            Py_DECREF(argumente);
        }
    } else {
        wrapper = PyObject_CallOneArg(paketklasse, argument);
    }
    Py_XDECREF(argument);
    if (wrapper) return wrapper;
    // The error stays pending over the question and the releases, whatever Python code they run,
    // unless the question was interrupted: the call then ends with the interruption.
    PyObject *typ, *wert, *verlauf;
    PyErr_Fetch(&typ, &wert, &verlauf);
    const Ident ident = halb ? HaeltIdentifizierer(halb, identifizierer) : Ident::Fehlt;
    const bool uebernommen = ident == Ident::Haelt || (ident == Ident::Anderer && bau.zurueckgegeben > 0);
    if (PyErr_Occurred()) {  // only an interruption stays pending there
        Py_XDECREF(typ);
        Py_XDECREF(wert);
        Py_XDECREF(verlauf);
        PyErr_Fetch(&typ, &wert, &verlauf);
    }
    Py_XDECREF(halb);
    if (!uebernommen) GibReferenzZurueck(objekt);
    PyErr_Restore(typ, wert, verlauf);
    return nullptr;
}

// BauePythonObjekt; bekannt, where given, is the package class, which the caller has read from
// the library already: it is not asked again. With vorab, the caller has taken the reference
// (ReferenziereAlle), which the wrapper takes over or which is given back.
PyObject* Baue(const char* deklarierteKlasse, ZeptalObjekt* objekt, const char* bekannt, bool* proxyobjekt,
               bool vorab = false) {
    if (!objekt) Py_RETURN_NONE;

    unsigned long long identifizierer = 0;
    // The class name after the last ".", NUL-terminated for the namespace look-up; class
    // names are short, so this stays on the stack.
    char klasse[128];
    std::string langeKlasse;
    const char* name = bekannt ? bekannt : klasse;
    const char* gescheitert = nullptr;  // the message's ending when a library call failed
    bool referenziert = false, istProxy = false;
    PyObject* proxyObjekt = nullptr;
    {
        AbschnittSperre sperre(GibModulSperre());
        ZeptalFehler fehler = nullptr;
        if (!vorab) ZeptalObjekt_Referenziere(objekt, &fehler);
        if (fehler) {
            gescheitert = " failed to set reference to ZEPTAL-object";
        } else {
            referenziert = true;
            ZeptalObjekt_GibIdentifizierer(objekt, &identifizierer, &fehler);
            if (fehler) gescheitert = " failed to obtain ZEPTAL-object identifier";
        }
        if (!gescheitert && !bekannt) {
            istProxy = MitPaketklasse(objekt, [&](std::string_view paketklasse) {
                if (auto punkt = paketklasse.rfind('.'); punkt != std::string_view::npos) paketklasse.remove_prefix(punkt + 1);
                if (paketklasse.size() < sizeof klasse) {
                    klasse[paketklasse.copy(klasse, paketklasse.size())] = '\0';
                } else {
                    langeKlasse.assign(paketklasse);
                    name = langeKlasse.c_str();
                }
                if (!paketklasse.starts_with("PY_")) return false;
                if (auto* python = dynamic_cast<ZeptalPython*>(objekt)) {
                    proxyObjekt = static_cast<PyObject*>(python->GibPythonObjekt());
                    Py_XINCREF(proxyObjekt);
                }
                return true;
            });
        }
    }
    // Giving a reference back and raising may run Python code, which the lock must not cover.
    if (gescheitert) {
        if (referenziert) GibReferenzZurueck(objekt);
        KlassenFehler(deklarierteKlasse, gescheitert);
        return nullptr;
    }
    if (istProxy) {
        if (proxyObjekt) {
            if (proxyobjekt) *proxyobjekt = true;
            return proxyObjekt;
        }
        GibReferenzZurueck(objekt);
        Py_RETURN_NONE;
    }

    PyObject* paketklasse = nullptr;
    if (Paketnamensraum && *name) {
        if (PyObject* schluessel = Namensschluessel(name)) paketklasse = PyDict_GetItem(Paketnamensraum, schluessel);
        else PyErr_Clear();
    }
    if (paketklasse && PyCallable_Check(paketklasse)) {
        Py_INCREF(paketklasse);  // the call may run code that changes the namespace
        PyObject* wrapper = RufePaketklasse(paketklasse, identifizierer, objekt);
        Py_DECREF(paketklasse);
        return wrapper;
    }
    GibReferenzZurueck(objekt);
    KlassenFehler(deklarierteKlasse, " is not python-callable");
    return nullptr;
}

}  // namespace

PyObject* BauePythonObjekt(const char* deklarierteKlasse, ZeptalObjekt* objekt, bool* proxyobjekt) {
    return Baue(deklarierteKlasse, objekt, nullptr, proxyobjekt);
}

PyObject* BaueWrapper(const char* paketklasse, ZeptalObjekt* objekt) {
    return Baue(paketklasse, objekt, paketklasse, nullptr);
}

namespace {

// One library reference to each object that is not null, in order, under the module lock; how
// many objects lie before the first whose reference could not be taken (all of them when none
// failed).
int Referenziere(ZeptalObjekt* const* objekte, int anzahl) {
    int genommen = 0;  // the objects before it have their reference
    AbschnittSperre sperre(GibModulSperre());
    for (; genommen < anzahl; ++genommen) {
        if (!objekte[genommen]) continue;
        ZeptalFehler fehler;
        ZeptalObjekt_Referenziere(objekte[genommen], &fehler);
        if (fehler) break;
    }
    return genommen;
}

}  // namespace

bool ReferenziereAlle(const char* deklarierteKlasse, ZeptalObjekt* const* objekte, int anzahl) {
    const int genommen = Referenziere(objekte, anzahl);
    if (genommen >= anzahl) return true;
    GibReferenzenZurueck(objekte, genommen);
    KlassenFehler(deklarierteKlasse, " failed to set reference to ZEPTAL-object");
    return false;
}

PyObject* BaueReferenziert(const char* deklarierteKlasse, ZeptalObjekt* objekt, bool* proxyobjekt) {
    return Baue(deklarierteKlasse, objekt, nullptr, proxyobjekt, true);
}

void GibReferenzenZurueck(ZeptalObjekt* const* objekte, int anzahl) {
    for (int i = 0; i < anzahl; ++i)
        if (objekte[i]) GibReferenzZurueck(objekte[i]);
}

void VerwirfObjekte(ZeptalObjekt* const* objekte, int anzahl) {
    if (anzahl <= 0) return;
    PyObject *typ, *wert, *verlauf;
    PyErr_Fetch(&typ, &wert, &verlauf);
    GibReferenzenZurueck(objekte, Referenziere(objekte, anzahl));
    PyErr_Restore(typ, wert, verlauf);
}

// Not under the module lock: the last reference of a proxy, or of an object that holds one,
// lets go of a Python object, and its release runs Python code. Python code under the lock
// can let the interpreter lock go to a thread that then waits for the module lock while
// holding it. Every caller holds the interpreter lock, which keeps reference changes apart.
void BefreieObjekt(ZeptalObjekt* objekt, ZeptalFehler* fehler) {
    *fehler = nullptr;
    if (!objekt) return;
    ZeptalObjekt_Dereferenziere(objekt, fehler);
}

namespace detail {

constinit thread_local Gehalten gehalten __attribute__((tls_model("initial-exec"))) = {};

// The stores and their arrays hang in one chain from here while they live, as do the arrays that
// the module keeps while it runs Python code (VerkettetGenullt). The interpreter may end a daemon
// thread at exit wherever it waits for the interpreter lock, and nothing of the thread's runs
// after: its stores stay as they were, on its stack or half made, and a leak check is to find
// them as what that thread held, not as lost memory. Changed with the interpreter lock held.
namespace {

struct Glied {
    Glied* vorher;
    Glied* nachher;
};
static_assert(sizeof(Glied) % alignof(std::max_align_t) == 0, "what follows a link keeps malloc's alignment");

Glied* kette = nullptr;

void* Verkette(Glied* glied) {
    if (!glied) return nullptr;
    glied->vorher = nullptr;
    glied->nachher = kette;
    if (kette) kette->vorher = glied;
    kette = glied;
    return glied + 1;
}

Glied* Entkette(void* speicher) {
    if (!speicher) return nullptr;
    Glied* glied = static_cast<Glied*>(speicher) - 1;
    (glied->vorher ? glied->vorher->nachher : kette) = glied->nachher;
    if (glied->nachher) glied->nachher->vorher = glied->vorher;
    return glied;
}

// Memory in the chain that takes over the first bisher bytes of alt, which goes; null, with alt
// kept as it was, when there is none.
void* VerkettetNeu(void* alt, std::size_t bisher, std::size_t groesse) {
    void* neu = Verkette(static_cast<Glied*>(std::malloc(sizeof(Glied) + groesse)));
    if (neu && alt) {
        std::memcpy(neu, alt, bisher);
        GibVerkettetFrei(alt);
    }
    return neu;
}

}  // namespace

void GibVerkettetFrei(void* speicher) { std::free(Entkette(speicher)); }

void* VerkettetGenullt(std::size_t groesse) {
    void* speicher = VerkettetNeu(nullptr, 0, groesse);
    return speicher ? std::memset(speicher, 0, groesse) : nullptr;
}

bool Haltestelle::Halte(PyObject* objekt) {
    if (anzahl == platz) {
        const int mehr = platz == 0 ? 4 : platz <= INT_MAX / 2 ? 2 * platz : 0;
        constexpr std::size_t breite = sizeof(PyObject*);
        auto* neu = mehr ? static_cast<PyObject**>(VerkettetNeu(objekte, anzahl * breite, mehr * breite)) : nullptr;
        if (!neu) {
            PyErr_NoMemory();
            return false;
        }
        objekte = neu;
        platz = mehr;
    }
    Py_INCREF(objekt);
    objekte[anzahl++] = objekt;
    return true;
}

void Haltestelle::Leere() {
    // Each goes off the array before it is released: its release may run Python code, which
    // may hold here anew.
    while (anzahl > 0) Py_DECREF(objekte[--anzahl]);
    GibVerkettetFrei(objekte);
    objekte = nullptr;
    platz = 0;
}

Haltestelle* Haltestelle::Neu() {
    void* speicher = VerkettetNeu(nullptr, 0, sizeof(Haltestelle));
    return speicher ? new (speicher) Haltestelle{} : nullptr;
}

void Haltestelle::Vernichte(Haltestelle* stelle) {
    stelle->Leere();
    GibVerkettetFrei(stelle);
}

}  // namespace detail

namespace {

// What bridges hold outside module functions lives in a capsule in the thread state's
// dictionary: the interpreter clears that dictionary, with its lock held, when the thread state
// goes, and the capsule's destructor lets go of the objects.
constexpr const char* Draussenname = "CZeptal.gehalten";

PyObject* DraussenSchluessel() {
    static PyObject* name = PyUnicode_InternFromString(Draussenname);
    return name;
}

void GibDraussenFrei(PyObject* kapsel) {
    auto* stelle = static_cast<detail::Haltestelle*>(PyCapsule_GetPointer(kapsel, Draussenname));
    detail::Gehalten& g = detail::gehalten;
    if (g.draussen == stelle) {
        // Its own thread's state ends (LasseDraussenLos forgets the store before it takes the
        // capsule out): what the release runs holds here too and goes with it, and nothing asks
        // the half-cleared thread state for a new dictionary.
        stelle->endet = true;
        stelle->Leere();
        g.draussen = nullptr;
    }
    // Else at interpreter exit another thread's state is cleared on this one; that thread runs
    // no module function again.
    detail::Haltestelle::Vernichte(stelle);
}

// The place for what is held outside module functions on this thread, made where there is
// none yet; null with an exception raised.
detail::Haltestelle* Draussen() {
    detail::Gehalten& g = detail::gehalten;
    if (g.draussen) return g.draussen;
    detail::Haltestelle* stelle = detail::Haltestelle::Neu();
    if (!stelle) {
        PyErr_NoMemory();
        return nullptr;
    }
    // Known before the thread state's dictionary is made, which may run the collector: bridges
    // that its finalisers call hold here too, so that one thread has one store.
    g.draussen = stelle;
    PyObject* woerterbuch = PyThreadState_GetDict();
    PyObject* schluessel = woerterbuch ? DraussenSchluessel() : nullptr;
    PyObject* kapsel = schluessel ? PyCapsule_New(stelle, Draussenname, GibDraussenFrei) : nullptr;
    if (!kapsel) {
        g.draussen = nullptr;
        detail::Haltestelle::Vernichte(stelle);
        if (!PyErr_Occurred()) PyErr_NoMemory();
        return nullptr;
    }
    const bool gespeichert = PyDict_SetItem(woerterbuch, schluessel, kapsel) == 0;
    Py_DECREF(kapsel);  // not stored, it goes here, and its destructor with it
    return gespeichert ? stelle : nullptr;
}

// Takes the capsule out of the thread state's dictionary, which lets go of what it holds; what
// that release runs holds in a new place. Nothing while the thread state ends, which lets go of
// it itself. A module function may be ending with an error set; it stays.
void LasseDraussenLos() {
    detail::Gehalten& g = detail::gehalten;
    if (!g.draussen || g.draussen->endet) return;
    g.draussen = nullptr;
    PyObject *typ, *wert, *verlauf;
    PyErr_Fetch(&typ, &wert, &verlauf);
    if (PyObject* woerterbuch = PyThreadState_GetDict()) {
        if (PyDict_DelItem(woerterbuch, DraussenSchluessel()) < 0) PyErr_Clear();
    }
    PyErr_Restore(typ, wert, verlauf);
}

}  // namespace

namespace detail {

void NachDerSpanne(Haltestelle& eigene, bool aeusserste) {
    // What was held outside goes first, so that what the release of its own runs holds anew.
    if (aeusserste && gehalten.bruecken == 0) LasseDraussenLos();
    if (eigene.objekte) eigene.Leere();
}

}  // namespace detail

bool BereiteHaltenVor() {
    const Aufrufspanne* innerste = detail::gehalten.innerste;
    return (innerste && innerste->Bedient()) || Draussen();
}

bool HalteBisZumAufrufende(PyObject* objekt) {
    Aufrufspanne* innerste = detail::gehalten.innerste;
    if (innerste && innerste->Bedient()) return innerste->eigene_.Halte(objekt);
    detail::Haltestelle* stelle = Draussen();  // made by BereiteHaltenVor; nothing since lets it go
    return stelle && stelle->Halte(objekt);
}

void LasseGehalteneLos() {
    const detail::Gehalten& g = detail::gehalten;
    if (!g.innerste && g.bruecken == 0) LasseDraussenLos();
}

PyObject* Befreie(PyObject*, PyObject* args) {
    Aufrufspanne spanne;
    ZeptalObjekt* gefunden;
    {
        const Eigenspanne lesen;
        PyObject* objekt;
        if (!PyArg_ParseTuple(args, "O:Befreie", &objekt) || PyErr_Occurred()) return nullptr;
        bool istNone;
        gefunden = GibObjektPointer(objekt, istNone, true);
    }
    if (!gefunden) {
        if (PyErr_Occurred()) return nullptr;
        Py_RETURN_NONE;
    }
    ZeptalFehler fehler;
    BefreieObjekt(gefunden, &fehler);
    if (!fehler && imBau) [[unlikely]]
        ZaehleZurueckgegebene(gefunden);
    if (PruefeFehler(fehler) && !PyErr_Occurred()) Py_RETURN_NONE;
    return nullptr;
}

}  // namespace czeptal
