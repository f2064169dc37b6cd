// The lock toolkit: measured guard and wait statistics, semaphore, reader/writer lock.
#include "Sperrwerkzeug.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Faden.h"

// The test's own system clock, linked in place of the stand-in's: it counts its reads and gives
// `ticks`, advanced by `schritt` at every read.
namespace uhr {
std::atomic<std::uint64_t> ticks{0};
std::atomic<std::uint64_t> schritt{0};
std::atomic<int> lesungen{0};
}  // namespace uhr

extern "C" void GetSystemTimeAsFileTime(LPFILETIME zeit) {
    ++uhr::lesungen;
    const std::uint64_t jetzt = uhr::ticks.fetch_add(uhr::schritt);
    zeit->dwLowDateTime = static_cast<DWORD>(jetzt);
    zeit->dwHighDateTime = static_cast<DWORD>(jetzt >> 32);
}

// Two of the stand-in's calls pass through here (the test target has the linker wrap them): a
// thread that set one of these steps runs it once, at that point of the call, and the call then
// goes on as the stand-in makes it.
namespace haltepunkt {
// Right after the thread has left a critical section.
thread_local std::function<void()> nachDemVerlassen;
// Right before the thread resets an event.
thread_local std::function<void()> vorDemZuruecksetzen;
}  // namespace haltepunkt

extern "C" void __real_LeaveCriticalSection(LPCRITICAL_SECTION abschnitt);
extern "C" BOOL __real_ResetEvent(HANDLE ereignis);

extern "C" void __wrap_LeaveCriticalSection(LPCRITICAL_SECTION abschnitt) {
    __real_LeaveCriticalSection(abschnitt);
    if (haltepunkt::nachDemVerlassen) {
        std::exchange(haltepunkt::nachDemVerlassen, nullptr)();
    }
}

extern "C" BOOL __wrap_ResetEvent(HANDLE ereignis) {
    if (haltepunkt::vorDemZuruecksetzen) {
        std::exchange(haltepunkt::vorDemZuruecksetzen, nullptr)();
    }
    return __real_ResetEvent(ereignis);
}

namespace {

using namespace pruefung;
using czeptal::AbschnittSperre;
using czeptal::GemesseneSperre;
using czeptal::KritischerAbschnitt;
using czeptal::LeseSchreibSchutz;
using czeptal::LeseSchreibSperre;
using czeptal::Semaphor;
using czeptal::SemaphorSperre;
using czeptal::Wartestatistik;
using czeptal::Zeitstempel;

constexpr int Lesen = 0;
constexpr int Schreiben = LeseSchreibSperre::Schreiben;

const std::string Kopf = "Modul                                 Wartezeit  H\xE4ufigkeit\n";

class Messung : public testing::Test {
protected:
    void SetUp() override { Zuruecksetzen(); }
    void TearDown() override { Zuruecksetzen(); }

    static void Zuruecksetzen() {
        Wartestatistik::Gib().SetzeAktiv(false);
        Wartestatistik::Gib().Leere();
        uhr::ticks = 0;
        uhr::schritt = 0;
        uhr::lesungen = 0;
    }

    // Key and count of each line of the report.
    static std::map<std::string, std::uint64_t> Anzahlen() {
        std::istringstream bericht(Wartestatistik::Gib().GibWartebericht());
        std::string zeile;
        std::getline(bericht, zeile);
        std::map<std::string, std::uint64_t> anzahlen;
        while (std::getline(bericht, zeile)) {
            std::istringstream felder(zeile);
            std::string schluessel, mittel;
            std::uint64_t anzahl = 0;
            felder >> schluessel >> mittel >> anzahl;
            anzahlen[schluessel] = anzahl;
        }
        return anzahlen;
    }
};

TEST_F(Messung, ZeitstempelAusTicksSeit1970) {
    struct Fall {
        std::uint64_t ticks;
        std::int32_t sekunden;
        std::int32_t mikrosekunden;
    };
    for (const Fall& fall : {Fall{0, 0, 0}, Fall{9, 0, 0}, Fall{10000000, 1, 0},
                             Fall{17000000123456789, 1700000012, 345678}}) {
        SCOPED_TRACE(fall.ticks);
        uhr::ticks = fall.ticks;
        Zeitstempel zeitstempel;
        czeptal::GibZeitstempel(zeitstempel);
        EXPECT_EQ(zeitstempel.sekunden, fall.sekunden);
        EXPECT_EQ(zeitstempel.mikrosekunden, fall.mikrosekunden);
        EXPECT_EQ(zeitstempel.Mikrosekunden(), std::int64_t{fall.sekunden} * 1000000 + fall.mikrosekunden);
    }
}

struct Erfasst {
    std::int64_t wartezeit;
    std::int32_t zeile;
    const char* datei;
};
std::vector<Erfasst> erfasst;

void Erfasse(std::int64_t wartezeit, std::int32_t zeile, const char* datei) {
    erfasst.push_back({wartezeit, zeile, datei});
}

// The clock is read, twice, only with a recording function and the statistics active.
TEST_F(Messung, GemesseneSperreMisstNurWennAktivUndMitErfassung) {
    struct Fall {
        bool aktiv;
        czeptal::WarteErfassung erfassung;
        std::uint64_t anfang;
        int lesungen;
    };
    // 250 ticks between the reads, across a second boundary in the last case.
    for (const Fall& fall : {Fall{false, Erfasse, 17000000123456789, 0}, Fall{true, nullptr, 17000000123456789, 0},
                             Fall{true, Erfasse, 17000000123456789, 2}, Fall{true, Erfasse, 49999900, 2}}) {
        SCOPED_TRACE(testing::Message() << fall.aktiv << " " << (fall.erfassung != nullptr) << " " << fall.anfang);
        Wartestatistik::Gib().SetzeAktiv(fall.aktiv);
        uhr::ticks = fall.anfang;
        uhr::schritt = 250;
        uhr::lesungen = 0;
        erfasst.clear();
        static const char datei[] = "quelle/Modul.cpp";
        KritischerAbschnitt abschnitt;
        {
            GemesseneSperre sperre(abschnitt, 42, datei, fall.erfassung);
        }
        EXPECT_EQ(uhr::lesungen, fall.lesungen);
        if (fall.lesungen == 0) {
            EXPECT_TRUE(erfasst.empty());
            continue;
        }
        ASSERT_EQ(erfasst.size(), 1u);
        EXPECT_EQ(erfasst[0].wartezeit, 25);
        EXPECT_EQ(erfasst[0].zeile, 42);
        EXPECT_EQ(erfasst[0].datei, datei);
    }
}

void WirfBeimErfassen(std::int64_t, std::int32_t, const char*) { throw std::runtime_error("Erfassung"); }

TEST_F(Messung, ErfassungDieWirftLaesstAbschnittFrei) {
    Wartestatistik::Gib().SetzeAktiv(true);
    KritischerAbschnitt abschnitt;
    EXPECT_THROW(GemesseneSperre(abschnitt, 1, "x", WirfBeimErfassen), std::runtime_error);
    Faden anderer;
    anderer.Tue([&] { AbschnittSperre sperre(abschnitt); });
}

// What the module lock asks at exit, before it deletes a section.
TEST(KritischerAbschnitt, FreiNurWennKeinFadenIhnHaelt) {
    KritischerAbschnitt abschnitt;
    Faden anderer;
    EXPECT_TRUE(abschnitt.IstFrei());
    {
        AbschnittSperre sperre(abschnitt);
        EXPECT_FALSE(abschnitt.IstFrei());  // held by this thread
        anderer.Tue([&] { EXPECT_FALSE(abschnitt.IstFrei()); });
    }
    EXPECT_TRUE(abschnitt.IstFrei());
    anderer.Tue([&] { EXPECT_TRUE(abschnitt.IstFrei()); });
}

TEST_F(Messung, LeererBerichtIstDieKopfzeile) {
    EXPECT_EQ(Wartestatistik::Gib().GibWartebericht(), Kopf);
    Wartestatistik::ErfasseWartezeit(5, 1, "a");
    Wartestatistik::Gib().Leere();
    EXPECT_EQ(Wartestatistik::Gib().GibWartebericht(), Kopf);
}

TEST_F(Messung, SchluesselAusDateinameUndZeile) {
    struct Fall {
        const char* datei;
        std::int32_t zeile;
        const char* schluessel;
    };
    for (const Fall& fall : {Fall{"C:\\quellen\\a", 10, "a:10"}, Fall{"/src/lib/a", 10, "a:10"}, Fall{"b", 7, "b:7"},
                             Fall{nullptr, 5, ":5"}, Fall{"x/y\\z.cpp", -1, "z.cpp:-1"}, Fall{"ordner/", 3, ":3"}}) {
        SCOPED_TRACE(fall.schluessel);
        Wartestatistik::Gib().Leere();
        Wartestatistik::ErfasseWartezeit(1, fall.zeile, fall.datei);
        EXPECT_EQ(Anzahlen(), (std::map<std::string, std::uint64_t>{{fall.schluessel, 1}}));
    }
}

// Longest mean first, equal means in key order, two decimals, long keys not cut.
TEST_F(Messung, Wartebericht) {
    Wartestatistik::ErfasseWartezeit(20, 7, "b");
    Wartestatistik::ErfasseWartezeit(10, 10, "C:\\quellen\\a");
    Wartestatistik::ErfasseWartezeit(30, 10, "/src/a");
    Wartestatistik::ErfasseWartezeit(1, 3, "c");
    Wartestatistik::ErfasseWartezeit(2, 3, "c");
    Wartestatistik::ErfasseWartezeit(1001, 1, "ein/langer_dateiname_ueber_32_zeichen.cpp");
    EXPECT_EQ(Wartestatistik::Gib().GibWartebericht(),
              Kopf +
                  "langer_dateiname_ueber_32_zeichen.cpp:1        1001.00  1\n"
                  "a:10                                      20.00  2\n"
                  "b:7                                       20.00  1\n"
                  "c:3                                        1.50  2\n");
}

// Guards on different sections record at the same time; none of it may be lost.
TEST_F(Messung, NebenlaeufigeErfassungUnterVerschiedenenAbschnitten) {
    Wartestatistik::Gib().SetzeAktiv(true);
    uhr::schritt = 10;
    constexpr int Runden = 500;
    std::array<KritischerAbschnitt, 2> abschnitte;
    std::array<int, 2> zaehler{};
    {
        std::array<Faden, 8> faeden;
        for (std::size_t i = 0; i < faeden.size(); ++i) {
            faeden[i].Starte([&, seite = i % 2] {
                for (int runde = 0; runde < Runden; ++runde) {
                    GemesseneSperre sperre(abschnitte[seite], 1, seite == 0 ? "a" : "b",
                                           Wartestatistik::ErfasseWartezeit);
                    ++zaehler[seite];
                }
            });
        }
    }
    EXPECT_EQ(zaehler[0], 4 * Runden);
    EXPECT_EQ(zaehler[1], 4 * Runden);
    EXPECT_EQ(Anzahlen(), (std::map<std::string, std::uint64_t>{{"a:1", 4 * Runden}, {"b:1", 4 * Runden}}));
}

TEST(Semaphor, LaesstGenauSeineZahlEin) {
    Semaphor semaphor(2, 4);
    std::mutex schutz;
    int drinnen = 0;
    int hoechstens = 0;
    auto drin = [&] {
        std::lock_guard<std::mutex> sperre(schutz);
        return drinnen;
    };
    Tor tor;
    std::array<Faden, 5> faeden;
    for (Faden& faden : faeden) {
        faden.Starte([&] {
            SemaphorSperre sperre(semaphor);
            {
                std::lock_guard<std::mutex> zaehlen(schutz);
                hoechstens = std::max(hoechstens, ++drinnen);
            }
            tor.Warte();
            std::lock_guard<std::mutex> zaehlen(schutz);
            --drinnen;
        });
    }
    for (int zahl : {2, 3}) {
        ASSERT_TRUE(WarteBis([&] { return drin() == zahl; }));
        std::this_thread::sleep_for(Beobachtung);
        EXPECT_EQ(drin(), zahl);
        if (zahl == 2) {
            ASSERT_TRUE(semaphor.GibFrei());
        }
    }
    tor.Oeffne();
    for (Faden& faden : faeden) {
        faden.Erwarte();
    }
    EXPECT_EQ(hoechstens, 3);
    // Three counts again, of at most four: one more release fits, the next one does not.
    EXPECT_TRUE(semaphor.GibFrei());
    EXPECT_FALSE(semaphor.GibFrei());
}

TEST(Semaphor, UngueltigeZaehlwerte) {
    for (auto [anfang, hoechstens] : {std::pair{-1, 1}, std::pair{3, 2}, std::pair{0, 0}}) {
        EXPECT_THROW(Semaphor(anfang, hoechstens), std::invalid_argument) << anfang << "/" << hoechstens;
    }
}

TEST(LeseSchreibSperre, MehrereLeserZugleich) {
    LeseSchreibSperre sperre;
    constexpr int Leser = 4;
    std::atomic<int> drinnen{0};
    std::array<Faden, Leser> faeden;
    for (Faden& faden : faeden) {
        faden.Starte([&] {
            LeseSchreibSchutz schutz(sperre, Lesen);
            ++drinnen;
            EXPECT_TRUE(WarteBis([&] { return drinnen == Leser; }));
        });
    }
    for (Faden& faden : faeden) {
        faden.Erwarte();
    }
}

TEST(LeseSchreibSperre, WerWenAufhaelt) {
    struct Fall {
        int halter;
        int anwaerter;
        bool haeltAuf;
    };
    for (const Fall& fall : {Fall{Schreiben, Lesen, true}, Fall{Schreiben, Schreiben, true},
                             Fall{Lesen, Schreiben, true}, Fall{Lesen, Lesen, false}}) {
        SCOPED_TRACE(testing::Message() << fall.halter << " " << fall.anwaerter);
        LeseSchreibSperre sperre;
        Faden halter, anwaerter;
        halter.Tue([&] { sperre.Sperre(fall.halter); });
        anwaerter.Starte([&] { LeseSchreibSchutz schutz(sperre, fall.anwaerter); });
        if (fall.haeltAuf) {
            EXPECT_TRUE(anwaerter.BleibtStehen());
        } else {
            anwaerter.Erwarte();
        }
        halter.Tue([&] { sperre.Entsperre(); });
        anwaerter.Erwarte();
    }
}

// The writer locks three times, once for reading; it holds the lock until the third Entsperre,
// which leaves it wholly free.
TEST(LeseSchreibSperre, SchreiberTrittWiederEin) {
    LeseSchreibSperre sperre;
    Faden schreiber, leser, dritter;
    schreiber.Tue([&] {
        sperre.Sperre(Schreiben);
        sperre.Sperre(Schreiben);
        sperre.Sperre(Lesen);
    });
    leser.Starte([&] { LeseSchreibSchutz schutz(sperre, Lesen); });
    schreiber.Tue([&] {
        sperre.Entsperre();
        sperre.Entsperre();
    });
    EXPECT_TRUE(leser.BleibtStehen());
    schreiber.Tue([&] { sperre.Entsperre(); });
    leser.Erwarte();
    dritter.Tue([&] { LeseSchreibSchutz schutz(sperre, Schreiben); });
    schreiber.Tue([&] { LeseSchreibSchutz schutz(sperre, Lesen); });
    leser.Tue([&] { LeseSchreibSchutz schutz(sperre, Schreiben); });
}

// Two readers arrive while the last reader of a group still holds the lock; each is stopped
// right after the writers' section, before it waits for anything. Then that reader leaves, and
// its departure is held before it resets an event while the two are let go. They may join the
// group or wait for the next one, but neither may get in while the departure is under way: it
// closes `LeserFrei` and then hands `Frei` on, to a waiting writer as well, so a reader let
// through the still open `LeserFrei` would be inside beside that writer. It takes two: the
// first to count itself waits for `Frei` in any case; the second is the one that could slip
// through.
TEST(LeseSchreibSperre, KeinLeserSchluepftDurchEineGehendeGruppe) {
    LeseSchreibSperre sperre;
    Faden letzter, schreiber;
    letzter.Tue([&] { sperre.Sperre(Lesen); });
    Tor tor;
    std::atomic<int> angehalten{0};
    std::array<Faden, 2> ankommende;
    for (Faden& faden : ankommende) {
        faden.Starte([&] {
            haltepunkt::nachDemVerlassen = [&] {
                ++angehalten;
                tor.Warte();
            };
            sperre.Sperre(Lesen);
        });
    }
    ASSERT_TRUE(WarteBis([&] { return angehalten == 2; }));
    letzter.Tue([&] {
        haltepunkt::vorDemZuruecksetzen = [&] {
            tor.Oeffne();
            for (Faden& faden : ankommende) {
                EXPECT_TRUE(faden.BleibtStehen()) << "a reader got in while the group before it was leaving";
            }
        };
        sperre.Entsperre();
        haltepunkt::vorDemZuruecksetzen = nullptr;
    });
    tor.Oeffne();
    for (Faden& faden : ankommende) {
        faden.Erwarte();
    }
    // However they came in, the two hold the lock as one group, and it is whole once they leave.
    schreiber.Starte([&] { LeseSchreibSchutz schutz(sperre, Schreiben); });
    EXPECT_TRUE(schreiber.BleibtStehen());
    for (Faden& faden : ankommende) {
        faden.Tue([&] { sperre.Entsperre(); });
    }
    schreiber.Erwarte();
}

// Readers and writers in a loop: a writer is never in with anyone else. `wert` is plain on
// purpose, so that a gap in the exclusion is also a data race for ThreadSanitizer.
TEST(LeseSchreibSperre, AusschlussUnterLast) {
    LeseSchreibSperre sperre;
    constexpr int Runden = 2000;
    constexpr int Schreiber = 2;
    std::atomic<int> leserDrin{0}, schreiberDrin{0}, verstoesse{0};
    std::int64_t wert = 0;
    {
        std::array<Faden, 6> faeden;
        for (std::size_t i = 0; i < faeden.size(); ++i) {
            faeden[i].Starte([&, schreibt = i < Schreiber] {
                for (int runde = 0; runde < Runden; ++runde) {
                    if (!schreibt && runde % 4 == 0) {
                        // Readers that pause outside let their group end often, so that the
                        // hand-over between a group and a writer is exercised.
                        std::this_thread::yield();
                    }
                    LeseSchreibSchutz schutz(sperre, schreibt ? Schreiben : Lesen);
                    if (schreibt) {
                        if (schreiberDrin.fetch_add(1) != 0 || leserDrin != 0) {
                            ++verstoesse;
                        }
                        ++wert;
                        std::this_thread::yield();
                        --schreiberDrin;
                    } else {
                        ++leserDrin;
                        if (schreiberDrin != 0) {
                            ++verstoesse;
                        }
                        volatile std::int64_t gelesen = wert;
                        (void)gelesen;
                        std::this_thread::yield();
                        --leserDrin;
                    }
                }
            });
        }
    }
    EXPECT_EQ(verstoesse, 0);
    EXPECT_EQ(wert, Schreiber * Runden);
}

}  // namespace
