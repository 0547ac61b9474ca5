// A library of 10,000 arrangements (6,370,010 bytes): read and written in
// memory and as a file, each beside a bare copy, read or write of the same bytes;
// then as the library page keeps it: its opening (the read of the default
// library and the look for lists kept beside it), in a folder that can be
// listed and in one that cannot, and an ADD (one entry more, written under
// the writer lock, merged with what the file holds), beside the bare read and
// write; and its opening over 10,000 files of another member's at the names
// kept lists take (at the kept names, at the claimed names, and after a pipe
// at the first kept name), beside one listing of that folder, and over large
// files there (a hundred of 32 MiB; one beside 300 backups of its size),
// beside the opening over none; each opening with the most memory it took.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <benchmark/benchmark.h>

#include "BenchmarkMain.h"

#include "arrangements/DefaultLibrary.h"
#include "arrangements/LibraryFile.h"
#include "arrangements/LibraryKeeper.h"
#include "core/NumberedNames.h"
#include "core/ReachedFile.h"
#include "support/ScopedOrdinaryRights.h"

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

    // What a page does on the message thread as it opens: the read of the
    // library and the look for lists kept beside it, in a folder the user
    // may list, and in one the user may only make files in (where each name
    // a list can take is looked up, off the message thread).
    void pageOpening (benchmark::State& state, bool folderListed)
    {
        const auto file = defaultLibraryOfTenThousand();
        const auto folder = file.getParentDirectory().getFullPathName();
        ::chmod (folder.toRawUTF8(), folderListed ? 0755 : 0300);
        const ScopedOrdinaryRights asAnyUser;

        for (auto _ : state)
        {
            StsFile list (file);
            LibraryKeeper keeper (list, [] {});
            benchmark::DoNotOptimize (keeper.open());
        }

        ::chmod (folder.toRawUTF8(), 0755);
        setBytes (state);
    }

    constexpr int junkFiles = 10000;

    // Files of 32 MiB that cost their maker no disk (sparse): a hundred at
    // the kept names; one beside 300 backups of its size.
    constexpr off_t largeJunkSize = 32 << 20;
    constexpr int largeJunkFiles = 100, backupsOfLargeJunk = 300;

    enum class Junk { atKeptNames, atClaimedNames, afterAPipeAtTheFirstKeptName, largeAtKeptNames, largeBesideBackupsOfItsSize };

    juce::String keptName (int number) { return NumberedNames::nameFor ("Lib.zt6arrlib", " unsaved", number); }

    juce::String junkName (Junk kind, int number)
    {
        if (kind == Junk::atClaimedNames)
            return "Lib unsaved taken " + juce::String (number) + ".zt6arrlib";

        return keptName (kind == Junk::afterAPipeAtTheFirstKeptName ? number + 1 : number);
    }

    void removeAllBeside (const juce::File& library)
    {
        for (const auto& file : library.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*"))
            if (file != library)
                file.deleteFile();
    }

    void makeFile (const juce::File& file, const void* bytes, size_t size, off_t sparseSize = 0)
    {
        const int descriptor = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);

        if (descriptor < 0 || ::write (descriptor, bytes, size) != (ssize_t) size || ::ftruncate (descriptor, std::max ((off_t) size, sparseSize)) != 0)
            std::abort();

        ::close (descriptor);
    }

    // The library's folder holds the library and the junk alone, as another
    // member makes it: each file of up to 4 KB of random bytes, or large and
    // sparse.
    void makeJunk (const juce::File& library, Junk kind)
    {
        const auto folder = library.getParentDirectory();
        removeAllBeside (library);

        if (kind == Junk::largeAtKeptNames || kind == Junk::largeBesideBackupsOfItsSize)
        {
            const bool many = kind == Junk::largeAtKeptNames;

            for (int number = 1; number <= (many ? largeJunkFiles : 1); ++number)
                makeFile (folder.getChildFile (keptName (number)), nullptr, 0, largeJunkSize);

            for (int number = 1; ! many && number <= backupsOfLargeJunk; ++number)
                makeFile (folder.getChildFile (NumberedNames::nameFor ("Lib.zt6arrlib", " unsaved backup", number)), nullptr, 0,
                          largeJunkSize);

            return;
        }

        if (kind == Junk::afterAPipeAtTheFirstKeptName)
            ::mkfifo (folder.getChildFile ("Lib unsaved.zt6arrlib").getFullPathName().toRawUTF8(), 0600);

        juce::Random random (kind == Junk::atClaimedNames ? 2 : 1);
        juce::MemoryBlock bytes (4096);

        for (int number = 1; number <= junkFiles; ++number)
        {
            const auto size = (size_t) random.nextInt ({ 1, (int) bytes.getSize() });
            random.fillBitsRandomly (bytes.getData(), size);
            makeFile (folder.getChildFile (junkName (kind, number)), bytes.getData(), size);
        }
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

    // The page's opening, which moves the junk to backups: each opening over
    // junk made anew, in a folder that holds nothing else; with the most
    // memory an opening took beyond what the process held before it.
    void pageOpeningOverJunk (benchmark::State& state, Junk kind)
    {
        const auto file = defaultLibraryOfTenThousand();
        double peak = 0;

        for (auto _ : state)
        {
            state.PauseTiming();
            makeJunk (file, kind);
            state.ResumeTiming();

            const MemoryPeak memory;
            StsFile list (file);
            LibraryKeeper keeper (list, [] {});
            benchmark::DoNotOptimize (keeper.open());
            peak = std::max (peak, memory.megabytesAbove());
        }

        state.counters["peak MB"] = peak;
        removeAllBeside (file);
    }

    void listingOfJunk (benchmark::State& state)
    {
        const auto file = defaultLibraryOfTenThousand();
        makeJunk (file, Junk::atKeptNames);
        const auto library = ReachedFile::reach (file);

        for (auto _ : state)
            benchmark::DoNotOptimize (library.namesInFolder());

        removeAllBeside (file);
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
        { "library page opening, folder listed",  "bare file read" },
        { "library page opening, folder not listed",  "library page opening, folder listed" },
        { "library page ADD/real_time", "bare file write/real_time" },
        { "library page opening over junk at kept names/real_time", "listing of the junk's folder/real_time" },
        { "library page opening over junk at claimed names/real_time", "listing of the junk's folder/real_time" },
        { "library page opening over junk after a pipe/real_time", "listing of the junk's folder/real_time" },
        { "library page opening over large junk at kept names/real_time", "library page opening, folder listed" },
        { "library page opening over large junk beside its backups/real_time", "library page opening, folder listed" },
    };

    benchmark::RegisterBenchmark ("library read in memory", readInMemory)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("library write in memory", writeInMemory)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("bare copy", copyImage)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("library read from file", readFile)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("bare file read", bareRead)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("library write to file", writeFile)->Unit (benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark ("bare file write", bareWrite)->Unit (benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark ("library page opening, folder listed", pageOpening, true)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("library page opening, folder not listed", pageOpening, false)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("library page ADD", pageAdd)->Unit (benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark ("library page opening over junk at kept names", pageOpeningOverJunk, Junk::atKeptNames)
        ->Unit (benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark ("library page opening over junk at claimed names", pageOpeningOverJunk, Junk::atClaimedNames)
        ->Unit (benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark ("library page opening over junk after a pipe", pageOpeningOverJunk,
                                  Junk::afterAPipeAtTheFirstKeptName)->Unit (benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark ("library page opening over large junk at kept names", pageOpeningOverJunk, Junk::largeAtKeptNames)
        ->Unit (benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark ("library page opening over large junk beside its backups", pageOpeningOverJunk,
                                  Junk::largeBesideBackupsOfItsSize)->Unit (benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark ("listing of the junk's folder", listingOfJunk)->Unit (benchmark::kMillisecond)->UseRealTime();

    return runBenchmarks (argc, argv, ratios);
}
