#include "Main/Shell/ToolbarView.h"

#include "Main/Toolkit/QtText.h"

#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace Shell {

namespace {

QToolButton* button(QToolBar& bar, int index, const ToolbarItem& item, const ToolbarHandlers& handlers) {
    auto* b = new QToolButton(&bar);
    b->setObjectName(QStringLiteral("tBar%1").arg(index));
    b->setText(Toolkit::ToQt(item.caption));
    b->setToolTip(Toolkit::ToQt(item.toolTip));
    b->setWhatsThis(Toolkit::ToQt(item.description));
    b->setIcon(ToolbarPicture(item.image));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setEnabled(!handlers.buttonEnabled || handlers.buttonEnabled(item));
    QObject::connect(b, &QToolButton::clicked, &bar, [index, item, handler = handlers.buttonClicked] {
        if (handler) handler(index, item);
    });
    if (item.style != ToolbarStyle::Dropdown) return b;

    auto* menu = new QMenu(b);
    for (const ToolbarEntry& entry : item.entries) {
        QAction* action = menu->addAction(Toolkit::ToQt(entry.text));
        action->setData(Toolkit::ToQt(entry.key));
        action->setEnabled(!handlers.entryEnabled || handlers.entryEnabled(RightOfEntry(entry.key, entry.text)));
        QObject::connect(action, &QAction::triggered, &bar, [entry, handler = handlers.entryChosen] {
            if (handler) handler(RightOfEntry(entry.key, entry.text));
        });
    }
    b->setMenu(menu);
    b->setPopupMode(QToolButton::MenuButtonPopup);
    return b;
}

}  // namespace

void FillToolbar(QToolBar& bar, const std::vector<ToolbarItem>& items, const ToolbarHandlers& handlers) {
    // Separators and widget actions belong to the bar; deleting them deletes their buttons.
    for (QAction* action : bar.actions()) {
        bar.removeAction(action);
        if (action->parent() == &bar) delete action;
    }
    int index = 0;
    for (const ToolbarItem& item : items) {
        ++index;
        switch (item.style) {
            case ToolbarStyle::Separator:
                bar.addSeparator();
                break;
            case ToolbarStyle::Placeholder: {
                auto* space = new QWidget(&bar);
                space->setObjectName(QStringLiteral("tBar%1").arg(index));
                space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
                bar.addWidget(space);
                break;
            }
            default:
                bar.addWidget(button(bar, index, item, handlers));
        }
    }
}

QIcon ToolbarPicture(int number) {
    const QString file = QStringLiteral(":/images/toolbar-%1.png").arg(number);
    return number >= 0 && QFile::exists(file) ? QIcon(file) : QIcon();
}

}  // namespace Shell
