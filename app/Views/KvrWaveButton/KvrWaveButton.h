#pragma once
// A small round image button that, while it waits, sends out rings: every `timeInterval` display
// frames a ring starts on its outline and grows to 13 times its size while fading from 0.3 to 0
// over `waveDuration` seconds (ease-out), then leaves. A second `StartWave` keeps the one display
// link, so a single `StopWave` always stops the rings; rings already sent finish.
#include "ui/Button.h"
#include "ui/Color.h"
#include "ui/DisplayLink.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kvr {

class KvrWaveButton : public ui::Button {
public:
    static constexpr double kSide = 30;
    static constexpr double kRingScale = 13;
    static constexpr double kRingOpacity = 0.3;
    static constexpr const char* kRingAnimationKey = "wave";

    /// `initWithType:Image:`: the named image, tinted white.
    KvrWaveButton(std::uint8_t type, const std::string& imageName);
    /// `initWithType:`: 30 x 30, centred across the screen, its top 80 above the first window's middle.
    explicit KvrWaveButton(std::uint8_t type);
    ~KvrWaveButton() override;

    std::uint8_t myButtonType = 0;
    ui::Color borderColor = ui::Color::rgb(0, 185, 239);
    double borderSize = 0;
    int timeInterval = 45;
    double waveDuration = 4;

    void StartWave();
    void StopWave();
    bool isWaving() const { return waveTimer_ != nullptr; }
    /// One ring on the superview, over everything in it.
    void waveAnimate();
    void updateMaskToBounds(ui::Rect bounds);
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::DisplayLink> waveTimer_;
    int framesSinceRing_ = 0;
};

} // namespace kvr
