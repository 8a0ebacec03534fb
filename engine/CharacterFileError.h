// A refusal of a character file, thrown inside the reader and turned into a message at its edge.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class CharacterFileError : public std::runtime_error {
public:
    explicit CharacterFileError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace engine
