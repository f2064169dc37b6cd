// The pybind11 peer: the benchmarked operations bound as one writes them with pybind11, with the
// library side the other peers share.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>

#include "Bibliothek.h"

namespace py = pybind11;
using namespace vergleich;

namespace {

// Held for the life of the process: released at exit, they would outlive the interpreter.
py::handle Namensraum;
py::handle Ausnahmen;
py::handle Fehlertyp;

// The exception is set first because error_already_set picks up the pending one; pybind11 raises
// it again in Python when the call returns.
[[noreturn]] void Wirf(py::handle typ, const char* meldung) {
    PyErr_SetString(typ.ptr(), meldung);
    throw py::error_already_set();
}

// Never returns null: a missing attribute, a value that does not convert and an unknown identifier
// each throw, so callers use the result directly.
ZeptalObjekt* Objekt(py::handle wrapper) {
    ZeptalObjekt* objekt = Suche(wrapper.attr("_ident_").cast<unsigned long long>());
    if (!objekt) Wirf(Fehlertyp, "Empty parameter is not allowed");
    return objekt;
}

py::object Wrapper(ZeptalObjekt* objekt) {
    if (!objekt) return py::none();
    unsigned long long identifizierer;
    std::string klasse;
    if (!Uebernimm(objekt, identifizierer, klasse)) Wirf(Fehlertyp, "no reference to the object");
    try {
        // A missing class throws KeyError from the look-up. It sits inside the try, so that case
        // also gives back the reference taken by Uebernimm.
        return Namensraum[klasse.c_str()](identifizierer);
    } catch (...) {
        GibZurueck(objekt);
        throw;
    }
}

void Pruefe(ZeptalFehler fehler) {
    if (!fehler) {
        // A Python exception can be pending although the library reports no error; it is thrown
        // before a result is returned.
        if (PyErr_Occurred()) throw py::error_already_set();
        return;
    }
    const std::string name = Klassenname(fehler);
    // Asked first, so that an unknown class name gives this message and not a KeyError.
    if (!Ausnahmen.contains(name)) Wirf(Fehlertyp, "unknown exception");
    py::object typ = Ausnahmen[name.c_str()];
    // If no wrapper can be built, its exception leaves from here in place of the library's.
    py::object wert = Wrapper(fehler);
    PyErr_SetObject(typ.ptr(), wert.ptr());
    throw py::error_already_set();
}

}  // namespace

PYBIND11_MODULE(VergleichPybind, m) {
    m.def("Einrichten", [](py::dict namensraum, py::dict ausnahmen, py::object fehlertyp) {
        // release() hands over the reference without lowering the count, so the plain handle keeps
        // the object alive.
        Namensraum = namensraum.release();
        Ausnahmen = ausnahmen.release();
        Fehlertyp = fehlertyp.release();
    });
    m.def("Datenbestand_GibAnzahl", [](py::handle w) {
        int anzahl = 0;
        ZeptalFehler fehler;
        Datenbestand_GibAnzahl(Objekt(w), &anzahl, &fehler);
        Pruefe(fehler);
        return anzahl;
    });
    m.def("Datenbestand_GibProfil", [](py::handle w) {
        ZeptalObjekt* profil = nullptr;
        ZeptalFehler fehler;
        Datenbestand_GibProfil(Objekt(w), &profil, &fehler);
        Pruefe(fehler);
        return Wrapper(profil);
    });
    m.def("Datenbestand_GibAnzahlObjekte", [](py::handle w, const std::string& name) {
        // Resolved before the text is made: Objekt may throw, and the raw text has no guard to
        // free it. For the same reason the text is freed before Pruefe.
        ZeptalObjekt* objekt = Objekt(w);
        CText* text = BibliotheksText(name.c_str());
        int anzahl = 0;
        ZeptalFehler fehler;
        Datenbestand_GibAnzahlObjekte(objekt, &anzahl, &fehler, text);
        ZeptalCBefreieText(&text);
        Pruefe(fehler);
        return anzahl;
    });
    m.def(
        "XMLAusgabeGenerator_Oeffne",
        [](py::handle g, py::handle v, std::optional<double> x1, double y1, double x2, double y2) {
            ZeptalObjekt* generator = Objekt(g);
            ZeptalObjekt* version = Objekt(v);
            ZeptalFehler fehler;
            // Here None marks the omitted coordinate, not the preset number. With x1 = 1.0 alone,
            // the _1 form runs and y1, x2 and y2 carry 1263326848.0.
            if (!x1) XMLAusgabeGenerator_Oeffne_0(generator, &fehler, version);
            else XMLAusgabeGenerator_Oeffne_1(generator, &fehler, version, *x1, y1, x2, y2);
            Pruefe(fehler);
        },
        py::arg("generator"), py::arg("version"), py::arg("x1") = py::none(), py::arg("y1") = NichtAngegebenDouble,
        py::arg("x2") = NichtAngegebenDouble, py::arg("y2") = NichtAngegebenDouble);
    m.def("Datenbestand_GibObjektarten", [](py::handle w) {
        Collection* liste = nullptr;
        ZeptalFehler fehler;
        Datenbestand_GibObjektarten(Objekt(w), &liste, &fehler);
        // Destroys the list however the lambda is left, be it a throw from Pruefe, a failed string
        // or the return. It copies the pointer, so it must be set up after the flat call has
        // filled liste.
        struct Frei {
            Collection* c;
            ~Frei() { VernichteCollection(c); }
        } frei{liste};
        Pruefe(fehler);
        // A null list counts as empty.
        const int anzahl = liste ? liste->anzahl : 0;
        py::list ergebnis(anzahl);
        for (int i = 0; i < anzahl; ++i) {
            const Text utf8 = Utf8(ElementeVon<CText*>(liste)[i]);
            ergebnis[i] = py::str(utf8.c_str(), utf8.size());
        }
        return ergebnis;
    });
    m.def("Datenbestand_Leere", [](py::handle w) {
        ZeptalFehler fehler;
        Datenbestand_Leere(Objekt(w), &fehler);
        // The lambda returns nothing, which Python sees as None.
        Pruefe(fehler);
    });
}
