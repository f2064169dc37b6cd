// Whole lists: library collections and plain arrays into Python lists, Python lists of wrappers
// into collections.
#pragma once

#include "Modul.h"
#include "zeptal/ZeptalStdC.h"

#include <string>

namespace czeptal {

PyObject* BaueListeString(CText* const* texte, int anzahl);
PyObject* BaueListeInt(const int* werte, int anzahl);
PyObject* BaueListeUInt64(const unsigned long long* werte, int anzahl);
PyObject* BaueListeDouble(const double* werte, int anzahl);
PyObject* BaueListeFloat(const float* werte, int anzahl);
PyObject* BaueListeBoolean(const unsigned char* werte, int anzahl);
PyObject* BaueListeEnum(const char* enumKlasse, const int* werte, int anzahl);
PyObject* BaueListeObjekt(const char* deklarierteKlasse, ZeptalObjekt* const* objekte, int anzahl);
// [value, flag] from a two-element collection of Typcode 11, 12, 13 or 21.
PyObject* BaueListePaar(const Collection* paar);

// An object-list argument on its way to the library. Reading the items runs Python code, so
// their slots first hold the identifiers; LoeseCollectionAuf then finds the objects in place,
// right before the library call (see LiesIdentifizierer). gelesen items are read, the first
// gefunden of them found.
struct Objektsammlung {
    Collection* collection = nullptr;
    int gelesen = 0;
    int gefunden = 0;
    operator Collection*() const { return collection; }
};

// Reads the wrappers of the list, every item of the expected class, into a new collection; no
// collection for null and for an empty list. False, with an error raised, when the list is
// unusable: the collection then holds the items read before the one that failed, so that a
// missing object among them can still be told.
bool BaueCollection(PyObject* liste, int typcode, int art, const char* erwarteteKlasse, Objektsammlung& sammlung);
// Finds the objects of the items read and not yet found; false, with an error raised, at the
// first identifier that names no object.
bool LoeseCollectionAuf(Objektsammlung& sammlung);
// Releases the collection; a slot that holds no object yet is emptied first, as the library
// takes every element of an object list for an object.
void VernichteSammlung(Objektsammlung& sammlung);

// The text of the object's __class__ attribute; "<null>" when there is none, or none that the
// library could take whole. An interruption that reading it raised stays pending.
std::string GibKlassennameVonPython(PyObject* objekt);

// What the elements of a list result are, as its builder reads them.
enum class Elemente { Texte, Ganzzahlen, Objekte };

// Whether the collection's Typcode says that its elements are what the builder reads; false,
// with CZeptal.error raised, when a collection with elements says otherwise. TypcodePasst asks
// the same and raises nothing.
bool PasstZu(const Collection* liste, Elemente elemente, const char* bauer);
bool TypcodePasst(const Collection* liste, Elemente elemente);

// The elements of a list result, and its count (0 when the library gave no collection).
template <class T>
inline T* ElementeOderNull(Collection* liste) { return liste ? ElementeVon<T>(liste) : nullptr; }
inline int AnzahlVon(const Collection* liste) { return liste ? liste->anzahl : 0; }

}  // namespace czeptal
