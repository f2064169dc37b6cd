// What every flat function of the stand-in does first: record the call in the journal and take
// the answer scripted for it, if any.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Datensaetze.h"
#include "Wert.h"
#include "zeptal/ZeptalStdC.h"

namespace pruefstand {

bool ProtokollIstAn();

struct Stehend;  // a standing answer (Pruefstand_AntworteStets)

class Aufruf {
public:
    // Writes the null Fehler that every successful call leaves.
    Aufruf(const char* funktion, ZeptalFehler* fehler);

    // Arguments in the order of the flat call, the library object first.
    Aufruf& Objekt(const ZeptalObjekt* objekt);
    Aufruf& Ganz(std::int64_t wert);
    Aufruf& Vorzeichenlos(std::uint64_t wert);
    Aufruf& Gleitkomma(double wert);
    Aufruf& Text(const CText* text);
    Aufruf& Liste(const Collection* liste, Element element);

    // A scripted outcome: a scripted exception is written to Fehler. Each gives true when an
    // answer was taken, so that the caller returns at once.
    bool Beantworte();
    bool Beantworte(ZeptalObjekt** ergebnis);
    bool Beantworte(CText** ergebnis);
    bool Beantworte(int* ergebnis);
    bool Beantworte(unsigned long long* ergebnis);
    bool Beantworte(double* ergebnis);
    bool Beantworte(float* ergebnis);
    bool Beantworte(ZeptalBool* ergebnis);
    bool Beantworte(Collection** ergebnis, Element element, int typcode);
    // A plain array that the caller sized (the typed GibAlle readers).
    bool BeantworteFeld(void* feld, int anzahl, Element element);

    // For bodies that read the scripted result in their own way: true when an answer was
    // taken; *wert is then the result, or null when an exception was scripted (and written).
    bool Beantworte(const nlohmann::json** wert);

private:
    Aufruf& Notiere(Wert wert);

    ZeptalFehler* fehler_;
    std::optional<nlohmann::json> eigene_;  // a queued answer, taken from the queue
    const nlohmann::json* antwort_ = nullptr;  // that one, or the standing answer's
    Stehend* stehend_ = nullptr;
    std::size_t eintrag_ = SIZE_MAX;
};

// Conversions from the bench's JSON values.
ZeptalObjekt* ObjektAus(const nlohmann::json& wert);
CText* TextAus(const nlohmann::json& wert);              // UTF-8 text into the library's form
std::string LibraryText(std::string_view utf8);           // the same, as characters
Collection* CollectionAus(const nlohmann::json& wert, Element element, int typcode);

// The journal's own form of a library text: decoded back to UTF-8.
std::string Utf8Text(std::string_view library);

}  // namespace pruefstand
