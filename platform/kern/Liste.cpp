#include "zeptal/Liste.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "Bibliotheksfehler.h"
#include "Objektverwaltung.h"

namespace {

std::atomic<std::int64_t> offeneListen{0};

class TextlistenZugang final : public AggregatListeTempl<Text> {
public:
    void* Erzeuge(int) override {
        ++offeneListen;
        return new std::vector<Text>;
    }
    // The handle must not be null, as the count drops regardless; Liste::Befreie tests for that
    // and then clears its handle, so its destructor releases nothing twice.
    void Befreie(void* handle) override {
        delete static_cast<std::vector<Text>*>(handle);
        --offeneListen;
    }
    void FuegeHinzu(void* handle, const Text& wert) override { static_cast<std::vector<Text>*>(handle)->push_back(wert); }
    Text GibErstes(void* handle) override {
        auto* liste = static_cast<std::vector<Text>*>(handle);
        return liste->empty() ? Text() : liste->front();
    }
    // An index out of range gives an empty text: with two entries, 1 reads the last one, 2 and -1
    // give Text().
    Text Gib(void* handle, std::int64_t index) override {
        auto* liste = static_cast<std::vector<Text>*>(handle);
        return index >= 0 && static_cast<std::size_t>(index) < liste->size() ? (*liste)[index] : Text();
    }
    std::int64_t GibAnzahl(void* handle) override {
        return static_cast<std::int64_t>(static_cast<std::vector<Text>*>(handle)->size());
    }
};

}  // namespace

void* ZeptalRoot::operator new(std::size_t groesse) {
    if (void* p = std::malloc(groesse)) return p;
    zeptal_kern::KeinSpeicher("ZeptalRoot::operator new");
}

void ZeptalRoot::operator delete(void* zeiger) noexcept { std::free(zeiger); }

template <>
AggregatListeTempl<Text>& AggregatListeTempl<Text>::get() {
    static TextlistenZugang zugang;
    return zugang;
}

namespace zeptal_kern {
std::int64_t OffeneTextlisten() { return offeneListen; }
}  // namespace zeptal_kern
