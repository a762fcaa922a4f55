#pragma once
// Screens from which the shell reaches the photo picker and the photo browser until the app's own
// screens open them: each does what such a screen does (present the picker set up as the callers
// set it; show pictures that open the browser when tapped) and shows the outcome.
#include "Vender/KvrAssetsPicker/SLAssetPickerController.h"

#include "ui/Label.h"
#include "ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace kvr::shell {

/// Writes the albums of a fixture into the photo library: [{"folder", "name", "type", "photos":
/// [{"name", "width", "height", "bytes"}], "videos": [{"name", "file"}]}]. Names are file names
/// inside their album; a video is a copy of the file at "file".
void writePhotoLibrary(const nlohmann::json& albums);

/// Presents the picker when it first appears. Fixture: {"type", "maximum", "createFeed",
/// "square", "library"}; the library is written when the launcher is made, and a value of the
/// wrong type refuses the fixture (throws).
class PhotoPickerLauncher final : public ui::ViewController, public SLAssetPickerControllerDelegate {
public:
    explicit PhotoPickerLauncher(const nlohmann::json& fixture);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void assetPickerControllerDidFinishPickingAssets(SLAssetPickerController& picker, const SLAssetSelection& assets) override;
    void assetPickerControllerDidCancel(SLAssetPickerController& picker) override;
    void assetPickerControllerDidMaximum(SLAssetPickerController& picker) override;
    void assetPickerControllerDidFinishCrop(SLAssetPickerController& picker, const ui::ImagePtr& image) override;
    void assetPickerControllerTakePhoto(SLAssetPickerController& picker, const ui::ImagePtr& image) override;

private:
    void presentPicker();
    void report(const std::string& text);

    uint64_t type_;
    int64_t maximum_;
    bool createFeed_;
    bool square_;
    bool presented_ = false;
    std::shared_ptr<ui::Label> outcome_;
};

/// A wall of pictures (image host + each path of the fixture's "photos"); a tap on "照片N" opens
/// the browser on that picture, as the app's screens do.
class PhotoWallViewController final : public ui::ViewController {
public:
    explicit PhotoWallViewController(std::vector<std::string> urls) : urls_(std::move(urls)) { setTitle("照片"); }

    void viewDidLoad() override;

private:
    std::vector<std::string> urls_;
};

} // namespace kvr::shell
