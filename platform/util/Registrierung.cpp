// The registration of a proxy's bridges, and how the bench calls a registered bridge with
// arguments in JSON and reads its result back.
#include <string>
#include <tuple>
#include <type_traits>

#include "Objektverwaltung.h"
#include "Proxy.h"

namespace zeptal_util {
namespace {

// ---- the bench's arguments and results -----------------------------------------------------
// An argument of the bridge's parameter type T made from its JSON value; what cannot be made
// says why in warum.

template <class T>
T Zahl(const Json& j, std::string& warum) {
    // nlohmann::json does not count booleans as numbers, so they are taken first: true becomes 1
    // for an int.
    if (j.is_boolean()) return static_cast<T>(j.get<bool>());
    if (!j.is_number()) {
        warum = "a number was expected";
        // The zero value only lets construction finish; RufeMitJson finds warum set and does not
        // call the bridge.
        return T{};
    }
    // Fractions are cut for integer types: 2.7 gives 2 for an int. An unsigned identifier too
    // large for long long turns negative here and regains its value in the cast to std::uint64_t.
    return j.is_number_float() ? static_cast<T>(j.get<double>()) : static_cast<T>(j.get<long long>());
}

// Left undefined, so that a bridge with a parameter type not handled below fails to compile.
template <class T>
struct Argument;

template <class T>
struct Zahlargument {
    T wert;
    Zahlargument(const Json& j, std::string& warum) : wert(Zahl<T>(j, warum)) {}
    T Gib() const { return wert; }
};
template <>
struct Argument<int> : Zahlargument<int> {
    using Zahlargument::Zahlargument;
};
template <>
struct Argument<const int&> : Zahlargument<int> {
    using Zahlargument::Zahlargument;
    // Refers into this object, which must therefore outlive the bridge call.
    const int& Gib() const { return wert; }
};
template <>
struct Argument<bool> : Zahlargument<bool> {
    using Zahlargument::Zahlargument;
};
template <>
struct Argument<float> : Zahlargument<float> {
    using Zahlargument::Zahlargument;
};

template <>
struct Argument<ZeptalObjekt*> {
    ZeptalObjekt* objekt = nullptr;
    Argument(const Json& j, std::string& warum) {
        // JSON null is a valid argument and reaches the bridge as a null pointer, with warum left
        // empty.
        if (j.is_null()) return;
        if (!j.is_object() || !j.contains("objekt")) warum = "an object is {\"objekt\": id} or null";
        else if (!(objekt = zeptal_kern::SucheObjekt(Zahl<std::uint64_t>(j["objekt"], warum))))
            warum = "no object has that identifier";
    }
    ZeptalObjekt* Gib() const { return objekt; }
};

// Texts arrive in UTF-8 and go to the library in its own form.
template <>
struct Argument<const Text&> {
    Text text;
    Argument(const Json& j, std::string& warum) {
        if (!j.is_string()) {
            warum = "a text was expected";
            return;
        }
        const std::string& utf8 = j.get_ref<const std::string&>();
        text = transscript(Text(utf8.data(), utf8.size()), true);
    }
    const Text& Gib() const { return text; }
};

// The JSON value copies the characters before the converted temporary goes.
Json AlsJson(const Text& text) { return transscript(text, false).c_str(); }
Json AlsJson(bool wert) { return wert ? 1 : 0; }
Json AlsJson(int wert) { return wert; }
Json AlsJson(long long wert) { return wert; }
Json AlsJson(float wert) { return static_cast<double>(wert); }
Json AlsJson(ZeptalObjekt* objekt) { return objekt ? Json{{"objekt", objekt->Daten().identifizierer}} : Json(nullptr); }
// The library owns a list it is given; the bench, standing in for it, lets it go.
Json AlsJson(Liste<Text>* liste) {
    // A missing list becomes null, an empty one [].
    if (!liste) return nullptr;
    Json texte = Json::array();
    for (std::int64_t i = 0, n = liste->GibAnzahl(); i < n; ++i) texte.push_back(AlsJson(liste->Gib(i)));
    delete liste;
    return texte;
}

// The out-parameter a bridge writes its result into; the bench reports it as the result.
template <class T>
struct Ausgabewert {
    // By default a last parameter is an ordinary argument that the caller must supply.
    static constexpr bool Ist = false;
};
template <>
struct Ausgabewert<Text&> {
    static constexpr bool Ist = true;
    Text wert;
    Text& Gib() { return wert; }
};
template <>
struct Ausgabewert<int*> {
    static constexpr bool Ist = true;
    // A bridge that writes nothing is reported as 0.
    int wert = 0;
    int* Gib() { return &wert; }
};
template <>
struct Ausgabewert<ZeptalObjekt**> {
    static constexpr bool Ist = true;
    ZeptalObjekt* wert = nullptr;
    ZeptalObjekt** Gib() { return &wert; }
};

template <class R, class... A>
Json RufeMitJson(void (*roh)(), void* objekt, void* kontext, const char* methode, const Json& argumente,
                 std::string& warum) {
    using Parameter = std::tuple<A...>;
    using Letzter = std::tuple_element_t<sizeof...(A) == 0 ? 0 : sizeof...(A) - 1, std::tuple<A..., void>>;
    // Without parameters Letzter is the appended void, so there is no output.
    constexpr bool mitAusgabe = sizeof...(A) > 0 && Ausgabewert<Letzter>::Ist;
    // The output is not counted: a bridge taking (int, const Text&, Text&) expects two JSON
    // arguments.
    constexpr std::size_t n = sizeof...(A) - (mitAusgabe ? 1 : 0);
    if (!argumente.is_array() || argumente.size() != n) {
        warum = "the slot takes " + std::to_string(n) + " arguments";
        return nullptr;
    }
    // SlotVon erased this very type; calling through another one would be undefined.
    const auto bruecke = reinterpret_cast<R (*)(void*, void*, const char*, A...)>(roh);
    return [&]<std::size_t... I>(std::index_sequence<I...>) -> Json {
        // Braces build the arguments from left to right, so if several fail, the last one's reason
        // stays in warum. The tuple keeps the converted values alive during the call.
        std::tuple<Argument<std::tuple_element_t<I, Parameter>>...> werte{
            Argument<std::tuple_element_t<I, Parameter>>(argumente[I], warum)...};
        // Relies on warum being empty on entry, since an earlier reason would also stop the call.
        if (!warum.empty()) return nullptr;
        if constexpr (mitAusgabe) {
            // With an output parameter, the bridge's own return value is dropped.
            Ausgabewert<Letzter> aus;
            bruecke(objekt, kontext, methode, std::get<I>(werte).Gib()..., aus.Gib());
            return AlsJson(aus.wert);
        } else if constexpr (std::is_void_v<R>) {
            bruecke(objekt, kontext, methode, std::get<I>(werte).Gib()...);
            // Null with warum empty means success; Rueckruf answers {"ergebnis": null}.
            return nullptr;
        } else {
            return AlsJson(bruecke(objekt, kontext, methode, std::get<I>(werte).Gib()...));
        }
    }(std::make_index_sequence<n>{});
}

template <class R, class... A>
Slot SlotVon(R (*bruecke)(void*, void*, const char*, A...)) {
    // The type recorded is that of the function pointer, which Proxy::Bruecke compares with
    // typeid(F) before Rufe casts back.
    return {reinterpret_cast<void (*)()>(bruecke), &typeid(bruecke), &RufeMitJson<R, A...>};
}

template <class I>
bool Registriere(I* schnittstelle, Art art, std::vector<Slot> slots) {
    // Casts sideways from the interface to the Proxy base of the same object; null or an object
    // that is no proxy gives false.
    auto* proxy = dynamic_cast<Proxy*>(schnittstelle);
    // Replaces the bridges held for this interface; the first entry becomes slot 1.
    if (proxy) proxy->Registriere(art, std::move(slots));
    return proxy != nullptr;
}

}  // namespace
}  // namespace zeptal_util

using zeptal_util::Art;
using zeptal_util::Registriere;
using zeptal_util::SlotVon;

#include "Registrierungen.inc"
