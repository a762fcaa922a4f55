/*
 * Shows the state of a voice recording as a picture and a hint, driven by setPhase(). Phase 0
 * creates a repeating timer whose ticks read the recorder's peak power, turn it into a linear
 * level and pick a picture for it. Later phases resume, suspend or drop that same timer, so phase
 * 0 has to come first for the picture to move.
 */
#include "ZazInputAudioRecordIndicatorView.h"

#include "Resources/LocalizedString.h"
#include "services/im/ChatClient.h"

#include <cmath>

namespace kvr {
namespace {

constexpr const char* kRecordUpCancelKey = "message.toolBar.record.upCancel";
constexpr const char* kRecordLoosenCancelKey = "message.toolBar.record.loosenCancel";

} // namespace

ZazInputAudioRecordIndicatorView::ZazInputAudioRecordIndicatorView()
    : ui::View({0, 0, kSide, kSide}), recordAnimationView_(std::make_shared<ui::ImageView>()),
      tipLabel_(std::make_shared<ui::Label>())
{
    // The translucent background is a sibling of the picture and the label, not their parent, so
    // its alpha does not fade them.
    auto background = std::make_shared<ui::View>(bounds());
    background->setBackgroundColor(ui::Color::grayColor());
    background->setCornerRadius(5);
    background->setClipsToBounds(true);
    background->setAlpha(0.6);
    addSubview(background);

    recordAnimationView_->setFrame({10, 0, kSide - 20, kSide - 10});
    recordAnimationView_->setImage(ui::Image::named("VoiceSearchFeedback001"));
    addSubview(recordAnimationView_);

    tipLabel_->setFrame({5, kSide - 30, kSide - 10, 25});
    tipLabel_->setFont(ui::Font::systemFont(13));
    tipLabel_->setTextColor(ui::Color::whiteColor());
    tipLabel_->setTextAlignment(ui::TextAlignment::Center);
    tipLabel_->setCornerRadius(5);
    tipLabel_->setClipsToBounds(true);
    tipLabel_->setText(localizedString(kRecordUpCancelKey));
    addSubview(tipLabel_);
    // Starts in the idle state without a timer. Phase 0 would not work here, as it calls
    // shared_from_this().
    setPhase(3);
}

ZazInputAudioRecordIndicatorView::~ZazInputAudioRecordIndicatorView()
{
    if (timer_)
        timer_->cancel();
}

void ZazInputAudioRecordIndicatorView::setPhase(long phase)
{
    switch (phase) {
    case 0: {
        tipLabel_->setText(localizedString(kRecordUpCancelKey));
        tipLabel_->setBackgroundColor(ui::Color::clearColor());
        // A second start without an end in between must not leave the old timer ticking beside the
        // new one.
        if (timer_)
            timer_->cancel();
        // The timer is held by this view, so its handler takes a weak pointer; a strong one would
        // form a cycle and the destructor would never run.
        std::weak_ptr<ZazInputAudioRecordIndicatorView> weakSelf =
            std::static_pointer_cast<ZazInputAudioRecordIndicatorView>(shared_from_this());
        timer_ = gcd::Timer::create(kTickSeconds, kTickSeconds, [weakSelf] {
            if (const auto self = weakSelf.lock())
                self->setVoiceImage();
        });
        timer_->resume();
        break;
    }
    case 1:
        // Undoes the red hint of phase 2. The cancel picture goes away with the next tick.
        tipLabel_->setText(localizedString(kRecordUpCancelKey));
        tipLabel_->setBackgroundColor(ui::Color::clearColor());
        if (timer_)
            timer_->resume();
        break;
    case 2:
        tipLabel_->setText(localizedString(kRecordLoosenCancelKey));
        tipLabel_->setBackgroundColor(ui::Color::redColor());
        recordAnimationView_->setImage(ui::Image::named("chat_mic_cancel"));
        // Without the pause, the next tick would replace the cancel picture with a loudness
        // picture.
        if (timer_)
            timer_->suspend();
        break;
    default:
        tipLabel_->setText(localizedString(kRecordUpCancelKey));
        if (timer_)
            timer_->cancel();
        timer_.reset();
        break;
    }
}

const char* ZazInputAudioRecordIndicatorView::voiceImageName(double level)
{
    static constexpr std::pair<double, const char*> kLoudnessPictures[] = {
        {0.15, "VoiceSearchFeedback001"}, {0.30, "VoiceSearchFeedback002"}, {0.45, "VoiceSearchFeedback003"},
        {0.55, "VoiceSearchFeedback004"}, {0.60, "VoiceSearchFeedback005"}, {0.75, "VoiceSearchFeedback006"},
    };
    // The first bound that fits wins, so the table must stay in ascending order. A level of 0.30
    // gives picture 002, 0.31 gives 003, and anything above 0.75 falls through to 007.
    for (const auto& [bound, name] : kLoudnessPictures) {
        if (level <= bound)
            return name;
    }
    return "VoiceSearchFeedback007";
}

void ZazInputAudioRecordIndicatorView::setVoiceImage()
{
    recordAnimationView_->setImage(ui::Image::named("VoiceSearchFeedback001"));
    const double peak = svc::im::ChatClient::sharedClient().mediaManager().recordPeakPower();
    // Converts decibels to linear amplitude: 0 gives 1 and picture 007, -6 gives about 0.50 and
    // picture 004, -20 gives 0.1 and picture 001.
    double level = std::pow(10.0, 0.05 * peak);
    if (!std::isfinite(level))
        level = 0; // a recorder that reports no usable power counts as silent
    recordAnimationView_->setImage(ui::Image::named(voiceImageName(level)));
}

} // namespace kvr
