#pragma once
// A list of delegates held weakly, as the service clients keep them. Events go to every delegate
// still alive, in the order they were added; one added or removed while an event is delivered
// takes effect from the next event on.
#include <algorithm>
#include <memory>
#include <vector>

namespace svc {

template <typename Delegate>
class WeakDelegates {
public:
    void add(const std::shared_ptr<Delegate>& delegate)
    {
        prune();
        if (delegate && !contains(delegate))
            delegates_.push_back(delegate);
    }

    void remove(const std::shared_ptr<Delegate>& delegate)
    {
        std::erase_if(delegates_, [&](const auto& held) {
            const auto alive = held.lock();
            return !alive || alive == delegate;
        });
    }

    /// Calls `call(delegate)` for each live delegate.
    template <typename Call>
    void forEach(Call&& call) const
    {
        const auto snapshot = delegates_;
        for (const auto& held : snapshot)
            if (auto delegate = held.lock())
                call(*delegate);
    }

private:
    bool contains(const std::shared_ptr<Delegate>& delegate) const
    {
        return std::any_of(delegates_.begin(), delegates_.end(),
                           [&](const auto& held) { return held.lock() == delegate; });
    }
    void prune()
    {
        std::erase_if(delegates_, [](const auto& held) { return held.expired(); });
    }

    std::vector<std::weak_ptr<Delegate>> delegates_;
};

} // namespace svc
