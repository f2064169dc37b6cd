/*
 * Implements a counting semaphore whose count stays between 0 and a fixed maximum. Waits take one
 * count through Nimm; ReleaseSemaphore adds several at once or none.
 */
#include "kernel_object.h"

#include <new>

namespace {

struct Semaphor final : zeptal_windows::Kernelobjekt {
    Semaphor(LONG anfang, LONG hoechstens) : zaehler(anfang), hoechstens(hoechstens) {}

    bool Nimm(DWORD) override {
        if (zaehler == 0) {
            return false;
        }
        --zaehler;
        return true;
    }

    LONG zaehler;
    const LONG hoechstens;
};

}  // namespace

extern "C" {

HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES, LONG lInitialCount, LONG lMaximumCount, LPCSTR lpName) {
    if (lpName || lMaximumCount <= 0 || lInitialCount < 0 || lInitialCount > lMaximumCount) {
        return nullptr;
    }
    return zeptal_windows::AlsHandle(new (std::nothrow) Semaphor(lInitialCount, lMaximumCount));
}

BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount) {
    auto* semaphor = zeptal_windows::Als<Semaphor>(hSemaphore);
    if (!semaphor || lReleaseCount <= 0) {
        return FALSE;
    }
    std::lock_guard<std::mutex> sperre(semaphor->schutz);
    // Compared by subtraction, as a sum could overflow LONG. With a maximum of 5 and a count of 3,
    // releasing 2 passes and releasing 3 is refused.
    if (lReleaseCount > semaphor->hoechstens - semaphor->zaehler) {
        return FALSE;
    }
    if (lpPreviousCount) {
        *lpPreviousCount = semaphor->zaehler;
    }
    semaphor->zaehler += lReleaseCount;
    // One release can serve several waiters; those that find the count at 0 again keep waiting.
    semaphor->geaendert.notify_all();
    return TRUE;
}

}
