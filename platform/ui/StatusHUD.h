#pragma once
// The window-wide status HUD: one HUD over the key window showing a spinner with a status text
// until dismissed, a progress ring with a status text, or an error text that hides itself after a
// time that grows with its length (1.5 to 5 s). Each call replaces what it shows. With the clear or
// black mask it takes every touch of the window while it shows; without a mask touches pass. Its
// look is set once (the app does so at launch) and kept for the run.
#include "ui/Color.h"
#include "ui/ProgressHUD.h"

#include <memory>
#include <string>

namespace ui {

class StatusHUD {
public:
    enum class Style { Light, Dark, Custom };
    enum class AnimationType { Flat, Native };
    enum class MaskType { None, Clear, Black };

    struct Appearance {
        Style style = Style::Light;
        AnimationType animationType = AnimationType::Flat;
        MaskType maskType = MaskType::None;
        double ringThickness = 2;
        Color backgroundColor = Color::whiteColor();
        Color foregroundColor = Color::blackColor();
    };

    static void setDefaultStyle(Style style) { appearance().style = style; }
    static void setDefaultAnimationType(AnimationType type) { appearance().animationType = type; }
    static void setDefaultMaskType(MaskType type) { appearance().maskType = type; }
    static void setRingThickness(double thickness) { appearance().ringThickness = thickness; }
    static void setBackgroundColor(Color color) { appearance().backgroundColor = color; }
    static void setForegroundColor(Color color) { appearance().foregroundColor = color; }
    static Appearance& appearance();

    static void showWithStatus(const std::string& status);
    static void showProgress(double progress, const std::string& status);
    static void showErrorWithStatus(const std::string& status);
    static void dismiss();
    static bool isVisible();
    /// The HUD on screen, if any.
    static std::shared_ptr<ProgressHUD> current();
    /// How long an error text stays.
    static double displayDuration(const std::string& status);
    /// Forgets the HUD and the look (with the application, for tests).
    static void reset();

private:
    static std::shared_ptr<ProgressHUD> show(ProgressHUD::Mode mode, const std::string& status);
};

} // namespace ui
