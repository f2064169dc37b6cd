// Variant values: the generic readers. They ask the value for its element type (the enumerator:
// its library class name) and call the typed flat reader of that type, so that Python reads a
// variant value without knowing what it holds.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Rahmen.h"
#include "zeptal/ZeptalStdCFunktionen.h"

namespace czeptal::abweichung {
namespace variantwert {

using rahmen::Name;
namespace ergebnis = rahmen::ergebnis;

// What one value of an element type is in C and becomes in Python, by its C type: a result kind
// of the frame (preset, conversion, release) and the builder of a whole array.
template <class T, Name Klasse>
struct Element;

template <Name Klasse>
struct Element<int, Klasse> : ergebnis::Int {
    static PyObject* Liste(const int* werte, int n) { return BaueListeInt(werte, n); }
};
template <Name Klasse>
struct Element<double, Klasse> : ergebnis::Double {
    static PyObject* Liste(const double* werte, int n) { return BaueListeDouble(werte, n); }
};
template <Name Klasse>
struct Element<float, Klasse> : ergebnis::Float {
    static PyObject* Liste(const float* werte, int n) { return BaueListeFloat(werte, n); }
};
template <Name Klasse>
struct Element<ZeptalBool, Klasse> : ergebnis::Bool {
    static PyObject* Liste(const ZeptalBool* werte, int n) { return BaueListeBoolean(werte, n); }
};
template <Name Klasse>
struct Element<unsigned long long, Klasse> : ergebnis::UInt64 {
    static PyObject* Liste(const unsigned long long* werte, int n) { return BaueListeUInt64(werte, n); }
};
template <Name Klasse>
struct Element<CText*, Klasse> : ergebnis::String {
    static PyObject* Liste(CText* const* texte, int n) { return BaueListeString(texte, n); }
};
// Objects: the element type's name is the declared class of their wrappers.
template <Name Klasse>
struct Element<ZeptalObjekt*, Klasse> : ergebnis::Objekt<Klasse> {
    static PyObject* Liste(ZeptalObjekt* const* objekte, int n) { return BaueListeObjekt(Klasse.c_str(), objekte, n); }
};

// One value: (object, out value, out Fehler, then the position where there is one).
template <class E, auto Flach, class... Position>
PyObject* LiesEinen(ZeptalObjekt* objekt, Position... position) {
    typename E::Ausgabe wert = E::Voreinstellung();
    ZeptalFehler fehler;
    Flach(objekt, &wert, &fehler, position...);
    const Eigenspanne danach;
    if (!Erfolgreich(fehler, [&] { E::Befreie(wert); })) return nullptr;
    return E::Baue(wert);
}

// All values into an array of the count the value gave. The array starts zeroed, so that slots
// a library leaves unwritten read as 0, "" or None rather than as whatever the memory held; it
// is kept while wrappers are made (see VerkettetGenullt).
// Text records are released on every path; objects only after a failed call, and all at once
// (see VerwirfObjekte): a built list's wrappers have taken them over, or given them back.
template <class E, auto Flach>
PyObject* LiesAlle(ZeptalObjekt* objekt, int anzahl) {
    using T = typename E::Ausgabe;
    std::unique_ptr<T, decltype(&detail::GibVerkettetFrei)> feld(
        static_cast<T*>(detail::VerkettetGenullt(anzahl * sizeof(T))), &detail::GibVerkettetFrei);
    if (!feld) return PyErr_NoMemory();
    ZeptalFehler fehler;
    Flach(objekt, &fehler, feld.get());
    const Eigenspanne danach;
    constexpr bool objekte = std::is_same_v<T, ZeptalObjekt*>;
    PyObject* liste = nullptr;
    if (Erfolgreich(fehler, [&] {
            if constexpr (objekte) VerwirfObjekte(feld.get(), anzahl);
        }))
        liste = E::Liste(feld.get(), anzahl);
    if constexpr (!objekte)
        for (int i = 0; i < anzahl; ++i) E::Befreie(feld.get()[i]);
    return liste;
}

enum class Leser { Gib, GibBei, GibAlle, Enumerator };

// The typed flat reader of the element type, for each of the four generic readers.
template <Leser L, class... A>
PyObject* Lies(int typ, ZeptalObjekt* objekt, A... a) {
    switch (typ) {
#define CZEPTAL_FALL(SUFFIX, T, TYPCODE)                                                                   \
    case TYPCODE:                                                                                          \
        if constexpr (L == Leser::Gib) return LiesEinen<Element<T, #SUFFIX>, ::AnyType_Gib_##SUFFIX>(objekt); \
        else if constexpr (L == Leser::GibBei)                                                             \
            return LiesEinen<Element<T, #SUFFIX>, ::AnyType_GibBei_##SUFFIX>(objekt, a...);                \
        else if constexpr (L == Leser::GibAlle)                                                            \
            return LiesAlle<Element<T, #SUFFIX>, ::AnyType_GibAlle_##SUFFIX>(objekt, a...);                \
        else return LiesEinen<Element<T, #SUFFIX>, ::AnyEnumerator_GibObjekt_##SUFFIX>(objekt);
        ZEPTAL_ELEMENTTYPEN(CZEPTAL_FALL)
#undef CZEPTAL_FALL
    }
    SetzeFehler(typ == Typcode_KeineDaten ? "Das AnyType-Objekt enthält keine Daten."
                                          : "Datentyp wird nicht unterstützt.");
    return nullptr;
}

inline bool GibTyp(ZeptalObjekt* anytype, int& typ) {
    ZeptalFehler fehler;
    ::AnyType_GibTyp(anytype, &typ, &fehler);
    return Erfolgreich(fehler);
}

// The enumerator's library class name, released on every path.
struct Klassenname {
    CText* text = nullptr;
    Klassenname() = default;
    Klassenname(const Klassenname&) = delete;
    Klassenname& operator=(const Klassenname&) = delete;
    ~Klassenname() { ZeptalCBefreieText(&text); }
};

}  // namespace variantwert

inline PyObject* GibVariantwert(ZeptalObjekt* anytype) {
    int typ = 0;
    if (!variantwert::GibTyp(anytype, typ)) return nullptr;
    return variantwert::Lies<variantwert::Leser::Gib>(typ, anytype);
}

inline PyObject* GibVariantwertBei(ZeptalObjekt* anytype, int position) {
    int typ = 0;
    if (!variantwert::GibTyp(anytype, typ)) return nullptr;
    return variantwert::Lies<variantwert::Leser::GibBei>(typ, anytype, position);
}

// No values, or none of a type, is an empty list rather than an error.
inline PyObject* GibAlleVariantwerte(ZeptalObjekt* anytype) {
    int typ = 0;
    if (!variantwert::GibTyp(anytype, typ)) return nullptr;
    int anzahl = 0;
    ZeptalFehler fehler;
    ::AnyType_GibAnzahl(anytype, &anzahl, &fehler);
    if (!Erfolgreich(fehler)) return nullptr;
    if (anzahl <= 0 || typ == Typcode_KeineDaten) return PyList_New(0);
    return variantwert::Lies<variantwert::Leser::GibAlle>(typ, anytype, anzahl);
}

inline PyObject* GibAnyEnumeratorObjekt(ZeptalObjekt* enumerator) {
    // The library names its enumerators of variant values after the element type; the first
    // beginning that the name has decides.
    static constexpr std::pair<std::string_view, int> Typen[] = {
        {"AnyEnumerator<int>", 11},        {"AnyEnumerator<float>", 13},       {"AnyEnumerator<double>", 12},
        {"AnyEnumerator<bool>", 14},       {"AnyEnumerator<long long>", 21},   {"AnyEnumerator<Text>", 17},
        {"AnyEnumerator<Datum>", 15},      {"AnyEnumerator<Fachobjekt*>", 18}, {"AnyEnumerator<Koordinate>", 16},
        {"AnyEnumerator<Geometrie*>", 19}, {"AnyEnumerator<Binaerdaten*>", 20},
    };
    variantwert::Klassenname klassenname;
    ZeptalFehler fehler;
    ZeptalObjekt_GibKlassenname(enumerator, &klassenname.text, &fehler);
    if (!Erfolgreich(fehler)) return nullptr;
    if (!klassenname.text) {
        SetzeFehler("Fehler in der Zeptal-Ausnahmebehandlung, Klassenname nicht gefunden.");
        return nullptr;
    }
    const std::string_view name = ZeichenVon(klassenname.text);
    if (!name.starts_with("AnyEnumerator<")) {
        SetzeFehler("Fehler bei AnyEnumerator, Klassenname hat unerwarteten Aufbau.");
        return nullptr;
    }
    for (const auto& [beginn, typ] : Typen)
        if (name.starts_with(beginn)) return variantwert::Lies<variantwert::Leser::Enumerator>(typ, enumerator);
    SetzeFehler("Der Typ des AnyEnumerator-Objekts wird nicht unterstützt.");
    return nullptr;
}

}  // namespace czeptal::abweichung
