#pragma once
// The display forms of the guide notices:
//   `GodGuideItemViewModel`  one guide item (of a new god's guide, or of the new user's guide): its
//                            title, icon and link as URLs (empty when the text is no URL), its
//                            description and whether it carries the must-read tag;
//   `GodGuideViewModel`      a new god's guide notice ("new_god_pass"): time text, text and the row
//                            height, (W − 24) × 187 / 350 + 40 + 60 per guide item.
#include "Models/KvrMessage.h"

#include <memory>
#include <string>

namespace kvr {

class GodGuideItemViewModel {
public:
    /// `initWithGodGuideItemModel:`; no model gives empty values.
    explicit GodGuideItemViewModel(const std::shared_ptr<GodGuideItemModel>& model);

    /// `text` when it reads as a URL (no spaces, no control or unsafe characters), else empty.
    static std::string urlFromText(const std::string& text);

    std::string titleText;
    std::string imageUrl;
    std::string linkURL;
    std::string descriptionText;
    bool isMustLook = false;
};

class GodGuideViewModel {
public:
    static constexpr double kHeaderRatio = 187.0 / 350.0;
    static constexpr double kItemStep = 60;

    /// `initWithKvrMessage:`.
    explicit GodGuideViewModel(std::shared_ptr<KvrMessage> message);

    /// The header picture's height at the screen width: (W − 24) × 187 / 350.
    static double headerHeight();

    const std::shared_ptr<KvrMessage> kvrMessage;
    std::string showTimeText;
    std::string showContentText;
    double godGuideCellHeight = 0;
};

} // namespace kvr
