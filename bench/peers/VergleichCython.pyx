# cython: language_level=3, boundscheck=False, wraparound=False
# distutils: language = c++
"""The Cython peer: the benchmarked operations bound as one writes them in Cython, with the
library side the other peers share."""

from cpython.unicode cimport PyUnicode_DecodeUTF8
from libcpp.string cimport string

cdef extern from "zeptal/ZeptalStdC.h":
    cdef cppclass ZeptalObjekt:
        pass
    ctypedef ZeptalObjekt* ZeptalFehler
    cdef cppclass CText:
        pass
    ctypedef struct Collection:
        int anzahl
    CText** Texte "ElementeVon<CText*>"(Collection* liste)
    void ZeptalCBefreieText(CText** text)
    void VernichteCollection(Collection* liste)

cdef extern from "zeptal/Text.h":
    cdef cppclass Text:
        const char* c_str()
        size_t size()

cdef extern from "zeptal/ZeptalStdCFunktionen.h":
    void flach_GibAnzahl "Datenbestand_GibAnzahl"(ZeptalObjekt* o, int* e, ZeptalFehler* f)
    void flach_GibProfil "Datenbestand_GibProfil"(ZeptalObjekt* o, ZeptalObjekt** e, ZeptalFehler* f)
    void flach_GibAnzahlObjekte "Datenbestand_GibAnzahlObjekte"(ZeptalObjekt* o, int* e, ZeptalFehler* f, CText* a1)
    void flach_Oeffne_0 "XMLAusgabeGenerator_Oeffne_0"(ZeptalObjekt* o, ZeptalFehler* f, ZeptalObjekt* a1)
    void flach_Oeffne_1 "XMLAusgabeGenerator_Oeffne_1"(ZeptalObjekt* o, ZeptalFehler* f, ZeptalObjekt* a1,
                                                      double a2, double a3, double a4, double a5)
    void flach_GibObjektarten "Datenbestand_GibObjektarten"(ZeptalObjekt* o, Collection** e, ZeptalFehler* f)
    void flach_Leere "Datenbestand_Leere"(ZeptalObjekt* o, ZeptalFehler* f)

cdef extern from "Bibliothek.h" namespace "vergleich":
    ZeptalObjekt* Suche(unsigned long long identifizierer)
    bint Uebernimm(ZeptalObjekt* objekt, unsigned long long& identifizierer, string& klasse)
    void GibZurueck(ZeptalObjekt* objekt)
    string Klassenname(ZeptalObjekt* objekt)
    CText* BibliotheksText(const char* utf8)
    Text Utf8(const CText* text)
    const double NichtAngegebenDouble

cdef extern from "Python.h":
    bint PyErr_Occurred()

cdef dict Namensraum
cdef dict Ausnahmen
cdef object Fehlertyp


def Einrichten(dict namensraum, dict ausnahmen, fehlertyp):
    global Namensraum, Ausnahmen, Fehlertyp
    Namensraum, Ausnahmen, Fehlertyp = namensraum, ausnahmen, fehlertyp


cdef ZeptalObjekt* objekt(wrapper) except NULL:
    cdef unsigned long long identifizierer = wrapper._ident_
    cdef ZeptalObjekt* o = Suche(identifizierer)
    if o == NULL:
        raise Fehlertyp("Empty parameter is not allowed")
    return o


cdef object wrapper(ZeptalObjekt* o):
    cdef unsigned long long identifizierer
    cdef string klasse
    if o == NULL:
        return None
    if not Uebernimm(o, identifizierer, klasse):
        raise Fehlertyp("no reference to the object")
    try:
        return Namensraum[klasse.decode("latin-1")](identifizierer)
    except BaseException:
        GibZurueck(o)
        raise


cdef int pruefe(ZeptalFehler fehler) except -1:
    if fehler == NULL:
        return 0
    typ = Ausnahmen.get(Klassenname(fehler).decode("latin-1"))
    if typ is None:
        raise Fehlertyp("unknown exception")
    raise typ(wrapper(fehler))


def Datenbestand_GibAnzahl(w):
    cdef int anzahl = 0
    cdef ZeptalFehler fehler
    flach_GibAnzahl(objekt(w), &anzahl, &fehler)
    pruefe(fehler)
    return anzahl


def Datenbestand_GibProfil(w):
    cdef ZeptalObjekt* profil = NULL
    cdef ZeptalFehler fehler
    flach_GibProfil(objekt(w), &profil, &fehler)
    pruefe(fehler)
    return wrapper(profil)


def Datenbestand_GibAnzahlObjekte(w, str name):
    cdef ZeptalObjekt* o = objekt(w)
    cdef bytes utf8 = name.encode("utf-8")
    cdef CText* text = BibliotheksText(utf8)
    cdef int anzahl = 0
    cdef ZeptalFehler fehler
    flach_GibAnzahlObjekte(o, &anzahl, &fehler, text)
    ZeptalCBefreieText(&text)
    pruefe(fehler)
    return anzahl


def XMLAusgabeGenerator_Oeffne(g, v, double x1=NichtAngegebenDouble, double y1=NichtAngegebenDouble,
                               double x2=NichtAngegebenDouble, double y2=NichtAngegebenDouble):
    cdef ZeptalObjekt* generator = objekt(g)
    cdef ZeptalObjekt* version = objekt(v)
    cdef ZeptalFehler fehler
    if x1 == NichtAngegebenDouble:
        flach_Oeffne_0(generator, &fehler, version)
    else:
        flach_Oeffne_1(generator, &fehler, version, x1, y1, x2, y2)
    pruefe(fehler)


def Datenbestand_GibObjektarten(w):
    cdef Collection* liste = NULL
    cdef ZeptalFehler fehler
    cdef int i
    cdef Text utf8
    flach_GibObjektarten(objekt(w), &liste, &fehler)
    try:
        pruefe(fehler)
        anzahl = liste.anzahl if liste != NULL else 0
        ergebnis = [None] * anzahl
        for i in range(anzahl):
            utf8 = Utf8(Texte(liste)[i])
            ergebnis[i] = PyUnicode_DecodeUTF8(utf8.c_str(), utf8.size(), NULL)
        return ergebnis
    finally:
        VernichteCollection(liste)


def Datenbestand_Leere(w):
    cdef ZeptalFehler fehler
    flach_Leere(objekt(w), &fehler)
    pruefe(fehler)
