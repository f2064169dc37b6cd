/*
 * Implements a recursive mutex as an owner and a depth. Waits take it through Nimm; ReleaseMutex
 * undoes one take and wakes the waiters when the depth is back at 0.
 */
#include "kernel_object.h"

#include <new>

namespace {

struct Mutex final : zeptal_windows::Kernelobjekt {
    bool Nimm(DWORD thread) override {
        // The last release leaves besitzer as it was, so tiefe alone tells whether the mutex is
        // free.
        if (tiefe != 0 && besitzer != thread) {
            return false;
        }
        besitzer = thread;
        ++tiefe;
        return true;
    }

    DWORD besitzer = 0;
    // How often the owner took it; 0 while nobody owns it.
    unsigned tiefe = 0;
};

}  // namespace

extern "C" {

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCSTR lpName) {
    if (lpName) {
        return nullptr;
    }
    auto* mutex = new (std::nothrow) Mutex;
    if (mutex && bInitialOwner) {
        // Nimm needs no lock here, since no other thread has the handle yet.
        mutex->Nimm(GetCurrentThreadId());
    }
    return zeptal_windows::AlsHandle(mutex);
}

BOOL ReleaseMutex(HANDLE hMutex) {
    auto* mutex = zeptal_windows::Als<Mutex>(hMutex);
    if (!mutex) {
        return FALSE;
    }
    std::lock_guard<std::mutex> sperre(mutex->schutz);
    if (mutex->tiefe == 0 || mutex->besitzer != GetCurrentThreadId()) {
        return FALSE;
    }
    if (--mutex->tiefe == 0) {
        mutex->geaendert.notify_all();
    }
    return TRUE;
}

}
