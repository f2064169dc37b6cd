#include "Sperrwerkzeug.h"

#include <algorithm>
#include <iomanip>
#include <locale>
#include <new>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace czeptal {

namespace {

constexpr std::int64_t TicksJeSekunde = 10000000;

std::string Schluessel(std::int32_t zeile, const char* datei) {
    std::string name;
    if (datei) {
        name = datei;
        const auto trenner = name.find_last_of("\\/");
        if (trenner != std::string::npos) {
            name.erase(0, trenner + 1);
        }
    }
    return name + ":" + std::to_string(zeile);
}

void WarteUnbegrenzt(const WindowsHandle& handle) { WaitForSingleObject(handle.Gib(), INFINITE); }

}  // namespace

void GibZeitstempel(Zeitstempel& zeitstempel) {
    FILETIME zeit;
    GetSystemTimeAsFileTime(&zeit);
    const auto ticks =
        static_cast<std::int64_t>((std::uint64_t{zeit.dwHighDateTime} << 32) | zeit.dwLowDateTime);
    const std::int64_t sekunden = ticks / TicksJeSekunde;
    // The microseconds come from the full count, so that they stay below a second even once
    // the seconds no longer fit in 32 bits.
    zeitstempel.sekunden = static_cast<std::int32_t>(sekunden);
    zeitstempel.mikrosekunden = static_cast<std::int32_t>((ticks - sekunden * TicksJeSekunde) / 10);
}

GemesseneSperre::GemesseneSperre(KritischerAbschnitt& abschnitt, std::int32_t zeile, const char* datei,
                                 WarteErfassung erfassung)
    : abschnitt_(abschnitt) {
    const bool messen = erfassung && Wartestatistik::Gib().IstAktiv();
    Zeitstempel vorher;
    if (messen) {
        GibZeitstempel(vorher);
    }
    abschnitt_.Betrete();
    if (!messen) {
        return;
    }
    Zeitstempel nachher;
    GibZeitstempel(nachher);
    try {
        erfassung(nachher.Mikrosekunden() - vorher.Mikrosekunden(), zeile, datei);
    } catch (...) {
        // No destructor runs for a guard whose making failed: leave the section here, or it
        // stays held for good.
        abschnitt_.Verlasse();
        throw;
    }
}

Wartestatistik& Wartestatistik::Gib() {
    // Made once, even by concurrent first calls; destroyed at exit.
    static Wartestatistik statistik;
    return statistik;
}

void Wartestatistik::Leere() {
    AbschnittSperre sperre(schutz_);
    tabelle_.clear();
}

void Wartestatistik::ErfasseWartezeit(std::int64_t wartezeit, std::int32_t zeile, const char* datei) {
    Wartestatistik& statistik = Gib();
    std::string schluessel = Schluessel(zeile, datei);
    AbschnittSperre sperre(statistik.schutz_);
    Eintrag& eintrag = statistik.tabelle_[std::move(schluessel)];
    // Modulo 2^64: a wait that came out negative takes itself back off the total.
    eintrag.summe += static_cast<std::uint64_t>(wartezeit);
    ++eintrag.anzahl;
}

std::string Wartestatistik::GibWartebericht() const {
    struct Zeile {
        const std::string* schluessel;
        double mittel;
        std::uint64_t anzahl;
    };
    std::ostringstream bericht;
    // The layout is fixed: a decimal point whatever the global locale says.
    bericht.imbue(std::locale::classic());
    bericht << std::left << std::setw(32) << "Modul" << std::right << std::setw(15) << "Wartezeit"
            << "  H\xE4"
               "ufigkeit\n";
    bericht << std::fixed << std::setprecision(2);

    AbschnittSperre sperre(schutz_);
    std::vector<Zeile> zeilen;
    zeilen.reserve(tabelle_.size());
    for (const auto& [schluessel, eintrag] : tabelle_) {
        zeilen.push_back({&schluessel, static_cast<double>(eintrag.summe) / static_cast<double>(eintrag.anzahl),
                          eintrag.anzahl});
    }
    // Stable, so that equal means keep the order of their keys.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) { return a.mittel > b.mittel; });
    for (const Zeile& zeile : zeilen) {
        bericht << std::left << std::setw(32) << *zeile.schluessel << std::right << std::setw(15) << zeile.mittel
                << "  " << zeile.anzahl << '\n';
    }
    return bericht.str();
}

WindowsHandle::WindowsHandle(HANDLE handle) : handle_(handle) {
    if (!handle_) {
        throw std::bad_alloc();
    }
}

namespace {

HANDLE ErzeugeSemaphor(LONG anfang, LONG hoechstens) {
    HANDLE handle = CreateSemaphore(nullptr, anfang, hoechstens, nullptr);
    if (!handle) {
        throw std::invalid_argument("Semaphor: no semaphore with initial count " + std::to_string(anfang) +
                                    " and maximum " + std::to_string(hoechstens));
    }
    return handle;
}

}  // namespace

Semaphor::Semaphor(LONG anfang, LONG hoechstens) : handle_(ErzeugeSemaphor(anfang, hoechstens)) {}

void Semaphor::Warte() { WarteUnbegrenzt(handle_); }

bool Semaphor::GibFrei() { return ReleaseSemaphore(handle_.Gib(), 1, nullptr) != FALSE; }

LeseSchreibSperre::LeseSchreibSperre()
    : leserFrei_(CreateEvent(nullptr, TRUE, FALSE, nullptr)),
      frei_(CreateEvent(nullptr, FALSE, TRUE, nullptr)),
      schreiber_(CreateMutex(nullptr, FALSE, nullptr)) {}

void LeseSchreibSperre::Sperre(int modus) {
    const DWORD ich = GetCurrentThreadId();
    bool ersterLeser = false;
    {
        AbschnittSperre sperre(schreiberAbschnitt_);
        if (schreiberIds_.contains(ich)) {
            // Only a thread that holds the write lock can be in the set while it asks: a queued
            // writer is still waiting. It already has the lock alone; waiting for `Frei` again
            // would wait for itself.
            ++schreibTiefe_;
            return;
        }
        if (modus == Schreiben) {
            schreiberIds_.insert(ich);
        } else {
            ersterLeser = leser_.fetch_add(1) == -1;
        }
    }
    if (modus == Schreiben) {
        WarteUnbegrenzt(schreiber_);
        WarteUnbegrenzt(frei_);
        AbschnittSperre sperre(schreiberAbschnitt_);
        schreibTiefe_ = 1;
        return;
    }
    if (ersterLeser) {
        WarteUnbegrenzt(frei_);
        SetEvent(leserFrei_.Gib());
    }
    WarteUnbegrenzt(leserFrei_);
}

void LeseSchreibSperre::Entsperre() {
    const DWORD ich = GetCurrentThreadId();
    AbschnittSperre sperre(schreiberAbschnitt_);
    if (schreiberIds_.contains(ich)) {
        if (--schreibTiefe_ > 0) {
            return;
        }
        SetEvent(frei_.Gib());
        ReleaseMutex(schreiber_.Gib());
        schreiberIds_.erase(ich);
        return;
    }
    if (leser_.fetch_sub(1) - 1 < 0) {
        ResetEvent(leserFrei_.Gib());
        SetEvent(frei_.Gib());
    }
}

}  // namespace czeptal
