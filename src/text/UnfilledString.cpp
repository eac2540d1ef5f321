#include "text/UnfilledString.h"

#include <exception>

void resizeUnfilled(std::string &s, size_t length, const std::function<void(char *data, size_t &done)> &write) {
    size_t done = s.size();
    std::exception_ptr failure;
    // The writer's exception must not leave the callback: the string would
    // be left in a state the library does not promise.
    auto fill = [&](char *data, size_t) -> size_t {
        try {
            write(data, done);
        } catch (...) {
            failure = std::current_exception();
        }
        return done;
    };
#if defined(__cpp_lib_string_resize_and_overwrite)
    s.resize_and_overwrite(length, fill);
#else
    s.resize(length);
    s.resize(fill(s.data(), length));
#endif
    if (failure)
        std::rethrow_exception(failure);
}
