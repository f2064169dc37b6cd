// Proxies: library objects that stand in for an interface and pass each of its operations on
// to a Python object through the bridge registered for the operation's slot.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "zeptal/Interfaceklassen.h"
#include "zeptal/ZeptalObjekt.h"
#include "zeptal/ZeptalPython.h"

namespace zeptal_util {

// The interfaces, in the order in which the runtime tests a new proxy.
enum class Art : std::size_t {
#define ZEPTAL_ART(SCHNITTSTELLE) SCHNITTSTELLE,
    ZEPTAL_SCHNITTSTELLEN(ZEPTAL_ART)
#undef ZEPTAL_ART
    Anzahl
};

using Json = nlohmann::json;

// One registered bridge: the function, its type (the slot is called only as what it is) and
// the bench's way of calling it with arguments in JSON, which gives the result, or leaves it
// and says in warum why the call cannot be made.
struct Slot {
    void (*bruecke)() = nullptr;
    const std::type_info* typ = nullptr;
    Json (*ausJson)(void (*)(), void* objekt, void* kontext, const char* methode, const Json& argumente,
                    std::string& warum) = nullptr;
};

// Python objects are kept by ZeptalPython, which is destroyed after the object has left the
// register: code that the release runs cannot find the proxy half-destroyed.
class Proxy : public ZeptalPython, public ZeptalObjekt {
public:
    explicit Proxy(const char* klassenname) : ZeptalObjekt(klassenname) {}

    void Registriere(Art art, std::vector<Slot> slots) { slots_[static_cast<std::size_t>(art)] = std::move(slots); }

    // Calls the bridge of the slot (from 1) with the bound Python object; an operation whose
    // bridge is missing, or a proxy without its object, fails as the library's NichtImplementiert.
    template <class F, class... A>
    auto Rufe(Art art, int slot, const char* methode, A&&... argumente) {
        using Ergebnis = std::invoke_result_t<F, void*, void*, const char*, A...>;
        const Slot* s = Bruecke(art, slot, typeid(F));
        if (!s) return Ergebnis();
        const F bruecke = reinterpret_cast<F>(s->bruecke);
        return bruecke(GibPythonObjekt(), Kontext(), methode, std::forward<A>(argumente)...);
    }

    // The bench: a slot of the first interface that has bridges; the result as a JSON value, or
    // null with warum set when the call cannot be made.
    Json RufeAusJson(int slot, const char* methode, const Json& argumente, std::string& warum);

private:
    const Slot* Bruecke(Art art, int slot, const std::type_info& typ) const;
    void* Kontext() { return static_cast<ZeptalObjekt*>(this); }

    std::array<std::vector<Slot>, static_cast<std::size_t>(Art::Anzahl)> slots_;
};

}  // namespace zeptal_util
