/*
 * Sorts names into lettered sections with ICU's alphabetic index. The constructor walks ICU's
 * buckets once and records a section number for each, so a lookup only asks ICU for the bucket and
 * reads the table.
 */
#include "ui/IndexedCollation.h"

#include "foundation/Log.h"

#include <unicode/alphaindex.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace ui {
namespace {
constexpr const char* kCatchAllSectionTitle = "#";
} // namespace

const IndexedCollation& IndexedCollation::currentCollation()
{
    static const IndexedCollation collation;
    return collation;
}

IndexedCollation::IndexedCollation()
{
    UErrorCode status = U_ZERO_ERROR;
    index_ = std::make_unique<icu::AlphabeticIndex>(icu::Locale::getEnglish(), status);
    // Without an index only "#" remains, and sectionForString puts every text there.
    if (U_FAILURE(status)) {
        KVR_LOGE("The alphabetic index could not be made: {}", u_errorName(status));
        index_.reset();
        sectionTitles_ = {kCatchAllSectionTitle};
        return;
    }
    index_->resetBucketIterator(status);
    while (index_->nextBucket(status)) {
        if (index_->getBucketLabelType() == U_ALPHAINDEX_NORMAL) {
            sectionOfBucket_.push_back(static_cast<long>(sectionTitles_.size()));
            std::string title;
            index_->getBucketLabel().toUTF8String(title);
            sectionTitles_.push_back(std::move(title));
        } else {
            sectionOfBucket_.push_back(-1); // the catch-all, numbered below
        }
    }
    sectionTitles_.emplace_back(kCatchAllSectionTitle);
    // The catch-all's position is known only after all letters are counted: with 26 letters it is
    // 26, and each -1 becomes that.
    for (auto& section : sectionOfBucket_)
        if (section < 0)
            section = lastSection();
}

IndexedCollation::~IndexedCollation() = default;

// Buckets and sections are numbered differently, since ICU puts a bucket before the letters: "á"
// lands in bucket 1, which is section 0. Any failure or unexpected bucket falls back to the
// catch-all.
long IndexedCollation::sectionForString(std::string_view text) const
{
    if (!index_)
        return lastSection();
    UErrorCode status = U_ZERO_ERROR;
    const auto bucket = index_->getBucketIndex(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))), status);
    if (U_FAILURE(status) || bucket < 0 || static_cast<std::size_t>(bucket) >= sectionOfBucket_.size())
        return lastSection();
    return sectionOfBucket_[static_cast<std::size_t>(bucket)];
}

} // namespace ui
