// Library objects by class name: the classes the stand-in implements, and plain objects for
// every other name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Wert.h"
#include "zeptal/ZeptalObjekt.h"

namespace pruefstand {

using Fabrik = ZeptalObjekt* (*)(const char* klassenname, std::uint64_t identifizierer);

// Classes with behaviour of their own register a factory (from a static initialiser).
void RegistriereKlasse(const char* klassenname, Fabrik fabrik);

// A new object of that class name (identifier 0: the next free one). Never a proxy.
ZeptalObjekt* ErzeugeObjekt(const std::string& klassenname, std::uint64_t identifizierer = 0);

std::uint64_t IdentifiziererVon(const ZeptalObjekt* objekt);
const std::string& KlassennameVon(const ZeptalObjekt* objekt);

// A library exception object.
class Ausnahme : public ZeptalObjekt {
public:
    explicit Ausnahme(const char* klassenname, std::uint64_t identifizierer = 0) : ZeptalObjekt(klassenname, identifizierer) {}
    int code = 0;
    int schwere = 0;
    std::string text;             // library form
    std::uint64_t objekt = 0;     // identifier of the object concerned, 0 for none
};

// An exception object for the stand-in's own failures (class "Ausnahme").
ZeptalObjekt* NeueAusnahme(const std::string& text, const char* klassenname = "Ausnahme");

// An enumerator of that class name that walks the given elements (bench values).
ZeptalObjekt* ErzeugeAufzaehlung(const std::string& klassenname, const nlohmann::json& elemente);
// The same over stored values (an object by its identifier).
ZeptalObjekt* ErzeugeAufzaehlung(const std::string& klassenname, std::vector<Wert> elemente);

}  // namespace pruefstand
