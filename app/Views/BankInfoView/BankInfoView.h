#pragma once
// The stored withdrawal account as a blue bank card: bank name, "(branch)" and the card number
// masked but for its last four characters; its top corners are rounded, its bottom ones square.
// It reads the session when configDate runs; its owner sets its size.
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace kvr {

class BankInfoView : public ui::View {
public:
    static constexpr double kTopCornerRadius = 5;

    explicit BankInfoView(ui::Rect frame = {});

    const std::shared_ptr<ui::Label>& bankNameLabel();
    const std::shared_ptr<ui::Label>& branchBankNameLabel();
    const std::shared_ptr<ui::Label>& cardNumberLabel();
    const std::shared_ptr<ui::ImageView>& pigImageView();

    /// Colours the card and fills it from the session's bank name, branch and card number.
    void configDate();
    /// "*** **** **** " followed by the last four characters of `cardNumber`, or by "****" when it
    /// has fewer than four.
    static std::string maskedCardNumber(const std::string& cardNumber);
    /// The last four characters of a card number; nothing when it has fewer.
    static std::optional<std::string> cardTail(const std::string& cardNumber);

    void layoutSubviews() override;
    void draw(cairo_t* cairo, ui::Rect rect) const override;

private:
    std::shared_ptr<ui::Label> bankNameLabel_;
    std::shared_ptr<ui::Label> branchBankNameLabel_;
    std::shared_ptr<ui::Label> cardNumberLabel_;
    std::shared_ptr<ui::ImageView> pigImageView_;
    std::optional<ui::Color> cardColor_;
};

} // namespace kvr
