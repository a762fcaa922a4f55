#pragma once
// The rows of the help screen: a plain row with a title and the grey arrow over a hairline
// (AssistOtherCell), the customer-service row with its badge (KvrServiceCell), and the bottom block
// with the service phone, hours, the online-help hint and the version (ServiceTelCell).
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

#include <memory>
#include <string>
#include <vector>

namespace kvr {

class AssistOtherCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "assistOther";

    AssistOtherCell();
    /// Sets the title (a localisation key's text) and lays the line out.
    void config(const std::string& title);
    void layoutSubviews() override;

    const std::shared_ptr<ui::View>& lineView() const { return lineView_; }

private:
    std::shared_ptr<ui::View> lineView_;
};

class KvrServiceCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "kvrS";

    KvrServiceCell();
    /// Sets the title and lays the badge out; the screen sets the badge's picture.
    void config();
    void layoutSubviews() override;

    const std::shared_ptr<ui::ImageView>& kvrServiceImg() const { return kvrServiceImg_; }
    /// The badge's left edge from the content's left by screen size: 100 (4.7"), 110 (5.5"), 95.
    static double badgeLeft();

private:
    std::shared_ptr<ui::ImageView> kvrServiceImg_;
};

class ServiceTelCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "ServiceTelCell";

    ServiceTelCell();
    /// Fills the five texts: the phone caption, the server's service phone and hours (empty while
    /// unset), the online-help hint and "版本<version>".
    void config();
    void layoutSubviews() override;

    const std::vector<std::string>& dataSourceArray() const { return dataSourceArray_; }
    const std::shared_ptr<ui::Label>& serviceLabel() const { return serviceLabel_; }
    const std::shared_ptr<ui::Button>& serviceTelButton() const { return serviceTelButton_; }
    const std::shared_ptr<ui::Label>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<ui::Label>& consultlabel() const { return consultlabel_; }
    const std::shared_ptr<ui::Label>& versionsLabel() const { return versionsLabel_; }
    /// The caption's left edge from the content's left by screen size: 115 (4.7"), 135 (5.5"), 90.
    static double leftForDevice();

private:
    std::vector<std::string> dataSourceArray_;
    std::shared_ptr<ui::Label> serviceLabel_;
    std::shared_ptr<ui::Button> serviceTelButton_;
    std::shared_ptr<ui::Label> dateLabel_;
    std::shared_ptr<ui::Label> consultlabel_;
    std::shared_ptr<ui::Label> versionsLabel_;
};

} // namespace kvr
