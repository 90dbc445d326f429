#pragma once
// The small picture beside a box that opens a lookup: the main window's "closed" picture, and
// its "open" picture while the mouse is over it.

#include <QToolButton>

#include "Main/Toolkit/SharedPictures.h"

namespace Toolkit {

class LookupImage : public QToolButton {
public:
    LookupImage(const char* objectName, QWidget* parent) : QToolButton(parent) {
        setObjectName(objectName);
        setAutoRaise(true);
        showClosed();
    }
    void showClosed() { setIcon(QIcon(SharedPicture("ImgClosed"))); }

protected:
    void enterEvent(QEnterEvent* event) override {
        setIcon(QIcon(SharedPicture("ImgOpen")));
        QToolButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        showClosed();
        QToolButton::leaveEvent(event);
    }
};

}  // namespace Toolkit
