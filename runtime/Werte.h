// Single values between Python and the flat interface.
#pragma once

#include "Modul.h"
#include "zeptal/ZeptalStdC.h"

#include <climits>
#include <cstdint>

namespace czeptal {

// Preset of every omitted-argument slot: a value that no caller passes by chance (0x4B4CD64D),
// the same in every slot, so that one comparison tells an omitted argument from a given one.
// Double and float slots hold it as a float holds it: 1263326797 has no exact float, and its
// nearest one, 1263326848, is what a float slot compares with; a double slot takes the same
// value, so that both kinds of slot read alike.
inline constexpr int NichtAngegeben = 1263326797;
inline constexpr float NichtAngegebenFloat = static_cast<float>(NichtAngegeben);
inline constexpr double NichtAngegebenDouble = NichtAngegebenFloat;
static_assert(NichtAngegebenDouble == 1263326848.0);
// What GibEnumWert gives for a missing or unreadable member: the largest signed 32-bit value,
// which no enumeration of the library uses.
inline constexpr int UngueltigerEnumWert = INT_MAX;

template <class T>
inline T* NichtAngegebenZeiger() {
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(NichtAngegeben));
}

bool GibBoolean(PyObject* objekt);
inline PyObject* BaueBoolean(unsigned char wert) { return PyBool_FromLong(wert != 0); }
inline PyObject* BaueInt(int wert) { return PyLong_FromLong(wert); }
inline PyObject* BaueUInt64(unsigned long long wert) { return PyLong_FromUnsignedLongLong(wert); }
inline PyObject* BaueDouble(double wert) { return PyFloat_FromDouble(wert); }
inline PyObject* BaueFloat(float wert) { return PyFloat_FromDouble(wert); }

int GibEnumWert(PyObject* member);
PyObject* BaueEnum(const char* enumKlasse, int wert);

// A new record of Python's UTF-8 text in the library's form, as every text argument takes.
CText* BaueCText(const char* utf8);
// A str of the library's text, its form turned back into UTF-8; null counts as the empty text.
PyObject* BaueString(const char* zeichen);
PyObject* BaueBytes(const char* zeichen);
// The UTF-8 form of a str as the library takes a text, NUL-terminated, or null with the
// exception set. One that holds a NUL is refused as a module function refuses such an argument,
// with the message of the parse unit "s": the library's text would end at it, and the rest
// would be lost without a word.
const char* Utf8Form(PyObject* text);
PyObject* BaueByteArray(ZeptalObjekt* binaerdaten, const char* puffer);

// The character code converted from one eKodierung into another by the process-wide
// transcoder, which the first call makes.
int TranskodiereZeichen(int code, int von, int nach);

inline const char* ZeichenOderNull(const CText* text) { return text ? ZeichenVon(text) : nullptr; }

}  // namespace czeptal
