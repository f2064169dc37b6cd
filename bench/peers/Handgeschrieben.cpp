// The hand-written peers: each benchmarked operation as one would write it by hand against the
// Python C API, once with METH_VARARGS and PyArg_ParseTuple in the module's formats (va_...), the
// floor for the calling convention the module uses, and once with METH_FASTCALL (fc_...), the
// floor of all. Both do what the module does: resolve the wrapper by its _ident_, make the same
// flat call, map a library exception to the module's exception type with a wrapper value, and
// build the result through the package class.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "Bibliothek.h"
#include "zeptal/Interfaceklassen.h"
#include "zeptal/ZeptalPython.h"

using namespace vergleich;

namespace {

// Einrichten must run before any operation: Objekt, Wrapper and Erfolgreich use these globals
// without a null check. Each one holds a reference of its own, taken in Einrichten or, for the two
// attribute names, at module initialisation.
PyObject* Namensraum = nullptr;  // the package's namespace, for the wrapper classes
PyObject* Ausnahmen = nullptr;   // library class name -> the module's exception type
PyObject* Fehlertyp = nullptr;   // CZeptal.error
// The interned "_ident_", made once so that a look-up in Objekt needs no new string.
PyObject* IdentName = nullptr;
PyObject* WertName = nullptr;    // "_value_" of an enum member
PyObject* MeldTyp = nullptr;     // the package's eMeldTyp

// Resolves a wrapper by number, not by pointer: it reads _ident_, converts it and has Suche find
// the object. Null means that a Python exception is set, on each path, so callers return nullptr
// at once. No library reference is taken here for the result.
ZeptalObjekt* Objekt(PyObject* wrapper) {
    PyObject* attribut = PyObject_GetAttr(wrapper, IdentName);
    if (!attribut) return nullptr;
    const unsigned long long identifizierer = PyLong_AsUnsignedLongLong(attribut);
    Py_DECREF(attribut);
    // The conversion signals failure with all bits set, which is also the legal number
    // 18446744073709551615. Only a pending exception tells the two apart.
    if (identifizierer == static_cast<unsigned long long>(-1) && PyErr_Occurred()) return nullptr;
    ZeptalObjekt* objekt = Suche(identifizierer);
    // Suche gives null for an unknown identifier as well as for a library error, so both end in
    // this one message.
    if (!objekt) PyErr_SetString(Fehlertyp, "Empty parameter is not allowed");
    return objekt;
}

// Returns a new reference. A null object becomes None, so an operation without a result object
// needs no case of its own. Otherwise Uebernimm takes one library reference for the wrapper, and
// the package class found under the library's class name is called with the identifier.
PyObject* Wrapper(ZeptalObjekt* objekt) {
    if (!objekt) Py_RETURN_NONE;
    unsigned long long identifizierer;
    std::string klasse;
    if (!Uebernimm(objekt, identifizierer, klasse)) {
        PyErr_SetString(Fehlertyp, "no reference to the object");
        return nullptr;
    }
    // The reference is borrowed, and a missing key sets no exception. That is why the failure
    // branch below has to raise one itself.
    PyObject* paketklasse = PyDict_GetItemString(Namensraum, klasse.c_str());
    PyObject* wrapper = paketklasse ? PyObject_CallFunction(paketklasse, "K", identifizierer) : nullptr;
    // Without a wrapper nobody would own the reference that Uebernimm took, so it is given back
    // here. If the class was found but its call raised, that exception stays as it is.
    if (!wrapper) {
        if (!paketklasse) PyErr_Format(Fehlertyp, "no package class %s", klasse.c_str());
        GibZurueck(objekt);
    }
    return wrapper;
}

// Called after the flat call of an operation and before its result is used. True needs both no
// library error and no pending Python exception. The second can occur alone: a Python method
// called through Melde may raise while the library reports success, and a result returned with an
// exception set would make the interpreter raise SystemError.
bool Erfolgreich(ZeptalFehler fehler) {
    if (!fehler) return !PyErr_Occurred();
    // The library's error is itself a library object, so its class name selects the Python type
    // and Wrapper can make its value.
    const std::string name = Klassenname(fehler);
    PyObject* typ = PyDict_GetItemString(Ausnahmen, name.c_str());
    if (!typ) {
        PyErr_Format(Fehlertyp, "unknown exception %s", name.c_str());
        return false;
    }
    // The dictionary only lends the type. Wrapper runs Python code that might change the
    // dictionary, so the type is held until it has been raised.
    Py_INCREF(typ);
    if (PyObject* wert = Wrapper(fehler)) {
        PyErr_SetObject(typ, wert);
        Py_DECREF(wert);
    } else {
        // If no wrapper could be built, the type is raised without a value. This replaces the
        // exception that Wrapper left.
        PyErr_SetNone(typ);
    }
    Py_DECREF(typ);
    return false;
}

// Consumes the list: it is destroyed here whether or not the conversion succeeds, so callers must
// not touch it afterwards. A null list gives an empty Python list.
PyObject* Textliste(Collection* liste) {
    const int anzahl = liste ? liste->anzahl : 0;
    PyObject* ergebnis = PyList_New(anzahl);
    // The null test in the condition covers a failed PyList_New as well as the Py_CLEAR below;
    // either ends the loop, and nullptr is returned with the exception set.
    for (int i = 0; ergebnis && i < anzahl; ++i) {
        const Text utf8 = Utf8(ElementeVon<CText*>(liste)[i]);
        // Decoding is strict: invalid UTF-8 raises instead of being replaced. The new string's
        // reference passes to the list, so it is not released here.
        PyObject* element = PyUnicode_DecodeUTF8(utf8.c_str(), static_cast<Py_ssize_t>(utf8.size()), nullptr);
        if (!element) Py_CLEAR(ergebnis);
        else PyList_SET_ITEM(ergebnis, i, element);
    }
    VernichteCollection(liste);
    return ergebnis;
}

// Returns -1 on failure, but a member may hold -1 too, so callers must also ask PyErr_Occurred.
int EnumWert(PyObject* member) {
    PyObject* wert = PyObject_GetAttr(member, WertName);
    if (!wert) return -1;
    const long zahl = PyLong_AsLong(wert);
    Py_DECREF(wert);
    return static_cast<int>(zahl);
}

// The hand-written bridge of Protokollant::Melde: the library's arguments as Python objects,
// the method called by its name.
void Melde(void* objekt, void*, const char* methode, int nummer, const Text& text, int typ) {
    // Python code must not be called with an exception pending. Once one message has raised,
    // further ones within the same flat call are dropped, and the first exception survives until
    // Erfolgreich sees it.
    if (!objekt || PyErr_Occurred()) return;
    const Text utf8 = transscript(text, false);
    PyObject* art = PyObject_CallFunction(MeldTyp, "i", typ);
    if (!art) return;
    // The "s#" takes a pointer and a length, which must be Py_ssize_t because PY_SSIZE_T_CLEAN is
    // defined. The text in utf8 has to live until the call is over.
    PyObject* ergebnis = PyObject_CallMethod(static_cast<PyObject*>(objekt), methode, "is#O", nummer, utf8.c_str(),
                                             static_cast<Py_ssize_t>(utf8.size()), art);
    Py_DECREF(art);
    // The method's result is not used. If it raised, ergebnis is null and the exception stays
    // pending, since a void callback has no other way to report it.
    Py_XDECREF(ergebnis);
}

// A proxy of the library's for the Python object, with the hand-written bridge; its identifier.
PyObject* Bruecke(PyObject*, PyObject* args) {
    PyObject* objekt;
    if (!PyArg_ParseTuple(args, "O:Bruecke", &objekt)) return nullptr;
    ZeptalPython::ErzeugeFunktion erzeuge = ZeptalPython::GibErzeugeFunktion("PY_Protokollant");
    ZeptalObjekt* proxy = erzeuge ? erzeuge(nullptr) : nullptr;
    // A missing creator function, a null proxy and a refused callback all end in the same error.
    if (!proxy || !SetzeCallbackProtokollantPython(dynamic_cast<Protokollant*>(proxy), Melde)) {
        PyErr_SetString(Fehlertyp, "no proxy");
        return nullptr;
    }
    unsigned long long identifizierer;
    ZeptalFehler fehler;
    ZeptalObjekt_GibIdentifizierer(proxy, &identifizierer, &fehler);
    ZeptalObjekt_Referenziere(proxy, &fehler);
    // The argument tuple only lends the object, so a reference is taken before the proxy is given
    // the pointer.
    Py_INCREF(objekt);
    dynamic_cast<ZeptalPython*>(proxy)->SetzePythonObjekt(objekt);
    return PyLong_FromUnsignedLongLong(identifizierer);
}

// ---- METH_VARARGS ---------------------------------------------------------------------------

PyObject* va_GibAnzahl(PyObject*, PyObject* args) {
    PyObject* w;
    // The name after the colon is what Python's error messages show. "O" lends the reference, so w
    // is not released.
    if (!PyArg_ParseTuple(args, "O:Datenbestand_GibAnzahl", &w)) return nullptr;
    ZeptalObjekt* objekt = Objekt(w);
    if (!objekt) return nullptr;
    int anzahl = 0;
    ZeptalFehler fehler;
    Datenbestand_GibAnzahl(objekt, &anzahl, &fehler);
    if (!Erfolgreich(fehler)) return nullptr;
    return PyLong_FromLong(anzahl);
}

// A null profile comes back as None through Wrapper, not as an error.
PyObject* va_GibProfil(PyObject*, PyObject* args) {
    PyObject* w;
    if (!PyArg_ParseTuple(args, "O:Datenbestand_GibProfil", &w)) return nullptr;
    ZeptalObjekt* objekt = Objekt(w);
    if (!objekt) return nullptr;
    ZeptalObjekt* profil = nullptr;
    ZeptalFehler fehler;
    Datenbestand_GibProfil(objekt, &profil, &fehler);
    if (!Erfolgreich(fehler)) return nullptr;
    return Wrapper(profil);
}

PyObject* va_GibAnzahlObjekte(PyObject*, PyObject* args) {
    PyObject* w;
    const char* name;
    // "s" refuses a string with an embedded NUL and lends its UTF-8 bytes, which stay valid while
    // the argument tuple holds the string.
    if (!PyArg_ParseTuple(args, "Os:Datenbestand_GibAnzahlObjekte", &w, &name)) return nullptr;
    ZeptalObjekt* objekt = Objekt(w);
    if (!objekt) return nullptr;
    CText* text = BibliotheksText(name);
    int anzahl = 0;
    ZeptalFehler fehler;
    Datenbestand_GibAnzahlObjekte(objekt, &anzahl, &fehler, text);
    // Freed before the error check, so that the failing and the succeeding path both release the
    // text.
    ZeptalCBefreieText(&text);
    if (!Erfolgreich(fehler)) return nullptr;
    return PyLong_FromLong(anzahl);
}

PyObject* va_Oeffne(PyObject*, PyObject* args) {
    PyObject *g, *v;
    double x1 = NichtAngegebenDouble, y1 = NichtAngegebenDouble, x2 = NichtAngegebenDouble, y2 = NichtAngegebenDouble;
    if (!PyArg_ParseTuple(args, "OO|dddd:XMLAusgabeGenerator_Oeffne", &g, &v, &x1, &y1, &x2, &y2)) return nullptr;
    ZeptalObjekt* generator = Objekt(g);
    if (!generator) return nullptr;
    ZeptalObjekt* version = Objekt(v);
    if (!version) return nullptr;
    ZeptalFehler fehler;
    // The first coordinate alone chooses the overload. With (g, v), x1 still holds 1263326848.0
    // and the _0 form runs; with (g, v, 1.0, 2.0) the _1 form runs and gets 1263326848.0 for x2
    // and y2.
    if (x1 == NichtAngegebenDouble) XMLAusgabeGenerator_Oeffne_0(generator, &fehler, version);
    else XMLAusgabeGenerator_Oeffne_1(generator, &fehler, version, x1, y1, x2, y2);
    if (!Erfolgreich(fehler)) return nullptr;
    Py_RETURN_NONE;
}

PyObject* va_GibObjektarten(PyObject*, PyObject* args) {
    PyObject* w;
    if (!PyArg_ParseTuple(args, "O:Datenbestand_GibObjektarten", &w)) return nullptr;
    ZeptalObjekt* objekt = Objekt(w);
    if (!objekt) return nullptr;
    Collection* liste = nullptr;
    ZeptalFehler fehler;
    Datenbestand_GibObjektarten(objekt, &liste, &fehler);
    if (!Erfolgreich(fehler)) {
        // On this path Textliste, which otherwise destroys the list, is not reached.
        VernichteCollection(liste);
        return nullptr;
    }
    return Textliste(liste);
}

PyObject* va_Leere(PyObject*, PyObject* args) {
    PyObject* w;
    if (!PyArg_ParseTuple(args, "O:Datenbestand_Leere", &w)) return nullptr;
    ZeptalObjekt* objekt = Objekt(w);
    if (!objekt) return nullptr;
    ZeptalFehler fehler;
    Datenbestand_Leere(objekt, &fehler);
    if (!Erfolgreich(fehler)) return nullptr;
    Py_RETURN_NONE;
}

PyObject* va_Melde(PyObject*, PyObject* args) {
    PyObject *w, *typ;
    int nummer;
    const char* meldung;
    if (!PyArg_ParseTuple(args, "OisO:Protokollant_Melde", &w, &nummer, &meldung, &typ)) return nullptr;
    ZeptalObjekt* objekt = Objekt(w);
    if (!objekt) return nullptr;
    const int art = EnumWert(typ);
    // Checked before the library text is made, so this early return has nothing to free.
    if (art == -1 && PyErr_Occurred()) return nullptr;
    CText* text = BibliotheksText(meldung);
    ZeptalFehler fehler;
    Protokollant_Melde(objekt, &fehler, nummer, text, art);
    ZeptalCBefreieText(&text);
    // This also reports an exception that a Python method raised in Melde during the flat call.
    if (!Erfolgreich(fehler)) return nullptr;
    Py_RETURN_NONE;
}

// ---- METH_FASTCALL --------------------------------------------------------------------------

bool Stellen(const char* name, Py_ssize_t n, Py_ssize_t von, Py_ssize_t bis) {
    // Both bounds are inclusive. The check must come before args is indexed, since a fast call
    // passes a bare array with no end mark. Seven arguments to Oeffne give "takes 2 to 6 arguments
    // (7 given)".
    if (n >= von && n <= bis) return true;
    PyErr_Format(PyExc_TypeError, "%s() takes %zd to %zd arguments (%zd given)", name, von, bis, n);
    return false;
}

PyObject* fc_GibAnzahl(PyObject*, PyObject* const* args, Py_ssize_t n) {
    if (!Stellen("Datenbestand_GibAnzahl", n, 1, 1)) return nullptr;
    // The array's references belong to the caller, so none is released here.
    ZeptalObjekt* objekt = Objekt(args[0]);
    if (!objekt) return nullptr;
    int anzahl = 0;
    ZeptalFehler fehler;
    Datenbestand_GibAnzahl(objekt, &anzahl, &fehler);
    if (!Erfolgreich(fehler)) return nullptr;
    return PyLong_FromLong(anzahl);
}

PyObject* fc_GibProfil(PyObject*, PyObject* const* args, Py_ssize_t n) {
    if (!Stellen("Datenbestand_GibProfil", n, 1, 1)) return nullptr;
    ZeptalObjekt* objekt = Objekt(args[0]);
    if (!objekt) return nullptr;
    ZeptalObjekt* profil = nullptr;
    ZeptalFehler fehler;
    Datenbestand_GibProfil(objekt, &profil, &fehler);
    if (!Erfolgreich(fehler)) return nullptr;
    return Wrapper(profil);
}

PyObject* fc_GibAnzahlObjekte(PyObject*, PyObject* const* args, Py_ssize_t n) {
    if (!Stellen("Datenbestand_GibAnzahlObjekte", n, 2, 2)) return nullptr;
    // No format string checks types in a fast call, so the str test is written out.
    if (!PyUnicode_Check(args[1])) {
        PyErr_SetString(PyExc_TypeError, "Datenbestand_GibAnzahlObjekte() argument 2 must be str");
        return nullptr;
    }
    Py_ssize_t laenge;
    const char* name = PyUnicode_AsUTF8AndSize(args[1], &laenge);
    if (!name) return nullptr;
    // BibliotheksText reads up to the first NUL. For "a\0b" strlen gives 1 against a length of 3,
    // so the call raises ValueError, as the "s" format does, instead of passing on just "a".
    if (std::strlen(name) != static_cast<size_t>(laenge)) {
        PyErr_SetString(PyExc_ValueError, "embedded null character");
        return nullptr;
    }
    ZeptalObjekt* objekt = Objekt(args[0]);
    if (!objekt) return nullptr;
    CText* text = BibliotheksText(name);
    int anzahl = 0;
    ZeptalFehler fehler;
    Datenbestand_GibAnzahlObjekte(objekt, &anzahl, &fehler, text);
    ZeptalCBefreieText(&text);
    if (!Erfolgreich(fehler)) return nullptr;
    return PyLong_FromLong(anzahl);
}

PyObject* fc_Oeffne(PyObject*, PyObject* const* args, Py_ssize_t n) {
    if (!Stellen("XMLAusgabeGenerator_Oeffne", n, 2, 6)) return nullptr;
    double d[4] = {NichtAngegebenDouble, NichtAngegebenDouble, NichtAngegebenDouble, NichtAngegebenDouble};
    // Arguments from index 2 on fill d from index 0. With n = 4, args[2] and args[3] go to d[0]
    // and d[1], while d[2] and d[3] keep the preset. As -1.0 is also a legal coordinate, only a
    // pending exception marks a failed conversion.
    for (Py_ssize_t i = 2; i < n; ++i)
        if ((d[i - 2] = PyFloat_AsDouble(args[i])) == -1.0 && PyErr_Occurred()) return nullptr;
    ZeptalObjekt* generator = Objekt(args[0]);
    if (!generator) return nullptr;
    ZeptalObjekt* version = Objekt(args[1]);
    if (!version) return nullptr;
    ZeptalFehler fehler;
    if (d[0] == NichtAngegebenDouble) XMLAusgabeGenerator_Oeffne_0(generator, &fehler, version);
    else XMLAusgabeGenerator_Oeffne_1(generator, &fehler, version, d[0], d[1], d[2], d[3]);
    if (!Erfolgreich(fehler)) return nullptr;
    Py_RETURN_NONE;
}

PyObject* fc_GibObjektarten(PyObject*, PyObject* const* args, Py_ssize_t n) {
    if (!Stellen("Datenbestand_GibObjektarten", n, 1, 1)) return nullptr;
    ZeptalObjekt* objekt = Objekt(args[0]);
    if (!objekt) return nullptr;
    Collection* liste = nullptr;
    ZeptalFehler fehler;
    Datenbestand_GibObjektarten(objekt, &liste, &fehler);
    // As in va_GibObjektarten, the list is destroyed here on failure and by Textliste on success.
    if (!Erfolgreich(fehler)) {
        VernichteCollection(liste);
        return nullptr;
    }
    return Textliste(liste);
}

PyObject* fc_Leere(PyObject*, PyObject* const* args, Py_ssize_t n) {
    if (!Stellen("Datenbestand_Leere", n, 1, 1)) return nullptr;
    ZeptalObjekt* objekt = Objekt(args[0]);
    if (!objekt) return nullptr;
    ZeptalFehler fehler;
    Datenbestand_Leere(objekt, &fehler);
    if (!Erfolgreich(fehler)) return nullptr;
    Py_RETURN_NONE;
}

PyObject* fc_Melde(PyObject*, PyObject* const* args, Py_ssize_t n) {
    if (!Stellen("Protokollant_Melde", n, 4, 4)) return nullptr;
    const long nummer = PyLong_AsLong(args[1]);
    if (nummer == -1 && PyErr_Occurred()) return nullptr;
    // The bytes are cached in the str object and live as long as it does; they must not be freed.
    const char* meldung = PyUnicode_AsUTF8(args[2]);
    if (!meldung) return nullptr;
    ZeptalObjekt* objekt = Objekt(args[0]);
    if (!objekt) return nullptr;
    const int art = EnumWert(args[3]);
    if (art == -1 && PyErr_Occurred()) return nullptr;
    // Made last, after each conversion that can return early, so that one release after the flat
    // call is enough.
    CText* text = BibliotheksText(meldung);
    ZeptalFehler fehler;
    Protokollant_Melde(objekt, &fehler, static_cast<int>(nummer), text, art);
    ZeptalCBefreieText(&text);
    if (!Erfolgreich(fehler)) return nullptr;
    Py_RETURN_NONE;
}

// The package namespace, the exception types by library class name and CZeptal.error.
PyObject* Einrichten(PyObject*, PyObject* args) {
    PyObject *namensraum, *ausnahmen, *fehlertyp;
    // "O!" insists on real dictionaries, which the PyDict calls in Wrapper and Erfolgreich rely
    // on.
    if (!PyArg_ParseTuple(args, "O!O!O:Einrichten", &PyDict_Type, &namensraum, &PyDict_Type, &ausnahmen, &fehlertyp))
        return nullptr;
    // The parsed references are borrowed. They are taken before the old values are released, so a
    // repeated call with the same objects cannot drop the last reference to them.
    Py_INCREF(namensraum);
    Py_INCREF(ausnahmen);
    Py_INCREF(fehlertyp);
    Py_XSETREF(Namensraum, namensraum);
    Py_XSETREF(Ausnahmen, ausnahmen);
    Py_XSETREF(Fehlertyp, fehlertyp);
    // Looked up once here for Melde. If the key is missing, MeldTyp becomes null, which the X
    // forms below allow.
    PyObject* meldTyp = PyDict_GetItemString(namensraum, "eMeldTyp");
    Py_XINCREF(meldTyp);
    Py_XSETREF(MeldTyp, meldTyp);
    Py_RETURN_NONE;
}

// Adjacent literals join: VA("Datenbestand_Leere", va_Leere) is registered as
// "va_Datenbestand_Leere".
#define VA(name, f) {"va_" name, f, METH_VARARGS, nullptr}
// A fast-call function has another signature than PyCFunction, hence the cast by way of a neutral
// function pointer. METH_FASTCALL makes the interpreter call it with its real signature, so flag
// and function must match.
#define FC(name, f) {"fc_" name, reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(f)), METH_FASTCALL, nullptr}

PyMethodDef Methoden[] = {
    {"Einrichten", Einrichten, METH_VARARGS, nullptr},
    {"Bruecke", Bruecke, METH_VARARGS, nullptr},
    VA("Protokollant_Melde", va_Melde),
    FC("Protokollant_Melde", fc_Melde),
    VA("Datenbestand_GibAnzahl", va_GibAnzahl),
    VA("Datenbestand_GibProfil", va_GibProfil),
    VA("Datenbestand_GibAnzahlObjekte", va_GibAnzahlObjekte),
    VA("XMLAusgabeGenerator_Oeffne", va_Oeffne),
    VA("Datenbestand_GibObjektarten", va_GibObjektarten),
    VA("Datenbestand_Leere", va_Leere),
    FC("Datenbestand_GibAnzahl", fc_GibAnzahl),
    FC("Datenbestand_GibProfil", fc_GibProfil),
    FC("Datenbestand_GibAnzahlObjekte", fc_GibAnzahlObjekte),
    FC("XMLAusgabeGenerator_Oeffne", fc_Oeffne),
    FC("Datenbestand_GibObjektarten", fc_GibObjektarten),
    FC("Datenbestand_Leere", fc_Leere),
    {nullptr, nullptr, 0, nullptr},
};

// The -1 says that the module keeps its state in globals and has none per module object.
PyModuleDef Definition = {PyModuleDef_HEAD_INIT, "VergleichHand", nullptr, -1, Methoden, nullptr, nullptr, nullptr, nullptr};

}  // namespace

PyMODINIT_FUNC PyInit_VergleichHand(void) {
    // The null tests keep the names of an earlier initialisation instead of making them again.
    if (!IdentName && !(IdentName = PyUnicode_InternFromString("_ident_"))) return nullptr;
    if (!WertName && !(WertName = PyUnicode_InternFromString("_value_"))) return nullptr;
    return PyModule_Create(&Definition);
}
