/*
 * Fills and lays out one journal row from its view model. The constructor only puts the five views
 * into the content view; fonts, colours, texts and constraints are set by the configure call,
 * which ends in placeViews. A new cell therefore has to be configured before it shows anything.
 */
#include "ViewControllers/IncomeOfGodViewController/IncomeOfGodTableViewCell.h"

#include "DateFormatterUtil.h"
#include "ViewControllers/IncomeOfGodViewController/MyselfGodIncomeViewModel.h"

#include "ui/ConstraintMaker.h"
#include "ui/WebImage.h"

namespace kvr {
namespace {

ui::Color incomeGreyColor() { return ui::Color::rgb(195, 195, 195); }

} // namespace

IncomeOfGodTableViewCell::IncomeOfGodTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      avatarImageView_(std::make_shared<ui::ImageView>()),
      userNameLabel_(std::make_shared<ui::Label>()),
      timeLabel_(std::make_shared<ui::Label>()),
      moneyLabel_(std::make_shared<ui::Label>()),
      dealLabel_(std::make_shared<ui::Label>())
{
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{avatarImageView_, userNameLabel_, timeLabel_, moneyLabel_, dealLabel_})
        contentView()->addSubview(view);
}

// The sign is joined to the amount as text, with no parsing or rounding: "12.50" with direction
// "1" gives "+12.50", and an empty amount with direction "2" gives just "-".
std::string IncomeOfGodTableViewCell::amountText(const MyselfGodIncomeViewModel& viewModel)
{
    if (viewModel.inorout() == "1")
        return "+" + viewModel.momey();
    if (viewModel.inorout() == "2")
        return "-" + viewModel.momey();
    return viewModel.momey();
}

void IncomeOfGodTableViewCell::configWithMyselfGodIncomeViewModel(const MyselfGodIncomeViewModel& viewModel)
{
    avatarImageView_->setCornerRadius(5);
    avatarImageView_->setClipsToBounds(true);
    ui::WebImage::Options progressive;
    progressive.progressive = true;
    progressive.fadeIn = true;
    // The load is started even when the record has no avatar address, with an empty string in its
    // place, so a reused cell's image view is set for the new record too.
    ui::WebImage::shared().setImage(*avatarImageView_, viewModel.avatarURL().value_or(""), ui::Image::named("touxiang_moren"), nullptr,
                                    progressive);
    userNameLabel_->setText(viewModel.name());
    userNameLabel_->setFont(ui::Font::systemFont(14));
    timeLabel_->setText(DateFormatterUtil::formatterOrderCellTime(viewModel.time()));
    timeLabel_->setFont(ui::Font::systemFont(11));
    timeLabel_->setTextColor(incomeGreyColor());
    moneyLabel_->setText(amountText(viewModel));
    moneyLabel_->setFont(ui::Font::systemFont(13));
    moneyLabel_->setTextAlignment(ui::TextAlignment::Right);
    // The view model has no accessor for the memo, so it is read from the record itself. The
    // record pointer is not null here, because the view model's constructor puts an empty record
    // in place of a null one.
    const auto& memo = viewModel.myselfGodIncome()->memo;
    dealLabel_->setText(memo.value_or(""));
    dealLabel_->setFont(ui::Font::systemFont(11));
    dealLabel_->setTextAlignment(ui::TextAlignment::Right);
    dealLabel_->setTextColor(incomeGreyColor());
    placeViews();
}

// Remaking replaces the constraints of the previous configure, so repeated calls on a reused cell
// do not pile them up.
void IncomeOfGodTableViewCell::placeViews()
{
    avatarImageView_->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().top().equalToSuperview().offset(6);
        make.size().equalTo(ui::Size{33, 33});
    });
    userNameLabel_->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(avatarImageView_, ui::LayoutAttribute::Right).offset(10);
        make.top().equalTo(avatarImageView_, ui::LayoutAttribute::Top);
        make.height().equalTo(16);
    });
    timeLabel_->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(userNameLabel_, ui::LayoutAttribute::Left);
        make.top().equalTo(userNameLabel_, ui::LayoutAttribute::Bottom).offset(3);
        make.height().equalTo(16);
    });
    moneyLabel_->remakeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-10);
        make.top().equalToSuperview().offset(10);
        make.height().equalTo(14);
    });
    // Measured from the top, the amount spans 10 to 24 and the memo 29 to 43, which fits the row
    // height of 45.
    dealLabel_->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-10);
        make.top().equalTo(moneyLabel_, ui::LayoutAttribute::Bottom).offset(5);
        make.size().equalTo(ui::Size{60, 14});
    });
}

} // namespace kvr
