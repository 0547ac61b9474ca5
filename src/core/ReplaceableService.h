#pragma once

#include <atomic>

// A process-wide service with a standard implementation that can be put aside
// for a while: the machine's MIDI devices, the millisecond counter. The code
// that uses a service always asks current(); whoever needs another
// implementation (a simulated instrument, a clock driven by hand) puts one in
// place with a Replacement that lives as long as it should.
//
// Service derives from ReplaceableService<Service> and provides
// static Service& standard().
template <typename Service>
class ReplaceableService
{
public:
    static Service& current() noexcept
    {
        if (auto* replacement = installed.load (std::memory_order_acquire))
            return *replacement;

        return Service::standard();
    }

    class Replacement
    {
    public:
        explicit Replacement (Service& service) noexcept
            : previous (installed.exchange (&service, std::memory_order_acq_rel)) {}

        ~Replacement() { installed.store (previous, std::memory_order_release); }

        Replacement (const Replacement&) = delete;
        Replacement& operator= (const Replacement&) = delete;

    private:
        Service* previous;
    };

protected:
    ReplaceableService() = default;
    ~ReplaceableService() = default;

private:
    inline static std::atomic<Service*> installed { nullptr };
};
