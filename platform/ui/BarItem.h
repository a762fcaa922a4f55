#pragma once
// The base of the items bars show: changing an item tells the bar that shows it.
#include <functional>

namespace ui {

/// Something a bar shows that can tell its bar to refresh.
class BarItemBase {
public:
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

protected:
    void changed() const
    {
        if (changed_)
            changed_();
    }

private:
    std::function<void()> changed_;
};

} // namespace ui
