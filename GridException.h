#pragma once

#include <stdexcept>
#include <string>

// A grid operation the user asked for could not be done; what() is the message to show.
class GridException : public std::logic_error {
public:
    explicit GridException(const std::string& message) : std::logic_error(message) {}
};
