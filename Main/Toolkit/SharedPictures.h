#pragma once
// The pictures grids and toolbars draw by name: the look-up buttons "ImgOpen" and "ImgClosed",
// "ImgEmpty", "ImgGrid" (the top-left grid cell) and the grid wallpaper "ImgFlexBackground".

#include <QPixmap>

#include <string_view>

namespace Toolkit {

// A null picture for a name that is none of these.
QPixmap SharedPicture(std::string_view name);

}  // namespace Toolkit
