#pragma once
// The 140-point square in the middle of the chat screen while a voice message records: a
// microphone picture that follows the recorder's loudness and a hint to slide up to cancel, or,
// once the finger left the record button, to let go to cancel (on red, with the cancel picture).
// Phases are the input view's: 0 start (a 0.05-s timer starts), 1 recording (ticks resume),
// 2 cancelling (ticks pause), 3 end (the timer stops).
#include "ui/ImageView.h"
#include "ui/Label.h"

#include "dispatch/Timer.h"

#include <memory>

namespace kvr {

class ZazInputAudioRecordIndicatorView : public ui::View {
public:
    static constexpr double kSide = 140;
    static constexpr double kTickSeconds = 0.05;

    ZazInputAudioRecordIndicatorView();
    ~ZazInputAudioRecordIndicatorView() override;

    void setPhase(long phase);
    double recordTime() const { return recordTime_; }
    void setRecordTime(double seconds) { recordTime_ = seconds; }
    /// The timer's tick: the picture of the recorder's loudness now.
    void setVoiceImage();
    /// The picture for a linear loudness of 0 to 1: each bound takes the lower picture.
    static const char* voiceImageName(double level);

    const ui::ImageViewPtr& recordAnimationView() const { return recordAnimationView_; }
    const ui::LabelPtr& tipLabel() const { return tipLabel_; }

private:
    double recordTime_ = 0;
    ui::ImageViewPtr recordAnimationView_;
    ui::LabelPtr tipLabel_;
    std::shared_ptr<gcd::Timer> timer_;
};

} // namespace kvr
