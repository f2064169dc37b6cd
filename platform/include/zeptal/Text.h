// The core library's text class and the conversion between Python's UTF-8 and the library's form.
#pragma once

#include <cstddef>
#include <string>

class Text {
public:
    Text() = default;
    // The characters must be there: like the library's own, this text is made from a
    // NUL-terminated string and refuses null (loudly, so that no caller can come to rely on it).
    Text(const char* zeichen) : zeichen_(Verlange(zeichen)) {}  // NOLINT: implicit like the library's
    Text(const char* zeichen, std::size_t laenge) : zeichen_(zeichen, laenge) {}
    Text(const Text&) = default;
    Text(Text&&) noexcept = default;
    Text& operator=(const Text&) = default;
    Text& operator=(Text&&) noexcept = default;
    ~Text() = default;

    void set(const std::string& zeichen) { zeichen_ = zeichen; }
    const char* c_str() const { return zeichen_.c_str(); }
    std::size_t size() const { return zeichen_.size(); }

private:
    static const char* Verlange(const char* zeichen) {
        if (!zeichen) KeineZeichen();
        return zeichen;
    }
    [[noreturn]] static void KeineZeichen();

    std::string zeichen_;
};

// zuLibrary true: UTF-8 into the library's form; false: back into UTF-8.
Text transscript(const Text& text, bool zuLibrary);
