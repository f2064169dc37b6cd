// Threads for lock tests, with a deadline on everything that waits: a lock that deadlocks ends
// the test process with a message instead of hanging the run. Each test runs in a process of
// its own, so that ends one test only.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace pruefung {

using namespace std::chrono_literals;

constexpr auto Frist = 10s;
// How long a step that must stay blocked is watched.
constexpr auto Beobachtung = 100ms;

[[noreturn]] inline void Abbruch(const char* was) {
    std::fprintf(stderr, "deadlock: %s within %lld s\n", was,
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(Frist).count()));
    std::fflush(stderr);
    std::_Exit(1);
}

// Polls until `bedingung` holds; false if it still does not at the deadline.
inline bool WarteBis(const std::function<bool()>& bedingung) {
    const auto ende = std::chrono::steady_clock::now() + Frist;
    while (!bedingung()) {
        if (std::chrono::steady_clock::now() > ende) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Holds threads back until the test lets them go.
class Tor {
public:
    void Oeffne() {
        std::lock_guard<std::mutex> sperre(schutz_);
        offen_ = true;
        geoeffnet_.notify_all();
    }

    void Warte() {
        std::unique_lock<std::mutex> sperre(schutz_);
        if (!geoeffnet_.wait_for(sperre, Frist, [this] { return offen_; })) {
            Abbruch("a gate was not opened");
        }
    }

private:
    std::mutex schutz_;
    std::condition_variable geoeffnet_;
    bool offen_ = false;
};

// A thread of its own that runs the steps given to it one after the other, so that a test can
// hold a lock on one thread and try it on another.
class Faden {
public:
    Faden() : thread_([this] { Lauf(); }) {}

    ~Faden() {
        std::unique_lock<std::mutex> sperre(schutz_);
        ende_ = true;
        geaendert_.notify_all();
        if (!geaendert_.wait_for(sperre, Frist, [this] { return offen_ == 0; })) {
            Abbruch("a thread's last step did not finish");
        }
        sperre.unlock();
        thread_.join();
    }

    Faden(const Faden&) = delete;
    Faden& operator=(const Faden&) = delete;

    // Queues a step and returns at once.
    void Starte(std::function<void()> schritt) {
        std::lock_guard<std::mutex> sperre(schutz_);
        ++offen_;
        schritte_.push_back(std::move(schritt));
        geaendert_.notify_all();
    }

    // Waits until every queued step has finished.
    void Erwarte() {
        std::unique_lock<std::mutex> sperre(schutz_);
        if (!geaendert_.wait_for(sperre, Frist, [this] { return offen_ == 0; })) {
            Abbruch("a step did not finish");
        }
    }

    void Tue(std::function<void()> schritt) {
        Starte(std::move(schritt));
        Erwarte();
    }

    // Whether a queued step is still unfinished after the observation time: for a step that a
    // lock must hold up.
    bool BleibtStehen() {
        std::unique_lock<std::mutex> sperre(schutz_);
        return !geaendert_.wait_for(sperre, Beobachtung, [this] { return offen_ == 0; });
    }

private:
    void Lauf() {
        std::unique_lock<std::mutex> sperre(schutz_);
        for (;;) {
            geaendert_.wait(sperre, [this] { return ende_ || !schritte_.empty(); });
            if (schritte_.empty()) {
                return;
            }
            std::function<void()> schritt = std::move(schritte_.front());
            schritte_.pop_front();
            sperre.unlock();
            try {
                schritt();
            } catch (const std::exception& fehler) {
                ADD_FAILURE() << "step threw: " << fehler.what();
            } catch (...) {
                ADD_FAILURE() << "step threw";
            }
            sperre.lock();
            --offen_;
            geaendert_.notify_all();
        }
    }

    std::mutex schutz_;
    std::condition_variable geaendert_;
    std::deque<std::function<void()>> schritte_;
    int offen_ = 0;
    bool ende_ = false;
    std::thread thread_;
};

}  // namespace pruefung
