/*
 * Allocates and frees the flat text and list records and keeps a running count of those still
 * live. NeuerText goes through ZeptalCErzeugeText and ErzeugeCollection through NeueCollection, so
 * each record is counted once when made and once when freed. A text record carries a mark that is
 * checked before it is freed, and freeing a list of texts frees the texts in its slots first.
 */
#include "Datensaetze.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::int64_t offeneTexte = 0;
std::int64_t offeneCollections = 0;

// Tells a record of this library from a stray pointer when it is freed.
constexpr std::uintptr_t TextKennung = 0x5A54585421ull;

}  // namespace

namespace pruefstand {

CText* NeuerText(std::string_view zeichen) {
    CText* text = ZeptalCErzeugeText(zeichen.size());
    std::memcpy(ZeichenVon(text), zeichen.data(), zeichen.size());
    return text;
}

Collection* NeueCollection(int anzahl, int typcode, int breite) {
    // A negative count makes an empty list; cast to size_t it would ask for a huge block. Three
    // elements of 8 bytes take the header plus 24 bytes.
    if (anzahl < 0) anzahl = 0;
    const std::size_t groesse = sizeof(Collection) + static_cast<std::size_t>(anzahl) * breite;
    auto* liste = static_cast<Collection*>(std::calloc(1, groesse));
    if (!liste) throw std::bad_alloc();
    liste->anzahl = anzahl;
    liste->typcode = static_cast<std::int16_t>(typcode);
    liste->reserve = static_cast<std::int16_t>(breite);
    ++offeneCollections;
    return liste;
}


std::int64_t OffeneTexte() { return offeneTexte; }
std::int64_t OffeneCollections() { return offeneCollections; }

}  // namespace pruefstand

extern "C" {

CText* ZeptalCErzeugeText(unsigned long long laenge) {
    // One byte more than asked, zeroed: the library's texts always end with a NUL.
    auto* text = static_cast<CText*>(std::calloc(1, sizeof(CText) + laenge + 1));
    if (!text) throw std::bad_alloc();
    text->kopf = reinterpret_cast<void*>(TextKennung);
    text->laenge = laenge;
    ++offeneTexte;
    return text;
}

void ZeptalCBefreieText(CText** text) {
    if (!text || !*text) return;
    if (reinterpret_cast<std::uintptr_t>((*text)->kopf) != TextKennung) std::abort();  // not ours: fail loudly
    (*text)->kopf = nullptr;
    std::free(*text);
    *text = nullptr;
    --offeneTexte;
}

Collection* ErzeugeCollection(int anzahl, int typcode, int /*art*/, bool /*flag*/) {
    return pruefstand::NeueCollection(anzahl, typcode, 8);
}

void VernichteCollection(Collection* liste) {
    if (!liste) return;
    // NeueCollection left the slot width in reserve; only 8-byte slots can hold the owned text
    // pointers. Slots never filled are null, which ZeptalCBefreieText skips.
    if (liste->typcode == Typcode_Text && liste->reserve == 8) {
        CText** texte = ElementeVon<CText*>(liste);
        for (int i = 0; i < liste->anzahl; ++i) ZeptalCBefreieText(&texte[i]);
    }
    std::free(liste);
    --offeneCollections;
}

}
