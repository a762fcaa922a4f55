#pragma once
// The plain row of the notice lists: a centred time line 40 pt high above a rounded white card that
// holds the notice's text on as many lines as it needs (12 pt inside the card, the card 12 pt from
// the row's sides). The list gives the row its height; the row has no actions of its own.
#include "ViewControllers/KvrPublicNoticeViewController/KvrPublicNoticeViewModel.h"
#include "Views/KvrCommonTableViewCell/KvrMessageViewModel.h"

#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>

namespace kvr {

class KvrCommonTableViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "CommonCellId";

    explicit KvrCommonTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                    std::string reuseIdentifier = kReuseIdentifier);

    /// A notice's row; no model leaves the row as it was.
    void configWithViewModel(const std::shared_ptr<KvrMessageViewModel>& model);
    /// A public notice's row; no model leaves the row as it was.
    void configWithPublicNoticeViewModel(const std::shared_ptr<KvrPublicNoticeViewModel>& model);

    const ui::LabelPtr timeLabel;
    const std::shared_ptr<ui::View> containerView;
    const ui::LabelPtr commonContentLabel;

private:
    void show(const std::string& time, const std::string& content);
    void layoutCard();
};

} // namespace kvr
