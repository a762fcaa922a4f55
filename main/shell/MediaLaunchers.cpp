/*
 * Writes a photo library to disk from a JSON description and provides two screens that open the
 * photo picker and the photo browser. The picker launcher writes its library on construction,
 * presents the picker on its first appearance and again from a button, and is itself the picker's
 * delegate: a finished or cancelled pick ends in report, which shows the outcome and dismisses the
 * picker. The photo wall lays its addresses out as a grid, and a tap opens the browser at that
 * picture.
 */
#include "shell/MediaLaunchers.h"

#include "KvrNestUtility.h"

#include "foundation/Files.h"
#include "foundation/Log.h"
#include "media/PhotoLibrary.h"
#include "ui/Button.h"
#include "ui/GestureRecognizer.h"
#include "ui/ImageView.h"
#include "ui/WebImage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace kvr::shell {
namespace {

constexpr int kLargestSide = 4000;

// A picture with something to see: a diagonal gradient from the album's colour.
std::string photoBytes(int width, int height, int seed)
{
    // Six shades in rotation: seeds 1 and 7 both give 1/6. The largest hue, 5/6, keeps the
    // computed channels at about 0.92 and 0.88, inside cairo's 0 to 1.
    const double hue = (seed % 6) / 6.0;
    const auto image = ui::Image::draw({double(width), double(height)}, 1, [=](cairo_t* cairo) {
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, width, height);
        cairo_pattern_add_color_stop_rgb(gradient, 0, 0.9, 0.5 + hue / 2, 0.3);
        cairo_pattern_add_color_stop_rgb(gradient, 1, 0.2, 0.3, 0.6 + hue / 3);
        cairo_set_source(cairo, gradient);
        cairo_paint(cairo);
        // cairo_set_source took its own reference, so this releases only the one from creation.
        cairo_pattern_destroy(gradient);
    });
    return image ? image->jpegData(0.8) : std::string();
}

// Names are appended to the library's path, so a slash or ".." would lead outside the intended
// folder, and a NUL would cut the name short in system calls.
bool plainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

} // namespace

void writePhotoLibrary(const nlohmann::json& albums)
{
    if (!albums.is_array())
        return;
    // Counts across all albums, and only photos with an accepted name, so neighbouring photos
    // differ in colour even where one album ends and the next begins.
    int seed = 0;
    for (const auto& album : albums) {
        // value falls back only for a missing key; an album that is not an object, or a folder
        // that is not text, throws.
        const std::string folder = album.value("folder", "");
        if (!plainFileName(folder)) {
            KVR_LOGW("shell: an album folder must be a plain name");
            continue;
        }
        const auto path = media::PhotoLibrary::rootFolder() / folder;
        ns::Files::makePrivateFolder(path);
        ns::Files::writeAtomically(path / "album.json",
                                   nlohmann::json{{"name", album.value("name", folder)}, {"type", album.value("type", "album")}}.dump());
        for (const auto& photo : album.value("photos", nlohmann::json::array())) {
            const std::string name = photo.value("name", "");
            if (!plainFileName(name))
                continue;
            // Bounds the surface to be drawn: a width of 0 becomes 1, and 9000 becomes 4000.
            const int width = std::clamp(photo.value("width", 800), 1, kLargestSide);
            const int height = std::clamp(photo.value("height", 600), 1, kLargestSide);
            std::string bytes = photoBytes(width, height, ++seed);
            // "bytes" can only enlarge the file: a 30000-byte picture asked to be 1000000 is
            // padded with zeros, while one asked to be 1000 stays at 30000. The padding follows
            // the JPEG's end marker, so the picture still decodes.
            bytes.resize(std::max<size_t>(bytes.size(), photo.value("bytes", size_t{0})), '\0');
            ns::Files::writeAtomically(path / name, bytes);
        }
        for (const auto& video : album.value("videos", nlohmann::json::array())) {
            const std::string name = video.value("name", "");
            const std::string source = video.value("file", "");
            // With an error code, a failed copy is logged and the loop goes on instead of an
            // exception ending the whole library.
            std::error_code error;
            if (plainFileName(name) && !source.empty() &&
                !std::filesystem::copy_file(source, path / name, std::filesystem::copy_options::overwrite_existing, error))
                KVR_LOGW("shell: the video {} cannot be copied into the library: {}", name, error.message());
        }
    }
}

// ---- Picker ----

PhotoPickerLauncher::PhotoPickerLauncher(const nlohmann::json& fixture)
    : type_(fixture.value("type", uint64_t{0})),
      maximum_(fixture.value("maximum", int64_t{5})),
      createFeed_(fixture.value("createFeed", false)),
      square_(fixture.value("square", false))
{
    setTitle("选择照片");
    // Done in the constructor so that the photos are on disk before any picker is presented.
    writePhotoLibrary(fixture.value("library", nlohmann::json::array()));
}

void PhotoPickerLauncher::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::whiteColor());
    outcome_ = std::make_shared<ui::Label>(ui::Rect{15, 80, view()->bounds().width() - 30, 60});
    outcome_->setNumberOfLines(0);
    view()->addSubview(outcome_);
    auto again = std::make_shared<ui::Button>(ui::Rect{15, 150, 120, 40});
    again->setTitle("选择照片");
    again->setTitleColor(ui::Color::rgb(0, 185, 239));
    // The button belongs to this controller's view, so a strong capture in its action would keep
    // the controller alive in a cycle.
    std::weak_ptr<ViewController> weak = weak_from_this();
    again->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (auto self = std::static_pointer_cast<PhotoPickerLauncher>(weak.lock()))
            self->presentPicker();
    });
    view()->addSubview(again);
}

void PhotoPickerLauncher::viewDidAppear(bool)
{
    // The view can appear again once the picker is dismissed; without this flag the picker would
    // reopen at once and hide the outcome.
    if (presented_)
        return;
    presented_ = true;
    presentPicker();
}

void PhotoPickerLauncher::presentPicker()
{
    auto picker = SLAssetPickerController::initWithNavigationBarClass();
    picker->selectionFilter = [](const media::Asset& asset) { return asset.type() != media::AssetType::Video; };
    picker->confirmString = "确定";
    picker->maximumNumberOfSelection = maximum_;
    picker->enableOrinalImageChoose = false;
    picker->assetsFilter = media::AssetsFilter::AllPhotos;
    picker->showEmptyGroups = false;
    const auto self = std::static_pointer_cast<PhotoPickerLauncher>(shared_from_this());
    // Aliasing constructor: the pointer is this launcher's delegate base, while the ownership
    // count is the launcher's own.
    picker->pickerDelegate = std::shared_ptr<SLAssetPickerControllerDelegate>(self, self.get());
    picker->isFinishDismissViewController = false;
    picker->assertPickerType = type_;
    picker->isCreateFeed = createFeed_;
    picker->needEditToSquare = square_;
    // Reads needEditToSquare back from the picker, so it has to follow that assignment.
    picker->cropScale = picker->needEditToSquare ? 1 : 0;
    presentViewController(picker, true);
}

void PhotoPickerLauncher::report(const std::string& text)
{
    outcome_->setText(text);
    // Dismisses only when something is presented, so a late report merely changes the text.
    if (presentedViewController())
        dismissViewController(true);
}

void PhotoPickerLauncher::assetPickerControllerDidFinishPickingAssets(SLAssetPickerController&, const SLAssetSelection& assets)
{
    report(fmt::format("已选择{}张照片", assets.size()));
}

void PhotoPickerLauncher::assetPickerControllerDidCancel(SLAssetPickerController&) { report("已取消"); }

// Unlike the other callbacks this one bypasses report: the picker stays open and the selection can
// go on.
void PhotoPickerLauncher::assetPickerControllerDidMaximum(SLAssetPickerController& picker)
{
    KvrNestUtility::showSimpleAlertViewWithMessage(fmt::format("最多上传{}张图片", picker.maximumNumberOfSelection));
}

void PhotoPickerLauncher::assetPickerControllerDidFinishCrop(SLAssetPickerController&, const ui::ImagePtr& image)
{
    // Without an image the label shows the bare word, with no size.
    report(image ? fmt::format("头像 {}x{}", image->pixelSize().width, image->pixelSize().height) : "头像");
}

void PhotoPickerLauncher::assetPickerControllerTakePhoto(SLAssetPickerController&, const ui::ImagePtr&) { report("已拍照"); }

// ---- Browser ----

void PhotoWallViewController::viewDidLoad()
{
    view()->setBackgroundColor(ui::Color::whiteColor());
    const double side = 110;
    // Each tap handler captures its own copy of this list, so it stays valid after viewDidLoad
    // returns.
    std::vector<std::any> addresses(urls_.begin(), urls_.end());
    std::weak_ptr<ViewController> weak = weak_from_this();
    for (size_t i = 0; i < urls_.size(); ++i) {
        // Three to a row with gaps of 10: i = 4 falls in column 1 of row 1, at x = 10 + 120 = 130
        // and y = 80 + 120 = 200. i / 3 must stay an integer division, or the rows would slant.
        auto picture = std::make_shared<ui::ImageView>(ui::Rect{10 + double(i % 3) * (side + 10), 80 + double(i / 3) * (side + 10), side, side});
        picture->setContentMode(ui::ContentMode::ScaleAspectFill);
        // Aspect fill lets a picture that is not square spill over its frame; clipping keeps it
        // off its neighbours.
        picture->setClipsToBounds(true);
        picture->setBackgroundColor(ui::Color::white(0.9));
        picture->setAccessibilityLabel(fmt::format("照片{}", i + 1));
        picture->setUserInteractionEnabled(true);
        ui::WebImage::shared().setImage(*picture, urls_[i]);
        // The picture holds the recognizer and the recognizer its handler, so a strong capture
        // would close a cycle.
        std::weak_ptr<ui::ImageView> weakPicture = picture;
        picture->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak, weakPicture, addresses, i](ui::GestureRecognizer&) {
            auto self = weak.lock();
            auto tapped = weakPicture.lock();
            if (self && tapped)
                KvrNestUtility::showPhotoBrowserWithPhotoURLArray(addresses, i, *self, tapped);
        }));
        view()->addSubview(picture);
    }
}

} // namespace kvr::shell
