// The flat C interface of the class library as the module calls it.
//
// Every operation function takes, in this order: the library object (instance operations), a
// result out-parameter (operations with a result), the Fehler out-parameter, then the arguments.
// The library writes Fehler on every call: null on success, else the exception object.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zeptal/ZeptalObjekt.h"

using ZeptalFehler = ZeptalObjekt*;
using ZeptalBool = unsigned char;  // one byte, as the flat interface passes booleans

// A text record: the characters start at byte 16 and end with a NUL.
struct CText {
    void* kopf;
    std::uint64_t laenge;
};
static_assert(sizeof(CText) == 16);

inline char* ZeichenVon(CText* text) { return reinterpret_cast<char*>(text) + sizeof(CText); }
inline const char* ZeichenVon(const CText* text) { return reinterpret_cast<const char*>(text) + sizeof(CText); }

// A list record: count at byte 0, Typcode at byte 4, the elements from byte 16 (4 bytes for int,
// enum and float values, 8 bytes for everything else).
struct Collection {
    std::int32_t anzahl;
    std::int16_t typcode;
    std::int16_t reserve;
    std::uint64_t art;
};
static_assert(sizeof(Collection) == 16);

template <class T>
inline T* ElementeVon(Collection* liste) { return reinterpret_cast<T*>(reinterpret_cast<char*>(liste) + sizeof(Collection)); }

// The element types of variant values (eTyp), each as X(suffix of its flat functions, C type of
// one value, Typcode); Typcode_KeineDaten below is a value without data.
#define ZEPTAL_ELEMENTTYPEN(X)                                                                  \
    X(int, int, 11) X(double, double, 12) X(float, float, 13) X(bool, ZeptalBool, 14)           \
    X(Datum, ZeptalObjekt*, 15) X(Koordinate, ZeptalObjekt*, 16) X(Text, CText*, 17)            \
    X(Fachobjekt, ZeptalObjekt*, 18) X(Geometrie, ZeptalObjekt*, 19)                            \
    X(Binaerdaten, ZeptalObjekt*, 20) X(UINT64, unsigned long long, 21)

// The Typcodes by name, the only place that holds their values: Typcode_int to Typcode_UINT64
// for the element types above, a value without data, and the lists of object types and of
// properties that the library is handed.
inline constexpr int Typcode_KeineDaten = 10;
#define ZEPTAL_TYPCODE(SUFFIX, T, TYPCODE) inline constexpr int Typcode_##SUFFIX = TYPCODE;
ZEPTAL_ELEMENTTYPEN(ZEPTAL_TYPCODE)
#undef ZEPTAL_TYPCODE
inline constexpr int Typcode_Objektart = 98;
inline constexpr int Typcode_Eigenschaft = 99;

extern "C" {

void ZeptalObjekt_SucheIdentifizierer(ZeptalObjekt** objekt, ZeptalFehler* fehler, unsigned long long identifizierer);
void ZeptalObjekt_Referenziere(ZeptalObjekt* objekt, ZeptalFehler* fehler);
void ZeptalObjekt_Dereferenziere(ZeptalObjekt* objekt, ZeptalFehler* fehler);
void ZeptalObjekt_GibIdentifizierer(ZeptalObjekt* objekt, unsigned long long* identifizierer, ZeptalFehler* fehler);
void ZeptalObjekt_GibKlassenname(ZeptalObjekt* objekt, CText** klassenname, ZeptalFehler* fehler);

CText* ZeptalCErzeugeText(unsigned long long laenge);
void ZeptalCBefreieText(CText** text);
Collection* ErzeugeCollection(int anzahl, int typcode, int art, bool flag);
void VernichteCollection(Collection* liste);

void Binaerdaten_GibAnzahl(ZeptalObjekt* objekt, int* anzahl, ZeptalFehler* fehler);

// Flat functions whose C form no module doc string gives.
void Binaerdaten_GibPuffer(ZeptalObjekt* objekt, const char** puffer, ZeptalFehler* fehler);

// The typed readers of variant values and of their enumerators, four for every element type of
// ZEPTAL_ELEMENTTYPEN above: AnyType_Gib_int (object, out value, out Fehler), AnyType_GibBei_int
// (the same, then the position), AnyType_GibAlle_int (object, out Fehler, then an array that
// the caller sized by AnyType_GibAnzahl; the library fills that many elements) and
// AnyEnumerator_GibObjekt_int (as AnyType_Gib_int), likewise for _double … _UINT64.
#define ZEPTAL_VARIANTWERTLESER(SUFFIX, T, TYPCODE)                                                  \
    void AnyType_Gib_##SUFFIX(ZeptalObjekt* objekt, T* wert, ZeptalFehler* fehler);                 \
    void AnyType_GibBei_##SUFFIX(ZeptalObjekt* objekt, T* wert, ZeptalFehler* fehler, int position); \
    void AnyType_GibAlle_##SUFFIX(ZeptalObjekt* objekt, ZeptalFehler* fehler, T* feld);             \
    void AnyEnumerator_GibObjekt_##SUFFIX(ZeptalObjekt* objekt, T* wert, ZeptalFehler* fehler);
ZEPTAL_ELEMENTTYPEN(ZEPTAL_VARIANTWERTLESER)
#undef ZEPTAL_VARIANTWERTLESER

}
