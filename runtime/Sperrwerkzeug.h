// Lock toolkit beside the module lock: a guard that measures how long a thread waited for a
// critical section and keeps the waits in a process-wide table, a counting semaphore, and a
// reader/writer lock. The runtime itself does not use them; they are there for code that needs
// them.
#pragma once

#include "KritischerAbschnitt.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace czeptal {

// A point of the system clock.
struct Zeitstempel {
    std::int32_t sekunden = 0;
    std::int32_t mikrosekunden = 0;

    // Microseconds since 1970, as one number.
    std::int64_t Mikrosekunden() const { return std::int64_t{sekunden} * 1000000 + mikrosekunden; }
};

void GibZeitstempel(Zeitstempel& zeitstempel);

// Receives one measured wait: microseconds (negative if the system clock was set back during
// the wait), the line and the source file (may be null) that the guard was made with.
using WarteErfassung = void (*)(std::int64_t wartezeit, std::int32_t zeile, const char* datei);

// Holds a critical section from its making to the end of its scope, like AbschnittSperre. When
// given a recording function and the statistics are active, it measures how long entering took
// and passes the wait on, while already holding the section.
class GemesseneSperre {
public:
    GemesseneSperre(KritischerAbschnitt& abschnitt, std::int32_t zeile, const char* datei, WarteErfassung erfassung);
    ~GemesseneSperre() { abschnitt_.Verlasse(); }
    GemesseneSperre(const GemesseneSperre&) = delete;
    GemesseneSperre& operator=(const GemesseneSperre&) = delete;

private:
    KritischerAbschnitt& abschnitt_;
};

// The waits recorded in this process, by source position ("datei.cpp:123", the file without its
// directories). Made on first use, destroyed at exit.
class Wartestatistik {
public:
    static Wartestatistik& Gib();

    bool IstAktiv() const { return aktiv_.load(std::memory_order_relaxed); }
    void SetzeAktiv(bool aktiv) { aktiv_.store(aktiv, std::memory_order_relaxed); }
    void Leere();

    // The recording function for GemesseneSperre: adds one wait to the process-wide table.
    static void ErfasseWartezeit(std::int64_t wartezeit, std::int32_t zeile, const char* datei);

    // One line per position, the longest mean wait first, after a header line.
    std::string GibWartebericht() const;

    Wartestatistik(const Wartestatistik&) = delete;
    Wartestatistik& operator=(const Wartestatistik&) = delete;

private:
    Wartestatistik() = default;

    struct Eintrag {
        std::uint64_t summe = 0;
        std::uint64_t anzahl = 0;
    };

    // A recording is made while its thread holds the critical section whose wait it measured,
    // but guards on different sections record at the same time. So the table has a lock of its
    // own. It is always taken last and nothing else is taken under it, so it cannot close a
    // cycle with the sections being measured.
    mutable KritischerAbschnitt schutz_;
    // Ordered by key in byte order (std::string compares its chars as unsigned).
    std::map<std::string, Eintrag> tabelle_;
    std::atomic<bool> aktiv_{false};
};

// Owns a Windows handle and closes it; fails at once if the handle could not be made.
class WindowsHandle {
public:
    explicit WindowsHandle(HANDLE handle);
    ~WindowsHandle() { CloseHandle(handle_); }
    WindowsHandle(const WindowsHandle&) = delete;
    WindowsHandle& operator=(const WindowsHandle&) = delete;

    HANDLE Gib() const { return handle_; }

private:
    HANDLE handle_;
};

// A counting semaphore; `Warte` has no time limit.
class Semaphor {
public:
    // Throws std::invalid_argument unless 0 <= anfang <= hoechstens and hoechstens > 0.
    Semaphor(LONG anfang, LONG hoechstens);

    void Warte();
    // Releases one count; false, changing nothing, if that would exceed the maximum.
    bool GibFrei();

private:
    WindowsHandle handle_;
};

// Waits for one count when made and gives it back when it goes.
using SemaphorSperre = Bereichssperre<Semaphor, &Semaphor::Warte, &Semaphor::GibFrei>;

// Many readers or one writer. The first reader of a group takes `Frei` for the whole group and
// opens `LeserFrei` to the rest; the last one to leave hands `Frei` back. Writers queue on the
// mutex `Schreiber`, then take `Frei` alone.
//
// The thread holding the write lock may lock again in either mode; that nests in the write lock
// and needs as many `Entsperre`. A reader must not ask for the write lock while it reads (it
// would wait for its own group to end).
class LeseSchreibSperre {
public:
    static constexpr int Schreiben = 1;

    LeseSchreibSperre();
    LeseSchreibSperre(const LeseSchreibSperre&) = delete;
    LeseSchreibSperre& operator=(const LeseSchreibSperre&) = delete;

    // `Schreiben` for the write lock, any other mode for the read lock.
    void Sperre(int modus);
    void Entsperre();

private:
    // Carried by the lock for those that need a section alongside it; the lock's own operations
    // do not use it.
    KritischerAbschnitt abschnitt_;
    WindowsHandle leserFrei_;  // manual-reset: open while a group of readers holds the lock
    WindowsHandle frei_;       // auto-reset: taken by one writer or by one group of readers
    WindowsHandle schreiber_;  // mutex: writers one after the other
    // Readers holding or waiting for the lock, minus one: -1 when there are none.
    std::atomic<std::int32_t> leser_{-1};
    // Guards the writers' ids and the write lock's nesting depth. It also puts the first reader's
    // arrival and the last reader's departure in one order, so that no reader can slip through a
    // `LeserFrei` that its departing group has not yet closed.
    KritischerAbschnitt schreiberAbschnitt_;
    // Threads holding, or queued for, the write lock.
    std::set<DWORD> schreiberIds_;
    // How often the holder of the write lock has taken it.
    std::int32_t schreibTiefe_ = 0;
};

class LeseSchreibSchutz {
public:
    LeseSchreibSchutz(LeseSchreibSperre& sperre, int modus) : sperre_(sperre) { sperre_.Sperre(modus); }
    ~LeseSchreibSchutz() { sperre_.Entsperre(); }
    LeseSchreibSchutz(const LeseSchreibSchutz&) = delete;
    LeseSchreibSchutz& operator=(const LeseSchreibSchutz&) = delete;

private:
    LeseSchreibSperre& sperre_;
};

}  // namespace czeptal
