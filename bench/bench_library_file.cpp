// A library of 10,000 arrangements (6,370,010 bytes): read and written in
// memory and as a file, each beside a bare copy, read or write of the same bytes;
// then as the library page keeps it: its opening (the read of the library
// and the look for changes waiting in the user's own folder) and an ADD (one
// entry more, written under the writer lock, merged with what the file
// holds), beside the bare read and write; and its opening of a shared
// library of three arrangements over 10,000 files another member left beside
// it, of every name and kind
// (at the names earlier builds gave lists of changes, journals and claims,
// and at a waiting file's; empty, random, crafted, sparse and large, pipes,
// links and folders), beside one listing of that folder, and over 200 sparse
// files of 32 MiB there, beside the opening over none; each opening with the
// most memory it took.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <benchmark/benchmark.h>

#include "BenchmarkMain.h"

#include "arrangements/DefaultLibrary.h"
#include "arrangements/LibraryFile.h"
#include "arrangements/LibraryKeeper.h"
#include "core/ReachedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    constexpr int entryCount = 10000;

    juce::MemoryBlock arrangementData (int n)
    {
        juce::MemoryBlock data ("ZT6PluginSettingsVersion100", 27);
        juce::MemoryBlock record (300);
        record.fillWith ((juce::uint8) n);
        data.append (record.getData(), record.getSize());
        return data;
    }

    const juce::MemoryBlock& libraryImage()
    {
        static const auto image = []
        {
            LibraryFile library;
            for (int n = 0; n < entryCount; ++n)
                library.addEntry ("Arrangement " + juce::String (n), arrangementData (n));
            return library.image();
        }();

        return image;
    }

    juce::File benchFile (const char* name)
    {
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (name);
    }

    void setBytes (benchmark::State& state)
    {
        state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) libraryImage().getSize());
    }

    void readInMemory (benchmark::State& state)
    {
        LibraryFile library;

        for (auto _ : state)
        {
            library.loadFromBlock (libraryImage());
            benchmark::ClobberMemory();
        }

        setBytes (state);
    }

    void writeInMemory (benchmark::State& state)
    {
        LibraryFile library;
        library.loadFromBlock (libraryImage());

        for (auto _ : state)
            benchmark::DoNotOptimize (library.image());

        setBytes (state);
    }

    void copyImage (benchmark::State& state)
    {
        const auto& image = libraryImage();

        for (auto _ : state)
        {
            juce::MemoryBlock copy (image.getSize());
            std::memcpy (copy.getData(), image.getData(), image.getSize());
            benchmark::DoNotOptimize (copy.getData());
        }

        setBytes (state);
    }

    void readFile (benchmark::State& state)
    {
        const auto file = benchFile ("read.zt6arrlib");
        file.replaceWithData (libraryImage().getData(), libraryImage().getSize());
        LibraryFile library;

        for (auto _ : state)
        {
            library.readLibraryFile (file);
            benchmark::ClobberMemory();
        }

        setBytes (state);
    }

    void bareRead (benchmark::State& state)
    {
        const auto file = benchFile ("read.zt6arrlib");
        file.replaceWithData (libraryImage().getData(), libraryImage().getSize());

        for (auto _ : state)
        {
            juce::MemoryBlock bytes;
            file.loadFileAsData (bytes);
            benchmark::DoNotOptimize (bytes.getData());
        }

        setBytes (state);
    }

    void writeFile (benchmark::State& state)
    {
        const auto file = benchFile ("written.zt6arrlib");
        LibraryFile library;
        library.loadFromBlock (libraryImage());

        for (auto _ : state)
            library.writeLibraryFile (file);

        setBytes (state);
    }

    juce::File defaultLibraryOfTenThousand()
    {
        const auto file = benchFile ("Velmar ZT6/Lib.zt6arrlib");
        file.getParentDirectory().createDirectory();
        file.replaceWithData (libraryImage().getData(), libraryImage().getSize());
        return file;
    }

    // What a page does on the message thread as it opens.
    void pageOpening (benchmark::State& state, const juce::File& library)
    {
        for (auto _ : state)
        {
            StsFile list (library);
            LibraryKeeper keeper (list);
            benchmark::DoNotOptimize (keeper.open());
        }

        setBytes (state);
    }

    void pageOpeningInTheUsersFolder (benchmark::State& state)
    {
        pageOpening (state, defaultLibraryOfTenThousand());
    }

    // A shared library of three arrangements, in a folder of its own, that
    // the user's link at the default library's name leads to: what the page
    // reads of it costs little beside what stands in its folder.
    juce::File sharedLibrary()
    {
        const auto shared = benchFile ("shared/Lib.zt6arrlib"), link = benchFile ("Velmar ZT6/Lib.zt6arrlib");
        LibraryFile library;

        for (int n = 0; n < 3; ++n)
            library.addEntry ("Shared " + juce::String (n), arrangementData (n));

        shared.getParentDirectory().createDirectory();
        replaceFileContent (shared, library.image());
        link.getParentDirectory().createDirectory();
        link.deleteFile();
        shared.createSymbolicLink (link, true);
        return link;
    }

    void makeFile (const juce::File& file, const void* bytes, size_t size, off_t sparseSize = 0)
    {
        const int descriptor = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);

        if (descriptor < 0 || ::write (descriptor, bytes, size) != (ssize_t) size || ::ftruncate (descriptor, std::max ((off_t) size, sparseSize)) != 0)
            std::abort();

        ::close (descriptor);
    }

    // The names another member gives files beside the library: those earlier
    // builds gave lists of changes, their claims and a write's journal, a
    // waiting file's, and names of no meaning.
    juce::String junkName (int number)
    {
        switch (number % 6)
        {
            case 0:  return number == 0 ? juce::String ("Lib unsaved.zt6arrlib") : "Lib unsaved(" + juce::String (number) + ").zt6arrlib";
            case 1:  return "Lib unsaved taken " + juce::String (number) + ".zt6arrlib";
            case 2:  return ".Lib.zt6arrlib.writing " + juce::String (number);
            case 3:  return "Lib waiting " + juce::String::toHexString ((juce::int64) number).paddedLeft ('0', 16) + ".zt6arrlib";
            case 4:  return "Lib backup(" + juce::String (number + 2) + ").zt6arrlib";
            default: return "take " + juce::String (number);
        }
    }

    constexpr int junkFiles = 10000, sparseJunkFiles = 200;
    constexpr off_t sparseJunkSize = 32 << 20;

    // Every kind of file at every name: empty; random bytes; bytes that claim
    // a library's or a list's counts; sparse and large; a pipe; a link to a
    // file of the user's; a folder.
    void makeJunkOfEveryKind (const juce::File& folder)
    {
        juce::Random random (1);
        juce::MemoryBlock bytes (4096);
        LibraryFile crafted;
        crafted.addEntry ("Theirs", juce::MemoryBlock (327, true));
        const auto library = crafted.image();

        for (int number = 0; number < junkFiles; ++number)
        {
            const auto file = folder.getChildFile (junkName (number));

            switch (number % 7)
            {
                case 0: makeFile (file, nullptr, 0); break;
                case 1: random.fillBitsRandomly (bytes.getData(), bytes.getSize());
                        makeFile (file, bytes.getData(), (size_t) random.nextInt ({ 1, (int) bytes.getSize() })); break;
                case 2: makeFile (file, library.getData(), library.getSize()); break;
                case 3: makeFile (file, library.getData(), 20, 2 << 20); break;
                case 4: ::mkfifo (file.getFullPathName().toRawUTF8(), 0600); break;
                case 5: ::symlink (benchFile ("Velmar ZT6/brenipzt6.dat").getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()); break;
                default: file.createDirectory(); break;
            }
        }
    }

    void makeSparseJunk (const juce::File& folder)
    {
        for (int number = 0; number < sparseJunkFiles; ++number)
            makeFile (folder.getChildFile (junkName (number)), nullptr, 0, sparseJunkSize);
    }

    void removeAllBeside (const juce::File& library)
    {
        for (const auto& file : library.getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            if (file != library)
                file.isDirectory() ? file.deleteRecursively() : file.deleteFile();
    }

    // The most memory the process held since it was made, beyond what it held
    // then (the peak of its resident set, which Linux lets a process reset).
    class MemoryPeak
    {
    public:
        MemoryPeak()
        {
            if (auto* reset = std::fopen ("/proc/self/clear_refs", "we"))
            {
                std::fputs ("5", reset);
                std::fclose (reset);
            }

            before = kilobytesOf ("VmRSS:");
        }

        double megabytesAbove() const { return (double) (kilobytesOf ("VmHWM:") - before) / 1024.0; }

    private:
        static long kilobytesOf (const char* field)
        {
            long kilobytes = 0;

            if (auto* status = std::fopen ("/proc/self/status", "re"))
            {
                char line[256];

                while (std::fgets (line, sizeof (line), status) != nullptr)
                    if (std::strncmp (line, field, std::strlen (field)) == 0)
                        kilobytes = std::atol (line + std::strlen (field));

                std::fclose (status);
            }

            return kilobytes;
        }

        long before = 0;
    };

    // The page's opening over a shared library with what another member
    // left beside it, with the most memory an opening took beyond what the
    // process held before it.
    void pageOpeningOverJunk (benchmark::State& state, void (*makeJunk) (const juce::File& folder))
    {
        const auto link = sharedLibrary();
        const auto shared = benchFile ("shared/Lib.zt6arrlib");
        removeAllBeside (shared);

        if (makeJunk != nullptr)
            makeJunk (shared.getParentDirectory());

        double peak = 0;

        for (auto _ : state)
        {
            const MemoryPeak memory;
            StsFile list (link);
            LibraryKeeper keeper (list);
            benchmark::DoNotOptimize (keeper.open());
            peak = std::max (peak, memory.megabytesAbove());
        }

        state.counters["peak MB"] = peak;
        removeAllBeside (shared);
        link.deleteFile();
    }

    void listingOfJunk (benchmark::State& state)
    {
        const auto shared = benchFile ("shared/Lib.zt6arrlib");
        sharedLibrary();
        removeAllBeside (shared);
        makeJunkOfEveryKind (shared.getParentDirectory());
        const auto library = ReachedFile::reach (shared);

        for (auto _ : state)
            benchmark::DoNotOptimize (library.namesInFolder());

        removeAllBeside (shared);
        benchFile ("Velmar ZT6/Lib.zt6arrlib").deleteFile();
    }

    void pageAdd (benchmark::State& state)
    {
        const auto file = defaultLibraryOfTenThousand();
        DefaultLibrary library (file);
        LibraryFile list;
        library.read (list);
        int added = 0;

        for (auto _ : state)
        {
            list.addEntry ("Added " + juce::String (added), arrangementData (added));
            ++added;

            if (! library.write (list).ok)
                state.SkipWithError ("the library was not written");
        }

        setBytes (state);
    }

    // One stream over the old file, as a writer without a temporary file would do.
    // Both writers end with the framework's flush to the disk, so the file
    // writes are timed by the clock on the wall.
    void bareWrite (benchmark::State& state)
    {
        const auto file = benchFile ("bare.zt6arrlib");
        const auto& image = libraryImage();

        for (auto _ : state)
        {
            juce::FileOutputStream out (file);
            out.setPosition (0);
            out.truncate();
            out.write (image.getData(), image.getSize());
        }

        setBytes (state);
    }
}

int main (int argc, char** argv)
{
    const std::vector<BenchmarkPair> ratios =
    {
        { "library read in memory",  "bare copy" },
        { "library write in memory", "bare copy" },
        { "library read from file",  "bare file read" },
        { "library write to file/real_time", "bare file write/real_time" },
        { "library page opening",  "bare file read" },
        { "library page ADD/real_time", "bare file write/real_time" },
        { "library page opening, a shared library/real_time", "library page opening" },
        { "library page opening over 10,000 files of every kind beside it/real_time", "listing of those files' folder/real_time" },
        { "library page opening over 200 sparse files of 32 MiB beside it/real_time", "library page opening, a shared library/real_time" },
    };

    benchmark::RegisterBenchmark ("library read in memory", readInMemory)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("library write in memory", writeInMemory)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("bare copy", copyImage)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("library read from file", readFile)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("bare file read", bareRead)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("library write to file", writeFile)->Unit (benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark ("bare file write", bareWrite)->Unit (benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark ("library page opening", pageOpeningInTheUsersFolder)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("library page ADD", pageAdd)->Unit (benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark ("library page opening, a shared library", pageOpeningOverJunk, nullptr)
        ->Unit (benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark ("library page opening over 10,000 files of every kind beside it", pageOpeningOverJunk,
                                  makeJunkOfEveryKind)->Unit (benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark ("library page opening over 200 sparse files of 32 MiB beside it", pageOpeningOverJunk,
                                  makeSparseJunk)->Unit (benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark ("listing of those files' folder", listingOfJunk)->Unit (benchmark::kMillisecond)->UseRealTime();

    return runBenchmarks (argc, argv, ratios);
}
