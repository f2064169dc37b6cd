// The bridges through which the library calls methods of Python objects, and their
// registration for a new proxy.
//
// The library calls a bridge with the Python object bound to the proxy (borrowed), a context
// value that no bridge reads, the method name and the operation's arguments. A bridge makes
// its arguments into new Python objects, calls the method, reads the result back and releases
// what it made. When anything fails, the library gets the bridge's default and the Python
// exception stays set for the module function that started the library's work.
#include <climits>

#include "Ausnahmen.h"
#include "Objekte.h"
#include "Schnittstellen.h"
#include "Werte.h"
#include "zeptal/Interfaceklassen.h"
#include "zeptal/ZeptalPython.h"

namespace czeptal {
namespace {

// ---- arguments: made in order, the first that fails ends the making ------------------------

// A library object as an argument: a wrapper, or a proxy's own Python object.
struct Objektwert {
    const char* klasse;
    ZeptalObjekt* objekt;
};

class Argumente {
public:
    Argumente() = default;
    Argumente(const Argumente&) = delete;
    Argumente& operator=(const Argumente&) = delete;
    ~Argumente() {
        while (anzahl_) Py_DECREF(werte_[--anzahl_]);
        while (proxys_) {
            ZeptalFehler fehler;
            BefreieObjekt(proxy_[--proxys_], &fehler);
            if (fehler && !PyErr_Occurred()) PruefeFehler(fehler);
        }
    }

    template <class Mache>
    Argumente& operator<<(Mache&& mache) {
        if (gut_) Nimm(mache());
        return *this;
    }

    // A wrapper gives its library reference back when Python is done with it; a proxy's Python
    // object does not, so the reference taken for it is given back after the call.
    Argumente& operator<<(Objektwert o) {
        if (!gut_) return *this;
        bool proxyobjekt = false;
        Nimm(BauePythonObjekt(o.klasse, o.objekt, &proxyobjekt));
        if (gut_ && proxyobjekt) proxy_[proxys_++] = o.objekt;
        return *this;
    }

    bool Gut() const { return gut_; }
    PyObject* const* Werte() const { return werte_; }
    std::size_t Anzahl() const { return anzahl_; }

private:
    void Nimm(PyObject* wert) {
        if (wert) werte_[anzahl_++] = wert;
        else gut_ = false;
    }

    PyObject* werte_[4] = {};
    std::size_t anzahl_ = 0;
    ZeptalObjekt* proxy_[4] = {};
    std::size_t proxys_ = 0;
    bool gut_ = true;
};

auto Enum(const char* klasse, int wert) {
    return [=] { return BaueEnum(klasse, wert); };
}
Objektwert Objekt(const char* klasse, ZeptalObjekt* objekt) { return {klasse, objekt}; }
auto String(const Text& text) {
    return [&text] { return BaueString(text.c_str()); };
}
auto Int(int wert) {
    return [=] { return BaueInt(wert); };
}
// A bool is built by hand: only the newest Pythons know the build unit "p".
auto Bool(bool wert) {
    return [=] { return PyBool_FromLong(wert); };
}
auto Float(float wert) {
    return [=] { return BaueFloat(wert); };
}

// ---- the common shape ----------------------------------------------------------------------

PyObject* RufeMethode(PyObject* methode, const Argumente& argumente) {
    if (!methode) return nullptr;
    PyObject* ergebnis = PyObject_Vectorcall(methode, argumente.Werte(), argumente.Anzahl(), nullptr);
    Py_DECREF(methode);
    return ergebnis;
}

// Reads the result, if the call gave one, with lies; releases the arguments and the result.
template <class Lies>
void LiesErgebnis(PyObject* ergebnis, Lies&& lies) {
    if (!ergebnis) return;
    lies(ergebnis);
    Py_DECREF(ergebnis);
}

// While an exception of an earlier call is pending nothing is called: Python code must not run
// with an exception set, and the first failure is the one the module function reports.
bool KannRufen(void* objekt) { return objekt && !PyErr_Occurred(); }

// The method by its name as the library passes it; the result read by lies.
template <class Lies, class... Mache>
void Bruecke(void* objekt, const char* methode, Lies&& lies, Mache&&... mache) {
    if (!KannRufen(objekt)) return;
    const Brueckenspanne spanne;
    Argumente argumente;
    static_cast<void>((argumente << ... << mache));
    if (!argumente.Gut()) return;
    LiesErgebnis(RufeMethode(PyObject_GetAttrString(static_cast<PyObject*>(objekt), methode), argumente), lies);
}

auto Nichts() {
    return [](PyObject*) {};
}

// ---- results -------------------------------------------------------------------------------

auto AlsBool(bool& ziel) {
    return [&ziel](PyObject* r) { ziel = GibBoolean(r); };
}

// Signed 32 bits, as the library's int; what does not fit is an OverflowError, as on a
// platform whose long is 32 bits wide. An int or what __index__ makes one, on every Python: a
// float is a TypeError, where older Pythons would truncate it with a warning.
int LiesInt(PyObject* r) {
    PyObject* zahl = PyNumber_Index(r);
    if (!zahl) return -1;
    const long wert = PyLong_AsLong(zahl);
    Py_DECREF(zahl);
    if (wert == -1 && PyErr_Occurred()) return -1;
    if (wert < INT_MIN || wert > INT_MAX) {
        PyErr_SetString(PyExc_OverflowError, "Python int too large to convert to C long");
        return -1;
    }
    return static_cast<int>(wert);
}

auto AlsInt(int& ziel) {
    return [&ziel](PyObject* r) { ziel = LiesInt(r); };
}

auto AlsFloat(float& ziel) {
    return [&ziel](PyObject* r) {
        const double wert = PyFloat_AsDouble(r);
        ziel = wert == -1.0 && PyErr_Occurred() ? -1.0f : static_cast<float>(wert);
    };
}

// None gives no object and raises nothing; no library reference is taken, but the result is
// held while the library may still need its object.
auto AlsObjekt(ZeptalObjekt*& ziel) {
    return [&ziel](PyObject* r) {
        if (r != Py_None && !BereiteHaltenVor()) return;
        bool istNone;
        ziel = GibObjektPointer(r, istNone, false);
        if (ziel && !HalteBisZumAufrufende(r)) ziel = nullptr;
    };
}

// The UTF-8 form as it is; nothing is assigned when there is none (see Utf8Form). What is no
// str is a TypeError that names the method, as the conversion's own would not.
auto AlsText(Text& ziel, const char* methode) {
    return [&ziel, methode](PyObject* r) {
        if (!PyUnicode_Check(r)) {
            PyErr_Format(PyExc_TypeError, "%s() must return a str, not %.200s", methode, Py_TYPE(r)->tp_name);
            return;
        }
        if (const char* utf8 = Utf8Form(r)) ziel = Text(utf8);
    };
}

// An item of a text list: the empty text when it has no UTF-8 form (see Utf8Form). The first
// item that fails is the one reported: a later one's exception is dropped, and its conversion
// does not run with the first one set, which made the encoder's a SystemError.
Text TextDesElements(PyObject* element, int i, const char* methode) {
    if (!PyUnicode_Check(element)) {
        if (!PyErr_Occurred())
            PyErr_Format(PyExc_TypeError, "%s() must return a list of str, not one holding %.200s at %d", methode,
                         Py_TYPE(element)->tp_name, i);
        return Text();
    }
    PyObject *typ, *wert, *verlauf;
    PyErr_Fetch(&typ, &wert, &verlauf);
    const char* utf8 = Utf8Form(element);
    if (typ) PyErr_Restore(typ, wert, verlauf);
    return utf8 ? Text(utf8) : Text();
}

// A new list of the items' UTF-8 forms, which the library takes over. An item without one is
// added as an empty text (its exception stays), so that positions keep their meaning. What is
// no list gives an empty one, with a TypeError that says so.
//
// Making an item's exception may run the collector (on 3.9 at any allocation), and a finaliser
// may change the list: each item is held while it is read, and a list that is no longer the size
// it was counted at gives an empty one, as the texts read are not the list's. Its error is
// raised only when none is pending, as the item's that made the change comes first.
Liste<Text>* NeueTextliste(PyObject* ergebnis, const char* methode) {
    auto* liste = new Liste<Text>;
    if (!ergebnis) return liste;
    if (!PyList_Check(ergebnis)) {
        PyErr_Format(PyExc_TypeError, "%s() must return a list, not %.200s", methode, Py_TYPE(ergebnis)->tp_name);
        return liste;
    }
    const Py_ssize_t groesse = PyList_GET_SIZE(ergebnis);
    const int anzahl = static_cast<int>(groesse);
    for (int i = 0; i < anzahl; ++i) {
        PyObject* element = PyList_GET_ITEM(ergebnis, i);
        Py_INCREF(element);
        liste->FuegeHinzu(TextDesElements(element, i, methode));
        Py_DECREF(element);
        if (PyList_GET_SIZE(ergebnis) != groesse) {
            if (!PyErr_Occurred()) SetzeFehler("CZeptal: List changed size during conversion");
            delete liste;
            return new Liste<Text>;
        }
    }
    return liste;
}

// The method is called first; a list is made on every path.
template <class... Mache>
Liste<Text>* Textliste(void* objekt, const char* methode, Mache&&... mache) {
    Liste<Text>* liste = nullptr;
    Bruecke(objekt, methode, [&](PyObject* r) { liste = NeueTextliste(r, methode); }, mache...);
    return liste ? liste : NeueTextliste(nullptr, methode);
}

// ---- the 31 bridges ------------------------------------------------------------------------

void RueckrufGibObjektInZeiger(void* o, void*, const char* m, ZeptalObjekt** ergebnis) {
    *ergebnis = nullptr;
    Bruecke(o, m, AlsObjekt(*ergebnis));
}

void RueckrufGibText(void* o, void*, const char* m, Text& ergebnis) {
    ergebnis = Text();
    Bruecke(o, m, AlsText(ergebnis, m));
}

bool RueckrufKodierungGibBool(void* o, void*, const char* m, const int& kodierung) {
    bool ergebnis = false;
    Bruecke(o, m, AlsBool(ergebnis), Enum("eKodierung", kodierung));
    return ergebnis;
}

void RueckrufIntKodierungKodierungGibInt(void* o, void*, const char* m, int zeichen, const int& von, const int& nach,
                                         int* ergebnis) {
    *ergebnis = -1;
    Bruecke(o, m, AlsInt(*ergebnis), Int(zeichen), Enum("eKodierung", von), Enum("eKodierung", nach));
}

// A failed call hands the argument text back unchanged.
void RueckrufTextKodierungKodierungGibText(void* o, void*, const char* m, const Text& text, const int& von,
                                           const int& nach, Text& ergebnis) {
    ergebnis = text;
    Bruecke(o, m, AlsText(ergebnis, m), String(text), Enum("eKodierung", von), Enum("eKodierung", nach));
}

void RueckrufFachobjektDatenbestand(void* o, void*, const char* m, ZeptalObjekt* fachobjekt, ZeptalObjekt* datenbestand) {
    Bruecke(o, m, Nichts(), Objekt("Fachobjekt", fachobjekt), Objekt("Datenbestand", datenbestand));
}

bool RueckrufKoordRefSysGibBool(void* o, void*, const char* m, const int& koordRefSys) {
    bool ergebnis = false;
    Bruecke(o, m, AlsBool(ergebnis), Enum("eKoordRefSys", koordRefSys));
    return ergebnis;
}

bool RueckrufKoordinateKoordRefSysBoolGibBool(void* o, void*, const char* m, ZeptalObjekt* koordinate,
                                              const int& koordRefSys, bool wert) {
    bool ergebnis = false;
    Bruecke(o, m, AlsBool(ergebnis), Objekt("Koordinate", koordinate), Enum("eKoordRefSys", koordRefSys), Bool(wert));
    return ergebnis;
}

// The one integer result of 64 bits: read as 32 bits and widened.
long long RueckrufTextGibInt(void* o, void*, const char* m, const Text& text) {
    long long ergebnis = 0;
    Bruecke(o, m, [&ergebnis](PyObject* r) { ergebnis = LiesInt(r); }, String(text));
    return ergebnis;
}

Liste<Text>* RueckrufGibTextliste(void* o, void*, const char* m) { return Textliste(o, m); }

ZeptalObjekt* RueckrufGibObjekt(void* o, void*, const char* m) {
    ZeptalObjekt* ergebnis = nullptr;
    Bruecke(o, m, AlsObjekt(ergebnis));
    return ergebnis;
}

Liste<Text>* RueckrufMetadatenGibTextliste(void* o, void*, const char* m, int art) {
    return Textliste(o, m, Enum("eMetadaten", art));
}

ZeptalObjekt* RueckrufBoolGibObjekt(void* o, void*, const char* m, bool wert) {
    ZeptalObjekt* ergebnis = nullptr;
    Bruecke(o, m, AlsObjekt(ergebnis), Bool(wert));
    return ergebnis;
}

ZeptalObjekt* RueckrufObjektartfilterObjektartfilterGibObjekt(void* o, void*, const char* m, ZeptalObjekt* filter,
                                                             ZeptalObjekt* zweiterFilter) {
    ZeptalObjekt* ergebnis = nullptr;
    Bruecke(o, m, AlsObjekt(ergebnis), Objekt("Objektartfilter", filter), Objekt("Objektartfilter", zweiterFilter));
    return ergebnis;
}

void RueckrufFblVersion(void* o, void*, const char* m, ZeptalObjekt* fblVersion) {
    Bruecke(o, m, Nichts(), Objekt("FblVersion", fblVersion));
}

void RueckrufKodierung(void* o, void*, const char* m, int kodierung) {
    Bruecke(o, m, Nichts(), Enum("eKodierung", kodierung));
}

void RueckrufMetadatenText(void* o, void*, const char* m, int art, const Text& text) {
    Bruecke(o, m, Nichts(), Enum("eMetadaten", art), String(text));
}

void RueckrufKoordRefSys(void* o, void*, const char* m, int koordRefSys) {
    Bruecke(o, m, Nichts(), Enum("eKoordRefSys", koordRefSys));
}

void RueckrufAusgabeTextTextText(void* o, void*, const char* m, ZeptalObjekt* ausgabe, const Text& a, const Text& b,
                                 const Text& c) {
    Bruecke(o, m, Nichts(), Objekt("Ausgabe", ausgabe), String(a), String(b), String(c));
}

void RueckrufBool(void* o, void*, const char* m, bool wert) { Bruecke(o, m, Nichts(), Bool(wert)); }

void RueckrufFloat(void* o, void*, const char* m, float wert) { Bruecke(o, m, Nichts(), Float(wert)); }

void RueckrufInt(void* o, void*, const char* m, int wert) { Bruecke(o, m, Nichts(), Int(wert)); }

void RueckrufSort(void* o, void*, const char* m, int sortierung) { Bruecke(o, m, Nichts(), Enum("eSort", sortierung)); }

void RueckrufDatenbestand(void* o, void*, const char* m, ZeptalObjekt* datenbestand) {
    Bruecke(o, m, Nichts(), Objekt("Datenbestand", datenbestand));
}

// The one bridge that makes the method name into a str of its own, as every library text.
void RueckrufIntTextMeldTyp(void* o, void*, const char* m, int nummer, const Text& text, int typ) {
    if (!KannRufen(o)) return;
    const Brueckenspanne spanne;
    PyObject* name = BaueString(m);
    if (!name) return;
    {
        Argumente argumente;
        argumente << Int(nummer) << String(text) << Enum("eMeldTyp", typ);
        if (argumente.Gut())
            LiesErgebnis(RufeMethode(PyObject_GetAttr(static_cast<PyObject*>(o), name), argumente), Nichts());
    }
    Py_DECREF(name);
}

void RueckrufIntFortTyp(void* o, void*, const char* m, int fortschritt, int typ) {
    Bruecke(o, m, Nichts(), Int(fortschritt), Enum("eFortTyp", typ));
}

void RueckrufIntReferenz(void* o, void*, const char* m, const int& wert) { Bruecke(o, m, Nichts(), Int(wert)); }

float RueckrufGibFloat(void* o, void*, const char* m) {
    float ergebnis = -1.0f;
    Bruecke(o, m, AlsFloat(ergebnis));
    return ergebnis;
}

int RueckrufGibInt(void* o, void*, const char* m) {
    int ergebnis = -1;
    Bruecke(o, m, AlsInt(ergebnis));
    return ergebnis;
}

bool RueckrufGibBool(void* o, void*, const char* m) {
    bool ergebnis = false;
    Bruecke(o, m, AlsBool(ergebnis));
    return ergebnis;
}

void RueckrufOhneArgumente(void* o, void*, const char* m) { Bruecke(o, m, Nichts()); }

// ---- registration --------------------------------------------------------------------------

// One row: when the proxy is that interface, its registration function gets the proxy as the
// interface and the bridges in slot order.
template <class Schnittstelle, auto Registriere, auto... Bruecken>
bool Zeile(ZeptalObjekt* proxy) {
    auto* schnittstelle = dynamic_cast<Schnittstelle*>(proxy);
    if (schnittstelle) Registriere(schnittstelle, Bruecken...);
    return schnittstelle != nullptr;
}

#include "Registrierung.inc"

}  // namespace

void RegistriereRueckrufe(ZeptalObjekt* proxy) {
    for (auto zeile : Registrierung)
        if (zeile(proxy)) return;
}

}  // namespace czeptal
