#include "Util.h"

#include <dlfcn.h>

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

// The library does not link the interpreter; it finds the release in the process it runs in.
// A proxy goes only while a module function or the bench runs, with the interpreter lock held.
void GibFrei(void* objekt) {
    using Freigabe = void (*)(void*);
    static const auto freigabe = reinterpret_cast<Freigabe>(dlsym(RTLD_DEFAULT, "Py_DecRef"));
    if (objekt && freigabe) freigabe(objekt);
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

// The variable is changed before the old object goes, so that what its release runs sees the
// proxy as it will stay.
void ZeptalPython::SetzePythonObjekt(void* objekt) {
    void* vorher = pythonObjekt_;
    pythonObjekt_ = objekt;
    GibFrei(vorher);
}

// Proxies whose destructor is letting go of their Python object. That runs Python code, and at
// exit the interpreter may end a daemon thread wherever it waits for the interpreter lock, after
// which nothing of the thread's runs: such a proxy stays half-destroyed, and from here a leak
// check finds it as what that thread held, not as lost memory. Changed with the interpreter
// lock held.
namespace {
ZeptalPython* imAbbau = nullptr;
}  // namespace

ZeptalPython::~ZeptalPython() {
    void* objekt = pythonObjekt_;
    pythonObjekt_ = nullptr;
    if (!objekt) return;
    naechsterImAbbau_ = imAbbau;
    if (imAbbau) imAbbau->vorigerImAbbau_ = this;
    imAbbau = this;
    GibFrei(objekt);
    (vorigerImAbbau_ ? vorigerImAbbau_->naechsterImAbbau_ : imAbbau) = naechsterImAbbau_;
    if (naechsterImAbbau_) naechsterImAbbau_->vorigerImAbbau_ = vorigerImAbbau_;
}

extern "C" void SetzeCallbackDetachPython(ZeptalPython::Rueckruf f) { beiDetach = f; }

namespace zeptal_util {

void RufeFinalisierer() {
    if (finalisierer) finalisierer(false);
}

void RegistriereFabrik(const char* name, ZeptalPython::ErzeugeFunktion fabrik) { Fabriken()[name] = fabrik; }

}  // namespace zeptal_util
