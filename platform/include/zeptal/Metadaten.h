// The metadata an output converter writes with its data, one list of texts per kind.
#pragma once

#include <map>
#include <vector>

#include "zeptal/Liste.h"

class Metadaten {
public:
    // A new list of the texts stored for the kind (an eMetadaten value), owned by the caller.
    Liste<Text>* Gib(int art) const;
    // Replaces what the kind held by the one text.
    void Setze(int art, const Text& text);

private:
    std::map<int, std::vector<Text>> eintraege_;
};
