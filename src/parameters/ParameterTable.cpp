/*
 * Builds the parameter table's columns once per process from the constant row specs and hands them
 * to each instance. tableColumns builds the columns in a function-local static: strip rows channel
 * by channel, then controller rows, then global rows. This order must match the numbering in
 * ParamRowNumber. buildParameterTable points an instance's fixed columns at these shared arrays
 * and gives the instance its own atomic copy of the initial values. restoreRowAsBuilt puts one
 * row's value and name code back as they were built.
 */
#include "core/MidiCntrState.h"
#include "parameters/ParamTypes.h"

namespace
{
    // The nameCode is stored as its decimal text in the name column. The kind and format fields
    // take their values from ParamKind and ParamFormat.
    struct RowSpec
    {
        int nameCode, kind, number, min, max, initial, format;
    };

    // The 16 strip controls of every channel, control 0..15.
    constexpr RowSpec stripRows[ParamRowNumber::stripRowsPerChannel] =
    {
        { 216, ParamKind::insertFxChain,   84,  0,   8192, 0, ParamFormat::fxChainName },
        { 201, ParamKind::controlSequence, 83,  0,   1,    0, ParamFormat::offOn },
        { 202, ParamKind::controlSequence, 100, 0,   1,    0, ParamFormat::offOn },
        { 216, ParamKind::aux1FxChain,     96,  0,   8192, 0, ParamFormat::fxChainName },
        { 204, ParamKind::controlSequence, 86,  0,   100,  0, ParamFormat::percent },
        { 205, ParamKind::controlSequence, 95,  0,   1,    0, ParamFormat::offOn },
        { 216, ParamKind::aux2FxChain,     108, 0,   8192, 0, ParamFormat::fxChainName },
        { 207, ParamKind::controlSequence, 87,  0,   120,  0, ParamFormat::levelDbOrOff },
        { 208, ParamKind::controlSequence, 187, 0,   1,    0, ParamFormat::offOn },
        { 209, ParamKind::controlSequence, 58,  -64, 64,   0, ParamFormat::pan },
        { 210, ParamKind::controlSequence, 55,  -96, 24,   0, ParamFormat::levelDb },
        { 211, ParamKind::program,         0,   1,   8191, 0, ParamFormat::programName },
        { 212, ParamKind::storedOnly,      0,   0,   1,    0, ParamFormat::offOn },
        { 213, ParamKind::storedOnly,      0,   0,   1,    0, ParamFormat::offOn },
        { 215, ParamKind::programBank,     0,   0,   31,   0, ParamFormat::bankNumber },
        { 217, ParamKind::programNumber,   0,   0,   127,  0, ParamFormat::programInBank },
    };

    // Rows 2304..2313.
    constexpr RowSpec globalRows[ParamRowNumber::globalRowCount] =
    {
        { 410, ParamKind::setupNumber,        84, 1, 127,  1, ParamFormat::setupName },
        { 400, ParamKind::playingMode,        84, 1, 2,    1, ParamFormat::playingMode },
        { 402, ParamKind::aux1Override,       84, 1, 2048, 1, ParamFormat::fxChainName },
        { 403, ParamKind::aux1OvrOnOff,       84, 0, 1,    0, ParamFormat::offOn },
        { 404, ParamKind::aux1OvrMod,         84, 0, 255,  0, ParamFormat::plainNumber },
        { 405, ParamKind::aux2Override,       84, 1, 2048, 1, ParamFormat::fxChainName },
        { 406, ParamKind::aux2OvrOnOff,       84, 0, 1,    0, ParamFormat::offOn },
        { 407, ParamKind::aux2OvrMod,         84, 0, 255,  0, ParamFormat::plainNumber },
        { 409, ParamKind::multiBankNumber,    84, 0, 31,   1, ParamFormat::bankNumber },
        { 408, ParamKind::multiProgramNumber, 84, 0, 127,  1, ParamFormat::setupName },
    };

    // Controllers of the controllers panel's 27 controls, for channel 0.
    constexpr int panelControllers[27] =
    {
        12, 13, 22, 23, 24, 25, 26, 27, 28,
        71, 73, 72, 79, 14, 17, 18, 3, 9,
        80, 81, 82, 83, 85, 86, 87, 89, 90
    };

    // The columns every instance starts from. They depend on nothing but the
    // tables above, so the process builds them once (the first instance, under
    // the language's one-time initialisation). Each instance reads them in
    // place, copying only the values, and keeps beside them the names its
    // programs give.
    struct TableColumns
    {
        // These are parallel columns indexed by row number. addRow keeps the nine integer columns
        // the same length, and nameCodes is filled beside them.
        juce::Array<int> indexInGroup, kind, number, group, channel, min, max, initial, format;
        juce::StringArray nameCodes;
        // These are the rows of channel 0's panel controllers, in the order of panelControllers.
        int panelControlRows[27] = {};

        TableColumns()
        {
            constexpr int channelCount = 16;
            // 16 × (16 + 128) + 10 = 2314 rows, the same count as ParamRowNumber::rowCount.
            constexpr int rowCount = channelCount * (ParamRowNumber::stripRowsPerChannel + ParamRowNumber::controllersPerChannel)
                                     + ParamRowNumber::globalRowCount;

            // Space is reserved so the 2314 adds do not reallocate.
            for (auto* column : { &indexInGroup, &kind, &number, &group, &channel, &min, &max, &initial, &format })
                column->ensureStorageAllocated (rowCount);

            nameCodes.ensureStorageAllocated (rowCount);

            const auto addRow = [&] (int rowIndexInGroup, int rowKind, int rowNumber, int rowGroup, int rowChannel,
                                     int rowMin, int rowMax, int rowInitial, int rowFormat)
            {
                indexInGroup.add (rowIndexInGroup);
                kind.add (rowKind);
                number.add (rowNumber);
                group.add (rowGroup);
                channel.add (rowChannel);
                min.add (rowMin);
                max.add (rowMax);
                initial.add (rowInitial);
                format.add (rowFormat);
            };

            // The channel loop is outer and the control loop inner, so the row is channel × 16 +
            // control: channel 1's control 9 lands on row 25.
            for (int c = 0; c < channelCount; ++c)
            {
                for (int control = 0; control < ParamRowNumber::stripRowsPerChannel; ++control)
                {
                    const auto& row = stripRows[control];
                    addRow (control, row.kind, row.number, ParamGroup::channelStrip, c,
                            row.min, row.max, row.initial, row.format);
                    nameCodes.add (juce::String (row.nameCode));
                }
            }

            // Controller rows follow all strip rows, so channel c's controller n lands on row 256
            // + c × 128 + n. Each row holds its controller number and a range of 0..127.
            for (int c = 0; c < channelCount; ++c)
            {
                for (int controller = 0; controller < ParamRowNumber::controllersPerChannel; ++controller)
                    addRow (controller, ParamKind::midiController, controller, ParamGroup::midiController, c,
                            0, 127, 0, ParamFormat::plainNumber);

                // A negative index appends, so each channel adds 128 empty name codes, one per
                // controller row. Those names come later from the channel's program.
                nameCodes.strings.insertMultiple (-1, {}, ParamRowNumber::controllersPerChannel);
            }

            for (int index = 0; index < ParamRowNumber::globalRowCount; ++index)
            {
                const auto& row = globalRows[index];
                // Global rows belong to no channel and are stored as channel 0.
                addRow (index, row.kind, row.number, ParamGroup::global, 0,
                        row.min, row.max, row.initial, row.format);
                nameCodes.add (juce::String (row.nameCode));
            }

            for (int i = 0; i < 27; ++i)
                panelControlRows[i] = ParamRowNumber::controller (0, panelControllers[i]);
        }
    };

    const TableColumns& tableColumns()
    {
        // The language initialises this static once, even when instances start on several threads.
        // It lives until the process ends, so the pointers held by every ParamFixedColumn stay
        // valid.
        static const TableColumns columns;
        return columns;
    }
}

void MidiCntrState::buildParameterTable()
{
    const auto& columns = tableColumns();

    // These columns only point into the shared arrays, so assigning them copies nothing.
    paramIndexInGroup = ParamFixedColumn (columns.indexInGroup);
    paramKind = ParamFixedColumn (columns.kind);
    paramNumber = ParamFixedColumn (columns.number);
    paramGroup = ParamFixedColumn (columns.group);
    paramChannel = ParamFixedColumn (columns.channel);
    paramMin = ParamFixedColumn (columns.min);
    paramMax = ParamFixedColumn (columns.max);
    paramFormat = ParamFixedColumn (columns.format);
    // Assigning the name column also drops any names a program wrote earlier.
    paramNameCode.assign (columns.nameCodes);
    // Initial values are copied into this instance's atomics, so writes by one instance are not
    // seen by others.
    paramValue.assign (columns.initial);
    std::copy (std::begin (columns.panelControlRows), std::end (columns.panelControlRows), panelControlRows);
}

void MidiCntrState::restoreRowAsBuilt (int row)
{
    const auto& columns = tableColumns();

    // The bound is the built row count, 2314, so a row outside the table changes nothing.
    if (! juce::isPositiveAndBelow (row, columns.initial.size()))
        return;

    // For a controller row, the built name code is the empty text.
    paramValue.set (row, columns.initial[row]);

    // Written only when it differs: every write of a String is an atomic exchange.
    if (paramNameCode[row] != columns.nameCodes[row])
        paramNameCode.set (row, columns.nameCodes[row]);
}
