// The frame of every generated module function: preset, parse, resolve, convert, choose the
// overload, call, release, check, convert back.
//
// A module function is one instantiation: its name, its result kind and its argument kinds in
// doc-string order (optional ones wrapped in Opt), and the flat functions it may call, in overload
// order. Everything is resolved at compile time; at run time the frame does what a hand-written
// PyArg_ParseTuple function would do and nothing more.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Ausnahmen.h"
#include "Listen.h"
#include "Objekte.h"
#include "Werte.h"

namespace czeptal::rahmen {

// A text as a template argument: the function's name, a declared class, an enum class.
template <std::size_t N>
struct Name {
    char zeichen[N];
    constexpr Name(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) zeichen[i] = text[i];
    }
    constexpr const char* c_str() const { return zeichen; }
    static constexpr std::size_t Laenge = N - 1;
};

// ---- argument kinds ------------------------------------------------------------------------
// Each gives the parse unit, the slot it parses into with its preset, when an optional one counts
// as omitted, the conversion into what the flat function takes (false: an exception is set), the
// value passed for an omitted argument that an overload still takes, and the release of records.

// Kinds whose conversion has a second step, Suche, find their library objects there: only
// after every argument has been read, since reading runs Python code (see LiesIdentifizierer).
// A conversion that fails leaves what its release needs: Befreie takes what it made so far.

// An object argument: the identifier read, then the object found.
struct Objektwert {
    unsigned long long identifizierer = 0;
    ZeptalObjekt* objekt = nullptr;
    bool gelesen = false;  // an identifier to find; not for an object passed as null
    operator ZeptalObjekt*() const { return objekt; }
};

struct Objekt {
    using Slot = PyObject*;
    using Wert = Objektwert;
    static constexpr char Einheit = 'O';
    static Slot Voreinstellung() { return NichtAngegebenZeiger<PyObject>(); }
    static bool Ausgelassen(Slot s) { return s == Voreinstellung() || s == Py_None; }
    static bool Wandle(Slot s, Wert& w) { return w.gelesen = LiesObjektArgument(s, w.identifizierer); }
    static bool Suche(Wert& w) { return !w.gelesen || (w.objekt = SucheObjekt(w.identifizierer, false)) != nullptr; }
    static Wert Fehlend(Slot) { return {}; }
    static void Befreie(Wert&) {}
};

// An object that None hands to the library as a null object.
struct ObjektOderNull : Objekt {
    static bool Wandle(Slot s, Wert& w) { return s == Py_None || Objekt::Wandle(s, w); }
};

struct Enum {
    using Slot = PyObject*;
    using Wert = int;
    static constexpr char Einheit = 'O';
    static Slot Voreinstellung() { return NichtAngegebenZeiger<PyObject>(); }
    static bool Ausgelassen(Slot s) { return s == Voreinstellung() || s == Py_None; }
    static bool Wandle(Slot s, Wert& w) {
        if ((w = GibEnumWert(s)) != UngueltigerEnumWert) return true;
        SetzeFehler("Fehler: Aufzählung hat ungültigen Wert");
        return false;
    }
    static Wert Fehlend(Slot) { return NichtAngegeben; }
    static void Befreie(Wert&) {}
};

struct Text {
    using Slot = const char*;
    using Wert = CText*;
    static constexpr char Einheit = 's';
    static Slot Voreinstellung() { return NichtAngegebenZeiger<const char>(); }
    static bool Ausgelassen(Slot s) { return s == Voreinstellung(); }
    static bool Wandle(Slot s, Wert& w) { return (w = BaueCText(s)) != nullptr; }
    static Wert Fehlend(Slot) { return nullptr; }
    static void Befreie(Wert& w) { ZeptalCBefreieText(&w); }
};

template <class T, char E, auto Preset>
struct Zahl {
    using Slot = T;
    using Wert = T;
    static constexpr char Einheit = E;
    static Slot Voreinstellung() { return static_cast<T>(Preset); }
    static bool Ausgelassen(Slot s) { return s == Voreinstellung(); }
    static bool Wandle(Slot s, Wert& w) {
        w = s;
        return true;
    }
    static Wert Fehlend(Slot s) { return s; }
    static void Befreie(Wert&) {}
};

using Int = Zahl<int, 'i', NichtAngegeben>;
using UInt64 = Zahl<unsigned long long, 'K', NichtAngegeben>;
using Double = Zahl<double, 'd', NichtAngegebenDouble>;
using Float = Zahl<float, 'f', NichtAngegebenFloat>;

struct Bool {
    using Slot = int;
    using Wert = ZeptalBool;
    static constexpr char Einheit = 'p';
    static Slot Voreinstellung() { return NichtAngegeben; }
    static bool Ausgelassen(Slot s) { return s == NichtAngegeben; }
    static bool Wandle(Slot s, Wert& w) {
        w = static_cast<ZeptalBool>(s & 0xFF);
        return true;
    }
    // An omitted flag that an overload still takes: the slot's low byte is not zero, so the
    // library reads it as true; it is passed as a proper one-byte true.
    static Wert Fehlend(Slot) { return 1; }
    static void Befreie(Wert&) {}
};

template <int Typcode, Name Klasse>
struct Objektliste {
    using Slot = PyObject*;
    using Wert = Objektsammlung;
    static constexpr char Einheit = 'O';
    static Slot Voreinstellung() { return NichtAngegebenZeiger<PyObject>(); }
    static bool Ausgelassen(Slot s) { return s == Voreinstellung() || s == Py_None; }
    static bool Wandle(Slot s, Wert& w) { return BaueCollection(s, Typcode, 2, Klasse.c_str(), w); }
    static bool Suche(Wert& w) { return LoeseCollectionAuf(w); }
    static Collection* Fehlend(Slot) { return nullptr; }
    static void Befreie(Wert& w) { VernichteSammlung(w); }
};

// Marks an optional argument; all optional arguments follow the mandatory ones.
template <class Art>
struct Opt {};

// ---- result kinds --------------------------------------------------------------------------
// Each gives the out-parameter and its preset, the conversion after a successful call (which
// also releases the record) and the release after a failed one. Objects that a failed call
// handed back go as they would have with a wrapper made and dropped (VerwirfObjekte).

namespace ergebnis {

struct Void {
    using Ausgabe = char;  // no out-parameter; a placeholder so that the frame stays uniform
};

template <class T, PyObject* (*BaueWert)(T)>
struct Zahl {
    using Ausgabe = T;
    static Ausgabe Voreinstellung() { return T{}; }
    static PyObject* Baue(Ausgabe& a) { return BaueWert(a); }
    static void Befreie(Ausgabe&) {}
};

using Bool = Zahl<ZeptalBool, BaueBoolean>;
using Int = Zahl<int, BaueInt>;
using UInt64 = Zahl<unsigned long long, BaueUInt64>;
using Double = Zahl<double, BaueDouble>;
using Float = Zahl<float, BaueFloat>;

struct Textsatz {
    using Ausgabe = CText*;
    static Ausgabe Voreinstellung() { return nullptr; }
    static void Befreie(Ausgabe& a) { ZeptalCBefreieText(&a); }
};

struct String : Textsatz {
    static PyObject* Baue(Ausgabe& a) {
        PyObject* wert = BaueString(ZeichenOderNull(a));
        Befreie(a);
        return wert;
    }
};

struct Bytes : Textsatz {
    static PyObject* Baue(Ausgabe& a) {
        PyObject* wert = BaueBytes(ZeichenOderNull(a));
        Befreie(a);
        return wert;
    }
};

template <Name EnumKlasse>
struct Enum {
    using Ausgabe = int;
    static Ausgabe Voreinstellung() { return 0; }
    static PyObject* Baue(Ausgabe& a) { return BaueEnum(EnumKlasse.c_str(), a); }
    static void Befreie(Ausgabe&) {}
};

template <Name Klasse>
struct Objekt {
    using Ausgabe = ZeptalObjekt*;
    static Ausgabe Voreinstellung() { return nullptr; }
    static PyObject* Baue(Ausgabe& a) { return BauePythonObjekt(Klasse.c_str(), a); }
    static void Befreie(Ausgabe& a) {
        if (a) VerwirfObjekte(&a, 1);
    }
};

struct Collectionsatz {
    using Ausgabe = Collection*;
    static Ausgabe Voreinstellung() { return nullptr; }
    static void Befreie(Ausgabe& a) {
        VernichteCollection(a);
        a = nullptr;
    }

protected:
    // A list built by baue from the elements as T, when the Typcode says that they are such; the
    // record is released on every path.
    template <class T, Elemente E, class Baue>
    static PyObject* Liste(Ausgabe& a, const char* bauer, Baue&& baue) {
        PyObject* wert = PasstZu(a, E, bauer) ? baue(ElementeOderNull<T>(a), AnzahlVon(a)) : nullptr;
        Befreie(a);
        return wert;
    }
};

struct ListeString : Collectionsatz {
    static PyObject* Baue(Ausgabe& a) { return Liste<CText*, Elemente::Texte>(a, "BaueListeString", BaueListeString); }
};

struct ListeInt : Collectionsatz {
    static PyObject* Baue(Ausgabe& a) { return Liste<int, Elemente::Ganzzahlen>(a, "BaueListeInt", BaueListeInt); }
};

template <Name EnumKlasse>
struct ListeEnum : Collectionsatz {
    static PyObject* Baue(Ausgabe& a) {
        return Liste<int, Elemente::Ganzzahlen>(
            a, "BaueListeEnum", [](const int* w, int n) { return BaueListeEnum(EnumKlasse.c_str(), w, n); });
    }
};

template <Name Klasse>
struct ListeObjekt : Collectionsatz {
    static PyObject* Baue(Ausgabe& a) {
        return Liste<ZeptalObjekt*, Elemente::Objekte>(
            a, "BaueListeObjekt", [](ZeptalObjekt* const* o, int n) { return BaueListeObjekt(Klasse.c_str(), o, n); });
    }
    static void Befreie(Ausgabe& a) {
        if (TypcodePasst(a, Elemente::Objekte)) VerwirfObjekte(ElementeOderNull<ZeptalObjekt*>(a), AnzahlVon(a));
        Collectionsatz::Befreie(a);
    }
};

struct Paar : Collectionsatz {
    static PyObject* Baue(Ausgabe& a) {
        PyObject* wert = BaueListePaar(a);
        Befreie(a);
        return wert;
    }
};

}  // namespace ergebnis

// ---- the frame -----------------------------------------------------------------------------

namespace detail {

template <class A>
struct ArtVon {
    using Typ = A;
    static constexpr bool optional = false;
};
template <class A>
struct ArtVon<Opt<A>> {
    using Typ = A;
    static constexpr bool optional = true;
};

template <class... A>
constexpr std::size_t AnzahlPflicht() {
    constexpr bool optional[] = {ArtVon<A>::optional..., true};
    std::size_t n = 0;
    while (n < sizeof...(A) && !optional[n]) ++n;
    return n;
}

template <class... A>
constexpr bool OptionaleZuletzt() {
    constexpr bool optional[] = {ArtVon<A>::optional..., true};
    for (std::size_t i = AnzahlPflicht<A...>(); i < sizeof...(A); ++i)
        if (!optional[i]) return false;
    return true;
}

template <class R, class... P>
constexpr std::size_t Stellen(R (*)(P...)) {
    return sizeof...(P);
}

// The parse units for the values that calls pass nearly always: an exact str, float, int or
// bool. True when the slot holds what PyArg_ParseTuple would have put there; false, with nothing
// raised, leaves the argument to it.
template <class Art, class Slot>
bool Schnell(PyObject* o, Slot& slot) {
    constexpr char Einheit = Art::Einheit;
    if constexpr (Einheit == 'O') {
        slot = o;
        return true;
    } else if constexpr (Einheit == 's') {
        if (!PyUnicode_CheckExact(o)) return false;
        Py_ssize_t laenge;
        const char* utf8 = PyUnicode_AsUTF8AndSize(o, &laenge);
        if (!utf8 || std::strlen(utf8) != static_cast<std::size_t>(laenge)) {
            PyErr_Clear();
            return false;
        }
        slot = utf8;
        return true;
    } else if constexpr (Einheit == 'd' || Einheit == 'f') {
        double wert;
        if (PyFloat_CheckExact(o)) wert = PyFloat_AS_DOUBLE(o);
        else if (!PyLong_CheckExact(o) || ((wert = PyLong_AsDouble(o)) == -1.0 && PyErr_Occurred())) {
            PyErr_Clear();
            return false;
        }
        slot = static_cast<Slot>(wert);
        return true;
    } else if constexpr (Einheit == 'i') {
        int ueberlauf;
        const long wert = PyLong_CheckExact(o) ? PyLong_AsLongAndOverflow(o, &ueberlauf) : (ueberlauf = 1);
        if (ueberlauf || wert < INT_MIN || wert > INT_MAX) return false;
        slot = static_cast<int>(wert);
        return true;
    } else if constexpr (Einheit == 'K') {
        if (!PyLong_CheckExact(o)) return false;
        slot = PyLong_AsUnsignedLongLongMask(o);
        return true;
    } else if constexpr (Einheit == 'p') {
        if (o != Py_True && o != Py_False) return false;
        slot = o == Py_True;
        return true;
    } else {
        static_assert(Einheit == 'O', "a parse unit without a quick form");
    }
}

}  // namespace detail

template <bool Instanz, Name Funktion, class Ergebnis, class... A>
class Rahmen {
    static constexpr std::size_t Anzahl = sizeof...(A);
    static constexpr std::size_t Pflicht = detail::AnzahlPflicht<A...>();
    static_assert(detail::OptionaleZuletzt<A...>(), "mandatory argument after an optional one");
    static constexpr bool HatErgebnis = !std::is_same_v<Ergebnis, ergebnis::Void>;

    template <std::size_t I>
    using Art = typename detail::ArtVon<std::tuple_element_t<I, std::tuple<A...>>>::Typ;

    using Slots = std::tuple<typename detail::ArtVon<A>::Typ::Slot...>;
    using Werte = std::tuple<typename detail::ArtVon<A>::Typ::Wert...>;
    using Flags = std::array<bool, Anzahl>;

    // "O" for the wrapper, the units in doc order, "|" before the first optional one, then
    // ":" and the name for Python's messages.
    static constexpr auto Format = [] {
        constexpr char einheiten[] = {detail::ArtVon<A>::Typ::Einheit..., '\0'};
        std::array<char, 1 + Anzahl + 1 + 1 + Funktion.Laenge + 1> f{};
        std::size_t n = 0;
        if (Instanz) f[n++] = 'O';
        for (std::size_t i = 0; i < Anzahl; ++i) {
            if (i == Pflicht) f[n++] = '|';
            f[n++] = einheiten[i];
        }
        f[n++] = ':';
        for (std::size_t i = 0; i < Funktion.Laenge; ++i) f[n++] = Funktion.zeichen[i];
        f[n] = '\0';
        return f;
    }();

    // The converted arguments; the records among them are released on every path.
    struct Gewandelt {
        Werte werte{};
        Flags belegt{};
        Gewandelt() = default;
        Gewandelt(const Gewandelt&) = delete;
        Gewandelt& operator=(const Gewandelt&) = delete;
        ~Gewandelt() { Befreie(); }
        void Befreie() { Befreie(std::index_sequence_for<A...>{}); }
        template <std::size_t... I>
        void Befreie(std::index_sequence<I...>) {
            ((belegt[I] ? (Art<I>::Befreie(std::get<I>(werte)), belegt[I] = false) : false), ...);
        }
    };

    // The arguments as the format takes them: the common case straight from the tuple, anything
    // the quick units leave undecided (a count out of range, a subclass, an overflow) through
    // PyArg_ParseTuple, which then gives its own result and its own messages.
    template <std::size_t... I>
    static bool Parse(PyObject* args, PyObject** wrapper, Slots& slots, std::index_sequence<I...>) {
        if (PyTuple_CheckExact(args)) {
            PyObject* const* stellen = &PyTuple_GET_ITEM(args, 0);
            const Py_ssize_t n = PyTuple_GET_SIZE(args) - (Instanz ? 1 : 0);
            if (n >= static_cast<Py_ssize_t>(Pflicht) && n <= static_cast<Py_ssize_t>(Anzahl)) {
                if constexpr (Instanz) *wrapper = *stellen++;
                if ((... && (static_cast<Py_ssize_t>(I) >= n || detail::Schnell<Art<I>>(stellen[I], std::get<I>(slots)))))
                    return true;
            }
        }
        if constexpr (Instanz) return PyArg_ParseTuple(args, Format.data(), wrapper, &std::get<I>(slots)...);
        else return PyArg_ParseTuple(args, Format.data(), &std::get<I>(slots)...);
    }

    // In doc order; an omitted optional argument is flagged and not converted.
    template <std::size_t... I>
    static bool Wandle(const Slots& slots, Gewandelt& g, Flags& ausgelassen, std::index_sequence<I...>) {
        [[maybe_unused]] auto eines = [&]<std::size_t J>(std::integral_constant<std::size_t, J>) {
            const auto& slot = std::get<J>(slots);
            if (J >= Pflicht && Art<J>::Ausgelassen(slot)) {
                ausgelassen[J] = true;
                return true;
            }
            g.belegt[J] = true;
            return Art<J>::Wandle(slot, std::get<J>(g.werte));
        };
        return (eines(std::integral_constant<std::size_t, I>{}) && ...);
    }

    // The second step, in doc order, of the kinds that have one (Objekt, Objektliste), for the
    // arguments whose conversion was begun.
    template <std::size_t... I>
    static bool Suche(Gewandelt& g, std::index_sequence<I...>) {
        [[maybe_unused]] auto eines = [&]<std::size_t J>(std::integral_constant<std::size_t, J>) {
            if constexpr (requires(typename Art<J>::Wert& w) { Art<J>::Suche(w); })
                return !g.belegt[J] || Art<J>::Suche(std::get<J>(g.werte));
            else return true;
        };
        return (eines(std::integral_constant<std::size_t, I>{}) && ...);
    }

    template <std::size_t J>
    static auto Wert(const Slots& slots, Gewandelt& g, const Flags& ausgelassen) {
        return ausgelassen[J] ? Art<J>::Fehlend(std::get<J>(slots)) : std::get<J>(g.werte);
    }

    template <auto Flach, class Ausgabe, std::size_t... J>
    static void RufeFlach(ZeptalObjekt* objekt, Ausgabe* ausgabe, ZeptalFehler* fehler, const Slots& slots,
                          Gewandelt& g, const Flags& ausgelassen, std::index_sequence<J...>) {
        if constexpr (Instanz && HatErgebnis) Flach(objekt, ausgabe, fehler, Wert<J>(slots, g, ausgelassen)...);
        else if constexpr (Instanz) Flach(objekt, fehler, Wert<J>(slots, g, ausgelassen)...);
        else if constexpr (HatErgebnis) Flach(ausgabe, fehler, Wert<J>(slots, g, ausgelassen)...);
        else Flach(fehler, Wert<J>(slots, g, ausgelassen)...);
    }

    // How many converted arguments the flat function takes after object, result and Fehler.
    template <auto Flach>
    static constexpr std::size_t Argumente = detail::Stellen(Flach) - (Instanz ? 1 : 0) - (HatErgebnis ? 1 : 0) - 1;

    // The first omitted optional argument chooses the overload: the k-th (from 0) calls overload
    // k, none omitted the last. With two overloads for several optional arguments the first one
    // alone decides.
    template <std::size_t F>
    static std::size_t WaehleUeberladung(const Flags& ausgelassen) {
        constexpr std::size_t optionale = Anzahl - Pflicht;
        if constexpr (optionale == 0) {
            static_assert(F == 1, "a function without optional arguments has one flat function");
            return 0;
        } else if constexpr (F == optionale + 1) {
            for (std::size_t k = 0; k < optionale; ++k)
                if (ausgelassen[Pflicht + k]) return k;
            return optionale;
        } else {
            static_assert(F == 2, "optional arguments need one overload more than they are, or two");
            return ausgelassen[Pflicht] ? 0 : 1;
        }
    }

    template <auto... Flach>
    static PyObject* Aufruf(ZeptalObjekt* objekt, const Slots& slots, Gewandelt& g, const Flags& ausgelassen) {
        typename Ergebnis::Ausgabe ausgabe{};
        if constexpr (HatErgebnis) ausgabe = Ergebnis::Voreinstellung();
        ZeptalFehler fehler;
        const std::size_t k = WaehleUeberladung<sizeof...(Flach)>(ausgelassen);
        std::size_t i = 0;
        ((i++ == k ? RufeFlach<Flach>(objekt, &ausgabe, &fehler, slots, g, ausgelassen,
                                      std::make_index_sequence<Argumente<Flach>>{})
                   : void()),
         ...);
        const Eigenspanne danach;
        g.Befreie();
        if constexpr (HatErgebnis) {
            if (!Erfolgreich(fehler, [&] { Ergebnis::Befreie(ausgabe); })) return nullptr;
            return Ergebnis::Baue(ausgabe);
        } else {
            if (!Erfolgreich(fehler)) return nullptr;
            Py_RETURN_NONE;
        }
    }

    // Parses, reads the wrapper and converts, then finds the library objects of the wrapper and
    // the arguments: no Python code runs after the first is found. False with an exception set.
    static bool Vorbereite(PyObject* args, Slots& slots, Objektwert& objekt, Gewandelt& g, Flags& ausgelassen) {
        PyObject* wrapper = nullptr;
        if constexpr (Instanz || Anzahl > 0) {
            if (!Parse(args, &wrapper, slots, std::index_sequence_for<A...>{})) return false;
        }
        if constexpr (Instanz) {
            if (!Objekt::Wandle(wrapper, objekt)) return false;
        }
        if (!Wandle(slots, g, ausgelassen, std::index_sequence_for<A...>{})) [[unlikely]]
            return NachLesefehler(objekt, g);
        return Finde(objekt, g);
    }

    static bool Finde(Objektwert& objekt, Gewandelt& g) {
        if constexpr (Instanz) {
            if (!Objekt::Suche(objekt)) return false;
        }
        return Suche(g, std::index_sequence_for<A...>{});
    }

    // The first unusable argument in doc order decides, the wrapper first: an argument that could
    // not be read fails the call with its own error only when the objects of the wrapper and of
    // the arguments before it (and the items read of its own list) are all found. An
    // interruption is no unusable argument: it ends the call as it came (see UnterbrechungSteht).
    static bool NachLesefehler(Objektwert& objekt, Gewandelt& g) {
        if (UnterbrechungSteht()) return false;
        PyObject *typ, *wert, *verlauf;
        PyErr_Fetch(&typ, &wert, &verlauf);
        if (Finde(objekt, g)) {
            PyErr_Restore(typ, wert, verlauf);
        } else {
            Py_XDECREF(typ);
            Py_XDECREF(wert);
            Py_XDECREF(verlauf);
        }
        return false;
    }

    // What both ways of a module function share: the scope of its work, the slots and the
    // converted arguments, prepared, then handed to weiter.
    template <class Weiter>
    static PyObject* Mit(PyObject* args, Weiter&& weiter) {
        Aufrufspanne spanne;
        Slots slots{detail::ArtVon<A>::Typ::Voreinstellung()...};
        Objektwert objekt;
        Gewandelt g;
        Flags ausgelassen{};
        {
            const Eigenspanne lesen;
            if (!Vorbereite(args, slots, objekt, g, ausgelassen)) return nullptr;
        }
        return weiter(objekt, slots, g, ausgelassen);
    }

public:
    // The common pattern: the flat functions in overload order.
    template <auto... Flach>
    static PyObject* Rufe(PyObject* args) {
        return Mit(args, [](ZeptalObjekt* objekt, const Slots& slots, Gewandelt& g, const Flags& ausgelassen) {
            return Aufruf<Flach...>(objekt, slots, g, ausgelassen);
        });
    }

    // A hand-written body that takes over after the arguments are converted: it receives the
    // library object (instance operations) and the converted arguments (an omitted one as an
    // overload would take it), and its result is the function's. Records are released after it.
    // Objects come as Objektwert, which a body takes as the object or, where it runs Python code
    // before its library call, as the identifier to find the object again by.
    template <auto Eigen>
    static PyObject* RufeEigen(PyObject* args) {
        return Mit(args, [](const Objektwert& objekt, const Slots& slots, Gewandelt& g, const Flags& ausgelassen) {
            return [&]<std::size_t... J>(std::index_sequence<J...>) {
                if constexpr (Instanz) return Eigen(objekt, Wert<J>(slots, g, ausgelassen)...);
                else return Eigen(Wert<J>(slots, g, ausgelassen)...);
            }(std::index_sequence_for<A...>{});
        });
    }
};

template <Name Funktion, class Ergebnis, class... A>
using Methode = Rahmen<true, Funktion, Ergebnis, A...>;

template <Name Funktion, class Ergebnis, class... A>
using Klassenmethode = Rahmen<false, Funktion, Ergebnis, A...>;

}  // namespace czeptal::rahmen
