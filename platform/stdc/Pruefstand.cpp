// The test bench: the journal of flat calls, scripted answers and the control functions.
#include "zeptal/Pruefstand.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Aufruf.h"
#include "Datensaetze.h"
#include "Iconv.h"
#include "Klassen.h"
#include "Objektverwaltung.h"
#include "Util.h"
#include "zeptal/Interfaceklassen.h"
#include "zeptal/Metadaten.h"
#include "zeptal/Text.h"

using nlohmann::json;

namespace pruefstand {

// A standing answer together with its converted texts. The texts are derived from antwort and not
// compared with it again, so antwort must not change once they are filled.
struct Stehend {
    json antwort;
    // A list of texts in the library's form, made on first use: a benchmark that asks for a
    // long list a thousand times should time the binding, not this conversion.
    std::optional<std::vector<std::optional<std::string>>> texte;
};

namespace {

// The function name is kept as a pointer, not copied, so whatever is passed to Aufruf must outlive
// the journal; the flat functions pass string literals.
struct Eintrag {
    const char* funktion;
    std::vector<Wert> argumente;
};

struct Stand {
    bool protokolliere = true;
    std::vector<Eintrag> journal;
    // Scripted answers, used up in order. No queue in the map is ever empty: an entry is created
    // together with its first answer and erased with its last, which is what lets Aufruf call
    // front() unchecked. The comparator std::less<> allows lookup by string_view without building
    // a string on each call.
    std::map<std::string, std::deque<json>, std::less<>> antworten;
    std::map<std::string, Stehend, std::less<>> stets;  // standing answers, never used up
    std::string ausgabe;  // the last text handed out; valid until the next bench call
    std::string rueckruf;  // the answer of the last Pruefstand_Rueckruf
};

Stand& GibStand() {
    static auto* stand = new Stand;  // outlives static destruction, as library objects may
    return *stand;
}

// The journal form of an argument. Texts go from the library's form to UTF-8, lists are converted
// recursively, and an object becomes {"objekt": 7}, the same form ObjektAus accepts in an answer.
json AlsJson(const Wert& wert) {
    switch (wert.art) {
        case Wert::Art::Null: return nullptr;
        case Wert::Art::Ganz: return wert.ganz;
        case Wert::Art::Vorzeichenlos: return wert.vorzeichenlos;
        case Wert::Art::Gleitkomma: return wert.gleitkomma;
        case Wert::Art::Text: return Utf8Text(wert.text);
        case Wert::Art::Objekt: return json{{"objekt", wert.objekt}};
        case Wert::Art::Liste: {
            json feld = json::array();
            for (const Wert& w : wert.liste) feld.push_back(AlsJson(w));
            return feld;
        }
    }
    return nullptr;
}

// Reads slot i of the elements that lie directly behind the Collection header. The index is not
// checked here, and element must fit the width the collection was made with, since it alone
// decides the step from slot to slot.
Wert ElementWert(const Collection* liste, int i, Element element) {
    const auto* basis = reinterpret_cast<const char*>(liste) + sizeof(Collection);
    switch (element) {
        case Element::Int: return Wert::Ganz(reinterpret_cast<const std::int32_t*>(basis)[i]);
        // Widened to double, so 0.1f appears in the journal as 0.10000000149011612.
        case Element::Float: return Wert::Gleitkomma(reinterpret_cast<const float*>(basis)[i]);
        case Element::Double: return Wert::Gleitkomma(reinterpret_cast<const double*>(basis)[i]);
        case Element::UInt64: return Wert::Vorzeichenlos(reinterpret_cast<const std::uint64_t*>(basis)[i]);
        case Element::Bool: return Wert::Ganz(reinterpret_cast<const unsigned char*>(basis)[i]);
        case Element::Text: {
            const CText* t = reinterpret_cast<const CText* const*>(basis)[i];
            // A null slot stays distinguishable from an empty text: it becomes a Null value.
            return t ? Wert::Text(ZeichenVon(t)) : Wert();
        }
        case Element::Objekt: {
            const ZeptalObjekt* o = reinterpret_cast<const ZeptalObjekt* const*>(basis)[i];
            return o ? Wert::Objekt(IdentifiziererVon(o)) : Wert();
        }
    }
    return Wert();
}

// Must agree with the types that ElementWert and SchreibeElement step by. The 8 covers double,
// UInt64 and the two pointer kinds, Text and Objekt.
int BreiteVon(Element element) {
    switch (element) {
        case Element::Int:
        case Element::Float: return 4;
        case Element::Bool: return 1;
        default: return 8;
    }
}

// Lenient by intent of its last line: null, texts, arrays and objects all count as 0. Floating
// values lose their fraction when T is an integer, so 2.7 becomes 2.
template <class T>
T ZahlAus(const json& wert) {
    if (wert.is_boolean()) return static_cast<T>(wert.get<bool>() ? 1 : 0);
    // Must come before the next test, because is_number_integer is true for unsigned numbers too;
    // 18446744073709551615 would otherwise be read through a signed type.
    if (wert.is_number_unsigned()) return static_cast<T>(wert.get<std::uint64_t>());
    if (wert.is_number_integer()) return static_cast<T>(wert.get<std::int64_t>());
    if (wert.is_number_float()) return static_cast<T>(wert.get<double>());
    return T{};
}

// The counterpart of ElementWert. Text and object slots receive pointers, null when the JSON value
// has no fitting form.
void SchreibeElement(char* basis, int i, Element element, const json& wert) {
    switch (element) {
        case Element::Int: reinterpret_cast<std::int32_t*>(basis)[i] = ZahlAus<std::int32_t>(wert); break;
        case Element::Float: reinterpret_cast<float*>(basis)[i] = ZahlAus<float>(wert); break;
        case Element::Double: reinterpret_cast<double*>(basis)[i] = ZahlAus<double>(wert); break;
        case Element::UInt64: reinterpret_cast<std::uint64_t*>(basis)[i] = ZahlAus<std::uint64_t>(wert); break;
        case Element::Bool: reinterpret_cast<unsigned char*>(basis)[i] = ZahlAus<unsigned char>(wert); break;
        case Element::Text: reinterpret_cast<CText**>(basis)[i] = TextAus(wert); break;
        case Element::Objekt: reinterpret_cast<ZeptalObjekt**>(basis)[i] = ObjektAus(wert); break;
    }
}

// Fields the answer leaves out keep their defaults: 0 for code, severity and object, no text.
ZeptalObjekt* AusnahmeAus(const json& antwort) {
    auto* ausnahme = new Ausnahme(antwort["ausnahme"].get<std::string>().c_str());
    if (antwort.contains("code")) ausnahme->code = ZahlAus<int>(antwort["code"]);
    if (antwort.contains("schwere")) ausnahme->schwere = ZahlAus<int>(antwort["schwere"]);
    if (antwort.contains("text") && antwort["text"].is_string()) ausnahme->text = LibraryText(antwort["text"].get<std::string>());
    // Only the identifier is kept. An object that cannot be found gives null and thereby 0, which
    // stands for none.
    if (antwort.contains("objekt")) ausnahme->objekt = IdentifiziererVon(ObjektAus(antwort["objekt"]));
    return ausnahme;
}

// The records of a standing text list, from its texts converted once.
Collection* StehendeTexte(Stehend& stehend, int typcode) {
    // Indexing a const json requires the key to exist. It does: LiesAntwort admits an answer
    // without "ausnahme" only if it has "ergebnis", and the caller has ruled out exceptions.
    const json& wert = stehend.antwort["ergebnis"];
    if (!wert.is_array()) return nullptr;
    // Runs on the first call only. An element that is no string is remembered as nullopt, so
    // positions still match those of the answer.
    if (!stehend.texte) {
        auto& texte = stehend.texte.emplace();
        for (const json& w : wert)
            texte.push_back(w.is_string() ? std::optional(LibraryText(w.get_ref<const std::string&>())) : std::nullopt);
    }
    // The collection and its CText records are new on every call; only the converted characters
    // are shared between calls.
    Collection* liste = NeueCollection(static_cast<int>(stehend.texte->size()), typcode, BreiteVon(Element::Text));
    CText** slots = ElementeVon<CText*>(liste);
    for (std::size_t i = 0; i < stehend.texte->size(); ++i)
        if (const auto& t = (*stehend.texte)[i]) slots[i] = NeuerText(*t);
    return liste;
}

}  // namespace

bool ProtokollIstAn() { return GibStand().protokolliere; }

std::string Utf8Text(std::string_view library) {
    // The flag gives the direction: false from the library's form to UTF-8, true the other way, as
    // in LibraryText.
    return transscript(::Text(library.data(), library.size()), false).c_str();
}

std::string LibraryText(std::string_view utf8) {
    ::Text t = transscript(::Text(utf8.data(), utf8.size()), true);
    // Copied with its size, so a zero byte within the library form does not end the string.
    return std::string(t.c_str(), t.size());
}

// Understands {"objekt": 7} for an existing object and {"neu": "Version"} for a new one; with
// "elemente" the new one is an enumerator over them. Since "neu" creates on each evaluation, a
// standing answer hands out a different object per call. Other values give null.
ZeptalObjekt* ObjektAus(const json& wert) {
    if (wert.is_object() && wert.contains("objekt")) return zeptal_kern::SucheObjekt(ZahlAus<std::uint64_t>(wert["objekt"]));
    if (wert.is_object() && wert.contains("neu")) {
        const std::string klasse = wert["neu"].get<std::string>();
        if (wert.contains("elemente")) return ErzeugeAufzaehlung(klasse, wert["elemente"]);
        return ErzeugeObjekt(klasse);
    }
    return nullptr;
}

CText* TextAus(const json& wert) {
    if (!wert.is_string()) return nullptr;
    return NeuerText(LibraryText(wert.get_ref<const std::string&>()));
}

// The element kind decides width and conversion, while typcode is merely passed on to the
// collection. Example: [1, 2, 3] as Int makes three slots of 4 bytes. A value that is no array
// gives null, but [] gives a collection without elements.
Collection* CollectionAus(const json& wert, Element element, int typcode) {
    if (!wert.is_array()) return nullptr;
    Collection* liste = NeueCollection(static_cast<int>(wert.size()), typcode, BreiteVon(element));
    auto* basis = reinterpret_cast<char*>(liste) + sizeof(Collection);
    for (std::size_t i = 0; i < wert.size(); ++i) SchreibeElement(basis, static_cast<int>(i), element, wert[i]);
    return liste;
}

// Clears the error, journals the call and picks its answer, a queued one before a standing one.
// With one of each for a function, the first call gets the queued answer and later calls the
// standing one.
Aufruf::Aufruf(const char* funktion, ZeptalFehler* fehler) : fehler_(fehler) {
    *fehler = nullptr;
    Stand& stand = GibStand();
    if (stand.protokolliere) {
        // An index and not a pointer, because a further flat call made before this one ends
        // appends to the vector and may move its entries.
        eintrag_ = stand.journal.size();
        stand.journal.push_back({funktion, {}});
    }
    if (!stand.antworten.empty()) {
        auto it = stand.antworten.find(std::string_view(funktion));
        if (it != stand.antworten.end()) {
            // Moved into this object before the queue drops it; antwort_ then points into eigene_
            // and is good as long as this Aufruf lives.
            eigene_ = std::move(it->second.front());
            antwort_ = &*eigene_;
            it->second.pop_front();
            if (it->second.empty()) stand.antworten.erase(it);
        }
    }
    if (!antwort_ && !stand.stets.empty()) {
        auto it = stand.stets.find(std::string_view(funktion));
        if (it != stand.stets.end()) {
            // A pointer into the map stays valid while other functions get standing answers, since
            // map nodes do not move.
            stehend_ = &it->second;
            antwort_ = &stehend_->antwort;
        }
    }
}

Aufruf& Aufruf::Notiere(Wert wert) {
    // SIZE_MAX marks a call that is not journalled. The typed methods below test it first
    // themselves, to spare building a Wert that would be thrown away.
    if (eintrag_ != SIZE_MAX) GibStand().journal[eintrag_].argumente.push_back(std::move(wert));
    return *this;
}

Aufruf& Aufruf::Objekt(const ZeptalObjekt* objekt) {
    if (eintrag_ == SIZE_MAX) return *this;
    return Notiere(objekt ? Wert::Objekt(IdentifiziererVon(objekt)) : Wert());
}
Aufruf& Aufruf::Ganz(std::int64_t wert) { return eintrag_ == SIZE_MAX ? *this : Notiere(Wert::Ganz(wert)); }
Aufruf& Aufruf::Vorzeichenlos(std::uint64_t wert) { return eintrag_ == SIZE_MAX ? *this : Notiere(Wert::Vorzeichenlos(wert)); }
Aufruf& Aufruf::Gleitkomma(double wert) { return eintrag_ == SIZE_MAX ? *this : Notiere(Wert::Gleitkomma(wert)); }
Aufruf& Aufruf::Text(const CText* text) {
    if (eintrag_ == SIZE_MAX) return *this;
    return Notiere(text ? Wert::Text(ZeichenVon(text)) : Wert());
}
// Copies the elements at the time of the call, so later changes to the collection do not reach the
// journal. A null collection is noted as null, an empty one as [].
Aufruf& Aufruf::Liste(const Collection* liste, Element element) {
    if (eintrag_ == SIZE_MAX) return *this;
    if (!liste) return Notiere(Wert());
    Wert w;
    w.art = Wert::Art::Liste;
    for (int i = 0; i < liste->anzahl; ++i) w.liste.push_back(ElementWert(liste, i, element));
    return Notiere(std::move(w));
}

namespace {
const json& ErgebnisVon(const json& antwort) {
    // Static because a reference is returned.
    static const json nichts;
    auto it = antwort.find("ergebnis");
    return it == antwort.end() ? nichts : *it;
}
}  // namespace

// A scripted exception ends the call like a scripted result does.
#define PRUEFSTAND_ANTWORT(ausdruck)                     \
    if (!antwort_) return false;                         \
    if (antwort_->contains("ausnahme")) {                \
        *fehler_ = AusnahmeAus(*antwort_);               \
        return true;                                     \
    }                                                    \
    const json& wert = ErgebnisVon(*antwort_);           \
    ausdruck;                                            \
    return true

bool Aufruf::Beantworte() { PRUEFSTAND_ANTWORT((void)wert); }
bool Aufruf::Beantworte(const json** e) {
    if (antwort_ && antwort_->contains("ausnahme")) *e = nullptr;
    PRUEFSTAND_ANTWORT(*e = &wert);
}
bool Aufruf::Beantworte(ZeptalObjekt** e) { PRUEFSTAND_ANTWORT(*e = ObjektAus(wert)); }
bool Aufruf::Beantworte(CText** e) { PRUEFSTAND_ANTWORT(*e = TextAus(wert)); }
bool Aufruf::Beantworte(int* e) { PRUEFSTAND_ANTWORT(*e = ZahlAus<int>(wert)); }
bool Aufruf::Beantworte(unsigned long long* e) { PRUEFSTAND_ANTWORT(*e = ZahlAus<unsigned long long>(wert)); }
bool Aufruf::Beantworte(double* e) { PRUEFSTAND_ANTWORT(*e = ZahlAus<double>(wert)); }
bool Aufruf::Beantworte(float* e) { PRUEFSTAND_ANTWORT(*e = ZahlAus<float>(wert)); }
bool Aufruf::Beantworte(ZeptalBool* e) { PRUEFSTAND_ANTWORT(*e = ZahlAus<ZeptalBool>(wert)); }
// An answer may name the Typcode the collection carries ("typcode"), as the library decides it;
// its elements are then what that Typcode says, as in every collection the library makes.
bool Aufruf::Beantworte(Collection** e, Element element, int typcode) {
    if (antwort_ && antwort_->contains("typcode")) {
        typcode = ZahlAus<int>((*antwort_)["typcode"]);
        element = ElementVon(typcode);
    }
    if (stehend_ && !eigene_ && element == Element::Text && !antwort_->contains("ausnahme")) {
        *e = StehendeTexte(*stehend_, typcode);
        return true;
    }
    PRUEFSTAND_ANTWORT(*e = CollectionAus(wert, element, typcode));
}
bool Aufruf::BeantworteFeld(void* feld, int anzahl, Element element) {
    PRUEFSTAND_ANTWORT({
        if (wert.is_array()) {
            const int n = std::min<int>(anzahl, static_cast<int>(wert.size()));
            for (int i = 0; i < n; ++i) SchreibeElement(static_cast<char*>(feld), i, element, wert[i]);
        }
    });
}

#undef PRUEFSTAND_ANTWORT

}  // namespace pruefstand

using namespace pruefstand;

extern "C" {

// Call it between flat calls only, since a running Aufruf holds an index into the journal and
// perhaps a pointer into stets. The journalling switch, the last callback answer and the living
// objects are left as they are.
void Pruefstand_Zuruecksetzen(void) {
    Stand& stand = GibStand();
    stand.journal.clear();
    stand.antworten.clear();
    stand.stets.clear();
}

// Reading does not clear the journal. An entry looks like
// {"argumente":[{"objekt":5}],"funktion":"AusgabeKonverter_Enkodiere"}.
const char* Pruefstand_Protokoll(void) {
    Stand& stand = GibStand();
    json journal = json::array();
    for (const Eintrag& e : stand.journal) {
        json argumente = json::array();
        for (const Wert& w : e.argumente) argumente.push_back(AlsJson(w));
        journal.push_back({{"funktion", e.funktion}, {"argumente", std::move(argumente)}});
    }
    stand.ausgabe = journal.dump();
    return stand.ausgabe.c_str();
}

namespace {
// The answer as JSON; nothing (after a message) when it has not the shape of an answer.
std::optional<json> LiesAntwort(const char* wer, const char* funktion, const char* text) {
    // With exceptions switched off, malformed JSON comes back as a discarded value, which the next
    // test catches.
    json antwort = json::parse(text ? text : "", nullptr, false);
    if (!funktion || antwort.is_discarded() || !antwort.is_object() ||
        !(antwort.contains("ergebnis") || (antwort.contains("ausnahme") && antwort["ausnahme"].is_string()))) {
        std::fprintf(stderr, "%s: answer for %s ignored, not {\"ergebnis\": ...} or {\"ausnahme\": NAME}: %s\n", wer,
                     funktion ? funktion : "(null)", text ? text : "(null)");
        return std::nullopt;
    }
    return antwort;
}
}  // namespace

// Answers queue up: each call of the function takes one, in the order given here.
void Pruefstand_Antworte(const char* funktion, const char* text) {
    if (auto antwort = LiesAntwort("Pruefstand_Antworte", funktion, text))
        GibStand().antworten[funktion].push_back(std::move(*antwort));
}

// Replaces an earlier standing answer together with its converted texts, so stale texts cannot be
// served.
void Pruefstand_AntworteStets(const char* funktion, const char* text) {
    if (auto antwort = LiesAntwort("Pruefstand_AntworteStets", funktion, text))
        GibStand().stets.insert_or_assign(funktion, Stehend{std::move(*antwort), std::nullopt});
}

// Returns 0 if the wanted identifier is already taken; asking with 0 means the next free one.
std::uint64_t Pruefstand_ErzeugeObjekt(const char* klassenname, std::uint64_t identifizierer) {
    if (identifizierer != 0 && zeptal_kern::IstVergeben(identifizierer)) return 0;
    return IdentifiziererVon(ErzeugeObjekt(klassenname ? klassenname : "", identifizierer));
}

// -1 says there is no such object, which keeps it apart from a count of 0.
std::int64_t Pruefstand_Referenzen(std::uint64_t identifizierer) {
    ZeptalObjekt* objekt = zeptal_kern::SucheObjekt(identifizierer);
    return objekt ? objekt->Daten().referenzen : -1;
}

std::int64_t Pruefstand_OffeneTexte(void) { return OffeneTexte(); }
std::int64_t Pruefstand_OffeneCollections(void) { return OffeneCollections(); }

// Affects calls that begin afterwards. Entries already made stay, and scripted answers work with
// the journal off.
void Pruefstand_Protokolliere(int an) { GibStand().protokolliere = an != 0; }

void Pruefstand_RufeFinalisierer(void) { zeptal_util::RufeFinalisierer(); }

// Stored only once the callback has returned, so bench calls made during it cannot overwrite its
// answer. The second copy in ausgabe is the one handed out; rueckruf keeps the answer for
// Pruefstand_Rueckrufergebnis while later bench calls reuse ausgabe.
const char* Pruefstand_Rueckruf(std::uint64_t proxy, int slot, const char* methode, const char* argumente) {
    Stand& stand = GibStand();
    stand.rueckruf = zeptal_util::Rueckruf(proxy, slot, methode, argumente);
    stand.ausgabe = stand.rueckruf;
    return stand.ausgabe.c_str();
}

const char* Pruefstand_Rueckrufergebnis(void) { return GibStand().rueckruf.c_str(); }

std::int64_t Pruefstand_OffeneTextlisten(void) { return zeptal_kern::OffeneTextlisten(); }

std::int64_t Pruefstand_Transkodierer(void) { return zeptal_kern::LebendeTranskodierer(); }

// Gives null when the identifier belongs to no output converter, and [] when the converter has no
// texts of that kind.
const char* Pruefstand_Metadaten(std::uint64_t konverter, int art) {
    Stand& stand = GibStand();
    auto* ausgabeKonverter = dynamic_cast<AusgabeKonverter*>(zeptal_kern::SucheObjekt(konverter));
    json texte = nullptr;
    if (ausgabeKonverter) {
        texte = json::array();
        // The list belongs to this function, which deletes it after copying the texts.
        Liste<Text>* liste = ausgabeKonverter->GibMetadaten()->Gib(art);
        for (std::int64_t i = 0, n = liste->GibAnzahl(); i < n; ++i) {
            const Text text = liste->Gib(i);
            texte.push_back(Utf8Text({text.c_str(), text.size()}));
        }
        delete liste;
    }
    stand.ausgabe = texte.dump();
    return stand.ausgabe.c_str();
}

}
