/*
 * Installs a process-wide ALSA error handler that drops the report of snd_seq_hw_open failing with
 * ENOENT and prints every other report to standard error as one line.
 */
#include "AlsaMessages.h"

#include <alsa/asoundlib.h>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{
    bool isMissingSequencerDevice (const char* function, int err)
    {
        return err == ENOENT && function != nullptr && std::strcmp (function, "snd_seq_hw_open") == 0;
    }

    void reportAlsaError (const char* file, int line, const char* function, int err, const char* format, ...)
    {
        if (isMissingSequencerDevice (function, err))
            return;

        char message[1024];
        va_list arguments;
        va_start (arguments, format);
        std::vsnprintf (message, sizeof (message), format, arguments);
        va_end (arguments);

        // The error's text and its separator appear only for a nonzero err; vsnprintf above cuts a
        // longer message to 1023 characters.
        std::fprintf (stderr, "ALSA lib %s:%i:(%s) %s%s%s\n", file, line, function, message,
                      err != 0 ? ": " : "", err != 0 ? snd_strerror (err) : "");
    }
}

void reportAlsaErrorsButAMissingSequencer()
{
    snd_lib_error_set_handler (&reportAlsaError);
}
