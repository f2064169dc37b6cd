// The interfaces' destructors (so that their type information lives here, once, for every
// cross-cast), the output converters' metadata and the text lists it hands out, and the note of
// an operation's failure.
#include "Bibliotheksfehler.h"

#include <cstdio>
#include <cstdlib>

#include "zeptal/Interfaceklassen.h"
#include "zeptal/Metadaten.h"

Abbruchsignal::~Abbruchsignal() = default;
Ausgabe::~Ausgabe() = default;
Eingabe::~Eingabe() = default;
EingabeKonverter::~EingabeKonverter() = default;
Fortschrittswaechter::~Fortschrittswaechter() = default;
Protokollant::~Protokollant() = default;
Transformierer::~Transformierer() = default;
ObjektWandler::~ObjektWandler() = default;
Transkodierer::~Transkodierer() = default;
Verarbeiter::~Verarbeiter() = default;

AusgabeKonverter::AusgabeKonverter() : metadaten_(new Metadaten) {}
AusgabeKonverter::~AusgabeKonverter() { delete metadaten_; }
Metadaten* AusgabeKonverter::GibMetadaten() { return metadaten_; }

Liste<Text>* Metadaten::Gib(int art) const {
    auto* liste = new Liste<Text>;
    if (auto it = eintraege_.find(art); it != eintraege_.end())
        for (const Text& text : it->second) liste->FuegeHinzu(text);
    return liste;
}

void Metadaten::Setze(int art, const Text& text) { eintraege_[art] = {text}; }

namespace zeptal_kern {
namespace {
// In the initial-exec model, as the runtime's own: the few bytes fit the static TLS that the C
// library keeps for libraries loaded later, and no block of dynamic TLS is made. LeakSanitizer
// guesses the size of such a block from a header that old C libraries put before it; when the
// block happens to start 16 bytes into a page it reads garbage there, and its scan at exit
// crashes. A plain pointer, so that no destructor runs when the thread ends: the interpreter
// may end a thread at exit, which then holds no interpreter lock, and nothing of the library's
// is to run on it then. Every flat call takes what its operation noted.
thread_local Bibliotheksfehler* gemeldet __attribute__((tls_model("initial-exec"))) = nullptr;
}  // namespace

void MeldeFehler(Bibliotheksfehler fehler) {
    Bibliotheksfehler* neu = new Bibliotheksfehler(std::move(fehler));
    delete gemeldet;
    gemeldet = neu;
}

void KeinSpeicher(const char* wofuer) {
    std::fprintf(stderr, "%s: out of memory\n", wofuer);
    std::abort();
}

std::optional<Bibliotheksfehler> NimmFehler() {
    if (!gemeldet) return std::nullopt;
    std::optional<Bibliotheksfehler> fehler = std::move(*gemeldet);
    delete gemeldet;
    gemeldet = nullptr;
    return fehler;
}

}  // namespace zeptal_kern
