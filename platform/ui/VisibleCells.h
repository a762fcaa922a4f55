#pragma once
// The cells a list shows, by index path: what tables and collections share about finding a shown
// cell, listing them and retiring the ones that scrolled away.
#include "ui/IndexPath.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

template <class Cell>
class VisibleCells {
public:
    using Recycle = std::function<void(const std::shared_ptr<Cell>&)>;

    std::shared_ptr<Cell> at(IndexPath path) const
    {
        const auto found = shown_.find(path);
        return found == shown_.end() ? nullptr : found->second;
    }

    std::vector<std::shared_ptr<Cell>> cells() const
    {
        std::vector<std::shared_ptr<Cell>> cells;
        for (const auto& [path, cell] : shown_)
            cells.push_back(cell);
        return cells;
    }

    std::vector<IndexPath> paths() const
    {
        std::vector<IndexPath> paths;
        for (const auto& [path, cell] : shown_)
            paths.push_back(path);
        return paths;
    }

    std::optional<IndexPath> pathOf(const Cell* cell) const
    {
        for (const auto& [path, shown] : shown_) {
            if (shown.get() == cell)
                return path;
        }
        return std::nullopt;
    }

    /// The cell shown at `path`, empty until the list puts one there.
    std::shared_ptr<Cell>& slot(IndexPath path) { return shown_[path]; }

    /// Hands every cell whose path `keep` refuses to `recycle` and forgets it.
    void retireUnless(const std::function<bool(IndexPath)>& keep, const Recycle& recycle)
    {
        for (auto at = shown_.begin(); at != shown_.end();) {
            if (keep(at->first)) {
                ++at;
                continue;
            }
            recycle(at->second);
            at = shown_.erase(at);
        }
    }

    /// Moves every cell to the path `moved` gives it, or hands it to `recycle` when it gives none.
    void remap(const std::function<std::optional<IndexPath>(IndexPath)>& moved, const Recycle& recycle)
    {
        std::map<IndexPath, std::shared_ptr<Cell>> remapped;
        for (auto& [path, cell] : shown_) {
            if (const auto target = moved(path))
                remapped.emplace(*target, std::move(cell));
            else
                recycle(cell);
        }
        shown_ = std::move(remapped);
    }

    void retireAll(const Recycle& recycle)
    {
        retireUnless([](IndexPath) { return false; }, recycle);
    }

private:
    std::map<IndexPath, std::shared_ptr<Cell>> shown_;
};

} // namespace ui
