#pragma once
// A file that could not be read or written. The message is the system's
// reason in plain words ("No such file or directory", "Permission denied").

#include <stdexcept>

class EFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
