// Single values between Python and the flat interface.
#pragma once

#include "Modul.h"
#include "zeptal/ZeptalStdC.h"

#include <cstdint>

namespace czeptal {

// Preset of every omitted-argument slot; double and float slots hold it rounded to float.
inline constexpr int NichtAngegeben = 1263326797;
inline constexpr double NichtAngegebenDouble = 1263326848.0;
inline constexpr float NichtAngegebenFloat = 1263326848.0f;
// What GibEnumWert gives for a missing or unreadable member.
inline constexpr int UngueltigerEnumWert = 2147483647;

template <class T>
inline T* NichtAngegebenZeiger() {
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(NichtAngegeben));
}

inline int* SetzeNichtAngegeben(int* slot) {
    *slot = NichtAngegeben;
    return slot;
}

bool GibBoolean(PyObject* objekt);
inline PyObject* BaueBoolean(unsigned char wert) { return PyBool_FromLong(wert != 0); }
inline PyObject* BaueInt(int wert) { return PyLong_FromLong(wert); }
inline PyObject* BaueUInt64(unsigned long long wert) { return PyLong_FromUnsignedLongLong(wert); }
inline PyObject* BaueDouble(double wert) { return PyFloat_FromDouble(wert); }
inline PyObject* BaueFloat(float wert) { return PyFloat_FromDouble(wert); }

int GibEnumWert(PyObject* member);
PyObject* BaueEnum(const char* enumKlasse, int wert);

// zuLibrary true: Python's UTF-8 into the library's form, as every text argument takes.
CText* BaueCText(const char* utf8, bool zuLibrary);
// zuLibrary false: the library's form back into UTF-8; null counts as the empty text.
PyObject* BaueString(const char* zeichen, bool zuLibrary);
PyObject* BaueBytes(const char* zeichen);
PyObject* BaueByteArray(ZeptalObjekt* binaerdaten, const char* puffer);

// The character code converted from one eKodierung into another by the process-wide
// transcoder, which the first call makes.
int TranskodiereZeichen(int code, int von, int nach);

inline const char* ZeichenOderNull(const CText* text) { return text ? ZeichenVon(text) : nullptr; }

}  // namespace czeptal
