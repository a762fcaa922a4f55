/*
 * Turns a play order into the finished strings of a row, once, in the constructor. Missing values
 * are replaced here, so the cell can use the strings without checks.
 */
#include "ViewControllers/PlayingRecordsViewController/PlayingRecordsViewModel.h"

#include "DateFormatterUtil.h"
#include "Models/Upload/PictureUrl.h"
#include "Resources/LocalizedString.h"

namespace kvr {
namespace {

template <typename Person>
std::string playingRecordsAvatarUrl(const std::shared_ptr<Person>& person)
{
    // Without a person or an avatar the result is the suffix alone.
    return (person ? person->avatar.value_or("") : "") + pictureurl::kThumbnailSuffix;
}

template <typename Person>
std::string playingRecordsNickname(const std::shared_ptr<Person>& person)
{
    return person ? person->nickname.value_or("") : "";
}

} // namespace

// A null order is replaced by an empty one, so `playOrder` can be dereferenced below. The body
// reads that member because `order` has been moved from.
PlayingRecordsViewModel::PlayingRecordsViewModel(std::shared_ptr<const PlayOrder> order)
    : playOrder(order ? std::move(order) : std::make_shared<const PlayOrder>())
{
    godAvatarImageURL = playingRecordsAvatarUrl(playOrder->god_model);
    buyerAvatarImageURL = playingRecordsAvatarUrl(playOrder->buyer_model);
    godNameText = playingRecordsNickname(playOrder->god_model);
    buyerNameText = playingRecordsNickname(playOrder->buyer_model);
    playOrderStartTimeText = DateFormatterUtil::formatterClockTime(playOrder->begin_time.value_or(""));
    playOrderDurationText = playOrder->hours.value_or("") + localizedString("Hours");
}

} // namespace kvr
