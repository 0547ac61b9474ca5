/*
 * Owns the instrument's object stores and the hidden child components that hold banks. Moves the
 * program, setup and FX chain banks between their stores and the data files of a plug-in folder.
 * storeForType maps an object type code to its store, and the bank load and save calls go through
 * it. typesWithUnreadFile carries over from loading to saving which files could not be read.
 */
#include "objects/ZT5Class.h"
#include "objects/BankDataFiles.h"
#include "objects/BankStore.h"
#include "objects/ObjectTypeCode.h"

#include <utility>

// The banks become hidden children; the 16 edit buffers are owned but never added as children.
ZT5Class::ZT5Class()
{
    fifo = std::make_unique<FIFO_Class>();
    addChildComponent (*fifo);

    programBank = std::make_unique<ObjProgramBankClass>();
    addChildComponent (*programBank);

    for (int channel = 0; channel < channelCount; ++channel)
        editBuffers.add (new ObjProgramEditClass());

    setupBank = std::make_unique<ObjSetupBankClass>();
    addChildComponent (*setupBank);

    multi = std::make_unique<ObjMultiClass>();
    addChildComponent (*multi);

    fxChains = std::make_unique<ObjFXChainClass>();
    addChildComponent (*fxChains);

    master = std::make_unique<ObjMasterClass>();
    addChildComponent (*master);
}

// The edit buffers go first, the highest channel first, then the children,
// the one added last first.
ZT5Class::~ZT5Class()
{
    editBuffers.clear();
    master.reset();
    fxChains.reset();
    multi.reset();
    setupBank.reset();
    programBank.reset();
    fifo.reset();
}

void ZT5Class::loadFactoryBank (int type, const InstanceFolder& folder)
{
    const auto* bank = BankDataFiles::bankOf (type);

    if (bank == nullptr)
        return;

    // This relies on storeForType returning a store for every type bankOf knows. A true result
    // adds the type to typesWithUnreadFile and false removes it, so the mark follows the latest
    // load of that type.
    if (BankDataFiles::load (*bank, *storeForType (type), folder))
        typesWithUnreadFile.addIfNotAlreadyThere (type);
    else
        typesWithUnreadFile.removeFirstMatchingValue (type);
}

void ZT5Class::loadBuiltInBank (int type)
{
    if (const auto* bank = BankDataFiles::bankOf (type))
        storeForType (type)->loadBankImage (type, BankImageMemory (bank->factoryImage, (size_t) bank->factoryImageSize),
                                            bank->highestSlot);
}

void ZT5Class::saveBankDataFiles (const InstanceFolder& folder)
{
    // Each bank's unread mark from loading goes along, so saveIfChanged can treat that file apart.
    for (auto& bank : BankDataFiles::banks())
        BankDataFiles::saveIfChanged (bank, *storeForType (bank.objectType), folder,
                                      typesWithUnreadFile.contains (bank.objectType));
}

BankStore* ZT5Class::storeForType (int type)
{
    // Goes through the const overload so the type-to-store switch exists once. The object is
    // non-const here, so dropping const from the result is allowed.
    return const_cast<BankStore*> (std::as_const (*this).storeForType (type));
}

const BankStore* ZT5Class::storeForType (int type) const
{
    switch (type)
    {
        case ObjectTypeCode::intonationTable: return &intonations.bankStore;
        case ObjectTypeCode::song:            return &songs.bankStore;
        case ObjectTypeCode::keymap:          return &keyMaps.bankStore;
        case ObjectTypeCode::program:         return &programBank->bankStore;
        case ObjectTypeCode::alg:             return &algs.bankStore;
        case ObjectTypeCode::setup:           return &setupBank->bankStore;
        case ObjectTypeCode::fxChain:         return &fxChains->bankStore;
        case ObjectTypeCode::sample:          return &samples.bankStore;
        case ObjectTypeCode::shiftPattern:    return &shiftPatterns.bankStore;
        case ObjectTypeCode::velocityPattern: return &velocityPatterns.bankStore;
        case ObjectTypeCode::arp:             return &arps.bankStore;
        default:                              return nullptr;
    }
}
