#include "Objektverwaltung.h"

#include <unordered_map>
#include <unordered_set>

namespace {

struct Verzeichnis {
    std::unordered_map<std::uint64_t, ZeptalObjekt*> objekte;
    std::unordered_set<const void*> adressen;  // of the same objects, for IstObjekt
    std::uint64_t naechster = zeptal_kern::ErsterIdentifizierer;
};

// Never destroyed: objects that outlive static destruction still find their register.
Verzeichnis& GibVerzeichnis() {
    static auto* verzeichnis = new Verzeichnis;
    return *verzeichnis;
}

}  // namespace

ZeptalObjekt::ZeptalObjekt(const char* klassenname, std::uint64_t identifizierer) : daten_(new ZeptalObjektDaten) {
    auto& v = GibVerzeichnis();
    if (identifizierer == 0 || v.objekte.count(identifizierer)) {
        while (v.objekte.count(v.naechster)) ++v.naechster;
        identifizierer = v.naechster++;
    }
    daten_->identifizierer = identifizierer;
    daten_->klassenname = klassenname ? klassenname : "";
    v.objekte.emplace(identifizierer, this);
    v.adressen.insert(this);
}

ZeptalObjekt::~ZeptalObjekt() {
    GibVerzeichnis().objekte.erase(daten_->identifizierer);
    GibVerzeichnis().adressen.erase(this);
    delete daten_;
}

namespace zeptal_kern {

ZeptalObjekt* SucheObjekt(std::uint64_t identifizierer) {
    auto& objekte = GibVerzeichnis().objekte;
    auto it = objekte.find(identifizierer);
    return it == objekte.end() ? nullptr : it->second;
}

bool IstVergeben(std::uint64_t identifizierer) { return GibVerzeichnis().objekte.count(identifizierer) != 0; }

bool IstObjekt(const void* zeiger) { return GibVerzeichnis().adressen.count(zeiger) != 0; }

std::int64_t Referenziere(ZeptalObjekt* objekt) { return objekt->Daten().referenzen++; }

bool Dereferenziere(ZeptalObjekt* objekt) {
    auto& daten = objekt->Daten();
    if (daten.referenzen <= 0) return false;
    // After the delete, daten refers to freed memory, so nothing may read it past this point.
    if (--daten.referenzen == 0) delete objekt;
    return true;
}

}  // namespace zeptal_kern
