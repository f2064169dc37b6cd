// The lock primitive behind the module lock: a recursive Windows critical section.
#pragma once

#include <windows.h>

namespace czeptal {

class KritischerAbschnitt {
public:
    KritischerAbschnitt() { InitializeCriticalSection(&abschnitt_); }
    ~KritischerAbschnitt() { DeleteCriticalSection(&abschnitt_); }
    KritischerAbschnitt(const KritischerAbschnitt&) = delete;
    KritischerAbschnitt& operator=(const KritischerAbschnitt&) = delete;

    void Betrete() { EnterCriticalSection(&abschnitt_); }
    void Verlasse() { LeaveCriticalSection(&abschnitt_); }

private:
    CRITICAL_SECTION abschnitt_;
};

// Holds a lock from its making to the end of its scope, on every path: Nimm when it is made,
// Gib when it goes.
template <class Sperre, auto Nimm, auto Gib>
class Bereichssperre {
public:
    explicit Bereichssperre(Sperre& sperre) : sperre_(sperre) { (sperre_.*Nimm)(); }
    ~Bereichssperre() { static_cast<void>((sperre_.*Gib)()); }
    Bereichssperre(const Bereichssperre&) = delete;
    Bereichssperre& operator=(const Bereichssperre&) = delete;

private:
    Sperre& sperre_;
};

using AbschnittSperre =
    Bereichssperre<KritischerAbschnitt, &KritischerAbschnitt::Betrete, &KritischerAbschnitt::Verlasse>;

}  // namespace czeptal
