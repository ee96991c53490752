#pragma once
#include <stdexcept>

// The save file is not of the shape the game writes; the message names the member at fault.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
