#pragma once

#include "engine/core/Log.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

// The libraries under SDL print their own attempts straight to standard error (ALSA lists every device it could
// not open, the Wayland client complains of its runtime folder) while a device or a display is looked for. For that
// time standard error goes to /dev/null, unless the run is verbose; what matters still reaches the log through
// SDL's own error text.
class QuietStandardError {
public:
    QuietStandardError()
    {
        if (Log::isVerbose())
            return;
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && sink >= 0)
            ::dup2(sink, STDERR_FILENO);
        if (sink >= 0)
            ::close(sink);
    }
    ~QuietStandardError()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

} // namespace engine
