/*
 * Lays out and fills the rows for requests to join a group and for invitations to one. Both
 * constructors use the same helpers to place the time line, the card, its thin rules and its foot.
 * The alternative faces of a foot share one strip of the card, so no constraint changes when a
 * notice is answered. Each configuration reads the status code and sets the visibility of every
 * one of those views, which both picks the face and wipes what a reused row showed before.
 */
#include "Views/NoticeViews/KvrGroupNoticeCells.h"

#include "Views/NoticeViews/NoticeCardStyle.h"

#include "ui/ConstraintMaker.h"

#include <array>

namespace kvr {
namespace {

constexpr double kGroupNoticeAvatarSide = 50;
constexpr double kGroupNoticeAnswerHeight = 40;
constexpr double kGroupNoticeLineInset = 5;

std::shared_ptr<ui::Button> groupNoticeButton(const std::string& title, const ui::Color& colour)
{
    auto button = std::make_shared<ui::Button>();
    button->setTitle(title);
    button->setTitleColor(colour);
    button->titleLabel()->setFont(ui::Font::systemFont(14));
    return button;
}

// Clipping is what makes the corner radius cut the picture itself. The radius decides the shape:
// half of the 50-point side, 25, gives the round group picture, and 5 gives the applicant's avatar
// soft corners.
std::shared_ptr<ui::ImageView> groupNoticePicture(double radius)
{
    auto view = std::make_shared<ui::ImageView>();
    view->setCornerRadius(radius);
    view->setClipsToBounds(true);
    return view;
}

/// The time line at the row's top and the card below it, 12 in from the sides.
void placeGroupNoticeCard(const ui::LabelPtr& time, const std::shared_ptr<ui::View>& card, double cardHeight)
{
    time->makeConstraints([](ui::ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.height().equalTo(noticecard::kTimeLineHeight);
    });
    card->makeConstraints([&](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(noticecard::kCardInset);
        make.right().equalToSuperview().offset(-noticecard::kCardInset);
        // The card hangs from the time line and has a fixed height, so a caller must pick one that
        // fits in the row's height less the time line's 40.
        make.top().equalTo(time, ui::LayoutAttribute::Bottom);
        make.height().equalTo(cardHeight);
    });
}

/// The foot of a card under `line`: the two answer buttons split by the short rule.
void placeGroupNoticeAnswers(const std::shared_ptr<ui::View>& line, const std::shared_ptr<ui::View>& split,
                             const std::shared_ptr<ui::Button>& approve, const std::shared_ptr<ui::Button>& reject)
{
    // The short rule stays 5 clear of the strip at both ends: it starts 5 below `line` and is 40 -
    // 2 × 5 = 30 high.
    split->makeConstraints([&](ui::ConstraintMaker& make) {
        make.centerX().equalToSuperview();
        make.top().equalTo(line, ui::LayoutAttribute::Bottom).offset(kGroupNoticeLineInset);
        make.width().equalTo(0.5);
        make.height().equalTo(kGroupNoticeAnswerHeight - 2 * kGroupNoticeLineInset);
    });
    // The buttons have no width of their own. Each runs from a card edge to the rule, and as the
    // rule is centred, both come out equally wide at any card width.
    approve->makeConstraints([&](ui::ConstraintMaker& make) {
        make.left().equalToSuperview();
        make.right().equalTo(split, ui::LayoutAttribute::Left);
        make.top().equalTo(line, ui::LayoutAttribute::Bottom);
        make.height().equalTo(kGroupNoticeAnswerHeight);
    });
    reject->makeConstraints([&](ui::ConstraintMaker& make) {
        make.left().equalTo(split, ui::LayoutAttribute::Right);
        make.right().equalToSuperview();
        make.top().equalTo(line, ui::LayoutAttribute::Bottom);
        make.height().equalTo(kGroupNoticeAnswerHeight);
    });
}

/// A full-width line of the card's foot under `line`.
void placeGroupNoticeFootLine(const std::shared_ptr<ui::View>& view, const std::shared_ptr<ui::View>& line)
{
    // This is the same 40-high strip that the answer buttons fill, so a view placed here covers
    // them. The configuration must therefore hide one or the other.
    view->makeConstraints([&](ui::ConstraintMaker& make) {
        make.left().right().equalToSuperview();
        make.top().equalTo(line, ui::LayoutAttribute::Bottom);
        make.height().equalTo(kGroupNoticeAnswerHeight);
    });
}

// Draws a hairline `gap` below `above`, kept 5 short of the card's sides. Its half point counts
// towards the card's height, which the callers' sums have to include.
void placeGroupNoticeRule(const std::shared_ptr<ui::View>& line, const std::shared_ptr<ui::View>& above, double gap)
{
    line->makeConstraints([&](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(kGroupNoticeLineInset);
        make.right().equalToSuperview().offset(-kGroupNoticeLineInset);
        make.top().equalTo(above, ui::LayoutAttribute::Bottom).offset(gap);
        make.height().equalTo(0.5);
    });
}

} // namespace

// ---- Join requests ----

KvrGroupApplyTableViewCell::KvrGroupApplyTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      timeLabel(noticecard::label(12, ui::Color::grayColor(), ui::TextAlignment::Center)),
      containerView(noticecard::card(ui::Color::whiteColor(), 5)),
      applyTitleLabel(noticecard::label(12, ui::Color::grayColor())),
      applyGroupNameLabel(noticecard::label(14, ui::Color::blackColor())),
      applyAvatarImageView(groupNoticePicture(5)),
      applyNickNameLabel(noticecard::label(14, ui::Color::blackColor())),
      applyContentLabel(noticecard::label(12, ui::Color::grayColor())),
      approveButton(groupNoticeButton("同意", noticecard::themeColor())),
      rejectButton(groupNoticeButton("拒绝", ui::Color::grayColor())),
      applyStatusLabel(noticecard::label(14, ui::Color::grayColor(), ui::TextAlignment::Center)),
      verticalLine(noticecard::rule()),
      topHorizontalLine(noticecard::rule()),
      bottomHorizontalLine(noticecard::rule())
{
    // The static parts are set here once: the caption and the line limit do not depend on the
    // notice, so the configuration leaves them alone.
    noticecard::styleRow(*this);
    applyTitleLabel->setText("申请加入的群:");
    applyContentLabel->setNumberOfLines(2);
    // A new row starts with the open face; the configuration then sets this flag both ways.
    applyStatusLabel->setHidden(true);
    contentView()->addSubview(timeLabel);
    contentView()->addSubview(containerView);
    // The views join the card before any constraint is made, since those below refer to the card
    // as superview and to each other. The status line comes last and so lies above the buttons
    // whose strip it shares.
    for (const auto& view : std::array<std::shared_ptr<ui::View>, 11>{
             applyTitleLabel, applyGroupNameLabel, topHorizontalLine, applyAvatarImageView, applyNickNameLabel, applyContentLabel,
             bottomHorizontalLine, verticalLine, approveButton, rejectButton, applyStatusLabel})
        containerView->addSubview(view);

    // The card takes the rest of the row, 195 - 40 = 155. The parts add up to exactly that: a 40
    // caption line, a 0.5 rule, 12 + 50 + 12 around the avatar, another 0.5 rule and the 40 foot.
    // Changing one of these heights means changing `kRowHeight` too.
    placeGroupNoticeCard(timeLabel, containerView, kRowHeight - noticecard::kTimeLineHeight);
    // No right edge or width is given, so the caption is as wide as its text, and the group name
    // beside it starts 12 after that.
    applyTitleLabel->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(noticecard::kCardInset);
        make.top().equalToSuperview();
        make.height().equalTo(kGroupNoticeAnswerHeight);
    });
    applyGroupNameLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(applyTitleLabel, ui::LayoutAttribute::Right).offset(noticecard::kCardInset);
        make.right().equalToSuperview().offset(-noticecard::kCardInset);
        make.top().equalToSuperview();
        make.height().equalTo(kGroupNoticeAnswerHeight);
    });
    // The caption line already fills its 40 points, so the rule follows it with no gap.
    placeGroupNoticeRule(topHorizontalLine, applyTitleLabel, 0);
    applyAvatarImageView->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(noticecard::kCardInset);
        make.top().equalTo(topHorizontalLine, ui::LayoutAttribute::Bottom).offset(noticecard::kCardInset);
        make.size().equalTo(ui::Size{kGroupNoticeAvatarSide, kGroupNoticeAvatarSide});
    });
    // The nickname takes the upper 25 of the avatar's 50 points and the message the lower 25, so
    // the two meet in the middle without overlapping.
    applyNickNameLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(applyAvatarImageView, ui::LayoutAttribute::Right).offset(noticecard::kCardInset);
        make.top().equalTo(applyAvatarImageView, ui::LayoutAttribute::Top);
        make.right().equalToSuperview().offset(-noticecard::kCardInset);
        make.height().equalTo(25);
    });
    applyContentLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(applyAvatarImageView, ui::LayoutAttribute::Right).offset(noticecard::kCardInset);
        make.bottom().equalTo(applyAvatarImageView, ui::LayoutAttribute::Bottom);
        make.right().equalToSuperview().offset(-noticecard::kCardInset);
        make.height().equalTo(25);
    });
    // The lower rule hangs from the avatar and not from the message, so the length of the message
    // cannot move the foot.
    placeGroupNoticeRule(bottomHorizontalLine, applyAvatarImageView, noticecard::kCardInset);
    placeGroupNoticeAnswers(bottomHorizontalLine, verticalLine, approveButton, rejectButton);
    placeGroupNoticeFootLine(applyStatusLabel, bottomHorizontalLine);
}

// Copies the applicant's and the group's texts into the row, then chooses the face of the foot
// from the status code.
void KvrGroupApplyTableViewCell::configWithViewModel(const std::shared_ptr<KvrMessageGroupApplyViewModel>& model)
{
    if (!model)
        return;
    noticecard::loadPicture(*applyAvatarImageView, model->applyAvatarUrl);
    applyNickNameLabel->setText(model->applyNickNameText);
    applyContentLabel->setText(model->applyContentText);
    applyGroupNameLabel->setText(model->applyGroupNameText);
    timeLabel->setText(model->showTimeText);
    // A missing status becomes an empty string, which matches neither code and so leaves the
    // request open.
    const std::string status = model->applyStatusText.value_or("");
    // "1001" stands for approved and "1002" for refused. Any other value keeps the buttons, so a
    // new answer code has to be added both here and in the text below.
    const bool answered = status == "1001" || status == "1002";
    applyStatusLabel->setText(status == "1001" ? "已同意" : status == "1002" ? "已拒绝" : "");
    // The four flags are set in both directions on each call. With "1002" the line shows "已拒绝" and
    // the buttons and their rule go; if the row is reused for an open request, the same lines
    // bring them back.
    applyStatusLabel->setHidden(!answered);
    verticalLine->setHidden(answered);
    approveButton->setHidden(answered);
    rejectButton->setHidden(answered);
}

// ---- Invitations ----

KvrInviteJoinGroupTableViewCell::KvrInviteJoinGroupTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)),
      timeLabel(noticecard::label(12, ui::Color::grayColor(), ui::TextAlignment::Center)),
      containerView(noticecard::card(ui::Color::whiteColor(), 5)),
      inviteGroupImageView(groupNoticePicture(kGroupNoticeAvatarSide / 2)),
      inviteContentLabel(noticecard::label(14, ui::Color::grayColor())),
      approveButton(groupNoticeButton("同意", noticecard::themeColor())),
      verticalLine(noticecard::rule()),
      horizontalLine(noticecard::rule()),
      rejectButton(groupNoticeButton("拒绝", ui::Color::grayColor())),
      inviteLabel(noticecard::label(14, ui::Color::grayColor(), ui::TextAlignment::Center)),
      joinGroupButton(groupNoticeButton("加入群组", ui::Color::grayColor()))
{
    noticecard::styleRow(*this);
    // An invitation's text may wrap to a second line; its label spans the picture's full 50
    // points, which leaves room for that.
    inviteContentLabel->setNumberOfLines(2);
    inviteLabel->setText("加入群组");
    contentView()->addSubview(timeLabel);
    contentView()->addSubview(containerView);
    for (const auto& view : std::array<std::shared_ptr<ui::View>, 8>{inviteGroupImageView, inviteContentLabel, horizontalLine,
                                                                     verticalLine, approveButton, rejectButton, inviteLabel,
                                                                     joinGroupButton})
        containerView->addSubview(view);

    // The height is the sum of the parts: 12 + 50 + 12 around the picture, the 0.5 rule and the 40
    // foot give 114.5. With the time line's 40 that makes 154.5 of the row's 155.
    placeGroupNoticeCard(timeLabel, containerView, 114.5);
    inviteGroupImageView->makeConstraints([](ui::ConstraintMaker& make) {
        make.left().top().equalToSuperview().offset(noticecard::kCardInset);
        make.size().equalTo(ui::Size{kGroupNoticeAvatarSide, kGroupNoticeAvatarSide});
    });
    // Pinned to the picture at top and bottom, the text keeps the picture's height however long it
    // is, so the rule below can hang from the picture alone.
    inviteContentLabel->makeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalTo(inviteGroupImageView, ui::LayoutAttribute::Right).offset(noticecard::kCardInset);
        make.top().equalTo(inviteGroupImageView, ui::LayoutAttribute::Top);
        make.bottom().equalTo(inviteGroupImageView, ui::LayoutAttribute::Bottom);
        make.right().equalToSuperview().offset(-noticecard::kCardInset);
    });
    placeGroupNoticeRule(horizontalLine, inviteGroupImageView, noticecard::kCardInset);
    placeGroupNoticeAnswers(horizontalLine, verticalLine, approveButton, rejectButton);
    // The foot has three faces in one strip: the answer buttons, the result line and the join
    // button. None is hidden at construction, so a row has to be configured before it is shown.
    placeGroupNoticeFootLine(inviteLabel, horizontalLine);
    placeGroupNoticeFootLine(joinGroupButton, horizontalLine);
}

// Chooses the foot from two facts: whether the group's owner sent the invitation and whether it
// has been answered. Exactly one of the three faces is visible after a call with a model.
void KvrInviteJoinGroupTableViewCell::configWithViewModel(const std::shared_ptr<KvrMessageGroupInviteViewModel>& model)
{
    if (!model)
        return;
    timeLabel->setText(model->showTimeText);
    noticecard::loadPicture(*inviteGroupImageView, model->inviteAvatarUrl);
    inviteContentLabel->setText(model->inviteNameText);
    const std::string status = model->inviteStatusText.value_or("");
    // "3001" stands for accepted and "3002" for refused. These differ from the codes of a join
    // request, so the two rows cannot share the check.
    const bool answered = status == "3001" || status == "3002";
    // Just an owner's invitation can be answered in the row. From the owner with no status, the
    // two buttons and the rule between them show; from the owner with "3001", they give way to
    // "已同意".
    const bool open = model->isFromOwner && !answered;
    approveButton->setHidden(!open);
    rejectButton->setHidden(!open);
    verticalLine->setHidden(!open);
    // For an invitation from someone else the status plays no part: the join button shows even
    // with "3001", and the result line stays hidden.
    joinGroupButton->setHidden(model->isFromOwner);
    inviteLabel->setHidden(!model->isFromOwner || !answered);
    // The last text is a neutral filler for a status without an answer. The line is hidden in that
    // case, so setting it just clears the earlier answer from a reused row.
    inviteLabel->setText(status == "3001" ? "已同意" : status == "3002" ? "已拒绝" : "加入群组");
}

} // namespace kvr
