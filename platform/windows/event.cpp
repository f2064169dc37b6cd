#include "kernel_object.h"

#include <new>

namespace {

struct Ereignis final : zeptal_windows::Kernelobjekt {
    Ereignis(bool manuell, bool gesetzt) : manuell(manuell), gesetzt(gesetzt) {}

    // An auto-reset event is consumed by the one wait that sees it signalled. Waiters woken by a
    // manual-reset event pass only if it is still set when they run; the runtime never resets
    // such an event while a thread may be waiting for it.
    bool Nimm(DWORD) override {
        if (!gesetzt) {
            return false;
        }
        if (!manuell) {
            gesetzt = false;
        }
        return true;
    }

    const bool manuell;
    bool gesetzt;
};

BOOL Setze(HANDLE hEvent, bool gesetzt) {
    auto* ereignis = zeptal_windows::Als<Ereignis>(hEvent);
    if (!ereignis) {
        return FALSE;
    }
    std::lock_guard<std::mutex> sperre(ereignis->schutz);
    ereignis->gesetzt = gesetzt;
    if (gesetzt) {
        ereignis->geaendert.notify_all();
    }
    return TRUE;
}

}  // namespace

extern "C" {

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCSTR lpName) {
    if (lpName) {
        return nullptr;
    }
    return zeptal_windows::AlsHandle(new (std::nothrow) Ereignis(bManualReset != FALSE, bInitialState != FALSE));
}

BOOL SetEvent(HANDLE hEvent) { return Setze(hEvent, true); }

BOOL ResetEvent(HANDLE hEvent) { return Setze(hEvent, false); }

}
