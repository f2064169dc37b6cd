// The part of the library that lets Python objects stand behind library interfaces.
#pragma once

#include "zeptal/Liste.h"
#include "zeptal/Text.h"

class ZeptalObjekt;
class Abbruchsignal;
class Ausgabe;
class AusgabeKonverter;
class Eingabe;
class EingabeKonverter;
class Fortschrittswaechter;
class Protokollant;
class Transformierer;
class ObjektWandler;
class Transkodierer;
class Verarbeiter;

class ZeptalPython {
public:
    using Rueckruf = void (*)(bool);
    using ErzeugeFunktion = ZeptalObjekt* (*)(void*);

    // The finaliser that the library runs when it shuts down; the result is the library's.
    static bool Registriere(Rueckruf finalisierer);
    // The proxy factory registered under the name, or null.
    static ErzeugeFunktion GibErzeugeFunktion(const char* name);

    // Takes over one strong reference to the Python object; the one held before is given back.
    void SetzePythonObjekt(void* objekt);
    void* GibPythonObjekt() const { return pythonObjekt_; }

    // Gives back the reference to the Python object.
    virtual ~ZeptalPython();

protected:
    ZeptalPython() = default;

private:
    void* pythonObjekt_ = nullptr;
};

extern "C" void SetzeCallbackDetachPython(ZeptalPython::Rueckruf beiDetach);

// The bridges through which a proxy calls its Python object: the object, a context value of
// the library's, the method name, the operation's arguments and, for some, an out-parameter.
// One bridge serves every operation of its signature.
namespace rueckruf {

using OhneArgumente = void (*)(void* objekt, void* kontext, const char* methode);
using GibBool = bool (*)(void* objekt, void* kontext, const char* methode);
using GibInt = int (*)(void* objekt, void* kontext, const char* methode);
using GibFloat = float (*)(void* objekt, void* kontext, const char* methode);
using Bool = void (*)(void* objekt, void* kontext, const char* methode, bool wert);
using Int = void (*)(void* objekt, void* kontext, const char* methode, int wert);
using Float = void (*)(void* objekt, void* kontext, const char* methode, float wert);
using IntReferenz = void (*)(void* objekt, void* kontext, const char* methode, const int& wert);
using Sort = void (*)(void* objekt, void* kontext, const char* methode, int sortierung);
using Kodierung = void (*)(void* objekt, void* kontext, const char* methode, int kodierung);
using KoordRefSys = void (*)(void* objekt, void* kontext, const char* methode, int koordRefSys);
using IntFortTyp = void (*)(void* objekt, void* kontext, const char* methode, int fortschritt, int typ);
using IntTextMeldTyp = void (*)(void* objekt, void* kontext, const char* methode, int nummer, const Text& text, int typ);
using MetadatenText = void (*)(void* objekt, void* kontext, const char* methode, int art, const Text& text);
using Datenbestand = void (*)(void* objekt, void* kontext, const char* methode, ZeptalObjekt* datenbestand);
using FblVersion = void (*)(void* objekt, void* kontext, const char* methode, ZeptalObjekt* fblVersion);
using AusgabeTextTextText = void (*)(void* objekt, void* kontext, const char* methode, ZeptalObjekt* ausgabe,
                                     const Text& a, const Text& b, const Text& c);
using FachobjektDatenbestand = void (*)(void* objekt, void* kontext, const char* methode, ZeptalObjekt* fachobjekt,
                                        ZeptalObjekt* datenbestand);
using GibObjekt = ZeptalObjekt* (*)(void* objekt, void* kontext, const char* methode);
using BoolGibObjekt = ZeptalObjekt* (*)(void* objekt, void* kontext, const char* methode, bool wert);
using ObjektartfilterObjektartfilterGibObjekt = ZeptalObjekt* (*)(void* objekt, void* kontext, const char* methode,
                                                                  ZeptalObjekt* filter, ZeptalObjekt* zweiterFilter);
using GibTextliste = Liste<Text>* (*)(void* objekt, void* kontext, const char* methode);
using MetadatenGibTextliste = Liste<Text>* (*)(void* objekt, void* kontext, const char* methode, int art);
using TextGibInt = long long (*)(void* objekt, void* kontext, const char* methode, const Text& text);
using KoordRefSysGibBool = bool (*)(void* objekt, void* kontext, const char* methode, const int& koordRefSys);
using KoordinateKoordRefSysBoolGibBool = bool (*)(void* objekt, void* kontext, const char* methode,
                                                  ZeptalObjekt* koordinate, const int& koordRefSys, bool wert);
using KodierungGibBool = bool (*)(void* objekt, void* kontext, const char* methode, const int& kodierung);
using IntKodierungKodierungGibInt = void (*)(void* objekt, void* kontext, const char* methode, int zeichen,
                                             const int& von, const int& nach, int* ergebnis);
using TextKodierungKodierungGibText = void (*)(void* objekt, void* kontext, const char* methode, const Text& text,
                                               const int& von, const int& nach, Text& ergebnis);
using GibText = void (*)(void* objekt, void* kontext, const char* methode, Text& ergebnis);
using GibObjektInZeiger = void (*)(void* objekt, void* kontext, const char* methode, ZeptalObjekt** ergebnis);

}  // namespace rueckruf

// The registration of a proxy's bridges, one function per interface: the proxy as that
// interface, then one bridge per slot. False when the object is no proxy.
bool SetzeCallbackAbbruchsignalPython(Abbruchsignal* proxy, rueckruf::GibBool empfange);
bool SetzeCallbackAusgabePython(Ausgabe* proxy, rueckruf::OhneArgumente oeffne, rueckruf::OhneArgumente schliesse,
                                rueckruf::IntReferenz schreibeZeichen, rueckruf::OhneArgumente leere,
                                rueckruf::Kodierung setzeKodierung);
bool SetzeCallbackAusgabeKonverterPython(AusgabeKonverter* proxy, rueckruf::Datenbestand entlade,
                                         rueckruf::Sort setzeSortierung, rueckruf::Int setzeDimension,
                                         rueckruf::GibInt gibDimension, rueckruf::Float setzeFloat,
                                         rueckruf::GibFloat gibFloat, rueckruf::Bool komprimiere,
                                         rueckruf::Bool setzeProfilerkennung, rueckruf::Bool transportiereErweiterungen,
                                         rueckruf::MetadatenText setzeMetadaten, rueckruf::FblVersion setzeFblVersion,
                                         rueckruf::AusgabeTextTextText setzeKonkordanz);
bool SetzeCallbackEingabePython(Eingabe* proxy, rueckruf::OhneArgumente oeffne, rueckruf::OhneArgumente schliesse,
                                rueckruf::GibInt liesZeichen, rueckruf::GibInt gibAnzahl, rueckruf::GibBool istGueltig,
                                rueckruf::GibBool istBeendet, rueckruf::OhneArgumente zumAnfang,
                                rueckruf::Kodierung setzeKodierung);
bool SetzeCallbackEingabeKonverterPython(EingabeKonverter* proxy, rueckruf::ObjektartfilterObjektartfilterGibObjekt lade,
                                         rueckruf::BoolGibObjekt gibVersion, rueckruf::Bool verschmelze,
                                         rueckruf::Bool setzeProfilerkennung, rueckruf::Bool transportiereErweiterungen,
                                         rueckruf::KoordRefSys transformiere, rueckruf::MetadatenGibTextliste gibMetadaten,
                                         rueckruf::GibObjekt gibFblVersion, rueckruf::GibTextliste gibObjektarten,
                                         rueckruf::TextGibInt gibAnzahlObjekte, rueckruf::GibObjekt gibEingabe);
bool SetzeCallbackFortschrittswaechterPython(Fortschrittswaechter* proxy, rueckruf::IntFortTyp melde);
bool SetzeCallbackProtokollantPython(Protokollant* proxy, rueckruf::IntTextMeldTyp melde);
bool SetzeCallbackTransformiererPython(Transformierer* proxy, rueckruf::KoordinateKoordRefSysBoolGibBool transformiere,
                                       rueckruf::KoordRefSysGibBool istUnterstuetzt);
bool SetzeCallbackObjektWandlerPython(ObjektWandler* proxy, rueckruf::FachobjektDatenbestand wandle);
bool SetzeCallbackTranskodiererPython(Transkodierer* proxy, rueckruf::TextKodierungKodierungGibText transkodiereText,
                                      rueckruf::IntKodierungKodierungGibInt transkodiereZeichen,
                                      rueckruf::KodierungGibBool istUnterstuetzt);
bool SetzeCallbackVerarbeiterPython(Verarbeiter* proxy, rueckruf::GibText fuehreAus,
                                    rueckruf::GibObjektInZeiger kopiere);
