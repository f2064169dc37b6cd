#include "Datensaetze.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "Bibliotheksfehler.h"
#include "Objektverwaltung.h"

namespace {

std::int64_t offeneTexte = 0;
std::int64_t offeneCollections = 0;

// Tells a record of this library from a stray pointer when it is freed.
constexpr std::uintptr_t TextKennung = 0x5A54585421ull;
// Marks, in the word after count and Typcode, a list that ErzeugeCollection made for a caller
// to fill.
constexpr std::uint64_t ZuFuellen = 0x5A46554C4Cull;

}  // namespace

namespace pruefstand {

namespace {

template <class T>
constexpr Element ElementAls() {
    if constexpr (std::is_same_v<T, int>) return Element::Int;
    else if constexpr (std::is_same_v<T, double>) return Element::Double;
    else if constexpr (std::is_same_v<T, float>) return Element::Float;
    else if constexpr (std::is_same_v<T, ZeptalBool>) return Element::Bool;
    else if constexpr (std::is_same_v<T, CText*>) return Element::Text;
    else if constexpr (std::is_same_v<T, unsigned long long>) return Element::UInt64;
    else return Element::Objekt;
}

}  // namespace

Element ElementVon(int typcode) {
    switch (typcode) {
#define PRUEFSTAND_ELEMENT(SUFFIX, T, TYPCODE) \
    case TYPCODE: return ElementAls<T>();
        ZEPTAL_ELEMENTTYPEN(PRUEFSTAND_ELEMENT)
#undef PRUEFSTAND_ELEMENT
        default: return Element::Objekt;
    }
}

CText* NeuerText(std::string_view zeichen) {
    CText* text = ZeptalCErzeugeText(zeichen.size());
    std::memcpy(ZeichenVon(text), zeichen.data(), zeichen.size());
    return text;
}

Collection* NeueCollection(int anzahl, int typcode, int breite) {
    if (anzahl < 0) anzahl = 0;
    const std::size_t groesse = sizeof(Collection) + static_cast<std::size_t>(anzahl) * breite;
    auto* liste = static_cast<Collection*>(std::calloc(1, groesse));
    if (!liste) zeptal_kern::KeinSpeicher("NeueCollection");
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
    if (!text) zeptal_kern::KeinSpeicher("ZeptalCErzeugeText");
    text->kopf = reinterpret_cast<void*>(TextKennung);
    text->laenge = laenge;
    ++offeneTexte;
    return text;
}

void ZeptalCBefreieText(CText** text) {
    if (!text || !*text) return;
    if (reinterpret_cast<std::uintptr_t>((*text)->kopf) != TextKennung) {  // not ours: fail loudly
        std::fprintf(stderr, "ZeptalCBefreieText: no text of this library at %p, its first word is %p\n",
                     static_cast<void*>(*text), (*text)->kopf);
        std::abort();
    }
    (*text)->kopf = nullptr;
    std::free(*text);
    *text = nullptr;
    --offeneTexte;
}

Collection* ErzeugeCollection(int anzahl, int typcode, int /*art*/, bool /*flag*/) {
    Collection* liste = pruefstand::NeueCollection(anzahl, typcode, 8);
    liste->art = ZuFuellen;
    return liste;
}

void VernichteCollection(Collection* liste) {
    if (!liste) return;
    const pruefstand::Element element = pruefstand::ElementVon(liste->typcode);
    if (element == pruefstand::Element::Text && liste->reserve == 8) {
        CText** texte = ElementeVon<CText*>(liste);
        for (int i = 0; i < liste->anzahl; ++i) ZeptalCBefreieText(&texte[i]);
    } else if (element == pruefstand::Element::Objekt && liste->art == ZuFuellen) {
        // What a caller filled must be objects or nulls. A list that the library handed out
        // holds what it held; its caller may have given back the only references meanwhile.
        ZeptalObjekt* const* objekte = ElementeVon<ZeptalObjekt*>(liste);
        for (int i = 0; i < liste->anzahl; ++i) {
            if (objekte[i] && !zeptal_kern::IstObjekt(objekte[i])) {
                std::fprintf(stderr, "VernichteCollection: element %d of a list of Typcode %d is no library object: %p\n",
                             i, static_cast<int>(liste->typcode), static_cast<void*>(objekte[i]));
                std::abort();
            }
        }
    }
    std::free(liste);
    --offeneCollections;
}

}
