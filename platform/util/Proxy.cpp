#include "Proxy.h"

#include <string>

#include "Bibliotheksfehler.h"
#include "Objektverwaltung.h"
#include "Util.h"
#include "zeptal/Metadaten.h"

namespace zeptal_util {
namespace {

// ---- the interfaces as a proxy serves them -------------------------------------------------
// One class per interface, so that a proxy of several interfaces is put together from them.

class AbbruchsignalUeberPython : public Abbruchsignal {
public:
    explicit AbbruchsignalUeberPython(Proxy& p) : p_(p) {}
    bool Empfange() override { return p_.Rufe<rueckruf::GibBool>(Art::Abbruchsignal, 1, "Empfange"); }

private:
    Proxy& p_;
};

class AusgabeUeberPython : public Ausgabe {
public:
    explicit AusgabeUeberPython(Proxy& p) : p_(p) {}
    void Oeffne() override { p_.Rufe<rueckruf::OhneArgumente>(A, 1, "Oeffne"); }
    void Schliesse() override { p_.Rufe<rueckruf::OhneArgumente>(A, 2, "Schliesse"); }
    void SchreibeZeichen(const int& z) override { p_.Rufe<rueckruf::IntReferenz>(A, 3, "SchreibeZeichen", z); }
    void Leere() override { p_.Rufe<rueckruf::OhneArgumente>(A, 4, "Leere"); }
    void SetzeKodierung(int k) override { p_.Rufe<rueckruf::Kodierung>(A, 5, "SetzeKodierung", k); }

private:
    static constexpr Art A = Art::Ausgabe;
    Proxy& p_;
};

class AusgabeKonverterUeberPython : public AusgabeKonverter {
public:
    explicit AusgabeKonverterUeberPython(Proxy& p) : p_(p) {}
    void Entlade(ZeptalObjekt* d) override { p_.Rufe<rueckruf::Datenbestand>(A, 1, "Entlade", d); }
    void SetzeSortierung(int s) override { p_.Rufe<rueckruf::Sort>(A, 2, "SetzeSortierung", s); }
    void SetzeDimension(int d) override { p_.Rufe<rueckruf::Int>(A, 3, "SetzeDimension", d); }
    int GibDimension() override { return p_.Rufe<rueckruf::GibInt>(A, 4, "GibDimension"); }
    void Komprimiere(bool an) override { p_.Rufe<rueckruf::Bool>(A, 7, "Komprimiere", an); }
    void SetzeProfilerkennung(bool an) override { p_.Rufe<rueckruf::Bool>(A, 8, "SetzeProfilerkennung", an); }
    void TransportiereErweiterungen(bool an) override { p_.Rufe<rueckruf::Bool>(A, 9, "TransportiereErweiterungen", an); }
    // Kept like every output converter's, so that the library reads back what was set through
    // the proxy; the Python object is told as well.
    void SetzeMetadaten(int art, const Text& t) override {
        GibMetadaten()->Setze(art, t);
        p_.Rufe<rueckruf::MetadatenText>(A, 10, "SetzeMetadaten", art, t);
    }
    void SetzeFblVersion(ZeptalObjekt* f) override { p_.Rufe<rueckruf::FblVersion>(A, 11, "SetzeFblVersion", f); }
    void SetzeKonkordanz(ZeptalObjekt* aus, const Text& a, const Text& b, const Text& c) override {
        p_.Rufe<rueckruf::AusgabeTextTextText>(A, 12, "SetzeKonkordanz", aus, a, b, c);
    }

private:
    static constexpr Art A = Art::AusgabeKonverter;
    Proxy& p_;
};

// Slots 5 and 6 both serve the state tests; IstArchiv shares the bridge of IstBeendet, which
// the method name tells apart.
class EingabeUeberPython : public Eingabe {
public:
    explicit EingabeUeberPython(Proxy& p) : p_(p) {}
    void Oeffne() override { p_.Rufe<rueckruf::OhneArgumente>(A, 1, "Oeffne"); }
    void Schliesse() override { p_.Rufe<rueckruf::OhneArgumente>(A, 2, "Schliesse"); }
    int LiesZeichen() override { return p_.Rufe<rueckruf::GibInt>(A, 3, "LiesZeichen"); }
    int GibAnzahl() override { return p_.Rufe<rueckruf::GibInt>(A, 4, "GibAnzahl"); }
    bool IstGueltig() override { return p_.Rufe<rueckruf::GibBool>(A, 5, "IstGueltig"); }
    bool IstBeendet() override { return p_.Rufe<rueckruf::GibBool>(A, 6, "IstBeendet"); }
    bool IstArchiv() override { return p_.Rufe<rueckruf::GibBool>(A, 6, "IstArchiv"); }
    void ZumAnfang() override { p_.Rufe<rueckruf::OhneArgumente>(A, 7, "ZumAnfang"); }
    void SetzeKodierung(int k) override { p_.Rufe<rueckruf::Kodierung>(A, 8, "SetzeKodierung", k); }

private:
    static constexpr Art A = Art::Eingabe;
    Proxy& p_;
};

class EingabeKonverterUeberPython : public EingabeKonverter {
public:
    explicit EingabeKonverterUeberPython(Proxy& p) : p_(p) {}
    ZeptalObjekt* Lade(ZeptalObjekt* f, ZeptalObjekt* g) override {
        return p_.Rufe<rueckruf::ObjektartfilterObjektartfilterGibObjekt>(A, 1, "Lade", f, g);
    }
    ZeptalObjekt* GibVersion(bool b) override { return p_.Rufe<rueckruf::BoolGibObjekt>(A, 2, "GibVersion", b); }
    void VerschmelzeSymbolischeObjekte(bool an) override {
        p_.Rufe<rueckruf::Bool>(A, 3, "VerschmelzeSymbolischeObjekte", an);
    }
    void SetzeProfilerkennung(bool an) override { p_.Rufe<rueckruf::Bool>(A, 4, "SetzeProfilerkennung", an); }
    void TransportiereErweiterungen(bool an) override { p_.Rufe<rueckruf::Bool>(A, 5, "TransportiereErweiterungen", an); }
    void Transformiere(int k) override { p_.Rufe<rueckruf::KoordRefSys>(A, 6, "Transformiere", k); }
    Liste<Text>* GibMetadaten(int art) override { return p_.Rufe<rueckruf::MetadatenGibTextliste>(A, 7, "GibMetadaten", art); }
    ZeptalObjekt* GibFblVersion() override { return p_.Rufe<rueckruf::GibObjekt>(A, 8, "GibFblVersion"); }
    Liste<Text>* GibObjektarten() override { return p_.Rufe<rueckruf::GibTextliste>(A, 9, "GibObjektarten"); }
    long long GibAnzahlObjekte(const Text& t) override { return p_.Rufe<rueckruf::TextGibInt>(A, 10, "GibAnzahlObjekte", t); }
    ZeptalObjekt* GibEingabe() override { return p_.Rufe<rueckruf::GibObjekt>(A, 11, "GibEingabe"); }

private:
    static constexpr Art A = Art::EingabeKonverter;
    Proxy& p_;
};

class FortschrittswaechterUeberPython : public Fortschrittswaechter {
public:
    explicit FortschrittswaechterUeberPython(Proxy& p) : p_(p) {}
    void Melde(int f, int t) override { p_.Rufe<rueckruf::IntFortTyp>(Art::Fortschrittswaechter, 1, "Melde", f, t); }

private:
    Proxy& p_;
};

class ProtokollantUeberPython : public Protokollant {
public:
    explicit ProtokollantUeberPython(Proxy& p) : p_(p) {}
    void Melde(int n, const Text& t, int typ) override {
        p_.Rufe<rueckruf::IntTextMeldTyp>(Art::Protokollant, 1, "Melde", n, t, typ);
    }

private:
    Proxy& p_;
};

class TransformiererUeberPython : public Transformierer {
public:
    explicit TransformiererUeberPython(Proxy& p) : p_(p) {}
    bool Transformiere(ZeptalObjekt* k, const int& s, bool h) override {
        return p_.Rufe<rueckruf::KoordinateKoordRefSysBoolGibBool>(Art::Transformierer, 1, "Transformiere", k, s, h);
    }
    bool IstUnterstuetzt(const int& s) override {
        return p_.Rufe<rueckruf::KoordRefSysGibBool>(Art::Transformierer, 2, "IstUnterstuetzt", s);
    }

private:
    Proxy& p_;
};

class ObjektWandlerUeberPython : public ObjektWandler {
public:
    explicit ObjektWandlerUeberPython(Proxy& p) : p_(p) {}
    void Wandle(ZeptalObjekt* f, ZeptalObjekt* d) override {
        p_.Rufe<rueckruf::FachobjektDatenbestand>(Art::ObjektWandler, 1, "Wandle", f, d);
    }

private:
    Proxy& p_;
};

class TranskodiererUeberPython : public Transkodierer {
public:
    explicit TranskodiererUeberPython(Proxy& p) : p_(p) {}
    // A proxy goes with its last library reference, not when a user of the interface is done.
    void Vernichte() override {}
    Text Transkodiere(const Text& t, const int& von, const int& nach) override {
        Text ergebnis;
        p_.Rufe<rueckruf::TextKodierungKodierungGibText>(Art::Transkodierer, 1, "Transkodiere", t, von, nach, ergebnis);
        return ergebnis;
    }
    int Transkodiere(int z, const int& von, const int& nach) override {
        int ergebnis = -1;
        p_.Rufe<rueckruf::IntKodierungKodierungGibInt>(Art::Transkodierer, 2, "Transkodiere", z, von, nach, &ergebnis);
        return ergebnis;
    }
    bool IstUnterstuetzt(const int& k) override {
        return p_.Rufe<rueckruf::KodierungGibBool>(Art::Transkodierer, 3, "IstUnterstuetzt", k);
    }

private:
    Proxy& p_;
};

class VerarbeiterUeberPython : public Verarbeiter {
public:
    explicit VerarbeiterUeberPython(Proxy& p) : p_(p) {}
    Text FuehreAus() override {
        Text ergebnis;
        p_.Rufe<rueckruf::GibText>(Art::Verarbeiter, 1, "FuehreAus", ergebnis);
        return ergebnis;
    }
    ZeptalObjekt* Kopiere() override {
        ZeptalObjekt* ergebnis = nullptr;
        p_.Rufe<rueckruf::GibObjektInZeiger>(Art::Verarbeiter, 2, "Kopiere", &ergebnis);
        return ergebnis;
    }

private:
    Proxy& p_;
};

template <class... Schnittstellen>
class PythonProxy final : public Proxy, public Schnittstellen... {
public:
    explicit PythonProxy(const char* klassenname) : Proxy(klassenname), Schnittstellen(static_cast<Proxy&>(*this))... {}
};

// The factories, under the names the runtime asks for; three more for the tests: a proxy of
// two interfaces, one of none, and a factory that gives no object.
const bool fabrikenRegistriert = [] {
    RegistriereFabrik("PY_Abbruchsignal", [](void*) -> ZeptalObjekt* {
        return new PythonProxy<AbbruchsignalUeberPython>("PY_Abbruchsignal");
    });
    RegistriereFabrik("PY_Ausgabe", [](void*) -> ZeptalObjekt* { return new PythonProxy<AusgabeUeberPython>("PY_Ausgabe"); });
    RegistriereFabrik("PY_AusgabeKonverter", [](void*) -> ZeptalObjekt* {
        return new PythonProxy<AusgabeKonverterUeberPython>("PY_AusgabeKonverter");
    });
    RegistriereFabrik("PY_Eingabe", [](void*) -> ZeptalObjekt* { return new PythonProxy<EingabeUeberPython>("PY_Eingabe"); });
    RegistriereFabrik("PY_EingabeKonverter", [](void*) -> ZeptalObjekt* {
        return new PythonProxy<EingabeKonverterUeberPython>("PY_EingabeKonverter");
    });
    RegistriereFabrik("PY_Fortschrittswaechter", [](void*) -> ZeptalObjekt* {
        return new PythonProxy<FortschrittswaechterUeberPython>("PY_Fortschrittswaechter");
    });
    RegistriereFabrik("PY_Protokollant", [](void*) -> ZeptalObjekt* {
        return new PythonProxy<ProtokollantUeberPython>("PY_Protokollant");
    });
    RegistriereFabrik("PY_Transformierer", [](void*) -> ZeptalObjekt* {
        return new PythonProxy<TransformiererUeberPython>("PY_Transformierer");
    });
    RegistriereFabrik("PY_ObjektWandler", [](void*) -> ZeptalObjekt* {
        return new PythonProxy<ObjektWandlerUeberPython>("PY_ObjektWandler");
    });
    RegistriereFabrik("PY_Transkodierer", [](void*) -> ZeptalObjekt* {
        return new PythonProxy<TranskodiererUeberPython>("PY_Transkodierer");
    });
    RegistriereFabrik("PY_Verarbeiter", [](void*) -> ZeptalObjekt* {
        return new PythonProxy<VerarbeiterUeberPython>("PY_Verarbeiter");
    });
    RegistriereFabrik("PY_TestDoppel", [](void*) -> ZeptalObjekt* {
        return new PythonProxy<AusgabeUeberPython, EingabeUeberPython>("PY_TestDoppel");
    });
    RegistriereFabrik("PY_TestOhne", [](void*) -> ZeptalObjekt* { return new PythonProxy<>("PY_TestOhne"); });
    RegistriereFabrik("PY_TestNull", [](void*) -> ZeptalObjekt* { return nullptr; });
    return true;
}();

}  // namespace

const Slot* Proxy::Bruecke(Art art, int slot, const std::type_info& typ) const {
    const auto& slots = slots_[static_cast<std::size_t>(art)];
    if (slot < 1 || static_cast<std::size_t>(slot) > slots.size() || *slots[slot - 1].typ != typ) {
        zeptal_kern::MeldeFehler({"NichtImplementiert", Daten().klassenname + ": no bridge for the operation"});
        return nullptr;
    }
    if (!GibPythonObjekt()) {
        zeptal_kern::MeldeFehler({"NichtImplementiert", Daten().klassenname + ": no Python object bound"});
        return nullptr;
    }
    return &slots[slot - 1];
}

Json Proxy::RufeAusJson(int slot, const char* methode, const Json& argumente, std::string& warum) {
    for (const auto& slots : slots_) {
        if (slots.empty()) continue;
        if (slot < 1 || static_cast<std::size_t>(slot) > slots.size()) warum = "no such slot";
        else if (!GibPythonObjekt()) warum = "no Python object bound";
        else if (!methode) warum = "no method name";
        if (!warum.empty()) return nullptr;
        const Slot& s = slots[slot - 1];
        const Text name = transscript(Text(methode), true);
        return s.ausJson(s.bruecke, GibPythonObjekt(), Kontext(), name.c_str(), argumente, warum);
    }
    warum = "the proxy has no bridges";
    return nullptr;
}

std::string Rueckruf(std::uint64_t identifizierer, int slot, const char* methode, const char* argumente) {
    auto* proxy = dynamic_cast<Proxy*>(zeptal_kern::SucheObjekt(identifizierer));
    std::string warum;
    Json ergebnis;
    if (!proxy) {
        warum = "no proxy has that identifier";
    } else {
        const Json werte = Json::parse(argumente ? argumente : "", nullptr, false);
        if (werte.is_discarded()) warum = "the arguments are no JSON";
        else ergebnis = proxy->RufeAusJson(slot, methode, werte, warum);
    }
    return (warum.empty() ? Json{{"ergebnis", ergebnis}} : Json{{"fehler", warum}}).dump();
}

}  // namespace zeptal_util
