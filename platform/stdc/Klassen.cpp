#include "Klassen.h"

#include <map>

#include "Objektverwaltung.h"

namespace {

std::map<std::string, pruefstand::Fabrik, std::less<>>& Fabriken() {
    static std::map<std::string, pruefstand::Fabrik, std::less<>> fabriken;
    return fabriken;
}

// The 36 exception classes of the library; an object of one of them (or of Ausnahme itself)
// carries code, severity, text and the object it concerns.
constexpr const char* Ausnahmeklassen[] = {
    "Ausnahme", "AbbruchFehler", "ServiceException", "NichtImplementiert", "ObjektGeloescht", "ObjektGesichert",
    "FehlerEintragen", "FehlerEntfernen", "Fehlerbewegen", "FehlerOeffnen", "FehlerSchreiben", "FehlerLesen",
    "UnerlaubterBereich", "ProfilFehler", "NichtInOKSTRAVersion", "FehlerInitialisierung", "EigenschaftFehlt",
    "NurLesen", "EigenschaftNichtKonfiguriert", "SchluesseltabelleErforderlich",
    "SchluesseltabelleGanzErforderlich", "SchluesseltabelleTextErforderlich", "DatumUngueltig",
    "KoordinatensystemUngueltig", "HoehensystemUngueltig", "TypUngueltig", "EndeErreicht", "VersionUngueltig",
    "ObjektartVerschieden", "VersionVerschieden", "PropertyNotAvailable", "InitializationError",
    "ObjectToUriNotAvailable", "UriNotResolved", "IdNotResolved", "MultipleLocalXmlId", "DateConversionError",
};

ZeptalObjekt* ErzeugeAusnahme(const char* klassenname, std::uint64_t identifizierer) {
    return new pruefstand::Ausnahme(klassenname, identifizierer);
}

const bool ausnahmenRegistriert = [] {
    for (const char* name : Ausnahmeklassen) pruefstand::RegistriereKlasse(name, ErzeugeAusnahme);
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

const std::string& KlassennameVon(const ZeptalObjekt* objekt) { return objekt->Daten().klassenname; }

ZeptalObjekt* NeueAusnahme(const std::string& text, const char* klassenname) {
    auto* ausnahme = new Ausnahme(klassenname);
    ausnahme->text = text;
    return ausnahme;
}

}  // namespace pruefstand
