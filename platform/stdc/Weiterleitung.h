// The flat functions of interface operations: the call is journaled and may be scripted like
// any other, then it goes to the object's operation through the interface, so that a library
// class and the proxy of a Python implementation are called alike.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "Aufruf.h"
#include "Bibliotheksfehler.h"
#include "Datensaetze.h"
#include "Klassen.h"
#include "zeptal/Interfaceklassen.h"

namespace pruefstand {

// What the journal notes of a flat argument.
inline void Notiere(Aufruf& a, int wert) { a.Ganz(wert); }
inline void Notiere(Aufruf& a, ZeptalBool wert) { a.Ganz(wert); }
inline void Notiere(Aufruf& a, const CText* text) { a.Text(text); }
inline void Notiere(Aufruf& a, const ZeptalObjekt* objekt) { a.Objekt(objekt); }

// A text argument as the library's operations take it; a missing record is the empty text.
inline Text TextVon(const CText* text) { return text ? Text(ZeichenVon(text), text->laenge) : Text(); }

// An operation's result in the flat out-parameter.
inline void Schreibe(int* ergebnis, int wert) { *ergebnis = wert; }
inline void Schreibe(int* ergebnis, long long wert) { *ergebnis = static_cast<int>(wert); }
inline void Schreibe(ZeptalBool* ergebnis, bool wert) { *ergebnis = wert ? 1 : 0; }
inline void Schreibe(CText** ergebnis, const Text& text) { *ergebnis = NeuerText({text.c_str(), text.size()}); }
inline void Schreibe(ZeptalObjekt** ergebnis, ZeptalObjekt* objekt) { *ergebnis = objekt; }
// A list of texts becomes a collection of text records; the list, the caller's, is released.
void Schreibe(Collection** ergebnis, Liste<Text>* liste);

template <class E>
bool BeantworteFuer(Aufruf& a, E* ergebnis) {
    return a.Beantworte(ergebnis);
}
inline bool BeantworteFuer(Aufruf& a, Collection** ergebnis) {
    return a.Beantworte(ergebnis, Element::Text, Typcode_Text);
}

// The failure an operation noted becomes the call's library exception.
inline bool Gescheitert(ZeptalFehler* fehler) {
    auto gemeldet = zeptal_kern::NimmFehler();
    if (gemeldet) *fehler = NeueAusnahme(gemeldet->text, gemeldet->klasse.c_str());
    return gemeldet.has_value();
}

// Whether the running operation has noted no failure so far; a noted one stays noted.
inline bool OhneFehler() {
    auto gemeldet = zeptal_kern::NimmFehler();
    if (gemeldet) zeptal_kern::MeldeFehler(std::move(*gemeldet));
    return !gemeldet;
}

// The argument as an object of the class or interface I; for any other object the failure is
// noted and the result is null.
template <class I>
I* Verlange(ZeptalObjekt* objekt, const char* funktion, const char* was) {
    auto* verlangt = dynamic_cast<I*>(objekt);
    if (!verlangt) zeptal_kern::MeldeFehler({"TypUngueltig", std::string(funktion) + ": the object is no " + was});
    return verlangt;
}

// A result of a failed operation is not handed out; a list it made goes with it.
template <class T>
void Verwirf(T&) {}
inline void Verwirf(Liste<Text>*& liste) {
    delete liste;
    liste = nullptr;
}

// The flat call: journal, scripted answer, then operation(interface, arguments...) for an
// object of the interface I; its result (if E is not void) goes into ergebnis. An object that
// is not an I is refused.
template <class I, class E, class Operation, class... A>
void Frage(const char* name, ZeptalObjekt* objekt, E* ergebnis, ZeptalFehler* fehler, Operation operation,
           A... argumente) {
    Aufruf aufruf(name, fehler);
    aufruf.Objekt(objekt);
    (Notiere(aufruf, argumente), ...);
    if constexpr (std::is_void_v<E>) {
        if (aufruf.Beantworte()) return;
    } else {
        if (BeantworteFuer(aufruf, ergebnis)) return;
    }
    I* schnittstelle = dynamic_cast<I*>(objekt);
    if (!schnittstelle) {
        *fehler = NeueAusnahme(std::string(name) + ": the object does not have this operation", "TypUngueltig");
        return;
    }
    zeptal_kern::NimmFehler();
    if constexpr (std::is_void_v<E>) {
        operation(*schnittstelle, argumente...);
        Gescheitert(fehler);
    } else {
        auto wert = operation(*schnittstelle, argumente...);
        if (Gescheitert(fehler)) Verwirf(wert);
        else Schreibe(ergebnis, wert);
    }
}

// The same for an operation without a result.
template <class I, class Operation, class... A>
void Leite(const char* name, ZeptalObjekt* objekt, ZeptalFehler* fehler, Operation operation, A... argumente) {
    Frage<I, void>(name, objekt, static_cast<void*>(nullptr), fehler, operation, argumente...);
}

// A creator's flat call: journal, scripted answer, then mache(argument), whose new object is
// the result unless a failure was noted, which goes into Fehler with the object discarded.
template <class Mache, class A>
void Erzeuge(const char* name, ZeptalObjekt** ergebnis, ZeptalFehler* fehler, Mache mache, A argument) {
    Aufruf aufruf(name, fehler);
    Notiere(aufruf, argument);
    if (aufruf.Beantworte(ergebnis)) return;
    zeptal_kern::NimmFehler();
    ZeptalObjekt* neu = mache(argument);
    if (Gescheitert(fehler)) delete neu;
    else *ergebnis = neu;
}

}  // namespace pruefstand
