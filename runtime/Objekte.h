// Wrappers: library objects handed to Python and taken back.
#pragma once

#include "Modul.h"
#include "zeptal/ZeptalStdC.h"

#include <cstddef>
#include <string>

namespace czeptal {

inline constexpr const char* LeererParameter = "Empty parameter is not allowed";

// The library object behind a wrapper (its _ident_ looked up), or null: with nullErlaubt
// false an error is raised unless the object was None (then istNone is set and nothing raised).
ZeptalObjekt* GibObjektPointer(PyObject* objekt, bool& istNone, bool nullErlaubt);

// GibObjektPointer in its two steps. Reading _ident_ may run Python code, and that code may
// give back the last reference to an object found before; finding an object runs none. So a
// module function reads all its arguments first and finds their objects after, in the same
// order, right before the library call. LiesIdentifizierer is false for None (istNone set,
// nothing raised) and for what has no identifier (raised unless nullErlaubt).
bool LiesIdentifizierer(PyObject* objekt, unsigned long long& identifizierer, bool& istNone, bool nullErlaubt);
ZeptalObjekt* SucheObjekt(unsigned long long identifizierer, bool nullErlaubt);

// The identifier of an object argument; None raises "Empty parameter is not allowed". Its object
// is then found with SucheObjekt, null not allowed.
inline bool LiesObjektArgument(PyObject* objekt, unsigned long long& identifizierer) {
    bool istNone;
    if (LiesIdentifizierer(objekt, identifizierer, istNone, false)) [[likely]] return true;
    if (!PyErr_Occurred()) SetzeFehler(LeererParameter);
    return false;
}

// A new wrapper of the package class of the object (or a proxy's own Python object, or None),
// holding one library reference; null with an exception set. The declared class is named in
// messages only. proxyobjekt, where given, is set when the result is a proxy's own Python
// object: no wrapper's release gives back the reference taken for it.
PyObject* BauePythonObjekt(const char* deklarierteKlasse, ZeptalObjekt* objekt, bool* proxyobjekt = nullptr);

// BauePythonObjekt for an object whose package class the caller has read already (with
// GibPythonKlassenname, the part after "zeptal."): it is the declared class too, and the library
// is not asked for it again. For no proxy.
PyObject* BaueWrapper(const char* paketklasse, ZeptalObjekt* objekt);

// For several objects handed to Python at once, as the elements of a list result: building a
// wrapper runs Python code (the package class, and with it the collector, finalisers and other
// threads), which may let go of the last reference of an object whose wrapper comes later. So
// ReferenziereAlle takes one library reference to each object that is not null, under the
// module lock, before the first wrapper is built; false, with BauePythonObjekt's error raised
// and the references taken given back, when one cannot be taken. BaueReferenziert is then
// BauePythonObjekt for one of them: its wrapper takes the reference over, or it is given back.
// GibReferenzenZurueck gives back those that no wrapper was built for. proxyobjekt as for
// BauePythonObjekt.
bool ReferenziereAlle(const char* deklarierteKlasse, ZeptalObjekt* const* objekte, int anzahl);
PyObject* BaueReferenziert(const char* deklarierteKlasse, ZeptalObjekt* objekt, bool* proxyobjekt = nullptr);
void GibReferenzenZurueck(ZeptalObjekt* const* objekte, int anzahl);

// Objects that the library handed back to a call that then failed go as they would have with a
// wrapper made and dropped: a reference to each is taken (all before the first goes back, as in
// ReferenziereAlle) and given back, so that an object no one else holds goes and one that
// others hold stays as it was. An error pending stays pending over whatever Python code the
// releases run.
void VerwirfObjekte(ZeptalObjekt* const* objekte, int anzahl);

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

// ---- objects that the library got from a Python method -------------------------------------
// A bridge hands the library the object of the wrapper that a Python method returned, and
// takes no reference for it: the library takes its own where it keeps the object. But that
// wrapper may hold the object's only reference, and the object goes with it. So the bridge
// holds the wrapper until the module function whose library call it served has ended, and
// with it the conversion of its result, which takes a reference of its own. Held per thread:
// Python code of a bridge may let other threads run module functions meanwhile.
//
// A bridge serves the innermost module function running on the thread when it is called from
// that function's library call: no other bridge, and no Python code that the function runs of
// its own (see Eigenspanne), lies between the two. Any other bridge (one that the library calls
// on its own, as from a destructor, one called from Python code inside another bridge, from
// Python code that reads a module function's arguments or builds its result, or from a module
// function's release) serves no call to wait for: its object is held until the next module
// function that Python calls on this thread, not from inside a bridge, has ended, until the
// thread's Python state ends, or until the finaliser runs on it. Those objects wait in the
// thread state's dictionary, which the interpreter clears, with its lock held, when the thread
// state goes; what that clearing runs is held there too and goes with it.
//
// Nothing that runs inside a bridge lets go of what was held before the bridge began, nor of
// its own result: a module function run by the method, by the release of the bridge's
// arguments or by a finaliser meanwhile lets go only of what was held for its own calls.

// Room for the object a bridge is about to find: where it is held outside module functions,
// making that place may run the collector, which must not run between finding the object and
// holding it. False, with MemoryError raised, when there is no room.
bool BereiteHaltenVor();
// Holds one more reference to the object (see above); after BereiteHaltenVor it runs no Python
// code. False, with MemoryError raised, when it cannot be held.
bool HalteBisZumAufrufende(PyObject* objekt);

// Lets go of what bridges held outside module functions on this thread; nothing while a module
// function or a bridge runs on it. For the finaliser.
void LasseGehalteneLos();

class Aufrufspanne;

namespace detail {
// References in a growable array, let go of from the last.
struct Haltestelle {
    PyObject** objekte;
    int anzahl;
    int platz;
    bool endet;  // the store of a thread state that is ending
    bool Halte(PyObject* objekt);
    // Lets go of every reference, also of those held while it does, and frees the array.
    void Leere();
    // A store of its own, for a thread; null when there is no memory. Vernichte empties it first.
    static Haltestelle* Neu();
    static void Vernichte(Haltestelle* stelle);
};
struct Gehalten {
    Aufrufspanne* innerste;  // of the module functions running on this thread, or none
    Haltestelle* draussen;   // held outside module functions: in the thread state, or none
    int bruecken;            // bridges running on this thread, and module functions' own Python code
};
// Read and written twice by every module function: in the initial-exec model, one load from
// the thread pointer, not a call into the dynamic linker. The few bytes fit the static TLS that
// the C library keeps for modules loaded later.
extern constinit thread_local Gehalten gehalten __attribute__((tls_model("initial-exec")));
// Zeroed memory that hangs in one chain with the stores while it lives, for an array that the
// module keeps while it runs Python code: a daemon thread that the interpreter ends at exit
// leaves it reachable, as what that thread held. Null when there is none; given back with
// GibVerkettetFrei.
void* VerkettetGenullt(std::size_t groesse);
void GibVerkettetFrei(void* speicher);
// What a module function's end does beyond unlinking itself: lets go of what was held
// outside module functions when it is the outermost and no bridge runs, then of its own.
void NachDerSpanne(Haltestelle& eigene, bool aeusserste);
}  // namespace detail

// Held by every module function over its whole work: what bridges held for it is let go of
// when it ends. The outermost one that Python calls on a thread lets go of all, also of what
// bridges held before it began, outside any module function. It is unlinked first, so that
// Python code that its release runs is no longer its own.
class Aufrufspanne {
public:
    Aufrufspanne() : aeussere_(detail::gehalten.innerste), bruecken_(detail::gehalten.bruecken) {
        detail::gehalten.innerste = this;
    }
    ~Aufrufspanne() {
        detail::Gehalten& g = detail::gehalten;
        g.innerste = aeussere_;
        if (eigene_.objekte || (!aeussere_ && g.draussen && g.bruecken == 0)) detail::NachDerSpanne(eigene_, !aeussere_);
    }
    Aufrufspanne(const Aufrufspanne&) = delete;
    Aufrufspanne& operator=(const Aufrufspanne&) = delete;

private:
    friend bool HalteBisZumAufrufende(PyObject*);
    friend bool BereiteHaltenVor();
    // Whether a bridge running now serves this module function's library call.
    bool Bedient() const { return detail::gehalten.bruecken == bruecken_ + 1; }

    Aufrufspanne* aeussere_;
    int bruecken_;  // bridges running when it began
    detail::Haltestelle eigene_{};
};

// Held by every bridge over everything it does, from making its arguments to releasing them:
// module functions that run meanwhile are not the outermost.
class Brueckenspanne {
public:
    Brueckenspanne() { ++detail::gehalten.bruecken; }
    ~Brueckenspanne() { --detail::gehalten.bruecken; }
    Brueckenspanne(const Brueckenspanne&) = delete;
    Brueckenspanne& operator=(const Brueckenspanne&) = delete;
};

// Held while a module function runs Python code of its own, outside its library call: reading
// its arguments, the package classes of its result and of a library exception. A bridge that
// this code makes the library call serves no library call of the function; it holds as one
// called from Python code inside a bridge does, so the code counts as a bridge.
using Eigenspanne = Brueckenspanne;

}  // namespace czeptal
