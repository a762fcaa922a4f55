#include "Vender/CloudMessage/ZazKit/ZazSessionViewController.h"

namespace kvr {

void ZazSessionViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    setTitle(chatName);
}

} // namespace kvr
