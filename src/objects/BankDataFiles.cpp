/*
 * Lists the three kept banks in a static table and moves each between its data file and its
 * BankStore: load fills the store from the file or the built-in factory image, and saveIfChanged
 * writes it back. The result of load is meant as saveIfChanged's fileUnread, so that a file that
 * could not be read is backed up before it is replaced.
 */
#include "objects/BankDataFiles.h"
#include "objects/BankStore.h"
#include "objects/ObjectTypeCode.h"
#include "core/FileContent.h"
#include "core/Backup.h"
#include "core/SettingsList.h"
#include "BinaryData.h"

namespace BankDataFiles
{
    const std::array<Bank, 3>& banks()
    {
        static const std::array<Bank, 3> all
        {{
            { ObjectTypeCode::program, getProgramDataFilePath, 8191,
              BinaryData::factory_programs_bin, BinaryData::factory_programs_binSize },
            { ObjectTypeCode::setup, getSetupDataFilePath, 8191,
              BinaryData::factory_setups_bin, BinaryData::factory_setups_binSize },
            { ObjectTypeCode::fxChain, getFxChainDataFilePath, 8192,
              BinaryData::factory_fx_chains_bin, BinaryData::factory_fx_chains_binSize },
        }};

        return all;
    }

    const Bank* bankOf (int objectType)
    {
        for (auto& bank : banks())
            if (bank.objectType == objectType)
                return &bank;

        return nullptr;
    }

    bool load (const Bank& bank, BankStore& store, const InstanceFolder& folder)
    {
        BankImageMemory image;
        // A file larger than the store can index was not written by it: it is
        // refused before it is read, like one that cannot be read.
        OpenedFile in (folder.openToRead (bank.dataFile (folder.path())));
        // An incomplete read marks a file that stood there but was not taken in.
        const bool fileUnread = in.readAll (image, BankStore::largestIndexableImage) == FileRead::incomplete;
        const bool fromFile = ! image.isEmpty();

        // An empty image, whether the file was missing, empty or unread, falls back to the factory
        // image.
        if (! fromFile)
            image = BankImageMemory (bank.factoryImage, (size_t) bank.factoryImageSize);

        store.loadBankImage (bank.objectType, std::move (image), bank.highestSlot);

        // Factory content is left unsaved so that the next save writes the file; an unread file
        // counts as saved, so the factory image does not go over it until something changes.
        if (fromFile || fileUnread)
            store.markSaved();

        return fileUnread;
    }

    bool saveIfChanged (const Bank& bank, BankStore& store, const InstanceFolder& folder, bool fileUnread)
    {
        const auto path = bank.dataFile (folder.path());

        if (! store.hasUnsavedChanges() && folder.exists (path))
            return false;

        const auto file = folder.reach (path, ReachedFile::Folders::madeWhenMissing);

        // An unread file is backed up first; when that fails, it is kept and nothing is written.
        if (fileUnread && Backup::clearForReplacement (file).problem != FileProblem::none)
            return false;

        return store.save ([&file] (const BankStore::View& image)
        {
            return (bool) replaceFileContent (file, image.data(), image.size());
        });
    }
}
