// Character streams: file inputs and outputs that really read and write the named file, text
// buffers whose outputs and inputs share the buffer's text, an HTTP input without a network,
// and the flat functions of the stream operations, which reach any Eingabe or Ausgabe (a
// Python one through its proxy).
//
// A stream's characters are bytes in the library's own form; the encoding set on a stream is
// kept and given back, the bytes are not recoded.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Standard.h"
#include "Weiterleitung.h"
#include "zeptal/ZeptalStdCFunktionen.h"

using namespace pruefstand;
using zeptal_kern::MeldeFehler;

namespace {

constexpr int Iso88591 = 1;  // eKodierung of a fresh stream

// Path names are library texts; the file system takes UTF-8.
std::string Dateiname(const std::string& pfad) { return Utf8Text(pfad); }

std::string Zeichen(const Text& text) { return std::string(text.c_str(), text.size()); }

// An archive is a zip file, which begins with a local file header.
bool IstZip(std::string_view anfang) { return anfang.substr(0, 4) == std::string_view("PK\x03\x04", 4); }

// What the stand-in's outputs share: a character is one byte (one that does not fit becomes
// "?"), a line ends with "\n".
class Zeichenausgabe : public ZeptalObjekt, public Ausgabe {
public:
    void SchreibeZeichen(const int& zeichen) override {
        Schreibe(std::string(1, zeichen >= 0 && zeichen <= 0xFF ? static_cast<char>(zeichen) : '?'));
    }
    void SetzeKodierung(int k) override { kodierung = k; }

    void SchreibeZeile(const Text& zeile) { Schreibe(Zeichen(zeile) + "\n"); }
    virtual Text Beschreibung() const = 0;

    int kodierung = Iso88591;

protected:
    Zeichenausgabe(const char* klassenname, std::uint64_t identifizierer) : ZeptalObjekt(klassenname, identifizierer) {}
    virtual void Schreibe(const std::string& zeichen) = 0;
    void NichtOffen() const { MeldeFehler({"FehlerSchreiben", Zeichen(Beschreibung()) + " is not open"}); }
};

// What the stand-in's inputs share: they read a text in memory from a position; the end of the
// input reads as -1, a closed input cannot be read.
class Zeicheneingabe : public ZeptalObjekt, public Eingabe {
public:
    int LiesZeichen() override {
        if (!offen_) {
            MeldeFehler({"FehlerLesen", Zeichen(Beschreibung()) + " is not open"});
            return -1;
        }
        const std::string& inhalt = Inhalt();
        return position_ < inhalt.size() ? static_cast<unsigned char>(inhalt[position_++]) : -1;
    }
    bool IstBeendet() override { return !offen_ || position_ >= Inhalt().size(); }
    bool IstArchiv() override { return IstZip(Inhalt()); }
    void ZumAnfang() override { position_ = 0; }
    void SetzeKodierung(int k) override { kodierung = k; }

    virtual Text Beschreibung() const = 0;

    int kodierung = Iso88591;

protected:
    Zeicheneingabe(const char* klassenname, std::uint64_t identifizierer) : ZeptalObjekt(klassenname, identifizierer) {}
    virtual const std::string& Inhalt() const = 0;
    // Open from the start, or closed.
    void Beginne(bool offen) {
        offen_ = offen;
        position_ = 0;
    }
    bool Offen() const { return offen_; }

private:
    std::size_t position_ = 0;
    bool offen_ = false;
};

// An input whose content is loaded whole when it is opened: Lade gives it, or nothing after
// noting the failure. While it is closed, its count and tests look at what it would load.
class Ladeeingabe : public Zeicheneingabe {
public:
    void Oeffne() override {
        auto inhalt = Lade();
        if (!inhalt) return;
        inhalt_ = std::move(*inhalt);
        Beginne(true);
    }
    void Schliesse() override {
        Beginne(false);
        inhalt_.clear();
    }
    int GibAnzahl() override { return static_cast<int>(Offen() ? inhalt_.size() : Vorschau().value_or("").size()); }
    bool IstGueltig() override { return Offen() || Vorschau().has_value(); }
    bool IstArchiv() override { return IstZip(Offen() ? inhalt_ : Vorschau().value_or("")); }

protected:
    Ladeeingabe(const char* klassenname, std::uint64_t identifizierer) : Zeicheneingabe(klassenname, identifizierer) {}
    virtual std::optional<std::string> Lade() = 0;
    // The same without noting a failure.
    virtual std::optional<std::string> Vorschau() const = 0;

private:
    const std::string& Inhalt() const override { return inhalt_; }

    std::string inhalt_;
};

class DateiAusgabe final : public Zeichenausgabe {
public:
    explicit DateiAusgabe(const char* klassenname, std::uint64_t identifizierer = 0)
        : Zeichenausgabe(klassenname, identifizierer) {}
    ~DateiAusgabe() override { Schliesse(); }

    void Oeffne() override {
        if (datei_) return;
        datei_ = std::fopen(Dateiname(pfad).c_str(), "wb");
        if (!datei_) MeldeFehler({"FehlerOeffnen", "cannot open " + pfad + " for writing"});
    }
    void Schliesse() override {
        if (datei_) std::fclose(datei_);
        datei_ = nullptr;
    }
    void Leere() override {
        if (datei_) std::fflush(datei_);
    }
    Text Beschreibung() const override { return Text(("Datei " + pfad).c_str()); }

    std::string pfad;  // in the library's form

private:
    void Schreibe(const std::string& zeichen) override {
        if (!datei_) NichtOffen();
        else if (std::fwrite(zeichen.data(), 1, zeichen.size(), datei_) != zeichen.size())
            MeldeFehler({"FehlerSchreiben", "cannot write to " + pfad});
    }

    std::FILE* datei_ = nullptr;
};

class DateiEingabe final : public Ladeeingabe {
public:
    explicit DateiEingabe(const char* klassenname, std::uint64_t identifizierer = 0)
        : Ladeeingabe(klassenname, identifizierer) {}

    Text Beschreibung() const override { return Text(("Datei " + pfad).c_str()); }

    std::string pfad;

private:
    std::optional<std::string> Lade() override {
        auto inhalt = Vorschau();
        if (!inhalt) MeldeFehler({"FehlerOeffnen", "cannot open " + pfad + " for reading"});
        return inhalt;
    }
    std::optional<std::string> Vorschau() const override {
        std::ifstream datei(Dateiname(pfad), std::ios::binary);
        if (!datei) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>());
    }
};

// A text buffer's text is shared with the outputs and inputs made on it, which may outlive
// the buffer. The transcoding switch is kept and given back; the text is not recoded.
class Textpuffer final : public ZeptalObjekt {
public:
    explicit Textpuffer(const char* klassenname, std::uint64_t identifizierer = 0)
        : ZeptalObjekt(klassenname, identifizierer) {}

    std::shared_ptr<std::string> text = std::make_shared<std::string>();
    bool transkodiert = false;
};

// A stream on a buffer's text; one made on its own has a text of its own.
template <class Strom>
class Pufferseite : public Strom {
public:
    explicit Pufferseite(const char* klassenname, std::uint64_t identifizierer = 0,
                         std::shared_ptr<std::string> text = std::make_shared<std::string>())
        : Strom(klassenname, identifizierer), text_(std::move(text)) {}

protected:
    std::shared_ptr<std::string> text_;
};

// Opening starts the buffer's text anew, as opening a file output starts its file anew.
class TextpufferAusgabe final : public Pufferseite<Zeichenausgabe> {
public:
    using Pufferseite::Pufferseite;

    void Oeffne() override {
        text_->clear();
        offen_ = true;
    }
    void Schliesse() override { offen_ = false; }
    void Leere() override {}
    Text Beschreibung() const override { return Text("Textpuffer"); }

    const std::string& Puffer() const { return *text_; }

private:
    void Schreibe(const std::string& zeichen) override {
        if (!offen_) NichtOffen();
        else text_->append(zeichen);
    }

    bool offen_ = false;
};

// Reads the buffer's text as it stands when each character is read.
class TextpufferEingabe final : public Pufferseite<Zeicheneingabe> {
public:
    using Pufferseite::Pufferseite;

    void Oeffne() override { Beginne(true); }
    void Schliesse() override { Beginne(false); }
    int GibAnzahl() override { return static_cast<int>(text_->size()); }
    bool IstGueltig() override { return true; }
    Text Beschreibung() const override { return Text("Textpuffer"); }

private:
    const std::string& Inhalt() const override { return *text_; }
};

int Hexziffer(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// There is no network here: the input delivers what a data URL holds ("data:,Stra%DFe",
// percent-encoded, as RFC 2397 has it); any other URL cannot be reached. The access settings
// are what the generic setters stored; an access leaves its failure's message, or none, for
// GibFehlermeldung.
class HttpEingabe final : public Ladeeingabe {
public:
    explicit HttpEingabe(const char* klassenname, std::uint64_t identifizierer = 0)
        : Ladeeingabe(klassenname, identifizierer) {}

    Text Beschreibung() const override { return Text(("HTTP " + Url()).c_str()); }

    std::string Url() const {
        const auto& ablage = Daten().ablage;
        const auto it = ablage.find(std::string_view("URL"));
        return it != ablage.end() && it->second.art == Wert::Art::Text ? it->second.text : std::string();
    }

private:
    std::optional<std::string> Lade() override {
        std::string meldung;
        auto inhalt = Abruf(meldung);
        Speichere(this, "Fehlermeldung", Wert::Text(meldung));
        if (!inhalt) MeldeFehler({"FehlerOeffnen", meldung});
        return inhalt;
    }
    std::optional<std::string> Vorschau() const override {
        std::string meldung;
        return Abruf(meldung);
    }

    std::optional<std::string> Abruf(std::string& meldung) const {
        const std::string url = Url();
        const std::string_view schema = "data:";
        const auto komma = url.find(',');
        if (url.empty()) meldung = "no URL is set";
        else if (url.compare(0, schema.size(), schema) != 0) meldung = "cannot reach " + url + ": there is no network";
        else if (komma == std::string::npos) meldung = url + " is no data URL";
        else if (std::string_view(url).substr(0, komma).ends_with(";base64")) meldung = "base64 data URLs are not supported";
        else return Prozentdekodiert(std::string_view(url).substr(komma + 1), meldung);
        return std::nullopt;
    }

    static std::optional<std::string> Prozentdekodiert(std::string_view text, std::string& meldung) {
        std::string bytes;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '%') {
                bytes.push_back(text[i]);
                continue;
            }
            const int hoch = i + 2 < text.size() ? Hexziffer(text[i + 1]) : -1;
            const int tief = hoch >= 0 ? Hexziffer(text[i + 2]) : -1;
            if (tief < 0) {
                meldung = "malformed percent escape in the data URL";
                return std::nullopt;
            }
            bytes.push_back(static_cast<char>(hoch * 16 + tief));
            i += 2;
        }
        return bytes;
    }
};

template <class Klasse>
void RegistriereStrom(const char* klassenname) {
    RegistriereKlasse(klassenname, [](const char* n, std::uint64_t id) -> ZeptalObjekt* { return new Klasse(n, id); });
}

const bool registriert = [] {
    RegistriereStrom<DateiAusgabe>("DateiAusgabe");
    RegistriereStrom<DateiEingabe>("DateiEingabe");
    RegistriereStrom<Textpuffer>("Textpuffer");
    RegistriereStrom<TextpufferAusgabe>("TextpufferAusgabe");
    RegistriereStrom<TextpufferEingabe>("TextpufferEingabe");
    RegistriereStrom<HttpEingabe>("HttpEingabe");
    return true;
}();

template <class Strom>
ZeptalObjekt* Dateistrom(CText* pfad) {
    auto* strom = new Strom(std::is_same_v<Strom, DateiAusgabe> ? "DateiAusgabe" : "DateiEingabe");
    const Text p = TextVon(pfad);
    strom->pfad.assign(p.c_str(), p.size());
    return strom;
}

Textpuffer* NeuerTextpuffer(std::string text, bool transkodiert = false) {
    auto* puffer = new Textpuffer("Textpuffer");
    *puffer->text = std::move(text);
    puffer->transkodiert = transkodiert;
    return puffer;
}

// The whole input: opened, read to its end and closed again; nothing when it fails.
std::optional<std::string> LiesGanz(Eingabe& quelle) {
    quelle.Oeffne();
    if (!OhneFehler()) return std::nullopt;
    std::string text;
    for (int zeichen; (zeichen = quelle.LiesZeichen()) >= 0;)
        text.push_back(zeichen <= 0xFF ? static_cast<char>(zeichen) : '?');
    const bool gelesen = OhneFehler();
    quelle.Schliesse();
    if (!gelesen) return std::nullopt;
    return text;
}

}  // namespace

// The operations of every output and every input, under each class's flat names.
#define ZEPTAL_AUSGABE(K)                                                                                 \
    extern "C" void K##_Oeffne(ZeptalObjekt* o, ZeptalFehler* f) {                                       \
        Leite<Ausgabe>(#K "_Oeffne", o, f, [](Ausgabe& s) { s.Oeffne(); });                             \
    }                                                                                                     \
    extern "C" void K##_Schliesse(ZeptalObjekt* o, ZeptalFehler* f) {                                    \
        Leite<Ausgabe>(#K "_Schliesse", o, f, [](Ausgabe& s) { s.Schliesse(); });                       \
    }                                                                                                     \
    extern "C" void K##_SchreibeZeichen(ZeptalObjekt* o, ZeptalFehler* f, int z) {                       \
        Leite<Ausgabe>(#K "_SchreibeZeichen", o, f, [](Ausgabe& s, int z) { s.SchreibeZeichen(z); }, z); \
    }                                                                                                     \
    extern "C" void K##_Leere(ZeptalObjekt* o, ZeptalFehler* f) {                                        \
        Leite<Ausgabe>(#K "_Leere", o, f, [](Ausgabe& s) { s.Leere(); });                               \
    }

#define ZEPTAL_EINGABE_AKTION(K, OPERATION)                                             \
    extern "C" void K##_##OPERATION(ZeptalObjekt* o, ZeptalFehler* f) {                \
        Leite<Eingabe>(#K "_" #OPERATION, o, f, [](Eingabe& s) { s.OPERATION(); });   \
    }
#define ZEPTAL_EINGABE_FRAGE(K, OPERATION, T)                                                \
    extern "C" void K##_##OPERATION(ZeptalObjekt* o, T* e, ZeptalFehler* f) {               \
        Frage<Eingabe>(#K "_" #OPERATION, o, e, f, [](Eingabe& s) { return s.OPERATION(); }); \
    }
#define ZEPTAL_EINGABE(K)                                                                    \
    ZEPTAL_EINGABE_AKTION(K, Oeffne)                                                         \
    ZEPTAL_EINGABE_AKTION(K, Schliesse)                                                      \
    ZEPTAL_EINGABE_AKTION(K, ZumAnfang)                                                      \
    ZEPTAL_EINGABE_FRAGE(K, LiesZeichen, int)                                                \
    ZEPTAL_EINGABE_FRAGE(K, GibAnzahl, int)                                                  \
    ZEPTAL_EINGABE_FRAGE(K, IstGueltig, ZeptalBool)                                          \
    ZEPTAL_EINGABE_FRAGE(K, IstBeendet, ZeptalBool)                                          \
    ZEPTAL_EINGABE_FRAGE(K, IstArchiv, ZeptalBool)

// The operations of the stand-in's own stream classes beyond the interfaces': each refuses an
// object of another class, except SetzeKodierung, which every stream of the interface serves.
#define ZEPTAL_EIGENE_AUSGABE(K)                                                                       \
    extern "C" void K##_SchreibeZeile(ZeptalObjekt* o, ZeptalFehler* f, CText* zeile) {                \
        Leite<K>(#K "_SchreibeZeile", o, f, [](K& s, CText* z) { s.SchreibeZeile(TextVon(z)); }, zeile); \
    }                                                                                                  \
    extern "C" void K##_GibBeschreibung(ZeptalObjekt* o, CText** e, ZeptalFehler* f) {                 \
        Frage<K>(#K "_GibBeschreibung", o, e, f, [](K& s) { return s.Beschreibung(); });               \
    }                                                                                                  \
    extern "C" void K##_SetzeKodierung(ZeptalObjekt* o, ZeptalFehler* f, int k) {                      \
        Leite<Ausgabe>(#K "_SetzeKodierung", o, f, [](Ausgabe& s, int k) { s.SetzeKodierung(k); }, k); \
    }                                                                                                  \
    extern "C" void K##_GibKodierung(ZeptalObjekt* o, int* e, ZeptalFehler* f) {                       \
        Frage<K>(#K "_GibKodierung", o, e, f, [](K& s) { return s.kodierung; });                       \
    }
#define ZEPTAL_EIGENE_EINGABE(K)                                                                       \
    extern "C" void K##_GibBeschreibung(ZeptalObjekt* o, CText** e, ZeptalFehler* f) {                 \
        Frage<K>(#K "_GibBeschreibung", o, e, f, [](K& s) { return s.Beschreibung(); });               \
    }                                                                                                  \
    extern "C" void K##_SetzeKodierung(ZeptalObjekt* o, ZeptalFehler* f, int k) {                      \
        Leite<Eingabe>(#K "_SetzeKodierung", o, f, [](Eingabe& s, int k) { s.SetzeKodierung(k); }, k); \
    }

ZEPTAL_AUSGABE(Ausgabe)
ZEPTAL_AUSGABE(DateiAusgabe)
ZEPTAL_EIGENE_AUSGABE(DateiAusgabe)
ZEPTAL_AUSGABE(TextpufferAusgabe)
ZEPTAL_EIGENE_AUSGABE(TextpufferAusgabe)
ZEPTAL_EINGABE(Eingabe)
ZEPTAL_EINGABE(DateiEingabe)
ZEPTAL_EIGENE_EINGABE(DateiEingabe)
ZEPTAL_EINGABE(TextpufferEingabe)
ZEPTAL_EIGENE_EINGABE(TextpufferEingabe)
ZEPTAL_EINGABE(HttpEingabe)
ZEPTAL_EIGENE_EINGABE(HttpEingabe)

extern "C" {

// No slot serves the description: the stand-in's own inputs give theirs, every other input none.
void Eingabe_GibBeschreibung(ZeptalObjekt* o, CText** e, ZeptalFehler* f) {
    Aufruf a("Eingabe_GibBeschreibung", f);
    a.Objekt(o);
    if (a.Beantworte(e)) return;
    auto* eigene = dynamic_cast<Zeicheneingabe*>(o);
    Schreibe(e, eigene ? eigene->Beschreibung() : Text());
}

void DateiAusgabe_Erzeuge(ZeptalObjekt** e, ZeptalFehler* f, CText* pfad) {
    Erzeuge("DateiAusgabe_Erzeuge", e, f, Dateistrom<DateiAusgabe>, pfad);
}
void DateiAusgabe_GibPfadname(ZeptalObjekt* o, CText** e, ZeptalFehler* f) {
    Frage<DateiAusgabe>("DateiAusgabe_GibPfadname", o, e, f, [](DateiAusgabe& s) { return Text(s.pfad.c_str()); });
}

void DateiEingabe_Erzeuge(ZeptalObjekt** e, ZeptalFehler* f, CText* pfad) {
    Erzeuge("DateiEingabe_Erzeuge", e, f, Dateistrom<DateiEingabe>, pfad);
}
void DateiEingabe_GibPfadname(ZeptalObjekt* o, CText** e, ZeptalFehler* f) {
    Frage<DateiEingabe>("DateiEingabe_GibPfadname", o, e, f, [](DateiEingabe& s) { return Text(s.pfad.c_str()); });
}

void Textpuffer_Erzeuge_1(ZeptalObjekt** e, ZeptalFehler* f, CText* text) {
    Erzeuge("Textpuffer_Erzeuge_1", e, f, [](CText* t) { return NeuerTextpuffer(Zeichen(TextVon(t))); }, text);
}
// A buffer made from an input holds all of it.
void Textpuffer_Erzeuge_2(ZeptalObjekt** e, ZeptalFehler* f, ZeptalObjekt* eingabe) {
    Erzeuge("Textpuffer_Erzeuge_2", e, f,
            [](ZeptalObjekt* o) -> ZeptalObjekt* {
                auto* quelle = Verlange<Eingabe>(o, "Textpuffer_Erzeuge_2", "input");
                auto text = quelle ? LiesGanz(*quelle) : std::nullopt;
                return text ? NeuerTextpuffer(std::move(*text)) : nullptr;
            },
            eingabe);
}
void Textpuffer_Erzeuge_3(ZeptalObjekt** e, ZeptalFehler* f, ZeptalBool transkodiert) {
    Erzeuge("Textpuffer_Erzeuge_3", e, f, [](ZeptalBool b) { return NeuerTextpuffer("", b != 0); }, transkodiert);
}
void Textpuffer_GibAusgabe(ZeptalObjekt* o, ZeptalObjekt** e, ZeptalFehler* f) {
    Frage<Textpuffer>("Textpuffer_GibAusgabe", o, e, f,
                      [](Textpuffer& p) -> ZeptalObjekt* { return new TextpufferAusgabe("TextpufferAusgabe", 0, p.text); });
}
void Textpuffer_GibEingabe(ZeptalObjekt* o, ZeptalObjekt** e, ZeptalFehler* f) {
    Frage<Textpuffer>("Textpuffer_GibEingabe", o, e, f,
                      [](Textpuffer& p) -> ZeptalObjekt* { return new TextpufferEingabe("TextpufferEingabe", 0, p.text); });
}
void Textpuffer_GibPuffer(ZeptalObjekt* o, CText** e, ZeptalFehler* f) {
    Frage<Textpuffer>("Textpuffer_GibPuffer", o, e, f, [](Textpuffer& p) { return Text(p.text->data(), p.text->size()); });
}
void Textpuffer_SetzePuffer(ZeptalObjekt* o, ZeptalFehler* f, CText* text) {
    Leite<Textpuffer>("Textpuffer_SetzePuffer", o, f, [](Textpuffer& p, CText* t) { *p.text = Zeichen(TextVon(t)); }, text);
}
void Textpuffer_Transkodiere(ZeptalObjekt* o, ZeptalFehler* f, ZeptalBool an) {
    Leite<Textpuffer>("Textpuffer_Transkodiere", o, f, [](Textpuffer& p, ZeptalBool b) { p.transkodiert = b != 0; }, an);
}
void Textpuffer_Transkodiert(ZeptalObjekt* o, ZeptalBool* e, ZeptalFehler* f) {
    Frage<Textpuffer>("Textpuffer_Transkodiert", o, e, f, [](Textpuffer& p) { return p.transkodiert; });
}

void TextpufferAusgabe_GibPuffer(ZeptalObjekt* o, CText** e, ZeptalFehler* f) {
    Frage<TextpufferAusgabe>("TextpufferAusgabe_GibPuffer", o, e, f,
                             [](TextpufferAusgabe& s) { return Text(s.Puffer().data(), s.Puffer().size()); });
}

void TextpufferEingabe_Erzeuge(ZeptalObjekt** e, ZeptalFehler* f, ZeptalObjekt* puffer) {
    Erzeuge("TextpufferEingabe_Erzeuge", e, f,
            [](ZeptalObjekt* o) -> ZeptalObjekt* {
                auto* p = Verlange<Textpuffer>(o, "TextpufferEingabe_Erzeuge", "text buffer");
                return p ? new TextpufferEingabe("TextpufferEingabe", 0, p->text) : nullptr;
            },
            puffer);
}

// The path of an HTTP input is its URL.
void HttpEingabe_GibPfadname(ZeptalObjekt* o, CText** e, ZeptalFehler* f) {
    Frage<HttpEingabe>("HttpEingabe_GibPfadname", o, e, f, [](HttpEingabe& s) {
        const std::string url = s.Url();
        return Text(url.data(), url.size());
    });
}

}
