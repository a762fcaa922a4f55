#pragma once
// A sticker (type 3): {"catalog": catalog, "chartlet": the sticker's name in it}. The picture is
// loaded on the first size request; a catalog or name that is missing or not a plain name gives no
// picture and a size of zero.
#include "ZIZECustomAttachmentInfo.h"

#include "services/im/MessageObjects.h"

#include <string>

namespace kvr {

class ZIZEChartletAttachment final : public svc::im::CustomAttachment, public ZIZECustomAttachmentInfo {
public:
    static constexpr int kType = 3;

    std::optional<std::string> encode() const override;

    std::optional<std::string> cellContent(const svc::im::Message& message) const override;
    ui::Size contentSize(const svc::im::Message& message, double cellWidth) override;
    ui::EdgeInsets contentViewInsets(const svc::im::Message& message) const override;

    std::optional<std::string> chartletId;
    std::optional<std::string> chartletCatalog;

private:
    bool coverLoaded_ = false;
};

} // namespace kvr
