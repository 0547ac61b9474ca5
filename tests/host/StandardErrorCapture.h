#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

// While it lives, whatever the process writes to its standard error (the
// hosted bundles' own copies of the framework included, which the harness's
// hooks cannot reach) goes through a small relay process: the relay passes
// every byte on to the real standard error, and back to the harness, which
// keeps the lines to read. Being a process of its own, the relay still passes
// on what was written when the harness dies at once (a sanitizer's report).
class StandardErrorCapture
{
public:
    StandardErrorCapture();
    ~StandardErrorCapture();

    // The lines written since the last call, up to the moment of this one.
    std::vector<std::string> takeLines();

private:
    void readUntilClosed();
    void takeIn (const char* bytes, size_t size);
    void endLine();

    pid_t relay = -1;
    int relayed = -1;
    int realStandardError = -1;
    std::thread reader;

    std::mutex lock;
    std::condition_variable marked;
    std::vector<std::string> lines;
    std::string partialLine;
    bool endedAtMark = false;   // the newline that follows belongs to the line a mark ended
    unsigned long marksWritten = 0, marksSeen = 0;
};
