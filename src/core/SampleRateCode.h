#pragma once

// The instrument's latency tables are kept per sample rate: 44100 and unlisted
// rates 0, 48000 1, 88200 2, 96000 3, 176400 4, 192000 5.
constexpr int sampleRateCodeOf (int wholeSampleRate) noexcept
{
    switch (wholeSampleRate)
    {
        case 48000:  return 1;
        case 88200:  return 2;
        case 96000:  return 3;
        case 176400: return 4;
        case 192000: return 5;
        default:     return 0;
    }
}
