#include "Proxy.h"

#include <string>

#include "Bibliotheksfehler.h"
#include "Objektverwaltung.h"
#include "Util.h"
#include "zeptal/Metadaten.h"

namespace zeptal_util {
namespace {

// ---- the interfaces as a proxy serves them -------------------------------------------------
// What a proxy does beyond calling its Python object.

// Kept like every output converter's, so that the library reads back what was set through the
// proxy; the Python object is told as well.
void MerkeMetadaten(AusgabeKonverter& konverter, int art, const Text& text) {
    konverter.GibMetadaten()->Setze(art, text);
}

// A proxy goes with its last library reference, not when a user of the interface is done.
class TranskodiererDesProxys : public Transkodierer {
public:
    void Vernichte() override {}
};

#include "Proxyklassen.inc"

template <class... Schnittstellen>
class PythonProxy final : public Proxy, public Schnittstellen... {
public:
    explicit PythonProxy(const char* klassenname) : Proxy(klassenname), Schnittstellen(static_cast<Proxy&>(*this))... {}
};

// The factories, under the names the runtime asks for; three more for the tests: a proxy of
// two interfaces, one of none, and a factory that gives no object.
const bool fabrikenRegistriert = [] {
#define ZEPTAL_FABRIK(SCHNITTSTELLE)                                            \
    RegistriereFabrik("PY_" #SCHNITTSTELLE, [](void*) -> ZeptalObjekt* {     \
        return new PythonProxy<SCHNITTSTELLE##UeberPython>("PY_" #SCHNITTSTELLE); \
    });
    ZEPTAL_SCHNITTSTELLEN(ZEPTAL_FABRIK)
#undef ZEPTAL_FABRIK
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
