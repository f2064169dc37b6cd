#include "Listen.h"

#include <cstring>
#include <memory>

#include "Objekte.h"
#include "Werte.h"

namespace czeptal {
namespace {

constexpr const char* ListeNichtErzeugt = "CZeptal: Could not create new PyList object";

// The common shape of the list builders: a list of anzahl elements, element i made by baue(i);
// the first element that cannot be made ends it with that element's error.
template <class Baue>
PyObject* BaueListe(int anzahl, Baue&& baue) {
    // A negative count gives an empty list, and the loop below then does not run.
    PyObject* liste = PyList_New(anzahl < 0 ? 0 : anzahl);
    if (!liste) {
        SetzeFehler(ListeNichtErzeugt);
        return nullptr;
    }
    for (int i = 0; i < anzahl; ++i) {
        PyObject* element = baue(i);
        if (!element) {
            // The list may go half filled: its remaining slots are still null, and its release
            // skips them.
            Py_DECREF(liste);
            return nullptr;
        }
        // The list takes over the element's reference, so it is not released here.
        PyList_SET_ITEM(liste, i, element);
    }
    return liste;
}

}  // namespace

bool TypcodePasst(const Collection* liste, Elemente elemente) {
    if (AnzahlVon(liste) <= 0) return true;  // nothing to misread
    const int code = liste->typcode;
    switch (elemente) {
        case Elemente::Texte: return code == Typcode_Text;
        case Elemente::Ganzzahlen: return code == Typcode_int;
        // A list of any class holds object pointers; only the codes of plain values, texts and
        // no data say that it holds something else.
        case Elemente::Objekte:
            return code < Typcode_KeineDaten || (code > Typcode_bool && code != Typcode_Text && code != Typcode_UINT64);
    }
    return false;
}

bool PasstZu(const Collection* liste, Elemente elemente, const char* bauer) {
    const bool passt = TypcodePasst(liste, elemente);
    if (!passt)
        PyErr_Format(Fehlertyp(), "CZeptal: Method %s cannot read a collection of Typcode %d", bauer, liste->typcode);
    return passt;
}

// With a count of 0 the array is not touched. A missing collection, null from ElementeOderNull and
// 0 from AnzahlVon, therefore becomes an empty list; this holds for the other array builders too.
PyObject* BaueListeString(CText* const* texte, int anzahl) {
    return BaueListe(anzahl, [&](int i) { return BaueString(ZeichenOderNull(texte[i])); });
}

PyObject* BaueListeInt(const int* werte, int anzahl) {
    return BaueListe(anzahl, [&](int i) { return BaueInt(werte[i]); });
}

PyObject* BaueListeUInt64(const unsigned long long* werte, int anzahl) {
    return BaueListe(anzahl, [&](int i) { return BaueUInt64(werte[i]); });
}

PyObject* BaueListeDouble(const double* werte, int anzahl) {
    return BaueListe(anzahl, [&](int i) { return BaueDouble(werte[i]); });
}

PyObject* BaueListeFloat(const float* werte, int anzahl) {
    return BaueListe(anzahl, [&](int i) { return BaueFloat(werte[i]); });
}

PyObject* BaueListeBoolean(const unsigned char* werte, int anzahl) {
    return BaueListe(anzahl, [&](int i) { return BaueBoolean(werte[i]); });
}

PyObject* BaueListeEnum(const char* enumKlasse, const int* werte, int anzahl) {
    return BaueListe(anzahl, [&](int i) { return BaueEnum(enumKlasse, werte[i]); });
}

// Every element's reference is taken before the first wrapper is built (see ReferenziereAlle),
// as a single result's is before its one; those not handed over go back when a wrapper fails. So
// do those of the proxies among the elements: each is handed over as its own Python object,
// whose release gives nothing back when the failed list goes. They are marked as they come, in
// an array made only for a list that has one; it is kept while wrappers are made (see
// VerkettetGenullt).
PyObject* BaueListeObjekt(const char* deklarierteKlasse, ZeptalObjekt* const* objekte, int anzahl) {
    if (!ReferenziereAlle(deklarierteKlasse, objekte, anzahl)) return nullptr;
    int uebergeben = 0;
    std::unique_ptr<bool[], decltype(&detail::GibVerkettetFrei)> proxys(nullptr, &detail::GibVerkettetFrei);
    PyObject* liste = BaueListe(anzahl, [&](int i) {
        uebergeben = i + 1;
        bool proxy = false;
        PyObject* element = BaueReferenziert(deklarierteKlasse, objekte[i], &proxy);
        if (proxy && !proxys) proxys.reset(static_cast<bool*>(detail::VerkettetGenullt(anzahl * sizeof(bool))));
        if (proxy && !proxys) {
            Py_DECREF(element);
            GibReferenzenZurueck(objekte + i, 1);
            return PyErr_NoMemory();
        }
        if (proxy) proxys[i] = true;
        return element;
    });
    if (!liste) {
        for (int i = 0; proxys && i < uebergeben; ++i)
            if (proxys[i]) GibReferenzenZurueck(objekte + i, 1);
        GibReferenzenZurueck(objekte + uebergeben, anzahl - uebergeben);
    }
    return liste;
}

// The first element keeps its number type and the second becomes a bool: the int pair 7, 0 gives
// [7, False]. A null collection counts as 0 elements and is refused like any other wrong count.
PyObject* BaueListePaar(const Collection* paar) {
    if (AnzahlVon(paar) != 2) {
        SetzeFehler("CZeptal: Could not create new PyList object, pair needs 2 elements");
        return nullptr;
    }
    Collection* c = const_cast<Collection*>(paar);
    PyObject* wert;
    bool flagge;
    switch (paar->typcode) {
        case Typcode_int:
            wert = BaueInt(ElementeVon<int>(c)[0]);
            flagge = ElementeVon<int>(c)[1] != 0;
            break;
        case Typcode_double:
            wert = BaueDouble(ElementeVon<double>(c)[0]);
            flagge = ElementeVon<double>(c)[1] != 0.0;
            break;
        case Typcode_float:
            wert = BaueFloat(ElementeVon<float>(c)[0]);
            flagge = ElementeVon<float>(c)[1] != 0.0f;
            break;
        case Typcode_UINT64:
            wert = BaueUInt64(ElementeVon<unsigned long long>(c)[0]);
            flagge = ElementeVon<unsigned long long>(c)[1] != 0;
            break;
        default:
            PyErr_Format(Fehlertyp(), "CZeptal: Could not create new PyList object, pair of Typcode %d is not supported",
                         static_cast<int>(paar->typcode));
            return nullptr;
    }
    if (!wert) return nullptr;
    PyObject* liste = PyList_New(2);
    if (!liste) {
        Py_DECREF(wert);
        SetzeFehler(ListeNichtErzeugt);
        return nullptr;
    }
    // From here the list owns wert; before this point a failure has to release it separately.
    PyList_SET_ITEM(liste, 0, wert);
    PyList_SET_ITEM(liste, 1, PyBool_FromLong(flagge));
    return liste;
}

std::string GibKlassennameVonPython(PyObject* objekt) {
    if (!objekt) return "<null>";
    PyObject* klasse = PyObject_GetAttrString(objekt, "__class__");
    if (!klasse) {
        if (!UnterbrechungSteht()) PyErr_Clear();
        return "<null>";
    }
    // A text with a NUL counts as none, as a text without a UTF-8 form does: cut at it, it
    // could read as a class it is not.
    std::string text = "<null>";
    if (PyUnicode_Check(klasse)) {
        if (const char* utf8 = Utf8Form(klasse)) text = utf8;
        else PyErr_Clear();
    }
    Py_DECREF(klasse);
    return text;
}

bool BaueCollection(PyObject* liste, int typcode, int art, const char* erwarteteKlasse, Objektsammlung& sammlung) {
    if (!liste) return true;
    if (!PyList_Check(liste)) {
        SetzeFehler("CZeptal: Need PyList object");
        return false;
    }
    const Py_ssize_t anzahl = PyList_GET_SIZE(liste);
    if (anzahl == 0) return true;
    sammlung.collection = ErzeugeCollection(static_cast<int>(anzahl), typcode, art, true);
    const std::string erwartet = std::string("zeptal.") + erwarteteKlasse;
    unsigned long long* slots = ElementeVon<unsigned long long>(sammlung.collection);
    for (Py_ssize_t i = 0; i < anzahl; ++i) {
        PyObject* element = PyList_GET_ITEM(liste, i);
        Py_INCREF(element);
        const std::string klasse = GibKlassennameVonPython(element);
        bool gelesen = false;
        if (klasse != erwartet) {
            if (!UnterbrechungSteht())
                PyErr_Format(Fehlertyp(), "CZeptal: Data type %s ist not supported.", klasse.c_str());
        } else {
            gelesen = LiesObjektArgument(element, slots[i]);
        }
        Py_DECREF(element);
        if (!gelesen) return false;
        sammlung.gelesen = static_cast<int>(i) + 1;
        // Reading an item runs package code, which may change the list under our hands. A list
        // that is no longer the size it was counted at is refused, grown or shrunk, by whichever
        // item, the last one too: what was read would not be the list that the caller sees.
        if (PyList_GET_SIZE(liste) != anzahl) {
            SetzeFehler("CZeptal: List changed size during conversion");
            return false;
        }
    }
    return true;
}

bool LoeseCollectionAuf(Objektsammlung& sammlung) {
    if (!sammlung.collection) return true;
    const auto* identifizierer = ElementeVon<unsigned long long>(sammlung.collection);
    ZeptalObjekt** objekte = ElementeVon<ZeptalObjekt*>(sammlung.collection);
    for (int& i = sammlung.gefunden; i < sammlung.gelesen; ++i) {
        // The same 8 bytes: the identifier is read before the object takes its place.
        if (!(objekte[i] = SucheObjekt(identifizierer[i], false))) return false;
    }
    return true;
}

void VernichteSammlung(Objektsammlung& sammlung) {
    if (Collection* collection = sammlung.collection) {
        ZeptalObjekt** objekte = ElementeVon<ZeptalObjekt*>(collection);
        for (int i = sammlung.gefunden; i < collection->anzahl; ++i) objekte[i] = nullptr;
        VernichteCollection(collection);
    }
    sammlung = {};
}

}  // namespace czeptal
