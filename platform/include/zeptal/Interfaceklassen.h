// The library interfaces that Python classes can implement (the Transkodierer is in its own
// header). An interface is no library object of its own: a library class or a proxy is a
// ZeptalObjekt and one or more of these, so the way from a ZeptalObjekt to an interface is a
// cross-cast. Library objects are passed as ZeptalObjekt pointers, enum values as int.
//
// Each interface holds the operations that a proxy can pass on to Python, in the order of the
// proxy's slots; the operations that no slot serves are left to the flat functions.
#pragma once

#include "zeptal/Liste.h"
#include "zeptal/Text.h"
#include "zeptal/Transkodierer.h"

class Metadaten;
class ZeptalObjekt;

class Abbruchsignal {
public:
    virtual bool Empfange() = 0;

protected:
    virtual ~Abbruchsignal();
};

class Ausgabe {
public:
    virtual void Oeffne() = 0;
    virtual void Schliesse() = 0;
    virtual void SchreibeZeichen(const int& zeichen) = 0;
    virtual void Leere() = 0;
    // An operation of the file and text-buffer outputs; a proxy serves it like the others.
    virtual void SetzeKodierung(int kodierung) = 0;

protected:
    virtual ~Ausgabe();
};

class AusgabeKonverter {
public:
    virtual void Entlade(ZeptalObjekt* datenbestand) = 0;
    virtual void SetzeSortierung(int sortierung) = 0;
    virtual void SetzeDimension(int dimension) = 0;
    virtual int GibDimension() = 0;
    virtual void Komprimiere(bool an) = 0;
    virtual void SetzeProfilerkennung(bool an) = 0;
    virtual void TransportiereErweiterungen(bool an) = 0;
    virtual void SetzeMetadaten(int art, const Text& text) = 0;
    virtual void SetzeFblVersion(ZeptalObjekt* fblVersion) = 0;
    virtual void SetzeKonkordanz(ZeptalObjekt* ausgabe, const Text& a, const Text& b, const Text& c) = 0;

    // The converter's metadata, never null, owned by the converter.
    Metadaten* GibMetadaten();

protected:
    AusgabeKonverter();
    AusgabeKonverter(const AusgabeKonverter&) = delete;
    AusgabeKonverter& operator=(const AusgabeKonverter&) = delete;
    virtual ~AusgabeKonverter();

private:
    Metadaten* metadaten_;
};

class Eingabe {
public:
    virtual void Oeffne() = 0;
    virtual void Schliesse() = 0;
    virtual int LiesZeichen() = 0;
    virtual int GibAnzahl() = 0;
    virtual bool IstGueltig() = 0;
    virtual bool IstBeendet() = 0;
    virtual bool IstArchiv() = 0;
    virtual void ZumAnfang() = 0;
    // An operation of the file, text-buffer and HTTP inputs; a proxy serves it like the others.
    virtual void SetzeKodierung(int kodierung) = 0;

protected:
    virtual ~Eingabe();
};

class EingabeKonverter {
public:
    // Either filter may be null.
    virtual ZeptalObjekt* Lade(ZeptalObjekt* filter, ZeptalObjekt* zweiterFilter) = 0;
    virtual ZeptalObjekt* GibVersion(bool ausDenDaten) = 0;
    virtual void VerschmelzeSymbolischeObjekte(bool an) = 0;
    virtual void SetzeProfilerkennung(bool an) = 0;
    virtual void TransportiereErweiterungen(bool an) = 0;
    virtual void Transformiere(int koordRefSys) = 0;
    // An operation of the XML, SpatiaLite and CTE input converters. Lists go to the caller.
    virtual Liste<Text>* GibMetadaten(int art) = 0;
    virtual ZeptalObjekt* GibFblVersion() = 0;
    virtual Liste<Text>* GibObjektarten() = 0;
    virtual long long GibAnzahlObjekte(const Text& objektart) = 0;
    virtual ZeptalObjekt* GibEingabe() = 0;

protected:
    virtual ~EingabeKonverter();
};

class Fortschrittswaechter {
public:
    virtual void Melde(int fortschritt, int typ) = 0;

protected:
    virtual ~Fortschrittswaechter();
};

class Protokollant {
public:
    virtual void Melde(int nummer, const Text& text, int typ) = 0;

protected:
    virtual ~Protokollant();
};

class Transformierer {
public:
    virtual bool Transformiere(ZeptalObjekt* koordinate, const int& koordRefSys, bool mitHoehe) = 0;
    virtual bool IstUnterstuetzt(const int& koordRefSys) = 0;

protected:
    virtual ~Transformierer();
};

class ObjektWandler {
public:
    virtual void Wandle(ZeptalObjekt* fachobjekt, ZeptalObjekt* datenbestand) = 0;

protected:
    virtual ~ObjektWandler();
};

class Verarbeiter {
public:
    virtual Text FuehreAus() = 0;
    virtual ZeptalObjekt* Kopiere() = 0;

protected:
    virtual ~Verarbeiter();
};
