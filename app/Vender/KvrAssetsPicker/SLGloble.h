#pragma once
// Screen measurements shared by the whole process, in single-precision points: the main screen's
// size, the status and navigation bars, the nearby bar and its items, the date picker. Made once,
// on first use; the status bar's height is read live.
namespace kvr {

class SLGloble {
public:
    static SLGloble& shareInstance();

    float globleWidth() const { return globleWidth_; }
    void setGlobleWidth(float value) { globleWidth_ = value; }
    float globleHeight() const { return globleHeight_; }
    void setGlobleHeight(float value) { globleHeight_ = value; }
    /// The status bar's height now (0 while it is hidden).
    float statusBarHeight() const;
    void setStatusBarHeight(float value) { statusBarHeight_ = value; }
    float navigatorBarHeight() const { return navigatorBarHeight_; }
    void setNavigatorBarHeight(float value) { navigatorBarHeight_ = value; }
    float nearbyBarHeight() const { return nearbyBarHeight_; }
    void setNearbyBarHeight(float value) { nearbyBarHeight_ = value; }
    float nearbyBarItemWidth() const { return nearbyBarItemWidth_; }
    void setNearbyBarItemWidth(float value) { nearbyBarItemWidth_ = value; }
    float nearbyBarItemGap() const { return nearbyBarItemGap_; }
    void setNearbyBarItemGap(float value) { nearbyBarItemGap_ = value; }
    float datePickerHeight() const { return datePickerHeight_; }
    void setDatePickerHeight(float value) { datePickerHeight_ = value; }
    float tabbarHeight() const { return tabbarHeight_; }
    void setTabbarHeight(float value) { tabbarHeight_ = value; }

    /// The screen's height below the status and navigation bars.
    float getHeightExeceptStatusAndNav() const;
    float getStatusAndNavHeight() const;

private:
    SLGloble();

    float globleWidth_;
    float globleHeight_;
    float statusBarHeight_;
    float navigatorBarHeight_ = 44;
    float nearbyBarHeight_ = 37;
    float nearbyBarItemWidth_;
    float nearbyBarItemGap_ = 0;
    float datePickerHeight_ = 416;
    float tabbarHeight_ = 0;
};

} // namespace kvr
