// What a HANDLE of the stand-in points to: one object with its own lock and condition, and the
// rule by which a wait takes it.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <mutex>

namespace zeptal_windows {

struct Kernelobjekt {
    virtual ~Kernelobjekt() = default;

    // Called with `schutz` held. Takes the object for the calling thread if it lets the thread
    // through now (a semaphore count, an event's signal, a free or already owned mutex), and
    // says whether it did.
    virtual bool Nimm(DWORD thread) = 0;

    std::mutex schutz;
    // Notified, with `schutz` held, on every change that may let a waiter through.
    std::condition_variable geaendert;
};

// Handles always carry the base pointer, so that a handle of the wrong kind is recognised
// instead of being misread.
inline HANDLE AlsHandle(Kernelobjekt* objekt) { return objekt; }

template <class Art>
Art* Als(HANDLE handle) {
    return dynamic_cast<Art*>(static_cast<Kernelobjekt*>(handle));
}

}  // namespace zeptal_windows
