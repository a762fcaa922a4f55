/*
 * Lays out, fills and drives a rating row. The constructor builds the entry layout, and the config
 * methods store an order model, fill in its rating and may then rearrange the same subviews for
 * reading or for finishing an order. Star touches run through starsSelectionChanged, which updates
 * totalScore, the level word and the owner, in that order; submitButtonAction later checks that
 * score before it hands out the text. The views hang on one another from top to bottom, so
 * changing one constraint moves those below it.
 */
#include "Views/CommentDetailTableViewCell/CommentDetailTableViewCell.h"

#include "KvrNestUtility.h"
#include "Resources/LocalizedString.h"
#include "Views/OrderViews/OrderViewText.h"

#include "foundation/Date.h"
#include "foundation/TextValue.h"
#include "ui/ConstraintMaker.h"
#include "ui/Screen.h"

#include <fmt/format.h>

#include <algorithm>

namespace kvr {
namespace {

const ui::Color kCommentCellTheme = ui::Color::rgb(0, 185, 239);
const ui::Color kCommentCellInert = ui::Color::hex(0xC6C6C6);
const ui::Color kCommentCellGrey = ui::Color::white(0.608);
constexpr double kCommentCellBlockWidth = 303;
constexpr const char* kChooseStarsFirst = "请先选择评分星级";
constexpr double kChooseStarsSeconds = 1.5;
constexpr double kCommentCellTextBoxHeight = 100;
constexpr double kCommentCellButtonHeight = 40;
constexpr ui::Size kCommentCellStarsSize{250, 40};

// Decides only how far the tag view is shifted left in the display layout: 20 on these two screen
// classes, 10 on others.
bool isSmallPhone()
{
    const auto sizeClass = ui::Screen::main().sizeClass();
    return sizeClass == ui::DeviceSizeClass::Inch3_5 || sizeClass == ui::DeviceSizeClass::Inch4;
}

} // namespace

CommentDetailTableViewCell::CommentDetailTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      commentStarRating(std::make_shared<RtStarRating>()),
      commentLevelLabel(std::make_shared<ui::Label>()),
      commentLevelArray{{"非常不满意", "不满意", "一般", "满意", "非常满意"}},
      rateTagView(std::make_shared<RateTagView>()),
      commentContentTextView(std::make_shared<ui::TextView>()),
      ratingContentLabel(std::make_shared<ui::Label>()),
      submitButton(std::make_shared<ui::Button>())
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;

    auto& stars = *commentStarRating;
    stars.maxRating = 5;
    stars.minRating = 1;
    stars.editable = true;
    // Matches the initial totalScore of 0, which submitButtonAction treats as "nothing chosen
    // yet".
    stars.setRating(0);
    stars.setDisplayMode(RtStarRating::Accurate);
    stars.setBackgroundColor(ui::Color::clearColor());
    stars.horizontalMargin = 12;
    stars.setStarImage(ui::Image::named("bignopick-1"));
    stars.setStarHighlightedImage(ui::Image::named("bigpick-1"));
    stars.setAccessibilityLabel("评分");
    // The stars belong to this cell, which outlives every touch on them.
    stars.setReturnBlock([this](float rating) { starsSelectionChanged(*commentStarRating, rating); });

    commentLevelLabel->setFont(ui::Font::systemFont(11));
    commentLevelLabel->setTextColor(kCommentCellGrey);

    rateTagView->setChooseTagBlock([this] { changeSubmitButtonState(); });

    auto& textBox = *commentContentTextView;
    textBox.setPlaceholder(kPlaceholder);
    textBox.placeholderColor = kCommentCellGrey;
    textBox.textColor = ui::Color::darkGrayColor();
    textBox.setFont(ui::Font::systemFont(12));
    textBox.textContainerInset = ui::EdgeInsets{12, 12, 12, 12};
    textBox.setBackgroundColor(ui::Color::white(0.973));
    textBox.setCornerRadius(5);
    textBox.setClipsToBounds(true);
    textBox.setBorderWidth(0.5);
    textBox.setBorderColor(ui::Color::white(0.898));
    textBox.returnKeyType = ui::ReturnKeyType::Done;
    textBox.setAccessibilityLabel("评价内容");

    // Stays hidden until showRating fills it, because in the entry layout it starts at the same
    // height as the text box.
    ratingContentLabel->setHidden(true);
    ratingContentLabel->setFont(ui::Font::systemFont(13));
    ratingContentLabel->setTextColor(ui::Color::white(0.29));
    ratingContentLabel->setTextAlignment(ui::TextAlignment::Center);
    ratingContentLabel->setNumberOfLines(0);
    ratingContentLabel->setPreferredMaxLayoutWidth(kCommentCellBlockWidth);

    submitButton->setTitle(localizedString("Submit"));
    submitButton->titleLabel()->setFont(ui::Font::systemFont(15));
    submitButton->setCornerRadius(5);
    submitButton->setClipsToBounds(true);
    // Only greys the button. It still takes taps, which lets submitButtonAction show the hint to
    // choose stars first.
    enableSubmit(false);
    submitButton->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { submitButtonAction(); });

    // The parts must be in the content view before buildEntryLayout runs, since its constraints
    // refer to the superview and to sibling views.
    for (const std::shared_ptr<ui::View>& part : std::initializer_list<std::shared_ptr<ui::View>>{
             commentStarRating, commentLevelLabel, rateTagView, commentContentTextView, ratingContentLabel, submitButton})
        contentView()->addSubview(part);
    buildEntryLayout();
}

// The text box hangs on the level label, not on the tag view, so the tag view, which has height 0
// here, has no influence on what lies below. The display layout changes that dependency.
void CommentDetailTableViewCell::buildEntryLayout()
{
    commentStarRating->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(10);
        make.centerX().equalToSuperview();
        make.size().equalTo(kCommentCellStarsSize);
    });
    commentLevelLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(commentStarRating, ui::LayoutAttribute::Bottom).offset(5);
        make.centerX().equalToSuperview();
        make.height().equalTo(20);
    });
    rateTagView->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(commentLevelLabel, ui::LayoutAttribute::Bottom).offset(15);
        make.centerX().equalToSuperview().offset(-10);
        make.size().equalTo(ui::Size{kCommentCellBlockWidth, 0});
    });
    commentContentTextView->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(commentLevelLabel, ui::LayoutAttribute::Bottom).offset(30);
        make.centerX().equalToSuperview();
        make.size().equalTo(ui::Size{kCommentCellBlockWidth, kCommentCellTextBoxHeight});
    });
    ratingContentLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(commentLevelLabel, ui::LayoutAttribute::Bottom).offset(30);
        make.centerX().equalToSuperview();
        make.width().equalTo(kCommentCellBlockWidth);
    });
    // Position and width both follow the text box, so the button moves with it whenever the box is
    // given new constraints.
    submitButton->makeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(commentContentTextView, ui::LayoutAttribute::Bottom).offset(10);
        make.centerX().width().equalTo(commentContentTextView);
        make.height().equalTo(kCommentCellButtonHeight);
    });
}

// Changes the colour only; whether the button reacts to taps is decided separately in
// changeSubmitButtonState.
void CommentDetailTableViewCell::enableSubmit(bool enabled)
{
    submitButton->setBackgroundColor(enabled ? kCommentCellTheme : kCommentCellInert);
}

// ---- Filling ----

void CommentDetailTableViewCell::showRating(const std::optional<std::string>& content, const std::optional<std::string>& score)
{
    // Happens for every origin, including entry. There the label shares its place with the text
    // box until a star choice hides it again.
    ratingContentLabel->setHidden(false);
    ratingContentLabel->setText(content.value_or(""));
    // This method does not write totalScore, so a stored rating shown here is not by itself a
    // choice that can be submitted.
    const float stored = ns::TextValue::floatValue(score.value_or(""));
    if (stored > 0)
        commentStarRating->setRating(stored);
}

// A null model counts as a rating without text or score: the label is emptied and the stars stay
// as they were. The switch to the display layout goes one way, since buildEntryLayout runs only in
// the constructor; a cell shown read-only should not be reused for entry.
void CommentDetailTableViewCell::configWithPlayOrderViewModel(const std::shared_ptr<PlayOrderViewModel>& model, unsigned origin)
{
    playOrderViewModel = model;
    showRating(model ? model->rate_content : std::nullopt, model ? model->rate_score : std::nullopt);
    if (origin == kBuyerDisplayOrigin)
        switchToDisplayLayout(model ? model->use_rate_tag : std::vector<std::string>{});
}

// Writes to the same label and stars as the buyer's version, so if both are called on one cell,
// the later call decides the text shown.
void CommentDetailTableViewCell::configWithGodPlayOrderViewModel(const std::shared_ptr<GodPlayOrderViewModel>& model,
                                                                 unsigned origin)
{
    godPlayOrderViewModel = model;
    showRating(model ? model->god_rate_content : std::nullopt, model ? model->god_rate_score : std::nullopt);
    if (origin == kGodDisplayOrigin)
        switchToDisplayLayout(model ? model->god_rate_tag : std::vector<std::string>{});
}

// Rebuilds the constraints instead of adding to them, because the entry layout tied the tag view
// to the level label and gave it height 0; both sets together would conflict. A positive
// `leftShift` moves the view left, hence the minus sign.
void CommentDetailTableViewCell::placeTagViewUnderStars(double leftShift, double height)
{
    rateTagView->remakeConstraints([this, leftShift, height](ui::ConstraintMaker& make) {
        make.top().equalTo(commentStarRating, ui::LayoutAttribute::Bottom).offset(15);
        make.centerX().equalToSuperview().offset(-leftShift);
        make.size().equalTo(ui::Size{kCommentCellBlockWidth, height});
    });
}

void CommentDetailTableViewCell::switchToDisplayLayout(const std::vector<std::string>& tags)
{
    // The height counts even though the view is hidden, because the text box below hangs on it.
    // With 3 tags the height is 19 and the box starts 15 + 19 + 50 = 84 under the stars; with 4
    // tags it is 50 and the box starts at 115.
    placeTagViewUnderStars(isSmallPhone() ? 20 : 10, tags.size() < 4 ? 19 : 50);
    rateTagView->setHidden(true);
    ratingContentLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(commentStarRating, ui::LayoutAttribute::Bottom).offset(20);
        make.centerX().equalToSuperview();
        make.width().equalTo(kCommentCellBlockWidth);
    });
    rateTagView->configUIShow(tags);
    commentContentTextView->setHidden(true);
    submitButton->setHidden(true);
    // A hidden view still takes part in layout, so the box is also shrunk to height 0; otherwise
    // it would keep its 100 points of space.
    commentContentTextView->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(rateTagView, ui::LayoutAttribute::Bottom).offset(50);
        make.centerX().equalToSuperview();
        make.size().equalTo(ui::Size{kCommentCellBlockWidth, 0});
    });
    // Flattened for the same reason as the text box. The button must keep hanging on the box, as
    // its width is taken from there.
    submitButton->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.top().equalTo(commentContentTextView, ui::LayoutAttribute::Bottom).offset(10);
        make.centerX().width().equalTo(commentContentTextView);
        make.height().equalTo(0.0);
    });
}

void CommentDetailTableViewCell::configCanFinishOrderStatusWithPlayOrderViewModel(const std::shared_ptr<PlayOrderViewModel>& model)
{
    playOrderViewModel = model;
    commentStarRating->setHidden(true);
    commentLevelLabel->setHidden(true);
    ratingContentLabel->setHidden(true);
    submitButton->setTitle(kFinishOrderTitle);
    // A null model or a missing begin time passes an empty string on. If no date comes back,
    // `ahead` is false and the button takes the place near the middle.
    const auto begin = orderview::beginTimeOf(model ? model->beginTime.value_or("") : std::string());
    const bool ahead = begin && *begin > ns::Date::now();
    // The new constraints free the button from the text box, so it is placed by the cell alone and
    // needs its own full size.
    submitButton->remakeConstraints([ahead](ui::ConstraintMaker& make) {
        make.centerX().equalToSuperview();
        make.size().equalTo(ui::Size{kCommentCellBlockWidth, kCommentCellButtonHeight});
        if (ahead)
            make.bottom().equalToSuperview();
        else
            make.centerY().equalToSuperview().offset(-20);
    });
}

void CommentDetailTableViewCell::hiddenCommentStarRatingWith(bool hidden) { commentStarRating->setHidden(hidden); }

void CommentDetailTableViewCell::hiddenCommentConfirmButtonAndShensuButtonWith(bool hidden) { submitButton->setHidden(hidden); }

void CommentDetailTableViewCell::textViewResignFirstResponder() { commentContentTextView->resignFirstResponder(); }

// ---- Choosing and submitting ----

void CommentDetailTableViewCell::starsSelectionChanged(RtStarRating&, float rating)
{
    // The first star choice clears away a stored rating's text and collapses the tag view. Setting
    // mustChooseTag does not disable the button here: only changeSubmitButtonState reads the flag,
    // and that runs when the tag view reports a choice.
    if (rating > 0) {
        mustChooseTag = true;
        rateTagView->setHidden(true);
        ratingContentLabel->setHidden(true);
        placeTagViewUnderStars(0, 0);
        enableSubmit(true);
    }
    // Rounds to one decimal before dropping the fraction, so a float just short of a whole star
    // still counts as that star: 3.96 becomes "4.0" and then 4, while 3.7 becomes 3.
    totalScore = static_cast<unsigned>(ns::TextValue::intValue(fmt::format("{:.1f}", rating)));
    // Runs before the callback so that the level word already fits the score when the owner
    // reacts. The callback is also run for a score of 0.
    calculateGameRating();
    if (commentLevelChangeActionBlock)
        commentLevelChangeActionBlock(totalScore);
}

void CommentDetailTableViewCell::calculateGameRating()
{
    // Without this return, 0 - 1 would wrap around in the unsigned index and at() would throw.
    if (totalScore == 0)
        return;
    // Scores start at 1 and indexes at 0: a score of 4 picks index 3, "满意". Anything above 5 is
    // capped to the last word.
    commentLevelLabel->setText(commentLevelArray.at(std::min<size_t>(totalScore, commentLevelArray.size()) - 1));
}

// Until a star choice sets mustChooseTag the button stays active whatever the tags are. Touch
// handling and opacity change together here, while the background colour is left to enableSubmit.
void CommentDetailTableViewCell::changeSubmitButtonState()
{
    const bool active = !mustChooseTag || !rateTagView->selectArr.empty();
    submitButton->setUserInteractionEnabled(active);
    submitButton->setAlpha(active ? 1.0 : 0.5);
}

void CommentDetailTableViewCell::submitButtonAction()
{
    // Stops before the owner's callback, so an unrated order never reaches it from here.
    if (totalScore == 0) {
        KvrNestUtility::showTextHudInView(this, true, kChooseStarsFirst, kChooseStarsSeconds);
        return;
    }
    // Only the text is handed over, and it may be empty. The owner has to keep the score it last
    // received through commentLevelChangeActionBlock.
    if (submitButtonActionBlock)
        submitButtonActionBlock(commentContentTextView->text());
}

} // namespace kvr
