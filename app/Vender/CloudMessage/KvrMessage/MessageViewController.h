#pragma once
// The client's chat screen.
#include "Vender/CloudMessage/ZazKit/ZazSessionViewController.h"

namespace kvr {

class MessageViewController : public ZazSessionViewController {
public:
    using ZazSessionViewController::ZazSessionViewController;
};

} // namespace kvr
