#pragma once
// The IM client's media: what its recorder hears. The recorder's current peak power is in decibels,
// 0 the loudest and -160 silence (nothing recording); the other side (tests, the shell) sets it.
namespace svc::im {

class MediaManager {
public:
    static constexpr float kSilence = -160;

    float recordPeakPower() const { return peakPower_; }

private:
    friend class ChatServer;
    float peakPower_ = kSilence;
};

} // namespace svc::im
