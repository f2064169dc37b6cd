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

// Holds a critical section from its making to the end of its scope, on every path.
class AbschnittSperre {
public:
    explicit AbschnittSperre(KritischerAbschnitt& abschnitt) : abschnitt_(abschnitt) { abschnitt_.Betrete(); }
    ~AbschnittSperre() { abschnitt_.Verlasse(); }
    AbschnittSperre(const AbschnittSperre&) = delete;
    AbschnittSperre& operator=(const AbschnittSperre&) = delete;

private:
    KritischerAbschnitt& abschnitt_;
};

}  // namespace czeptal
