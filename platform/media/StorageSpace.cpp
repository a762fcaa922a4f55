/*
 * Answers from a fixed value shared by the whole process while one is set, otherwise from the file
 * system.
 */
#include "media/StorageSpace.h"

#include <mutex>

namespace media {
namespace {

struct FixedStorageAnswer {
    std::mutex mutex;
    // The outer optional tells whether an answer is fixed, the inner one is that answer: a fixed
    // "cannot be read" is a set outer holding an empty inner.
    std::optional<std::optional<std::uintmax_t>> answer;
};

FixedStorageAnswer& fixedStorageAnswer()
{
    static FixedStorageAnswer fixed;
    return fixed;
}

} // namespace

std::optional<std::uintmax_t> StorageSpace::freeSize(const std::filesystem::path& folder)
{
    {
        // The lock ends with this block, so the file system is asked without it.
        auto& fixed = fixedStorageAnswer();
        const std::lock_guard lock(fixed.mutex);
        if (fixed.answer)
            return *fixed.answer;
    }
    std::error_code error;
    const auto space = std::filesystem::space(folder, error);
    if (error)
        return std::nullopt;
    return space.available;
}

void StorageSpace::setFixedFreeSize(std::optional<std::uintmax_t> freeSize)
{
    auto& fixed = fixedStorageAnswer();
    const std::lock_guard lock(fixed.mutex);
    fixed.answer = freeSize;
}

void StorageSpace::reset()
{
    auto& fixed = fixedStorageAnswer();
    const std::lock_guard lock(fixed.mutex);
    fixed.answer.reset();
}

} // namespace media
