/*
 * Finds an action by walking captions down nested menus, trying the menu bar first and the
 * toolbar's button menus only when that yields null, so a path present in both gives the menu
 * bar's entry.
 */
#include "Main/Testing/MenuPath.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <iterator>

namespace Testing {
namespace {

using Step = std::initializer_list<std::string_view>::iterator;

QString bareCaption(QString caption) { return caption.remove('&').trimmed(); }

QAction* entryIn(const QList<QAction*>& actions, Step step, Step end) {
    for (QAction* action : actions) {
        if (bareCaption(action->text()) != QString::fromUtf8(step->data(), qsizetype(step->size()))) continue;
        if (std::next(step) == end) return action;
        // The first matching caption with a submenu settles the search: its result is returned
        // even when null, without trying later actions of the same caption.
        if (action->menu()) return entryIn(action->menu()->actions(), std::next(step), end);
    }
    return nullptr;
}

// The toolbar's module buttons as menus of their own: the first caption names the button.
QList<QAction*> toolbarEntries(QToolBar& bar) {
    QList<QAction*> modules;
    for (QAction* action : bar.actions())
        if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action)); button && button->menu()) {
            // A menu's title is its menuAction's text, which entryIn compares, so the button's
            // caption is copied there first.
            button->menu()->setTitle(button->text());
            modules << button->menu()->menuAction();
        }
    return modules;
}

}  // namespace

QAction* MenuEntry(QMenuBar& menus, QToolBar& toolbar, std::initializer_list<std::string_view> path) {
    if (path.size() == 0) return nullptr;
    if (QAction* entry = entryIn(menus.actions(), path.begin(), path.end())) return entry;
    return entryIn(toolbarEntries(toolbar), path.begin(), path.end());
}

}  // namespace Testing
