// Text and list records as the library makes and frees them, with live counts for leak checks.
#pragma once

#include <cstdint>
#include <string_view>

#include "zeptal/ZeptalStdC.h"

namespace pruefstand {

// Element kinds of list results and plain arrays.
enum class Element : std::uint8_t { Int, UInt64, Double, Float, Bool, Text, Objekt };

// What the elements of a collection of this Typcode are: the type of a variant element of that
// code, and an object for every other code (the lists of object types and of properties).
Element ElementVon(int typcode);

// A text record holding the characters (already in the library's form).
CText* NeuerText(std::string_view zeichen);

// A list record of anzahl elements of the given width (4 or 8 bytes), zeroed. A list of
// Typcode_Text owns the text records in its slots. A list of objects that ErzeugeCollection
// made must hold live objects or nulls when it is released.
Collection* NeueCollection(int anzahl, int typcode, int breite);

std::int64_t OffeneTexte();
std::int64_t OffeneCollections();

}  // namespace pruefstand
