// The Windows primitives on POSIX, with the semantics the lock toolkit builds on.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "Faden.h"

namespace {

using namespace pruefung;

// Owns one HANDLE and closes it at scope end. Keep a single owner per handle, since a copied
// Handle would close the same one twice. After a failed creation h is null, and CloseHandle is
// then expected merely to return FALSE.
struct Handle {
    HANDLE h;
    ~Handle() { CloseHandle(h); }
};

// Gives the critical section the same Nimm/Gib shape as Mutex, so PruefeRekursiv can run unchanged
// on both.
struct Abschnitt {
    Abschnitt() { InitializeCriticalSection(&abschnitt); }
    ~Abschnitt() { DeleteCriticalSection(&abschnitt); }
    void Nimm() { EnterCriticalSection(&abschnitt); }
    void Gib() { LeaveCriticalSection(&abschnitt); }
    CRITICAL_SECTION abschnitt;
};

struct Mutex {
    void Nimm() { EXPECT_EQ(WaitForSingleObject(mutex.h, INFINITE), WAIT_OBJECT_0); }
    void Gib() { EXPECT_TRUE(ReleaseMutex(mutex.h)); }
    Handle mutex{CreateMutex(nullptr, FALSE, nullptr)};
};

// The owner takes it twice; another thread gets it only once the owner gave it back twice.
template <class Art>
void PruefeRekursiv() {
    Art sperre;
    // Declared after the lock and so destroyed before it, because the jobs hold it by reference.
    Faden besitzer, anderer;
    besitzer.Tue([&] {
        sperre.Nimm();
        sperre.Nimm();
    });
    // Starte rather than Tue: this job blocks in Nimm until besitzer has given back twice, so
    // waiting for it here would never end.
    anderer.Starte([&] {
        sperre.Nimm();
        sperre.Gib();
    });
    // Drops the hold count from 2 to 1, so besitzer still owns the lock and anderer must stay
    // blocked.
    besitzer.Tue([&] { sperre.Gib(); });
    EXPECT_TRUE(anderer.BleibtStehen());
    besitzer.Tue([&] { sperre.Gib(); });
    anderer.Erwarte();
}

TEST(RekursiveSperre, Abschnitt) { PruefeRekursiv<Abschnitt>(); }

TEST(RekursiveSperre, Mutex) { PruefeRekursiv<Mutex>(); }

TEST(RekursiveSperre, AbschnittOhneWarten) {
    Abschnitt abschnitt;
    Faden anderer;
    EXPECT_TRUE(TryEnterCriticalSection(&abschnitt.abschnitt));
    EXPECT_TRUE(TryEnterCriticalSection(&abschnitt.abschnitt));  // the owner's again
    anderer.Tue([&] { EXPECT_FALSE(TryEnterCriticalSection(&abschnitt.abschnitt)); });
    abschnitt.Gib();
    anderer.Tue([&] { EXPECT_FALSE(TryEnterCriticalSection(&abschnitt.abschnitt)); });
    abschnitt.Gib();
    anderer.Tue([&] {
        EXPECT_TRUE(TryEnterCriticalSection(&abschnitt.abschnitt));
        abschnitt.Gib();
    });
}

TEST(Mutex, NurDerBesitzerGibtFrei) {
    // TRUE makes the creating test thread the owner from the start, with a hold count of 1.
    Handle mutex{CreateMutex(nullptr, TRUE, nullptr)};
    ASSERT_NE(mutex.h, nullptr);
    Faden anderer;
    anderer.Tue([&] {
        EXPECT_EQ(WaitForSingleObject(mutex.h, 0), WAIT_TIMEOUT);
        EXPECT_FALSE(ReleaseMutex(mutex.h));
    });
    EXPECT_TRUE(ReleaseMutex(mutex.h));
    // The first release used up the one hold from creation, so this thread is no longer the owner.
    EXPECT_FALSE(ReleaseMutex(mutex.h));
    anderer.Tue([&] {
        EXPECT_EQ(WaitForSingleObject(mutex.h, 0), WAIT_OBJECT_0);
        EXPECT_TRUE(ReleaseMutex(mutex.h));
    });
}

TEST(Ereignis, AutoResetLaesstJeSignalGenauEinenDurch) {
    Handle ereignis{CreateEvent(nullptr, FALSE, FALSE, nullptr)};
    std::atomic<int> durch{0};
    // The threads come after the event and the counter so that they are destroyed first; their
    // jobs refer to both.
    std::array<Faden, 3> wartende;
    for (Faden& faden : wartende) {
        faden.Starte([&] {
            EXPECT_EQ(WaitForSingleObject(ereignis.h, INFINITE), WAIT_OBJECT_0);
            ++durch;
        });
    }
    // One signal at a time: an auto-reset event stores at most one, so SetEvent calls in quick
    // succession could merge and leave a thread waiting forever.
    for (int signale = 1; signale <= 3; ++signale) {
        ASSERT_TRUE(SetEvent(ereignis.h));
        ASSERT_TRUE(WarteBis([&] { return durch == signale; }));
        // WarteBis returns as soon as the count is reached; the pause gives a wrongly woken second
        // thread time to show up in durch.
        std::this_thread::sleep_for(Beobachtung);
        EXPECT_EQ(durch, signale);
    }
    EXPECT_EQ(WaitForSingleObject(ereignis.h, 0), WAIT_TIMEOUT);

    // A signal with nobody waiting is kept for the next wait alone.
    ASSERT_TRUE(SetEvent(ereignis.h));
    EXPECT_EQ(WaitForSingleObject(ereignis.h, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(ereignis.h, 0), WAIT_TIMEOUT);
}

TEST(Ereignis, ManuellLaesstAlleDurchBisZumZuruecksetzen) {
    Handle ereignis{CreateEvent(nullptr, TRUE, FALSE, nullptr)};
    std::array<Faden, 3> wartende;
    for (Faden& faden : wartende) {
        faden.Starte([&] { EXPECT_EQ(WaitForSingleObject(ereignis.h, INFINITE), WAIT_OBJECT_0); });
    }
    EXPECT_TRUE(wartende[0].BleibtStehen());
    ASSERT_TRUE(SetEvent(ereignis.h));
    for (Faden& faden : wartende) {
        faden.Erwarte();
    }
    // Two waits in a row succeed because a wait doesn't consume a manual-reset signal; only
    // ResetEvent clears it.
    EXPECT_EQ(WaitForSingleObject(ereignis.h, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(ereignis.h, 0), WAIT_OBJECT_0);
    ASSERT_TRUE(ResetEvent(ereignis.h));
    EXPECT_EQ(WaitForSingleObject(ereignis.h, 0), WAIT_TIMEOUT);
}

TEST(Semaphor, ZaehltBisZumHoechstwert) {
    Handle semaphor{CreateSemaphore(nullptr, 1, 2, nullptr)};
    ASSERT_NE(semaphor.h, nullptr);
    EXPECT_EQ(WaitForSingleObject(semaphor.h, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphor.h, 0), WAIT_TIMEOUT);

    Faden wartender;
    wartender.Starte([&] { EXPECT_EQ(WaitForSingleObject(semaphor.h, INFINITE), WAIT_OBJECT_0); });
    EXPECT_TRUE(wartender.BleibtStehen());
    // No count can be -1, so the value shows whether the call wrote to vorher.
    LONG vorher = -1;
    ASSERT_TRUE(ReleaseSemaphore(semaphor.h, 1, &vorher));
    EXPECT_EQ(vorher, 0);
    wartender.Erwarte();

    // The waiter took the unit released before, so the count climbs from 0 to the maximum of 2.
    ASSERT_TRUE(ReleaseSemaphore(semaphor.h, 2, &vorher));
    EXPECT_EQ(vorher, 0);
    vorher = -1;
    // 2 + 1 would exceed the maximum of 2, so the whole call fails: vorher stays -1 and the count
    // stays 2, which the two successful waits and the final timeout below confirm.
    EXPECT_FALSE(ReleaseSemaphore(semaphor.h, 1, &vorher));
    EXPECT_EQ(vorher, -1);
    EXPECT_EQ(WaitForSingleObject(semaphor.h, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphor.h, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphor.h, 0), WAIT_TIMEOUT);
}

TEST(Handles, AbgelehnteErzeugung) {
    struct Fall {
        LONG anfang;
        LONG hoechstens;
        LPCSTR name;
    };
    // In order: a negative start, a start above the maximum, a maximum of zero, and valid counts
    // refused for the name alone.
    for (const Fall& fall : {Fall{-1, 1, nullptr}, Fall{2, 1, nullptr}, Fall{0, 0, nullptr}, Fall{0, 1, "benannt"}}) {
        EXPECT_EQ(CreateSemaphore(nullptr, fall.anfang, fall.hoechstens, fall.name), nullptr)
            << fall.anfang << "/" << fall.hoechstens;
    }
    EXPECT_EQ(CreateEvent(nullptr, TRUE, FALSE, "benannt"), nullptr);
    EXPECT_EQ(CreateMutex(nullptr, FALSE, "benannt"), nullptr);
}

TEST(Handles, FalscheArtOderKeinHandle) {
    Handle semaphor{CreateSemaphore(nullptr, 0, 1, nullptr)};
    Handle ereignis{CreateEvent(nullptr, FALSE, FALSE, nullptr)};
    Handle mutex{CreateMutex(nullptr, FALSE, nullptr)};
    EXPECT_FALSE(SetEvent(semaphor.h));
    EXPECT_FALSE(ResetEvent(mutex.h));
    EXPECT_FALSE(ReleaseMutex(ereignis.h));
    EXPECT_FALSE(ReleaseSemaphore(mutex.h, 1, nullptr));
    // The right kind of handle this time, but a release count of 0 is refused.
    EXPECT_FALSE(ReleaseSemaphore(semaphor.h, 0, nullptr));
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_FALSE(CloseHandle(nullptr));
}

TEST(Warten, BegrenztesWartenLaeuftAb) {
    Handle ereignis{CreateEvent(nullptr, TRUE, FALSE, nullptr)};
    const auto anfang = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(ereignis.h, 50), WAIT_TIMEOUT);
    // Only a lower bound, since a busy machine may wake the thread arbitrarily late.
    EXPECT_GE(std::chrono::steady_clock::now() - anfang, std::chrono::milliseconds(50));
}

TEST(Thread, KennungJeThread) {
    const DWORD ich = GetCurrentThreadId();
    EXPECT_NE(ich, 0u);
    EXPECT_EQ(GetCurrentThreadId(), ich);
    // Starts at 0, which is no valid id, so the check below also proves that the job ran.
    DWORD anderer = 0;
    Faden faden;
    faden.Tue([&] { anderer = GetCurrentThreadId(); });
    EXPECT_NE(anderer, 0u);
    EXPECT_NE(anderer, ich);
}

TEST(Uhr, TicksSeit1970) {
    // Counts 100 ns steps since 1970, the epoch expected of FILETIME here, whereas Windows itself
    // counts from 1601. The readings before and after the call bracket its result.
    auto ticks = [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                   .count() /
               100;
    };
    const std::int64_t vorher = ticks();
    FILETIME zeit;
    GetSystemTimeAsFileTime(&zeit);
    const std::int64_t nachher = ticks();
    // The high half is widened to 64 bits before the shift, as shifting a 32-bit value by 32 is
    // undefined. High 1 and low 5 give 4294967301.
    const auto gelesen = static_cast<std::int64_t>((std::uint64_t{zeit.dwHighDateTime} << 32) | zeit.dwLowDateTime);
    EXPECT_GE(gelesen, vorher);
    EXPECT_LE(gelesen, nachher);
}

}  // namespace
