// Binary data: a buffer of bytes, which a scripted text answer to Binaerdaten_GibPuffer fills.
#include <nlohmann/json.hpp>

#include "Aufruf.h"
#include "Binaerdaten.h"
#include "Klassen.h"

using namespace pruefstand;

namespace {

const bool registriert = [] {
    RegistriereKlasse("Binaerdaten", [](const char* name, std::uint64_t id) -> ZeptalObjekt* { return new Binaerdaten(name, id); });
    return true;
}();

}  // namespace

extern "C" {

void Binaerdaten_GibPuffer(ZeptalObjekt* objekt, const char** puffer, ZeptalFehler* fehler) {
    Aufruf a("Binaerdaten_GibPuffer", fehler);
    a.Objekt(objekt);
    auto* daten = dynamic_cast<Binaerdaten*>(objekt);
    const nlohmann::json* wert = nullptr;
    if (a.Beantworte(&wert)) {
        if (!wert) return;
        // null is a null pointer, as everywhere on the bench
        if (wert->is_null()) {
            *puffer = nullptr;
            return;
        }
        if (daten && wert->is_string()) daten->puffer = LibraryText(wert->get<std::string>());
    }
    *puffer = daten ? daten->puffer.data() : "";
}

void Binaerdaten_GibAnzahl(ZeptalObjekt* objekt, int* anzahl, ZeptalFehler* fehler) {
    Aufruf a("Binaerdaten_GibAnzahl", fehler);
    a.Objekt(objekt);
    if (a.Beantworte(anzahl)) return;
    auto* daten = dynamic_cast<Binaerdaten*>(objekt);
    *anzahl = daten ? static_cast<int>(daten->puffer.size()) : 0;
}

}
