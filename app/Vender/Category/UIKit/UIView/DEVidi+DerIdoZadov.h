#pragma once
// A toast on a view: a short text for some seconds at a position ("top", "center" or "bottom"),
// gone early when tapped. The chat screens use it for short notices ("录音失败").
#include "ui/Toast.h"

#include <memory>
#include <string>

namespace kvr::deridozadov {

inline std::shared_ptr<ui::Toast> qimkit_makeToast(ui::View& view, std::string text, double duration, const std::string& position)
{
    return ui::Toast::show(view, std::move(text), duration, ui::Toast::positionNamed(position));
}

} // namespace kvr::deridozadov
