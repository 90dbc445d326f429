#pragma once
// A child window that empties the first panel of the main window's status bar when another child
// window becomes the active one. Call from the form's showEvent; connects once.

#include <QMdiArea>
#include <QMdiSubWindow>

#include "Main/Toolkit/StatusTexts.h"

namespace Toolkit {

inline void ClearStatusWhenDeactivated(QWidget& form) {
    auto* frame = qobject_cast<QMdiSubWindow*>(form.parentWidget());
    if (!frame || !frame->mdiArea() || form.property("clearsStatus").toBool()) return;
    form.setProperty("clearsStatus", true);
    QObject::connect(frame->mdiArea(), &QMdiArea::subWindowActivated, &form, [frame](QMdiSubWindow* active) {
        if (active != frame) SetStatusText(1, "");
    });
}

}  // namespace Toolkit
