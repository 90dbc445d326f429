/*
 * Loads a small fixed set of pictures from the program's Qt resources, keeping each in Qt's
 * application-wide pixmap cache.
 */
#include "Main/Toolkit/SharedPictures.h"

#include <QPixmapCache>
#include <QString>

#include <algorithm>
#include <iterator>

namespace Toolkit {

QPixmap SharedPicture(std::string_view name) {
    static constexpr std::string_view pictures[] = {"ImgOpen", "ImgClosed", "ImgEmpty", "ImgGrid", "ImgFlexBackground"};
    if (std::find(std::begin(pictures), std::end(pictures), name) == std::end(pictures)) return {};
    // "ImgGrid" gives ":/images/ImgGrid.png", which serves both as the file to load and as the
    // cache key.
    const QString path =
        QStringLiteral(":/images/%1.png").arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    QPixmap picture;
    if (!QPixmapCache::find(path, &picture)) {
        picture.load(path);
        QPixmapCache::insert(path, picture);
    }
    return picture;
}

}  // namespace Toolkit
