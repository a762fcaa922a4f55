#pragma once
// The receiver's opened red envelope: the sender's avatar and nickname, "发给你的红包", the amount
// and its state ("红包可以直接用来消费" for a waiting or claimed envelope, "已退还" for a returned
// one, nothing otherwise). Passive: every touch on it falls through to the popover.
#include "Vender/KvrPopoverViewController/CashGiveInfo.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>
#include <string>

namespace kvr {

class OthersRedEnvelopeView : public ui::View {
public:
    explicit OthersRedEnvelopeView(ui::Rect frame = {});

    const std::shared_ptr<ui::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<ui::Label>& nameLab() const { return nameLab_; }
    const std::shared_ptr<ui::Label>& descLab() const { return descLab_; }
    const std::shared_ptr<ui::Label>& priceLab() const { return priceLab_; }
    const std::shared_ptr<ui::Label>& statusLab() const { return statusLab_; }

    /// Shows the record of `info`; nothing changes without one.
    void fillData(const CashGiveInfo& info);
    /// The receiver's text for a status; empty for one without a text.
    static std::string statusText(const std::string& status);

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> headImageView_;
    std::shared_ptr<ui::Label> nameLab_;
    std::shared_ptr<ui::Label> descLab_;
    std::shared_ptr<ui::Label> priceLab_;
    std::shared_ptr<ui::Label> statusLab_;
};

} // namespace kvr
