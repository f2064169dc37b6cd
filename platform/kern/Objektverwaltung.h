// The stand-in's bookkeeping of library objects: identifiers, references and class names.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Wert.h"
#include "zeptal/ZeptalObjekt.h"

struct ZeptalObjektDaten {
    std::uint64_t identifizierer = 0;
    std::int64_t referenzen = 0;
    std::string klassenname;
    // What the object's setters stored, by operation ("Kanalnummer"), for its getters to give back.
    std::map<std::string, pruefstand::Wert, std::less<>> ablage;
};

namespace zeptal_kern {

// Identifiers start above 2^32, so that a truncation to 32 bits names nothing.
inline constexpr std::uint64_t ErsterIdentifizierer = (std::uint64_t{1} << 32) + 1;

ZeptalObjekt* SucheObjekt(std::uint64_t identifizierer);
bool IstVergeben(std::uint64_t identifizierer);
// Whether the pointer is a library object alive now; it is not dereferenced.
bool IstObjekt(const void* zeiger);

// Text lists alive (made by the accessor and not yet released): for leak checks.
std::int64_t OffeneTextlisten();

// One reference more; the count the object had before.
std::int64_t Referenziere(ZeptalObjekt* objekt);
// One reference fewer. The object is destroyed when its last reference goes; false when it
// held none to give back.
bool Dereferenziere(ZeptalObjekt* objekt);

// A library object that is nothing but its class name: what the library gives for classes
// the stand-in does not implement.
class SchlichtesObjekt : public ZeptalObjekt {
public:
    explicit SchlichtesObjekt(const char* klassenname, std::uint64_t identifizierer = 0)
        : ZeptalObjekt(klassenname, identifizierer) {}
};

}  // namespace zeptal_kern
