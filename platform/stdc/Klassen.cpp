/*
 * Keeps a table of factories by class name and makes library objects from it. Registration runs
 * from static initialisers, here and in Konverter.cpp; creation looks the name up and falls back
 * to a plain object, so an unknown name is no error. Registering a name twice leaves the later
 * factory in force.
 */
#include "Klassen.h"

#include <map>

#include "Objektverwaltung.h"
#include "zeptal/Ausnahmeklassen.h"

namespace {

std::map<std::string, pruefstand::Fabrik, std::less<>>& Fabriken() {
    // Built on first use, so a static initialiser in another file finds a constructed map whatever
    // the order in which the files are initialised.
    static std::map<std::string, pruefstand::Fabrik, std::less<>> fabriken;
    return fabriken;
}

ZeptalObjekt* ErzeugeAusnahme(const char* klassenname, std::uint64_t identifizierer) {
    return new pruefstand::Ausnahme(klassenname, identifizierer);
}

// An object of one of the library's exception classes (or of Ausnahme itself) carries code,
// severity, text and the object it concerns.
const bool ausnahmenRegistriert = [] {
    pruefstand::RegistriereKlasse("Ausnahme", ErzeugeAusnahme);
#define ZEPTAL_AUSNAHMEKLASSE(KLASSE) pruefstand::RegistriereKlasse(KLASSE, ErzeugeAusnahme);
    ZEPTAL_AUSNAHMEKLASSEN(ZEPTAL_AUSNAHMEKLASSE)
#undef ZEPTAL_AUSNAHMEKLASSE
    return true;
}();

}  // namespace

namespace pruefstand {

void RegistriereKlasse(const char* klassenname, Fabrik fabrik) { Fabriken()[klassenname] = fabrik; }

ZeptalObjekt* ErzeugeObjekt(const std::string& klassenname, std::uint64_t identifizierer) {
    auto& fabriken = Fabriken();
    auto it = fabriken.find(klassenname);
    if (it != fabriken.end()) return it->second(klassenname.c_str(), identifizierer);
    return new zeptal_kern::SchlichtesObjekt(klassenname.c_str(), identifizierer);
}

std::uint64_t IdentifiziererVon(const ZeptalObjekt* objekt) { return objekt ? objekt->Daten().identifizierer : 0; }

// Needs an object: unlike IdentifiziererVon, it has no answer for null.
const std::string& KlassennameVon(const ZeptalObjekt* objekt) { return objekt->Daten().klassenname; }

ZeptalObjekt* NeueAusnahme(const std::string& text, const char* klassenname) {
    auto* ausnahme = new Ausnahme(klassenname);
    ausnahme->text = text;
    return ausnahme;
}

}  // namespace pruefstand
