// The library side that every peer of the benchmark needs, written once: the same flat calls
// the module makes around an operation (look-up, reference, identifier, class name) under a lock
// of the same kind, so that the peers differ from the module only in their Python side.
#pragma once

#include <cstring>
#include <string>

#include "KritischerAbschnitt.h"
#include "zeptal/Text.h"
#include "zeptal/ZeptalStdC.h"
#include "zeptal/ZeptalStdCFunktionen.h"

namespace vergleich {

inline czeptal::KritischerAbschnitt& Sperre() {
    static czeptal::KritischerAbschnitt sperre;
    return sperre;
}

// The object with that identifier, or null.
inline ZeptalObjekt* Suche(unsigned long long identifizierer) {
    ZeptalObjekt* objekt = nullptr;
    ZeptalFehler fehler;
    ZeptalObjekt_SucheIdentifizierer(&objekt, &fehler, identifizierer);
    return fehler ? nullptr : objekt;
}

// One reference for a new wrapper; its identifier and class name. False when the library failed.
inline bool Uebernimm(ZeptalObjekt* objekt, unsigned long long& identifizierer, std::string& klasse) {
    czeptal::AbschnittSperre sperre(Sperre());
    ZeptalFehler fehler;
    ZeptalObjekt_Referenziere(objekt, &fehler);
    if (fehler) return false;
    ZeptalObjekt_GibIdentifizierer(objekt, &identifizierer, &fehler);
    CText* text = nullptr;
    if (!fehler) ZeptalObjekt_GibKlassenname(objekt, &text, &fehler);
    if (fehler || !text) {
        ZeptalObjekt_Dereferenziere(objekt, &fehler);
        return false;
    }
    klasse.assign(ZeichenVon(text));
    ZeptalCBefreieText(&text);
    return true;
}

inline void GibZurueck(ZeptalObjekt* objekt) {
    czeptal::AbschnittSperre sperre(Sperre());
    ZeptalFehler fehler;
    ZeptalObjekt_Dereferenziere(objekt, &fehler);
}

// The class name of an exception object ("ObjektGeloescht"); empty when it has none.
inline std::string Klassenname(ZeptalObjekt* objekt) {
    CText* text = nullptr;
    ZeptalFehler fehler;
    ZeptalObjekt_GibKlassenname(objekt, &text, &fehler);
    std::string name = !fehler && text ? ZeichenVon(text) : "";
    ZeptalCBefreieText(&text);
    return name;
}

// Python's UTF-8 into a library text, as every text argument takes it.
inline CText* BibliotheksText(const char* utf8) {
    const Text umgewandelt = transscript(Text(utf8), true);
    CText* text = ZeptalCErzeugeText(umgewandelt.size());
    std::memcpy(ZeichenVon(text), umgewandelt.c_str(), umgewandelt.size());
    return text;
}

// A library text back into UTF-8.
inline Text Utf8(const CText* text) { return transscript(Text(text ? ZeichenVon(text) : ""), false); }

// What an omitted double argument holds, as the module presets it.
inline constexpr double NichtAngegebenDouble = 1263326848.0;

}  // namespace vergleich
