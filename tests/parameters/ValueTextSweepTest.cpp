// Every code with an entry of its own, and one code of each range without
// entries, with every value from -70000 to 70000. Run under the sanitizers
// this shows that no value divides by zero, overflows or reads outside a table
// or an object.
#include <limits>
#include <vector>
#include <gtest/gtest.h>

#include "objects/ObjectTypeCode.h"
#include "objects/ZT5Class.h"
#include "support/ScopedTempHome.h"

namespace
{
    struct CodeRange
    {
        const char* name;
        std::vector<int> codes;
    };

    std::vector<int> codesFrom (int first, int last)
    {
        std::vector<int> codes;

        for (int code = first; code <= last; ++code)
            codes.push_back (code);

        return codes;
    }

    // The longest text is a number of five digits, a blank and a name of 20 characters.
    constexpr int longestText = 26;

    class ValueTextSweep : public ::testing::TestWithParam<CodeRange>
    {
    protected:
        static void SetUpTestSuite()
        {
            home = std::make_unique<ScopedTempHome>();
            objects = std::make_unique<ZT5Class>();

            for (const int type : { ObjectTypeCode::program, ObjectTypeCode::setup, ObjectTypeCode::fxChain })
                objects->loadFactoryBank (type);
        }

        static void TearDownTestSuite()
        {
            objects.reset();
            home.reset();
        }

        static inline std::unique_ptr<ScopedTempHome> home;
        static inline std::unique_ptr<ZT5Class> objects;
    };
}

TEST_P (ValueTextSweep, EveryValueGivesAShortText)
{
    int longest = 0, longestFormat = 0, longestValue = 0;

    for (const int format : GetParam().codes)
    {
        for (int value = -70000; value <= 70000; ++value)
        {
            const auto length = objects->parameterValueText (format, value).length();

            if (length > longest)
                std::tie (longest, longestFormat, longestValue) = std::tie (length, format, value);
        }
    }

    EXPECT_LE (longest, longestText) << "format " << longestFormat << " value " << longestValue;
}

INSTANTIATE_TEST_SUITE_P (AllCodes, ValueTextSweep, ::testing::Values (
    CodeRange { "UnitsAndModes100", codesFrom (100, 199) },
    CodeRange { "UnitsAndModes200", codesFrom (200, 299) },
    CodeRange { "DisplayTypes", codesFrom (300, 399) },
    CodeRange { "PlayingAndArpeggiatorModes", [] { auto c = codesFrom (500, 519); c.push_back (400); return c; }() },
    CodeRange { "Units", codesFrom (744, 784) },
    CodeRange { "ObjectNames", { 2001, 2050, 2100, 2101, 2102, 2103, 2200, 2201, 2300, 2301, 2400, 2401, 2500, 2501,
                                 2600, 2601, 2700, 2701, 2800, 2801, 2900, 2901, 2902, 3000,
                                 std::numeric_limits<int>::max() } },
    CodeRange { "RangesWithoutEntries", { std::numeric_limits<int>::min(), -1, 0, 99, 401, 499, 520, 599, 600, 743,
                                          785, 2000 } }),
    [] (const ::testing::TestParamInfo<CodeRange>& info) { return std::string (info.param.name); });
