/*
 * Checks what a message cell shows around its bubble: spinner, retry button, unplayed dot and read
 * label, and where each one sits. A message goes into a model, the model is measured, and the cell
 * is refreshed from it and laid out; the tests then read the subviews. Positions are compared with
 * the bubble's own frame, so they hold for any bubble size. The row that shows a time is checked
 * in the same way.
 */
#include "ChatSessionTest.h"

#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionCell/ZazMessageCell.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionCell/ZazSessionTimestampCell.h"
#include "Vender/CloudMessage/ZazKit/Classes/Sections/Session/View/SessionContentView/ZazSessionUnknowContentView.h"

#include <gmock/gmock.h>

namespace kvr::test {
namespace {

using svc::im::AttachmentDownloadState;
using svc::im::DeliveryState;
using svc::im::MessageType;

// Switches off the dot on unplayed voices and leaves the other questions unanswered.
struct QuietVoices : ZazSessionConfig {
    std::optional<bool> disableAudioPlayedStatusIcon() const override { return true; }
};

// Names a view class that does not exist, which forces the cell to use its fallback view.
struct UnmakeableLayout : ZazCellLayoutConfig {
    std::optional<std::string> cellContent(const ZazMessageModel&) override { return "NoSuchContentView"; }
};

class ZazMessageCellTest : public ChatSessionTest {
protected:
    /// A cell of 375 x 100 showing the message.
    std::shared_ptr<ZazMessageCell> cellFor(const svc::im::MessagePtr& message, std::shared_ptr<ZazSessionConfig> config = nullptr,
                                            std::shared_ptr<ZazCellLayoutConfig> layout = nullptr)
    {
        auto model = ZazMessageModel::initWithMessage(message);
        // Config and layout are set before measuring, because the model caches its measurements
        // and an unforced second call would keep the old ones.
        model->setSessionConfig(std::move(config));
        model->setLayoutConfig(std::move(layout));
        // The width is the same as that of the frame given to the cell below, so the cached size
        // fits the row.
        model->calculateContent(375, false);
        auto cell = std::make_shared<ZazMessageCell>();
        cell->setFrame({0, 0, 375, 100});
        cell->refreshData(model);
        // Layout is run by hand after the refresh. The marks are placed relative to the bubble, so
        // their frames mean nothing before this call.
        cell->layoutSubviews();
        return cell;
    }

    // Text is set for all kinds, but only audio and image get an object. Delivery, download and
    // read states keep their defaults until the test sets them.
    static svc::im::MessagePtr messageOf(MessageType kind, bool outgoing, svc::im::SessionType session = svc::im::SessionType::P2P)
    {
        auto message = std::make_shared<svc::im::Message>();
        message->messageId = "m1";
        message->messageType = kind;
        message->isOutgoingMsg = outgoing;
        message->session = {"s", session};
        message->text = "hi";
        if (kind == MessageType::Audio) {
            auto audio = std::make_shared<svc::im::AudioObject>();
            audio->durationMs = 3000;
            message->messageObject = audio;
        } else if (kind == MessageType::Image) {
            message->messageObject = std::make_shared<svc::im::ImageObject>();
        }
        return message;
    }
};

TEST_F(ZazMessageCellTest, TheMarksFollowDirectionKindDeliveryDownloadAndPlayedState)
{
    // The fields up to quietVoices are the input; spinner, retry, dot and mark are what the cell
    // must show for it.
    struct Case {
        const char* name;
        MessageType kind;
        bool outgoing;
        svc::im::SessionType session;
        DeliveryState delivery;
        AttachmentDownloadState download;
        bool played;
        bool read;
        bool quietVoices;
        bool spinner, retry, dot;
        const char* mark; // "" hidden
    };
    using S = svc::im::SessionType;
    const auto P2P = S::P2P;
    const auto D = DeliveryState::Delivered;
    const auto OK = AttachmentDownloadState::Downloaded;
    // A spinner stands for sending or downloading, and a retry button for a failure of either. The
    // read label needs an outgoing, delivered, person-to-person message, so the team row shows
    // none although it is marked read. The dot needs an incoming voice that is downloaded,
    // unplayed and not switched off; each voice row without a dot breaks one of these conditions.
    const Case cases[] = {
        {"sending", MessageType::Text, true, P2P, DeliveryState::Delivering, OK, false, false, false, true, false, false, ""},
        {"send failed", MessageType::Text, true, P2P, DeliveryState::Failed, OK, false, false, false, false, true, false, ""},
        {"delivered", MessageType::Text, true, P2P, D, OK, false, false, false, false, false, false, "送达"},
        {"read by the peer", MessageType::Text, true, P2P, D, OK, false, true, false, false, false, false, "已读"},
        {"team chat", MessageType::Text, true, S::Team, D, OK, false, true, false, false, false, false, ""},
        {"incoming text", MessageType::Text, false, P2P, D, OK, false, false, false, false, false, false, ""},
        {"picture downloading", MessageType::Image, false, P2P, D, AttachmentDownloadState::Downloading, false, false, false, true,
         false, false, ""},
        {"picture failed", MessageType::Image, false, P2P, D, AttachmentDownloadState::Failed, false, false, false, false, true,
         false, ""},
        {"voice unplayed", MessageType::Audio, false, P2P, D, OK, false, false, false, false, false, true, ""},
        {"voice played", MessageType::Audio, false, P2P, D, OK, true, false, false, false, false, false, ""},
        {"voice not downloaded", MessageType::Audio, false, P2P, D, AttachmentDownloadState::NeedDownload, false, false, false,
         false, false, false, ""},
        {"voice, dot switched off", MessageType::Audio, false, P2P, D, OK, false, false, true, false, false, false, ""},
        {"own voice", MessageType::Audio, true, P2P, D, OK, false, false, false, false, false, false, "送达"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto message = messageOf(c.kind, c.outgoing, c.session);
        // All states are set before the cell is built, since cellFor refreshes it only once.
        message->deliveryState = c.delivery;
        message->attachmentDownloadState = c.download;
        message->isPlayed = c.played;
        message->isRemoteRead = c.read;
        const auto cell = cellFor(message, c.quietVoices ? std::make_shared<QuietVoices>() : nullptr);
        EXPECT_EQ(cell->traningActivityIndicator()->isAnimating(), c.spinner);
        EXPECT_EQ(!cell->retryButton()->isHidden(), c.retry);
        EXPECT_EQ(!cell->audioPlayedIcon()->isHidden(), c.dot);
        // A hidden label counts as empty, so text left in it does not matter.
        EXPECT_EQ(cell->readLabel()->isHidden() ? "" : cell->readLabel()->text(), c.mark);
        const auto bubble = cell->bubbleView()->frame();
        if (c.dot)
            EXPECT_NEAR(cell->audioPlayedIcon()->frame().x(), bubble.maxX() + 10, 0.01);
        // The label is on the left of an outgoing bubble and ends 2 points before it. Its
        // background is green once the peer has read the message and orange while it is only
        // delivered.
        if (*c.mark) {
            EXPECT_NEAR(cell->readLabel()->frame().maxX(), bubble.x() - 2, 0.01);
            const ui::Color expected = c.read ? ui::Color{0.443, 0.773, 0.494, 1} : ui::Color{0.961, 0.651, 0.137, 1};
            EXPECT_EQ(cell->readLabel()->backgroundColor(), expected);
        }
        if (c.retry) {
            const double gap = c.kind == MessageType::Audio ? 13 : 10;
            // The mark lies on the free side of the bubble. For an outgoing message the centre is
            // 8 + 10 = 18 points left of it; for an incoming picture it is 10 + 10 = 20 points
            // right of it.
            EXPECT_NEAR(cell->retryButton()->center().x, c.outgoing ? bubble.x() - 8 - 10 : bubble.maxX() + gap + 10, 0.01);
            EXPECT_NEAR(cell->retryButton()->center().y, bubble.midY(), 0.01);
            // Whatever the bubble or the layout adds, a finger on the mark meets the mark.
            auto& content = *cell->contentView();
            // The hit test takes the content view's coordinates, which are also those of the
            // button's centre because the button is its direct subview. A view placed above the
            // button would take the touch and break the retry.
            EXPECT_EQ(content.hitTest(cell->retryButton()->center()), cell->retryButton().get());
            EXPECT_EQ(content.subviews().back(), cell->retryButton()) << "front-most";
        }
    }
}

TEST_F(ZazMessageCellTest, PlayingAVoiceHidesItsDotAndAKindWithoutAViewShowsTheUnknownView)
{
    auto message = messageOf(MessageType::Audio, false);
    const auto cell = cellFor(message);
    // Without a visible dot at the start, finding it hidden later would prove nothing.
    ASSERT_FALSE(cell->audioPlayedIcon()->isHidden());
    cell->startPlayingAudioUI();
    // The message itself is marked as played, not just the view, so a later refresh from the same
    // message keeps the dot away.
    EXPECT_TRUE(message->isPlayed);
    EXPECT_TRUE(cell->audioPlayedIcon()->isHidden());

    // Text normally has a view of its own; here the name given by the layout cannot be made, and
    // the bubble becomes the unknown view instead of null.
    const auto unknown = cellFor(messageOf(MessageType::Text, false), nullptr, std::make_shared<UnmakeableLayout>());
    EXPECT_NE(std::dynamic_pointer_cast<ZazSessionUnknowContentView>(unknown->bubbleView()), nullptr);
}

TEST_F(ZazMessageCellTest, ATimeRowCentresItsTextTwentyPointsFromTheTop)
{
    auto cell = std::make_shared<ZazSessionTimestampCell>();
    cell->setFrame({0, 0, 375, 40});
    cell->refreshData(std::make_shared<ZazTimestampModel>(kPinnedNow.timeIntervalSince1970()));
    cell->layoutSubviews();
    // Only the presence of a text is checked, not its wording.
    EXPECT_FALSE(cell->timeLabel()->text().empty());
    // Half of the 375-point row is 187.5.
    EXPECT_NEAR(cell->timeLabel()->center().x, 187.5, 0.01);
    EXPECT_NEAR(cell->timeLabel()->center().y, 20, 0.01);
    const auto label = cell->timeLabel()->frame();
    const auto background = cell->timeBGView()->frame();
    // The background reaches 7 points past the label on each side, hence 14 in width, and is 4
    // points higher than the label.
    EXPECT_NEAR(background.x(), label.x() - 7, 0.01);
    EXPECT_NEAR(background.width(), label.width() + 14, 0.01);
    EXPECT_NEAR(background.height(), label.height() + 4, 0.01);
}

} // namespace
} // namespace kvr::test
