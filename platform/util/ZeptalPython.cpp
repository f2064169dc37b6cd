#include "Util.h"

#include <cstring>
#include <map>
#include <string>

namespace {

ZeptalPython::Rueckruf finalisierer = nullptr;
ZeptalPython::Rueckruf beiDetach = nullptr;

std::map<std::string, ZeptalPython::ErzeugeFunktion>& Fabriken() {
    static std::map<std::string, ZeptalPython::ErzeugeFunktion> fabriken;
    return fabriken;
}

}  // namespace

bool ZeptalPython::Registriere(Rueckruf f) {
    finalisierer = f;
    return true;
}

ZeptalPython::ErzeugeFunktion ZeptalPython::GibErzeugeFunktion(const char* name) {
    if (!name) return nullptr;
    auto& fabriken = Fabriken();
    auto it = fabriken.find(name);
    return it == fabriken.end() ? nullptr : it->second;
}

void ZeptalPython::SetzePythonObjekt(void* objekt) { pythonObjekt_ = objekt; }

ZeptalPython::~ZeptalPython() = default;

extern "C" void SetzeCallbackDetachPython(ZeptalPython::Rueckruf f) { beiDetach = f; }

namespace zeptal_util {

void RufeFinalisierer() {
    if (finalisierer) finalisierer(false);
}

std::string Rueckruf(std::uint64_t, int, const char*, const char*) {
    return R"({"fehler": "no proxy implements an interface yet"})";
}

}  // namespace zeptal_util
