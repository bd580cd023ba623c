// One seed file for a fuzz target's corpus: its file name and its bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Seed {
    std::string name;
    std::vector<uint8_t> bytes;
};

using Seeds = std::vector<Seed>;

inline Seed TextSeed(std::string name, const std::string& text)
{
    return {std::move(name), std::vector<uint8_t>(text.begin(), text.end())};
}

Seeds JpegSeeds();
Seeds TgaSeeds();
Seeds LwoSeeds();
// The objects the LWS target points every scene's objects at, and the picture they name.
Seeds SceneObjects();
Seeds LwsSeeds();
Seeds TokenizerSeeds();
