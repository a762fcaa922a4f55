/*
 * Shows a withdrawal notice as a card with a title, a rule, a body text and four name and value
 * rows. The constructor only creates the labels and adds them to the card; texts and constraints
 * are both set on each configuration. The layout runs strictly downwards, each part hanging from
 * the one above it, and the name widths measured by the view model decide how much room the values
 * have. Nothing ties the last row to the card's bottom, so the cell's height has to come from
 * outside and leave room for the wrapped texts.
 */
#include "Views/NoticeViews/KvrWithdrawTableViewCell.h"

#include "KvrNestUtility.h"
#include "Views/NoticeViews/NoticeCardStyle.h"

#include "ui/ConstraintMaker.h"
#include "ui/Screen.h"

namespace kvr {
namespace {

// Four card insets of 12: one outside and one inside the card, at the left and at the right.
constexpr double kWithdrawCellTextInsets = 48;
constexpr double kWithdrawCellRowGap = 8;

ui::LabelPtr withdrawBodyLabel(const ui::Color& colour)
{
    auto label = ui::Label::make(KvrNestUtility::getFontForDeviceSize(), colour);
    // Zero means no limit on lines, so long texts wrap instead of being cut.
    label->setNumberOfLines(0);
    return label;
}

ui::LabelPtr withdrawValueLabel()
{
    auto label = noticecard::label(14, ui::Color::grayColor());
    label->setNumberOfLines(0);
    return label;
}

} // namespace

KvrWithdrawTableViewCell::KvrWithdrawTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      timeLabel(noticecard::label(12, ui::Color::grayColor(), ui::TextAlignment::Center)),
      containerView(noticecard::card(ui::Color::whiteColor(), 5)),
      titleLabel(withdrawBodyLabel(ui::Color::grayColor())),
      separatorView(noticecard::rule()),
      contentLabel(withdrawBodyLabel(ui::Color::blackColor())),
      withdrawMoneyStaticLabel(noticecard::label(14, ui::Color::grayColor())),
      withdrawMoneyLabel(withdrawValueLabel()),
      withdrawTimeStaticLabel(noticecard::label(14, ui::Color::grayColor())),
      withdrawTimeLabel(withdrawValueLabel()),
      withdrawBankStaticLabel(noticecard::label(14, ui::Color::grayColor())),
      withdrawBankLabel(withdrawValueLabel()),
      withdrawExpectedTimeStaticLabel(noticecard::label(14, ui::Color::grayColor())),
      withdrawExpectedTimeLabel(withdrawValueLabel())
{
    noticecard::styleRow(*this);
    // Lets the body break at any character, so a long run without blanks still fills its lines.
    contentLabel->setLineBreakMode(ui::LineBreakMode::CharWrap);
    contentView()->addSubview(timeLabel);
    contentView()->addSubview(containerView);
    for (const auto& view : std::array<std::shared_ptr<ui::View>, 11>{
             titleLabel, separatorView, contentLabel, withdrawMoneyStaticLabel, withdrawMoneyLabel, withdrawTimeStaticLabel,
             withdrawTimeLabel, withdrawBankStaticLabel, withdrawBankLabel, withdrawExpectedTimeStaticLabel,
             withdrawExpectedTimeLabel})
        containerView->addSubview(view);
}

void KvrWithdrawTableViewCell::configWithWithdrawViewModel(const std::shared_ptr<WithdrawViewModel>& model)
{
    // A null model returns before anything is touched, so a reused row keeps its former texts and
    // layout.
    if (!model)
        return;
    const double textWidth = ui::Screen::main().bounds().width() - kWithdrawCellTextInsets;
    timeLabel->setText(model->timeText);
    titleLabel->setText(model->titleText);
    // A wrapping label needs a width to work out its height, and the parts below hang from that
    // height.
    titleLabel->setPreferredMaxLayoutWidth(textWidth);
    contentLabel->setText(model->contentText);
    contentLabel->setPreferredMaxLayoutWidth(textWidth);

    // Constraints are remade here and below because the same row may be configured again; merely
    // adding them would pile up a second set.
    timeLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.height().equalTo(noticecard::kTimeLineHeight);
    });
    // The card takes all the height left under the time line and does not adapt to its contents.
    containerView->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(noticecard::kCardInset);
        make.right().equalToSuperview().offset(-noticecard::kCardInset);
        make.top().equalTo(timeLabel, ui::LayoutAttribute::Bottom);
        make.bottom().equalToSuperview();
    });
    titleLabel->remakeConstraints([textWidth](ui::ConstraintMaker& make) {
        make.left().top().equalToSuperview().offset(noticecard::kCardInset);
        make.width().lessThanOrEqualTo(textWidth);
    });
    separatorView->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().right().equalToSuperview();
        make.top().equalTo(titleLabel, ui::LayoutAttribute::Bottom).offset(noticecard::kCardInset);
        make.height().equalTo(0.5);
    });
    contentLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(noticecard::kCardInset);
        make.right().equalToSuperview().offset(-noticecard::kCardInset);
        make.top().equalTo(separatorView, ui::LayoutAttribute::Bottom).offset(noticecard::kCardInset);
    });

    // The names keep their text's width; the values take the rest of the card.
    struct Row {
        // The references point at the cell's labels and the model's strings, which outlive this
        // local table, so nothing is copied.
        const ui::LabelPtr& name;
        const std::string& nameText;
        double nameWidth;
        const ui::LabelPtr& value;
        const std::string& valueText;
    };
    // The order of the entries is the order of the rows on the card.
    const std::array<Row, 4> rows{{
        {withdrawMoneyStaticLabel, model->withdrawMoneyStaticText, model->withdrawMoneyStaticTextWidth, withdrawMoneyLabel,
         model->withdrawMoneyText},
        {withdrawTimeStaticLabel, model->withdrawCreateTimeStaticText, model->withdrawTimeStaticTextWidth, withdrawTimeLabel,
         model->withdrawCreateTimeText},
        {withdrawBankStaticLabel, model->withdrawBankStaticText, model->withdrawBankStaticTextWidth, withdrawBankLabel,
         model->withdrawBankText},
        {withdrawExpectedTimeStaticLabel, model->withdrawExpectedTimeStaticText, model->withdrawExpectedTimeStaticTextWidth,
         withdrawExpectedTimeLabel, model->withdrawExpectedTimeText},
    }};
    // The first row hangs from the body text with the wider gap of 12; each later one hangs from
    // the row before it with a gap of 8.
    std::shared_ptr<ui::View> above = contentLabel;
    double gap = noticecard::kCardInset;
    for (const auto& row : rows) {
        row.name->setText(row.nameText);
        row.value->setText(row.valueText);
        // On a screen 375 wide the text width is 327, so a name 60 wide leaves 327 − 60 − 8 = 259
        // for its value.
        row.value->setPreferredMaxLayoutWidth(textWidth - row.nameWidth - kWithdrawCellRowGap);
        // The block captures `above` and `gap` by reference, and both change at the end of the
        // pass, so it has to run before that to see this row's values.
        row.name->remakeConstraints([&](ui::ConstraintMaker& make) {
            make.left().equalToSuperview().offset(noticecard::kCardInset);
            make.top().equalTo(above, ui::LayoutAttribute::Bottom).offset(gap);
        });
        row.value->remakeConstraints([&](ui::ConstraintMaker& make) {
            make.left().equalTo(row.name, ui::LayoutAttribute::Right).offset(kWithdrawCellRowGap);
            make.right().equalToSuperview().offset(-noticecard::kCardInset);
            // Aligning the tops keeps the name beside the first line of a value that wraps.
            make.top().equalTo(row.name, ui::LayoutAttribute::Top);
        });
        // The next row hangs from the value and not the name, because the value is the one that
        // may grow to several lines.
        above = row.value;
        gap = kWithdrawCellRowGap;
    }
    setNeedsLayout();
}

} // namespace kvr
