#pragma once

#include <stdexcept>
#include <string>

// A failure of the platform that the handler does not catch itself: a settings write that did
// not reach the disk, or a number that is not a number. The handler that runs into it stops at
// that point and the user sees the message in an error box (see reportPlatformErrors).
class PlatformError : public std::runtime_error
{
public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};
