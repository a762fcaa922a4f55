#include "Views/GodAptitudeDetailCells/GodAptitudeDetailCells.h"

#include "ui/ConstraintMaker.h"
#include "ui/ImageView.h"
#include "ui/Screen.h"
#include "ui/WebImage.h"

#include <vector>

namespace kvr {
namespace {

constexpr double kAptitudeIconSide = 21;
constexpr double kAptitudeIconStep = 29;
constexpr double kAptitudeValueLeft = 75;

ui::LabelPtr aptitudeLabel(double size, std::optional<ui::Color> colour = std::nullopt)
{
    auto made = std::make_shared<ui::Label>();
    made->setFont(ui::Font::systemFont(size));
    if (colour)
        made->setTextColor(*colour);
    return made;
}

} // namespace

GodAptitudeDetailRowCell::GodAptitudeDetailRowCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
{
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setClipsToBounds(true);
    separatorInset = {0, ui::Screen::main().bounds().width(), 0, 0};
}

// The game position.

GodAptitudeDetailGamePositionCell::GodAptitudeDetailGamePositionCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : GodAptitudeDetailRowCell(style, std::move(reuseIdentifier)), staticLabel(aptitudeLabel(14)), gamePositionLabel(aptitudeLabel(14))
{
    contentView()->addSubview(staticLabel);
    contentView()->addSubview(gamePositionLabel);
}

void GodAptitudeDetailGamePositionCell::configWithGodCategoryViewModel(const GodCategoryViewModel& model)
{
    for (const auto& view : std::vector(contentView()->subviews()))
        if (view->tag() >= kFirstIconTag)
            view->removeFromSuperview();
    staticLabel->setText(model.godCategoryGamePositionStaticText);
    staticLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(8);
        make.top().equalToSuperview().offset(8);
    });
    gamePositionLabel->setText(model.godCategoryGamePositionText);
    gamePositionLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.right().equalToSuperview().offset(-8);
        make.top().equalToSuperview().offset(8);
    });
    const auto& icons = model.godCategoryGamePositionImageURLs;
    gamePositionLabel->setHidden(!icons.empty());
    for (size_t index = 0; index < icons.size(); ++index) {
        auto icon = std::make_shared<ui::ImageView>();
        icon->setTag(kFirstIconTag + static_cast<long>(index));
        ui::WebImage::shared().setImage(*icon, icons[index], ui::Image::named("touxiang_moren.png"), nullptr,
                                        {.retryFailed = true, .progressive = true, .fadeIn = true});
        contentView()->addSubview(icon);
        const double right = -8 - kAptitudeIconStep * static_cast<double>(index);
        icon->makeConstraints([this, right](ui::ConstraintMaker& make) {
            make.size().equalTo(ui::Size{kAptitudeIconSide, kAptitudeIconSide});
            make.right().equalToSuperview().offset(right);
            make.centerY().equalTo(staticLabel, ui::LayoutAttribute::CenterY);
        });
    }
}

// The property.

GodAptitudeDetailPropertyCell::GodAptitudeDetailPropertyCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : GodAptitudeDetailRowCell(style, std::move(reuseIdentifier)),
      propertyNameLabel(aptitudeLabel(15, ui::Color::white(0.608))),
      propertyValueLabel(aptitudeLabel(15))
{
    propertyValueLabel->setTextAlignment(ui::TextAlignment::Left);
    propertyValueLabel->setNumberOfLines(1);
    contentView()->addSubview(propertyNameLabel);
    contentView()->addSubview(propertyValueLabel);
}

void GodAptitudeDetailPropertyCell::configWithGodCategoryViewModel(const GodCategoryViewModel& model)
{
    propertyNameLabel->setText(model.godCategoryPropertyStaticText);
    propertyNameLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(14);
        make.centerY().equalToSuperview();
    });
    propertyValueLabel->setText(model.godCategoryPropertyText);
    propertyValueLabel->remakeConstraints([this](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(kAptitudeValueLeft);
        make.right().equalToSuperview().offset(-8);
        make.centerY().equalTo(propertyNameLabel, ui::LayoutAttribute::CenterY);
    });
}

// The introduction.

GodAptitudeDetailIntroductionsCell::GodAptitudeDetailIntroductionsCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : GodAptitudeDetailRowCell(style, std::move(reuseIdentifier)),
      staticLabel(aptitudeLabel(15, ui::Color::white(0.608))),
      gameIntroductionsLabel(aptitudeLabel(15))
{
    gameIntroductionsLabel->setNumberOfLines(0);
    gameIntroductionsLabel->setPreferredMaxLayoutWidth(ui::Screen::main().bounds().width() - 16 - 28 - 8);
    contentView()->addSubview(staticLabel);
    contentView()->addSubview(gameIntroductionsLabel);
}

void GodAptitudeDetailIntroductionsCell::configWithGodCategoryViewModel(const GodCategoryViewModel& model)
{
    staticLabel->setText(model.godCategoryIntroductionsStaticText);
    staticLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(14);
        make.top().equalToSuperview().offset(8);
    });
    gameIntroductionsLabel->setText(model.godCategoryIntroductionsText);
    gameIntroductionsLabel->remakeConstraints([](ui::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(kAptitudeValueLeft);
        make.right().equalToSuperview().offset(-8);
        make.top().equalToSuperview().offset(8);
    });
}

} // namespace kvr
