/*
 * Keeps values under string keys in an object's own store and builds default results from them.
 * Speichere puts a value in and Gespeichert finds it again. The defaults for objects, texts and
 * enumerations ask Gespeichert first, then fall back to a fresh object, an empty text or a
 * starting code. For objects and texts, a stored value of another kind counts as none.
 */
#include "Standard.h"

#include <cstring>

namespace pruefstand {

void Speichere(ZeptalObjekt* objekt, const char* schluessel, Wert wert) {
    if (objekt) objekt->Daten().ablage[schluessel] = std::move(wert);
}

const Wert* Gespeichert(ZeptalObjekt* objekt, const char* schluessel) {
    if (!objekt || !schluessel) return nullptr;
    auto& ablage = objekt->Daten().ablage;
    auto it = ablage.find(std::string_view(schluessel));
    return it == ablage.end() ? nullptr : &it->second;
}

Wert TextWert(const CText* text) { return text ? Wert::Text(ZeichenVon(text)) : Wert(); }

// The store keeps an object's identifier, not a pointer, so a stored object that can no longer be
// found is replaced by a fresh one of klasse.
ZeptalObjekt* Standardobjekt(ZeptalObjekt* objekt, const char* schluessel, const char* klasse) {
    if (const Wert* w = Gespeichert(objekt, schluessel); w && w->art == Wert::Art::Objekt)
        if (ZeptalObjekt* gespeichert = zeptal_kern::SucheObjekt(w->objekt)) return gespeichert;
    return ErzeugeObjekt(klasse);
}

CText* Standardtext(ZeptalObjekt* objekt, const char* schluessel) {
    const Wert* w = Gespeichert(objekt, schluessel);
    return NeuerText(w && w->art == Wert::Art::Text ? w->text : std::string());
}

int Standardenum(ZeptalObjekt* objekt, const char* schluessel, const char* enumKlasse) {
    if (Gespeichert(objekt, schluessel)) return Standardzahl<int>(objekt, schluessel);
    // The element types of variant values start at "no data"; every other enumeration of the
    // package has a member 0.
    return std::strcmp(enumKlasse, "eTyp") == 0 ? Typcode_KeineDaten : 0;
}

Collection* Standardpaar(int typcode) {
    return NeueCollection(2, typcode, typcode == Typcode_int || typcode == Typcode_float ? 4 : 8);
}

}  // namespace pruefstand
