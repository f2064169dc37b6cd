#include "Werte.h"

#include <climits>
#include <cstring>

#include "Ausnahmen.h"
#include "Objekte.h"
#include "zeptal/Text.h"
#include "zeptal/Transkodierer.h"

namespace czeptal {
namespace {

PyObject* WertName() {
    // Created once and kept for the life of the process, so callers borrow it and must not release
    // it.
    static PyObject* name = PyUnicode_InternFromString("_value_");
    return name;
}

void EnumFehler(const char* ende) { MethodenFehler("BaueEnum", ende); }

}  // namespace

bool GibBoolean(PyObject* objekt) {
    const int wahr = PyObject_IsTrue(objekt);
    if (wahr < 0) {
        MethodenFehler("GibBoolean", " failed to obtain bool object");
        return false;
    }
    return wahr != 0;
}

int GibEnumWert(PyObject* member) {
    if (!member) return UngueltigerEnumWert;
    PyObject* wert = PyObject_GetAttr(member, WertName());
    if (!wert) return UngueltigerEnumWert;
    int ueberlauf = 0;
    // A value that is no int becomes LLONG_MIN, which the range check below then rejects.
    const long long zahl = PyLong_Check(wert) ? PyLong_AsLongLongAndOverflow(wert, &ueberlauf) : LLONG_MIN;
    Py_DECREF(wert);
    // The overflow flag needs its own test: for 2**70 the conversion returns -1, which would pass
    // as a valid int. 3000000000 fits a long long without overflow and is caught by INT_MAX.
    if (ueberlauf || zahl < INT_MIN || zahl > INT_MAX) return UngueltigerEnumWert;
    return static_cast<int>(zahl);
}

PyObject* BaueEnum(const char* enumKlasse, int wert) {
    PyObject* klasse = nullptr;
    if (Paketnamensraum) {
        // PyDict_GetItem gives a borrowed reference, and null without an exception for an absent
        // key.
        if (PyObject* schluessel = Namensschluessel(enumKlasse)) klasse = PyDict_GetItem(Paketnamensraum, schluessel);
        else PyErr_Clear();
    }
    if (!klasse) {
        EnumFehler(" failed to obtain enum object");
        return nullptr;
    }
    if (!PyCallable_Check(klasse)) {
        EnumFehler(" cannot call enum object");
        return nullptr;
    }
    // The call below can run Python code that replaces the dictionary entry, so the class is held
    // by a reference of its own until it returns.
    Py_INCREF(klasse);
    PyObject* zahl = PyLong_FromLong(wert);
    PyObject* member = zahl ? PyObject_CallOneArg(klasse, zahl) : nullptr;
    Py_XDECREF(zahl);
    Py_DECREF(klasse);
    if (!member) EnumFehler(" failed to call enum object");
    return member;
}

CText* BaueCText(const char* utf8) {
    const Text umgewandelt = transscript(Text(utf8), true);
    CText* text = ZeptalCErzeugeText(umgewandelt.size());
    std::memcpy(ZeichenVon(text), umgewandelt.c_str(), umgewandelt.size());
    return text;
}

PyObject* BaueString(const char* zeichen) {
    // A Text is made from characters only; a missing text is the empty one.
    const Text umgewandelt = transscript(zeichen ? Text(zeichen) : Text(), false);
    // The explicit length keeps embedded zero bytes; the null error mode is strict, so malformed
    // UTF-8 gives null with a Python exception set.
    return PyUnicode_DecodeUTF8(umgewandelt.c_str(), static_cast<Py_ssize_t>(umgewandelt.size()), nullptr);
}

// Copies up to the first zero byte; data that may contain zeros needs the counted BaueByteArray.
PyObject* BaueBytes(const char* zeichen) { return PyBytes_FromString(zeichen ? zeichen : ""); }

const char* Utf8Form(PyObject* text) {
    Py_ssize_t laenge;
    const char* utf8 = PyUnicode_AsUTF8AndSize(text, &laenge);
    if (utf8 && std::strlen(utf8) != static_cast<std::size_t>(laenge)) {
        PyErr_SetString(PyExc_ValueError, "embedded null character");
        return nullptr;
    }
    return utf8;
}

PyObject* BaueByteArray(ZeptalObjekt* binaerdaten, const char* puffer) {
    int anzahl = 0;
    ZeptalFehler fehler;
    Binaerdaten_GibAnzahl(binaerdaten, &anzahl, &fehler);
    if (!PruefeFehler(fehler)) return nullptr;
    if (anzahl < 0) {
        MethodenFehler("BaueByteArray", " got a negative byte count");
        return nullptr;
    }
    // No buffer holds no bytes, whatever the count says; a null source would not be read at
    // all but leave the bytearray's own memory as it came.
    return puffer ? PyByteArray_FromStringAndSize(puffer, anzahl) : PyByteArray_FromStringAndSize(nullptr, 0);
}

int TranskodiereZeichen(int code, int von, int nach) {
    if (!Zeichentranskodierer) {
        AbschnittSperre sperre(GibModulSperre());
        if (!Zeichentranskodierer) Zeichentranskodierer = IconvTranskodierer::Erzeuge();
    }
    return Zeichentranskodierer->Transkodiere(code, von, nach);
}

}  // namespace czeptal
