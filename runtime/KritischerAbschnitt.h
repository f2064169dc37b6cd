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

    void Betrete() {
        EnterCriticalSection(&abschnitt_);
        ++eintritte_;
    }
    void Verlasse() {
        --eintritte_;
        LeaveCriticalSection(&abschnitt_);
    }
    // Whether no thread holds the section, this one included: for a section that may be left
    // held when the process ends.
    bool IstFrei() {
        if (!TryEnterCriticalSection(&abschnitt_)) return false;
        const bool frei = eintritte_ == 0;
        LeaveCriticalSection(&abschnitt_);
        return frei;
    }

private:
    CRITICAL_SECTION abschnitt_;
    int eintritte_ = 0;  // changed only by the thread that holds the section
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
