// Text and list records as the library makes and frees them, with live counts for leak checks.
#pragma once

#include <cstdint>
#include <string_view>

#include "zeptal/ZeptalStdC.h"

namespace pruefstand {

// A text record holding the characters (already in the library's form).
CText* NeuerText(std::string_view zeichen);

// A list record of anzahl elements of the given width (4 or 8 bytes), zeroed. A list of
// Typcode_Text owns the text records in its slots.
Collection* NeueCollection(int anzahl, int typcode, int breite);

std::int64_t OffeneTexte();
std::int64_t OffeneCollections();

}  // namespace pruefstand
