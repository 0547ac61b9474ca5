/*
 * AVX2 counts as available only when built in and the processor reports it, checked once; the
 * portable scan always runs.
 */
#include "objects/ByteScanPlaces.h"

namespace ByteScan
{
    bool isAvailable (Method method) noexcept
    {
#if ZT6_BYTE_SCAN_AVX2
        if (method == Method::avx2)
        {
            static const bool hasAvx2 = __builtin_cpu_supports ("avx2") != 0;
            return hasAvx2;
        }
#endif
        return method == Method::portable;
    }

    Method fastest() noexcept
    {
        return isAvailable (Method::avx2) ? Method::avx2 : Method::portable;
    }
}
