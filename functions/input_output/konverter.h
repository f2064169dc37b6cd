// Converter interfaces: an unload first gives the converter's creator entry a default text
// when it has none. Every output converter's Entlade runs the same step, with its own flat
// unload as the template argument.
#pragma once

#include <memory>

#include "Rahmen.h"
#include "zeptal/Interfaceklassen.h"
#include "zeptal/Metadaten.h"
#include "zeptal/ZeptalStdCFunktionen.h"

namespace czeptal::abweichung {

// The eMetadaten kind the default goes into, and the default.
inline constexpr int Erzeugereintrag = 4;
inline constexpr const char* Erzeugertext = "ZEPTAL-Python";

// The entry counts as empty when it holds no text or its first text is empty. An object that
// is no output converter has no metadata to look at: the store then lets the library say what
// it makes of the object.
inline bool ErzeugerFehlt(ZeptalObjekt* konverter, std::unique_ptr<Liste<Text>>& eintrag) {
    auto* ausgabeKonverter = dynamic_cast<AusgabeKonverter*>(konverter);
    if (!ausgabeKonverter) return true;
    eintrag.reset(ausgabeKonverter->GibMetadaten()->Gib(Erzeugereintrag));
    return eintrag->GibAnzahl() == 0 || eintrag->GibErstes().size() == 0;
}

// The object of an argument found again by its identifier, after Python code ran that may have
// given back its last reference; null when it is gone. A Python error already pending stays the
// one raised; else the look-up's own is.
inline ZeptalObjekt* FindeWieder(const rahmen::Objektwert& wert) {
    PyObject *typ, *ausnahme, *verlauf;
    PyErr_Fetch(&typ, &ausnahme, &verlauf);
    ZeptalObjekt* objekt = SucheObjekt(wert.identifizierer, false);
    if (typ) PyErr_Restore(typ, ausnahme, verlauf);  // replaces the look-up's error, if any
    return objekt;
}

// A failed store ends the call before the unload: an output is not written without the
// metadata it was meant to carry. A Python exception the store left pending lets the unload
// run and fails the call afterwards. The store may run a Python converter's method, so both
// objects are found again after it.
template <auto Flach>
PyObject* Entlade(const rahmen::Objektwert& konverter, const rahmen::Objektwert& datenbestand) {
    std::unique_ptr<Liste<Text>> eintrag;  // held until the call is over, on every path
    ZeptalObjekt* k = konverter;
    ZeptalObjekt* d = datenbestand;
    if (ErzeugerFehlt(k, eintrag)) {
        CText* text = BaueCText(Erzeugertext);
        ZeptalFehler fehler;
        ::XMLAusgabeKonverter_SetzeMetadaten(k, &fehler, Erzeugereintrag, text);
        ZeptalCBefreieText(&text);
        if (!PruefeFehler(fehler)) return nullptr;
        if (!(k = FindeWieder(konverter)) || !(d = FindeWieder(datenbestand))) return nullptr;
    }
    ZeptalFehler fehler;
    Flach(k, &fehler, d);
    if (!Erfolgreich(fehler)) return nullptr;
    Py_RETURN_NONE;
}

}  // namespace czeptal::abweichung
