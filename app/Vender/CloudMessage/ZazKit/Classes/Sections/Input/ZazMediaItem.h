#pragma once
// One item of the input's "more" panel: its tag (the action it stands for), its pictures and title.
#include "ui/Image.h"

#include <string>

namespace kvr {

struct ZazMediaItem {
    long tag = 0;
    ui::ImagePtr normalImage;
    ui::ImagePtr selectedImage;
    std::string title;

    static ZazMediaItem item(long tag, ui::ImagePtr normalImage, ui::ImagePtr selectedImage, std::string title)
    {
        return {tag, std::move(normalImage), std::move(selectedImage), std::move(title)};
    }
};

} // namespace kvr
