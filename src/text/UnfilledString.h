#pragma once
// Growing a string by bytes its caller writes at once, without filling them
// with zeros first: a large text read from a file is then touched once, by
// the read, instead of twice.

#include <cstddef>
#include <functional>
#include <string>

// Gives s room for `length` bytes and calls write(data, done) with done at
// s's old length; write puts bytes at data + done on (never past length),
// moving done past each one it makes good, and s ends done bytes long, also
// when write throws (the exception goes on). Where the standard library
// cannot leave the room unfilled it is zeroed first: the same result, slower.
void resizeUnfilled(std::string &s, size_t length, const std::function<void(char *data, size_t &done)> &write);
