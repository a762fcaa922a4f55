/*
 * Builds a shareable record from a received one, choosing for each of the four fields between the
 * received text and a fallback.
 */
#include "Models/OrderShareInfoViewModel.h"

#include "KvrSettings.h"
#include "Models/Upload/PictureUrl.h"

namespace kvr {
namespace {

constexpr char kDefaultText[] = "Kestrova送红包";

std::string filledOr(const std::optional<std::string>& value, std::string fallback)
{
    // A missing value and an empty one are treated alike; text of only spaces counts as present
    // and is kept.
    return value && !value->empty() ? *value : fallback;
}

} // namespace

OrderShareInfoViewModel::OrderShareInfoViewModel(const OrderShareInfo& info)
    : share_describe(filledOr(info.share_describe, kDefaultText)),
      share_image(filledOr(info.share_image, pictureurl::imageUrl("upload/assets/yiyuanchoujiang11.jpg"))),
      share_url(filledOr(info.share_url, KvrSettings::current()->contentHost + "/activity/one-yuan")), title(filledOr(info.title, kDefaultText))
{
}

} // namespace kvr
