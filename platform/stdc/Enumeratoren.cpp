// Enumerators that really walk a list of elements, for every enumerator class of the library.
#include <nlohmann/json.hpp>

#include "Aufruf.h"
#include "Datensaetze.h"
#include "Klassen.h"
#include "Objektverwaltung.h"
#include "zeptal/ZeptalStdCFunktionen.h"

using namespace pruefstand;

namespace {

// The elements are held as recorded values and turned into flat results only when a getter asks.
// The position is the index of the current element, so the first one is readable before any
// Weiter, and a position equal to the size means the end. With two elements the position runs 0,
// 1, 2, and at 2 IstBeendet gives 1.
class Aufzaehlung : public ZeptalObjekt {
public:
    explicit Aufzaehlung(const char* klassenname, std::uint64_t identifizierer = 0) : ZeptalObjekt(klassenname, identifizierer) {}
    std::vector<Wert> elemente;
    std::size_t position = 0;
    int typ = 0;
};

// Sorts a scripted JSON value into the kind that the getters later check. An object counts as a
// reference only if it has the key "objekt". Anything unmatched, such as null or a nested array,
// becomes a Null value: it still takes a place in the walk, but reading it without a scripted
// answer gives TypUngueltig.
Wert WertAus(const nlohmann::json& j) {
    if (j.is_object() && j.contains("objekt")) return Wert::Objekt(j["objekt"].get<std::uint64_t>());
    if (j.is_string()) return Wert::Text(LibraryText(j.get<std::string>()));
    if (j.is_boolean()) return Wert::Ganz(j.get<bool>() ? 1 : 0);
    // This test must come before the next one, because nlohmann's is_number_integer is also true
    // for unsigned numbers. A value above the int64 maximum would otherwise be read as signed and
    // change.
    if (j.is_number_unsigned()) return Wert::Vorzeichenlos(j.get<std::uint64_t>());
    if (j.is_number_integer()) return Wert::Ganz(j.get<std::int64_t>());
    if (j.is_number_float()) return Wert::Gleitkomma(j.get<double>());
    return Wert();
}

ZeptalObjekt* Erzeuge(const char* klassenname, std::uint64_t identifizierer) { return new Aufzaehlung(klassenname, identifizierer); }

// The constant exists for its initialiser, which enters the factory under each class name while
// the program's statics are set up.
const bool registriert = [] {
    for (const char* name : {"Enumerator", "VersionEnumerator", "TextEnumerator", "SchemaEnumerator", "ProfilEnumerator",
                             "ObjektartEnumerator", "GeometrieEnumerator", "EigenschaftEnumerator",
                             "DatenbestandEnumerator", "FachobjektEnumerator", "ExportEnumerator"})
        RegistriereKlasse(name, Erzeuge);
    return true;
}();

// An object that is no walking enumerator behaves as an empty one.
Aufzaehlung* Als(ZeptalObjekt* objekt) { return dynamic_cast<Aufzaehlung*>(objekt); }

// Tests for a missing enumerator first, so callers may use Als(objekt) without a null check once
// this has given false.
bool AmEnde(ZeptalObjekt* objekt) {
    Aufzaehlung* e = Als(objekt);
    return !e || e->position >= e->elemente.size();
}

// The current element, or an exception when there is none or it is of another kind.
const Wert* Aktuell(ZeptalObjekt* objekt, ZeptalFehler* fehler, std::initializer_list<Wert::Art> arten) {
    if (AmEnde(objekt)) {
        *fehler = NeueAusnahme("Enumerator: kein Element mehr", "EndeErreicht");
        return nullptr;
    }
    // The pointer handed out leads into the enumerator's own vector, so it holds only as long as
    // the elements are not changed.
    const Wert& w = Als(objekt)->elemente[Als(objekt)->position];
    for (Wert::Art art : arten)
        if (w.art == art) return &w;
    *fehler = NeueAusnahme("Enumerator: Element anderen Typs", "TypUngueltig");
    return nullptr;
}

// Moves on by one element, at most to the position just past the last; a further call reports
// EndeErreicht and leaves the position alone. A scripted answer returns before the move, so the
// walk then stays where it was.
void Weiter(const char* name, ZeptalObjekt* objekt, ZeptalFehler* fehler) {
    Aufruf a(name, fehler);
    a.Objekt(objekt);
    if (a.Beantworte()) return;
    if (AmEnde(objekt)) *fehler = NeueAusnahme("Enumerator: schon am Ende", "EndeErreicht");
    else ++Als(objekt)->position;
}

void ZumAnfang(const char* name, ZeptalObjekt* objekt, ZeptalFehler* fehler) {
    Aufruf a(name, fehler);
    a.Objekt(objekt);
    if (a.Beantworte()) return;
    if (Aufzaehlung* e = Als(objekt)) e->position = 0;
}

void IstBeendet(const char* name, ZeptalObjekt* objekt, ZeptalBool* ergebnis, ZeptalFehler* fehler) {
    Aufruf a(name, fehler);
    a.Objekt(objekt);
    if (a.Beantworte(ergebnis)) return;
    *ergebnis = AmEnde(objekt) ? 1 : 0;
}

void Typ(const char* name, ZeptalObjekt* objekt, int* ergebnis, ZeptalFehler* fehler) {
    Aufruf a(name, fehler);
    a.Objekt(objekt);
    if (a.Beantworte(ergebnis)) return;
    *ergebnis = Als(objekt) ? Als(objekt)->typ : 0;
}

// Reads the current element without moving on, so repeated calls give the same element until
// Weiter. The result type picks the branch at compile time, and with it the kinds accepted. When
// Aktuell reports an exception, the result is left unwritten.
template <class T>
void GibElement(const char* name, ZeptalObjekt* objekt, T* ergebnis, ZeptalFehler* fehler) {
    Aufruf a(name, fehler);
    a.Objekt(objekt);
    if (a.Beantworte(ergebnis)) return;
    using A = Wert::Art;
    if constexpr (std::is_same_v<T, ZeptalObjekt*>) {
        if (const Wert* w = Aktuell(objekt, fehler, {A::Objekt})) *ergebnis = zeptal_kern::SucheObjekt(w->objekt);
    } else if constexpr (std::is_same_v<T, CText*>) {
        // Each call makes a new text record, which counts as open until it is freed with
        // ZeptalCBefreieText.
        if (const Wert* w = Aktuell(objekt, fehler, {A::Text})) *ergebnis = NeuerText(w->text);
    } else {
        // Every numeric getter accepts all three number kinds, since a script may write 2 where a
        // double is read. The cast follows the getter: a stored 3.7 read as int gives 3.
        if (const Wert* w = Aktuell(objekt, fehler, {A::Ganz, A::Vorzeichenlos, A::Gleitkomma})) {
            *ergebnis = w->art == A::Gleitkomma ? static_cast<T>(w->gleitkomma)
                        : w->art == A::Vorzeichenlos ? static_cast<T>(w->vorzeichenlos)
                                                     : static_cast<T>(w->ganz);
        }
    }
}

}  // namespace

namespace pruefstand {

// Anything but an array, null included, gives an enumerator that is at its end from the start. The
// class name is the caller's choice and is not looked up among the registered ones.
ZeptalObjekt* ErzeugeAufzaehlung(const std::string& klassenname, const nlohmann::json& elemente) {
    auto* e = new Aufzaehlung(klassenname.c_str());
    if (elemente.is_array())
        for (const auto& j : elemente) e->elemente.push_back(WertAus(j));
    return e;
}

ZeptalObjekt* ErzeugeAufzaehlung(const std::string& klassenname, std::vector<Wert> elemente) {
    auto* e = new Aufzaehlung(klassenname.c_str());
    e->elemente = std::move(elemente);
    return e;
}

}  // namespace pruefstand

// The four operations every enumerator class has, and the element getters.
#define CZEPTAL_ENUMERATOR(X)                                                                                              \
    extern "C" void X##_Weiter(ZeptalObjekt* o, ZeptalFehler* f) { Weiter(#X "_Weiter", o, f); }                         \
    extern "C" void X##_ZumAnfang(ZeptalObjekt* o, ZeptalFehler* f) { ZumAnfang(#X "_ZumAnfang", o, f); }                \
    extern "C" void X##_IstBeendet(ZeptalObjekt* o, ZeptalBool* e, ZeptalFehler* f) { IstBeendet(#X "_IstBeendet", o, e, f); } \
    extern "C" void X##_GibEnumeratorTyp(ZeptalObjekt* o, int* e, ZeptalFehler* f) { Typ(#X "_GibEnumeratorTyp", o, e, f); }
// The name serves both as the exported symbol and, as a string, as the call's name in the journal,
// so the two cannot drift apart. T selects the branch in GibElement.
#define CZEPTAL_ELEMENT(NAME, T) \
    extern "C" void NAME(ZeptalObjekt* o, T* e, ZeptalFehler* f) { GibElement(#NAME, o, e, f); }

CZEPTAL_ENUMERATOR(Enumerator)
CZEPTAL_ENUMERATOR(DatenbestandEnumerator)
CZEPTAL_ENUMERATOR(EigenschaftEnumerator)
CZEPTAL_ENUMERATOR(GeometrieEnumerator)
CZEPTAL_ENUMERATOR(ObjektartEnumerator)
CZEPTAL_ENUMERATOR(ProfilEnumerator)
CZEPTAL_ENUMERATOR(SchemaEnumerator)
CZEPTAL_ENUMERATOR(TextEnumerator)
CZEPTAL_ENUMERATOR(VersionEnumerator)
CZEPTAL_ENUMERATOR(ExportEnumerator)
CZEPTAL_ENUMERATOR(AnyEnumerator)

CZEPTAL_ELEMENT(Enumerator_GibObjekt_Version, ZeptalObjekt*)
CZEPTAL_ELEMENT(Enumerator_GibObjekt_Objektart, ZeptalObjekt*)
CZEPTAL_ELEMENT(Enumerator_GibObjekt_Fachobjekt_0, ZeptalObjekt*)
CZEPTAL_ELEMENT(Enumerator_GibObjekt_Fachobjekt_1, ZeptalObjekt*)
CZEPTAL_ELEMENT(Enumerator_GibObjekt_Datum, ZeptalObjekt*)
CZEPTAL_ELEMENT(Enumerator_GibObjekt_Koordinate, ZeptalObjekt*)
CZEPTAL_ELEMENT(Enumerator_GibObjekt_Geometrie, ZeptalObjekt*)
CZEPTAL_ELEMENT(Enumerator_GibObjekt_Binaerdaten, ZeptalObjekt*)
CZEPTAL_ELEMENT(Enumerator_GibObjekt_int, int)
CZEPTAL_ELEMENT(Enumerator_GibObjekt_UINT64, unsigned long long)
CZEPTAL_ELEMENT(Enumerator_GibObjekt_double, double)
CZEPTAL_ELEMENT(Enumerator_GibObjekt_float, float)
CZEPTAL_ELEMENT(Enumerator_GibObjekt_bool, ZeptalBool)
CZEPTAL_ELEMENT(DatenbestandEnumerator_GibObjekt_Fachobjekt, ZeptalObjekt*)
CZEPTAL_ELEMENT(EigenschaftEnumerator_GibObjekt_Eigenschaft, ZeptalObjekt*)
CZEPTAL_ELEMENT(GeometrieEnumerator_GibObjekt_Geometrie, ZeptalObjekt*)
CZEPTAL_ELEMENT(ObjektartEnumerator_GibObjekt_Objektart, ZeptalObjekt*)
CZEPTAL_ELEMENT(ProfilEnumerator_GibObjekt_Profil, ZeptalObjekt*)
CZEPTAL_ELEMENT(SchemaEnumerator_GibObjekt_Text, CText*)
CZEPTAL_ELEMENT(TextEnumerator_GibObjekt_Text, CText*)
CZEPTAL_ELEMENT(VersionEnumerator_GibObjekt_Version, ZeptalObjekt*)
CZEPTAL_ELEMENT(ExportEnumerator_GibObjekt_Fachobjekt, ZeptalObjekt*)

// The enumerators of variant values, one getter for each element type.
#define CZEPTAL_ANYELEMENT(SUFFIX, T, TYPCODE) CZEPTAL_ELEMENT(AnyEnumerator_GibObjekt_##SUFFIX, T)
ZEPTAL_ELEMENTTYPEN(CZEPTAL_ANYELEMENT)
