// The core library's lists, reached through an accessor by their handle.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zeptal/Text.h"

// Memory of objects the library takes over comes from its own allocator.
class ZeptalRoot {
public:
    static void* operator new(std::size_t groesse);
    static void operator delete(void* zeiger) noexcept;
};

// The accessor whose operations handle the list behind a handle.
template <class T>
class AggregatListeTempl {
public:
    static AggregatListeTempl& get();

    virtual void* Erzeuge(int art) = 0;                      // gives a new, empty list's handle
    virtual void Befreie(void* handle) = 0;
    virtual void FuegeHinzu(void* handle, const T& wert) = 0;  // the list keeps its own copy
    virtual T GibErstes(void* handle) = 0;
    virtual std::int64_t GibAnzahl(void* handle) = 0;
    virtual T Gib(void* handle, std::int64_t index) = 0;    // the stand-in's own readers

protected:
    virtual ~AggregatListeTempl() = default;
};

template <>
AggregatListeTempl<Text>& AggregatListeTempl<Text>::get();

template <class T>
class Liste : public ZeptalRoot {
public:
    Liste() : handle_(AggregatListeTempl<T>::get().Erzeuge(0)) {}
    ~Liste() { Befreie(); }
    Liste(const Liste&) = delete;
    Liste& operator=(const Liste&) = delete;

    void FuegeHinzu(const T& wert) { AggregatListeTempl<T>::get().FuegeHinzu(handle_, wert); }
    std::int64_t GibAnzahl() const { return AggregatListeTempl<T>::get().GibAnzahl(handle_); }
    T GibErstes() const { return AggregatListeTempl<T>::get().GibErstes(handle_); }
    T Gib(std::int64_t index) const { return AggregatListeTempl<T>::get().Gib(handle_, index); }
    void Befreie() {
        if (handle_) AggregatListeTempl<T>::get().Befreie(handle_);
        handle_ = nullptr;
    }

private:
    void* handle_;
};
