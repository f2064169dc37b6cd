// Variant values that really hold typed values: the typed creators, setters, adders and removers
// change them; the type, the count, the typed readers and the enumerator read them. Positions
// count from 0. A value holds a library reference on each object it holds.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "Aufruf.h"
#include "Datensaetze.h"
#include "Klassen.h"
#include "Objektverwaltung.h"
#include "Standard.h"
#include "zeptal/ZeptalStdCFunktionen.h"

using namespace pruefstand;

namespace {

// The enumerator class of each element type, by Typcode from Typcode_int, as the library names them.
constexpr const char* Enumeratorklassen[] = {
    "AnyEnumerator<int>",         "AnyEnumerator<double>",    "AnyEnumerator<float>",     "AnyEnumerator<bool>",
    "AnyEnumerator<Datum>",       "AnyEnumerator<Koordinate>", "AnyEnumerator<Text>",      "AnyEnumerator<Fachobjekt*>",
    "AnyEnumerator<Geometrie*>", "AnyEnumerator<Binaerdaten*>", "AnyEnumerator<long long>",
};

// The caller of a typed GibAlle reader sized its array by the count it was given last.
constexpr const char* GemeldeteAnzahl = "gemeldeteAnzahl";

// Takes one reference on the object a value names by its identifier. Values of other kinds, and
// identifiers that lead to no object, are skipped.
void Halte(const Wert& w) {
    if (w.art != Wert::Art::Objekt) return;
    if (ZeptalObjekt* o = zeptal_kern::SucheObjekt(w.objekt)) zeptal_kern::Referenziere(o);
}

// Gives back the reference taken by Halte. Each value that leaves a Variantwert must pass through
// here exactly once.
void Lasse(const Wert& w) {
    if (w.art != Wert::Art::Objekt) return;
    if (ZeptalObjekt* o = zeptal_kern::SucheObjekt(w.objekt)) zeptal_kern::Dereferenziere(o);
}

// Holds a list of values that share one element type. The methods keep typ at Typcode_KeineDaten
// exactly while werte is empty, and hold one reference per stored object, so change werte only
// through them. They check neither type nor position; the callers do that with PasstTyp and
// PasstStelle.
class Variantwert : public ZeptalObjekt {
public:
    explicit Variantwert(const char* klassenname, std::uint64_t identifizierer = 0) : ZeptalObjekt(klassenname, identifizierer) {}
    ~Variantwert() override { Leere(); }

    // Empties the members before the first reference is released, so that whatever a release sets
    // off finds this value already empty and without a type.
    void Leere() {
        std::vector<Wert> alt;
        alt.swap(werte);
        typ = Typcode_KeineDaten;
        for (const Wert& w : alt) Lasse(w);
    }
    void Setze(int neuerTyp, Wert w) {
        Halte(w);  // before the old values go: it may be one of them
        Leere();
        typ = neuerTyp;
        werte.push_back(std::move(w));
    }
    // Inserts before stelle, which may be at most the current count; a stelle equal to the count
    // appends.
    void FuegeEin(int neuerTyp, Wert w, std::size_t stelle) {
        // The reference is taken while w still holds its content, since the insertion below moves
        // it away.
        Halte(w);
        typ = neuerTyp;
        werte.insert(werte.begin() + static_cast<std::ptrdiff_t>(stelle), std::move(w));
    }
    // Takes the value out of the list first and releases its reference last, when list and type
    // agree again. Removing the last value also takes the type away, so the next adder may bring a
    // different one.
    void Entferne(std::size_t stelle) {
        const Wert w = std::move(werte[stelle]);
        werte.erase(werte.begin() + static_cast<std::ptrdiff_t>(stelle));
        if (werte.empty()) typ = Typcode_KeineDaten;
        Lasse(w);
    }

    int typ = Typcode_KeineDaten;
    std::vector<Wert> werte;
};

// The initialiser runs at program start and makes the class known by its name; the constant itself
// only gives that call a place to run.
const bool registriert = [] {
    RegistriereKlasse("AnyType", [](const char* name, std::uint64_t id) -> ZeptalObjekt* { return new Variantwert(name, id); });
    return true;
}();

// A null object fails the cast as well, so it ends in the same TypUngueltig exception as an object
// of another class. Callers must stop when the result is null.
Variantwert* Ziel(ZeptalObjekt* objekt, ZeptalFehler* fehler) {
    auto* v = dynamic_cast<Variantwert*>(objekt);
    if (!v) *fehler = NeueAusnahme("kein AnyType-Objekt", "TypUngueltig");
    return v;
}

// Adders and typed removers pass leerErlaubt as true, because a value without data takes on any
// type and has nothing to remove. Readers pass false, so reading from an empty value reports the
// wrong type, not a wrong position.
bool PasstTyp(const Variantwert* v, int typ, bool leerErlaubt, ZeptalFehler* fehler) {
    if (v->typ == typ || (leerErlaubt && v->typ == Typcode_KeineDaten)) return true;
    *fehler = NeueAusnahme("AnyType: Wert anderen Typs", "TypUngueltig");
    return false;
}

// Negative positions are ruled out before the cast, which would turn them into huge unsigned
// numbers.
bool PasstStelle(int stelle, std::size_t anzahl, ZeptalFehler* fehler) {
    if (stelle >= 0 && static_cast<std::size_t>(stelle) < anzahl) return true;
    *fehler = NeueAusnahme("AnyType: Position außerhalb", "UnerlaubterBereich");
    return false;
}

// One C value as stored, in the journal and read back.
template <class T>
Wert AlsWert(T w) {
    // An object is stored as its identifier, not as a pointer, and this conversion takes no
    // reference; Halte does so when the value enters a Variantwert. Types without a branch of
    // their own are stored as Ganz.
    if constexpr (std::is_same_v<T, CText*>) return TextWert(w);
    else if constexpr (std::is_same_v<T, ZeptalObjekt*>) return Wert::Objekt(IdentifiziererVon(w));
    else if constexpr (std::is_same_v<T, unsigned long long>) return Wert::Vorzeichenlos(w);
    else if constexpr (std::is_floating_point_v<T>) return Wert::Gleitkomma(w);
    else return Wert::Ganz(w);
}

// Picks the journal entry by the same type branches as AlsWert, so a value is noted as the kind it
// is stored as.
template <class T>
void Notiere(Aufruf& a, T w) {
    if constexpr (std::is_same_v<T, CText*>) a.Text(w);
    else if constexpr (std::is_same_v<T, ZeptalObjekt*>) a.Objekt(w);
    else if constexpr (std::is_same_v<T, unsigned long long>) a.Vorzeichenlos(w);
    else if constexpr (std::is_floating_point_v<T>) a.Gleitkomma(w);
    else a.Ganz(w);
}

// Reads the one member that AlsWert filled for the same T and does not look at art, so the element
// type must have passed PasstTyp before. Each text read makes a new record, and an object is
// looked up again by its identifier without adding a reference.
template <class T>
T AusWert(const Wert& w) {
    if constexpr (std::is_same_v<T, CText*>) return NeuerText(w.text);
    else if constexpr (std::is_same_v<T, ZeptalObjekt*>) return zeptal_kern::SucheObjekt(w.objekt);
    else if constexpr (std::is_same_v<T, unsigned long long>) return w.vorzeichenlos;
    else if constexpr (std::is_floating_point_v<T>) return static_cast<T>(w.gleitkomma);
    else return static_cast<T>(w.ganz);
}

// Names the element kind of a caller's array for BeantworteFeld, which GibAlle uses for scripted
// answers.
template <class T>
constexpr Element ElementVon() {
    if constexpr (std::is_same_v<T, CText*>) return Element::Text;
    else if constexpr (std::is_same_v<T, ZeptalObjekt*>) return Element::Objekt;
    else if constexpr (std::is_same_v<T, unsigned long long>) return Element::UInt64;
    else if constexpr (std::is_same_v<T, double>) return Element::Double;
    else if constexpr (std::is_same_v<T, float>) return Element::Float;
    else if constexpr (std::is_same_v<T, ZeptalBool>) return Element::Bool;
    else return Element::Int;
}

// Values of different kinds are never equal. Floating-point numbers are compared exactly, so a NaN
// matches nothing, not even itself, and objects are equal when their identifiers are.
bool Gleich(const Wert& a, const Wert& b) {
    if (a.art != b.art) return false;
    switch (a.art) {
        case Wert::Art::Ganz: return a.ganz == b.ganz;
        case Wert::Art::Vorzeichenlos: return a.vorzeichenlos == b.vorzeichenlos;
        case Wert::Art::Gleitkomma: return a.gleitkomma == b.gleitkomma;
        case Wert::Art::Text: return a.text == b.text;
        case Wert::Art::Objekt: return a.objekt == b.objekt;
        default: return false;
    }
}

template <int Typ, class T>
void Erzeuge(const char* name, ZeptalObjekt** ergebnis, ZeptalFehler* fehler, T wert, const ZeptalBool* flagge) {
    Aufruf a(name, fehler);
    Notiere(a, wert);
    // The flag exists only in the creators ending in _1. It is journaled and has no influence on
    // the new value.
    if (flagge) a.Ganz(*flagge);
    if (a.Beantworte(ergebnis)) return;
    auto* v = new Variantwert("AnyType");
    v->Setze(Typ, AlsWert(wert));
    *ergebnis = v;
}

// Journals object, value and position; gives the value to change, or null when an answer was
// scripted or the object is no variant value.
template <class T>
Variantwert* Aendere(Aufruf& a, ZeptalObjekt* objekt, ZeptalFehler* fehler, T wert, const int* position = nullptr) {
    a.Objekt(objekt);
    Notiere(a, wert);
    if (position) a.Ganz(*position);
    // Everything has been journaled by now, so a scripted answer still leaves a full entry while
    // the object stays unchanged.
    if (a.Beantworte()) return nullptr;
    return Ziel(objekt, fehler);
}

// Replaces whatever the value held, so unlike the adders it needs no type check: a list of texts
// may become a single int.
template <int Typ, class T>
void Setze(const char* name, ZeptalObjekt* objekt, ZeptalFehler* fehler, T wert) {
    Aufruf a(name, fehler);
    if (Variantwert* v = Aendere(a, objekt, fehler, wert)) v->Setze(Typ, AlsWert(wert));
}

// Appends, or inserts before the position (which may be the count).
template <int Typ, class T>
void FuegeHinzu(const char* name, ZeptalObjekt* objekt, ZeptalFehler* fehler, T wert, const int* position) {
    Aufruf a(name, fehler);
    Variantwert* v = Aendere(a, objekt, fehler, wert, position);
    if (!v || !PasstTyp(v, Typ, true, fehler)) return;
    // With 3 values the limit is 4: position 3 passes and appends, position 4 is refused. The type
    // was checked first, and a refused call changes nothing.
    if (position && !PasstStelle(*position, v->werte.size() + 1, fehler)) return;
    v->FuegeEin(Typ, AlsWert(wert), position ? static_cast<std::size_t>(*position) : v->werte.size());
}

// Removes every value equal to the given one.
template <int Typ, class T>
void Loesche(const char* name, ZeptalObjekt* objekt, ZeptalFehler* fehler, T wert) {
    Aufruf a(name, fehler);
    Variantwert* v = Aendere(a, objekt, fehler, wert);
    if (!v || !PasstTyp(v, Typ, true, fehler)) return;
    // Built once before the loop. For an object it holds the identifier, so the comparisons stay
    // valid even if a removal releases the last reference to that object.
    const Wert gesucht = AlsWert(wert);
    // Runs from the back so that a removal shifts only positions already visited. Removing 5 from
    // 5, 7, 5 takes out position 2, keeps position 1 and takes out position 0. The test comes
    // before the decrement, so the unsigned index ends cleanly at 0 and an empty list is never
    // entered.
    for (std::size_t i = v->werte.size(); i-- > 0;)
        if (Gleich(v->werte[i], gesucht)) v->Entferne(i);
}

// Reads one value, the first when no position is given. If the class, the type or the position
// does not fit, fehler is set and ergebnis is left as it was.
template <int Typ, class T>
void Gib(const char* name, ZeptalObjekt* objekt, T* ergebnis, ZeptalFehler* fehler, const int* position) {
    Aufruf a(name, fehler);
    a.Objekt(objekt);
    if (position) a.Ganz(*position);
    if (a.Beantworte(ergebnis)) return;
    const Variantwert* v = Ziel(objekt, fehler);
    const int stelle = position ? *position : 0;
    if (v && PasstTyp(v, Typ, false, fehler) && PasstStelle(stelle, v->werte.size(), fehler))
        *ergebnis = AusWert<T>(v->werte[static_cast<std::size_t>(stelle)]);
}

// Writes no further than the count the caller was given, whatever the value holds by now.
template <int Typ, class T>
void GibAlle(const char* name, ZeptalObjekt* objekt, ZeptalFehler* fehler, T* feld) {
    Aufruf a(name, fehler);
    a.Objekt(objekt);
    // This is the count AnyType_GibAnzahl stored on the object; if it was never asked, the result
    // is 0 and the code below writes nothing. It is read before the scripted answer, which gets
    // the same limit.
    const int gemeldet = Standardzahl<int>(objekt, GemeldeteAnzahl);
    if (a.BeantworteFeld(feld, gemeldet, ElementVon<T>())) return;
    const Variantwert* v = Ziel(objekt, fehler);
    if (!v || !PasstTyp(v, Typ, false, fehler)) return;
    // If 2 was reported and the value has since grown to 3, two elements are written; if it has
    // shrunk to 1, only one is. A scripted count can be negative, and the inner max keeps it from
    // becoming a huge unsigned limit.
    const std::size_t n = std::min(v->werte.size(), static_cast<std::size_t>(std::max(gemeldet, 0)));
    for (std::size_t i = 0; i < n; ++i) feld[i] = AusWert<T>(v->werte[i]);
}

}  // namespace

// Defines the nine flat functions of one element type. The variants with a position hand over its
// address and the others nullptr, which is how the templates tell them apart. The name string is
// what the journal and the scripted answers get, so it has to match the function's own name.
#define CZEPTAL_VARIANTWERT(SUFFIX, T, TYPCODE)                                                        \
    extern "C" void AnyType_Erzeuge_##SUFFIX(ZeptalObjekt** e, ZeptalFehler* f, T w) {                \
        Erzeuge<TYPCODE>("AnyType_Erzeuge_" #SUFFIX, e, f, w, nullptr);                               \
    }                                                                                                  \
    extern "C" void AnyType_Erzeuge_##SUFFIX##_1(ZeptalObjekt** e, ZeptalFehler* f, T w, ZeptalBool b) { \
        Erzeuge<TYPCODE>("AnyType_Erzeuge_" #SUFFIX "_1", e, f, w, &b);                               \
    }                                                                                                  \
    extern "C" void AnyType_Setze_##SUFFIX(ZeptalObjekt* o, ZeptalFehler* f, T w) {                   \
        Setze<TYPCODE>("AnyType_Setze_" #SUFFIX, o, f, w);                                            \
    }                                                                                                  \
    extern "C" void AnyType_FuegeHinzu_##SUFFIX(ZeptalObjekt* o, ZeptalFehler* f, T w) {              \
        FuegeHinzu<TYPCODE>("AnyType_FuegeHinzu_" #SUFFIX, o, f, w, nullptr);                         \
    }                                                                                                  \
    extern "C" void AnyType_FuegeHinzuBei_##SUFFIX(ZeptalObjekt* o, ZeptalFehler* f, T w, int p) {    \
        FuegeHinzu<TYPCODE>("AnyType_FuegeHinzuBei_" #SUFFIX, o, f, w, &p);                           \
    }                                                                                                  \
    extern "C" void AnyType_Loesche_##SUFFIX(ZeptalObjekt* o, ZeptalFehler* f, T w) {                 \
        Loesche<TYPCODE>("AnyType_Loesche_" #SUFFIX, o, f, w);                                        \
    }                                                                                                  \
    extern "C" void AnyType_Gib_##SUFFIX(ZeptalObjekt* o, T* e, ZeptalFehler* f) {                    \
        Gib<TYPCODE>("AnyType_Gib_" #SUFFIX, o, e, f, nullptr);                                       \
    }                                                                                                  \
    extern "C" void AnyType_GibBei_##SUFFIX(ZeptalObjekt* o, T* e, ZeptalFehler* f, int p) {          \
        Gib<TYPCODE>("AnyType_GibBei_" #SUFFIX, o, e, f, &p);                                         \
    }                                                                                                  \
    extern "C" void AnyType_GibAlle_##SUFFIX(ZeptalObjekt* o, ZeptalFehler* f, T* feld) {             \
        GibAlle<TYPCODE>("AnyType_GibAlle_" #SUFFIX, o, f, feld);                                     \
    }
// Each element type listed here needs its class name in Enumeratorklassen at the index of its type
// code minus Typcode_int, because AnyType_GibEnumerator looks it up that way.
ZEPTAL_ELEMENTTYPEN(CZEPTAL_VARIANTWERT)

extern "C" {

// Empties a value of any type; one that is already empty is no error.
void AnyType_Loesche(ZeptalObjekt* objekt, ZeptalFehler* fehler) {
    Aufruf a("AnyType_Loesche", fehler);
    a.Objekt(objekt);
    if (a.Beantworte()) return;
    if (Variantwert* v = Ziel(objekt, fehler)) v->Leere();
}

// Works for every element type, so only the position is checked. On an empty value the count is 0
// and each position is refused.
void AnyType_LoescheBei(ZeptalObjekt* objekt, ZeptalFehler* fehler, int position) {
    Aufruf a("AnyType_LoescheBei", fehler);
    a.Objekt(objekt).Ganz(position);
    if (a.Beantworte()) return;
    Variantwert* v = Ziel(objekt, fehler);
    if (v && PasstStelle(position, v->werte.size(), fehler)) v->Entferne(static_cast<std::size_t>(position));
}

// An object that is no Variantwert, or null, is answered with Typcode_KeineDaten here instead of
// the exception that Ziel would raise.
void AnyType_GibTyp(ZeptalObjekt* objekt, int* ergebnis, ZeptalFehler* fehler) {
    Aufruf a("AnyType_GibTyp", fehler);
    a.Objekt(objekt);
    if (a.Beantworte(ergebnis)) return;
    auto* v = dynamic_cast<Variantwert*>(objekt);
    *ergebnis = v ? v->typ : Typcode_KeineDaten;
}

// Must be called before a GibAlle reader, because the count given out here becomes the limit for
// what that reader writes into the caller's array.
void AnyType_GibAnzahl(ZeptalObjekt* objekt, int* ergebnis, ZeptalFehler* fehler) {
    Aufruf a("AnyType_GibAnzahl", fehler);
    a.Objekt(objekt);
    if (!a.Beantworte(ergebnis)) {
        auto* v = dynamic_cast<Variantwert*>(objekt);
        *ergebnis = v ? static_cast<int>(v->werte.size()) : 0;
    }
    // Scripted counts are stored too, since the caller sizes its array by them just the same.
    // After a failure the previously reported count stays in force.
    if (!*fehler) Speichere(objekt, GemeldeteAnzahl, Wert::Ganz(*ergebnis));
}

// The type code picks the enumerator class by its distance from Typcode_int: a distance of 2 gives
// AnyEnumerator<float>. A value without data has no entry in that table, so it is tested for
// before the lookup.
void AnyType_GibEnumerator(ZeptalObjekt* objekt, ZeptalObjekt** ergebnis, ZeptalFehler* fehler) {
    Aufruf a("AnyType_GibEnumerator", fehler);
    a.Objekt(objekt);
    if (a.Beantworte(ergebnis)) return;
    const Variantwert* v = Ziel(objekt, fehler);
    if (!v) return;
    // A value without data gives an enumerator that is at its end from the start.
    const char* klasse = v->typ == Typcode_KeineDaten ? "AnyEnumerator<int>" : Enumeratorklassen[v->typ - Typcode_int];
    *ergebnis = ErzeugeAufzaehlung(klasse, v->werte);
}

}
