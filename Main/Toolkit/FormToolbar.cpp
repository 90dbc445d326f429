/*
 * Runs a toolbar whose items are addressed by their position in actions(), counted from 1. Buttons
 * and gaps are inserted in front of the first end widget, so an index once handed out keeps its
 * meaning as more are added. The picture number is stored as a property on the action, and
 * applyPicture rebuilds the icon from it whenever the number or the lists change. Clicks reach the
 * form as an index through ButtonClick.
 */
#include "Main/Toolkit/FormToolbar.h"

#include <QAction>
#include <QIcon>
#include <QPixmapCache>
#include <QToolButton>

namespace Toolkit {

namespace {

constexpr const char* kImageProperty = "ambImage";
constexpr int kPictures = 20;

}  // namespace

QPixmap ToolbarImage(int position, bool hot) {
    if (position < 1 || position > kPictures) return {};
    // The number is padded to two digits: position 3 of the pointer's set is
    // ":/images/Toolbar/On03.png".
    const QString path = QStringLiteral(":/images/Toolbar/%1%2.png")
                             .arg(hot ? QStringLiteral("On") : QStringLiteral("Off"))
                             .arg(position, 2, 10, QLatin1Char('0'));
    QPixmap picture;
    if (!QPixmapCache::find(path, &picture)) {
        picture.load(path);
        QPixmapCache::insert(path, picture);
    }
    return picture;
}

FormToolbar::FormToolbar(QWidget* parent) : QToolBar(parent) {
    setObjectName("tBar");
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

int FormToolbar::insert(QAction* action) {
    // While no end widget exists the pointer is null, and insertAction then appends.
    insertAction(firstEndWidget_, action);
    return static_cast<int>(actions().indexOf(action)) + 1;
}

int FormToolbar::addButton(const QString& caption, const QString& toolTip) {
    auto* button = new QAction(caption, this);
    button->setToolTip(toolTip);
    const int index = insert(button);
    connect(button, &QAction::triggered, this, [this, index] {
        // ButtonClick is read at the click, so a form may assign it after adding its buttons;
        // while it is empty, clicks do nothing.
        if (ButtonClick) ButtonClick(index);
    });
    return index;
}

int FormToolbar::addGap() {
    auto* gap = new QAction(this);
    gap->setSeparator(true);
    return insert(gap);
}

void FormToolbar::addEndWidget(QWidget* widget) {
    QAction* action = addWidget(widget);
    // Only the first is remembered; later end widgets are appended behind it and keep their order.
    if (!firstEndWidget_) firstEndWidget_ = action;
}

// Gaps and end widgets are counted too.
int FormToolbar::buttonCount() const { return static_cast<int>(actions().size()); }

QAction* FormToolbar::at(int index) const {
    return index >= 1 && index <= buttonCount() ? actions().at(index - 1) : nullptr;
}

QAction* FormToolbar::Button(int index) const {
    QAction* action = at(index);
    return action && !action->isSeparator() ? action : nullptr;
}

int FormToolbar::ButtonImage(int index) const {
    const QAction* button = Button(index);
    // An action without the property yields an invalid variant, which toInt turns into 0.
    return button ? button->property(kImageProperty).toInt() : 0;
}

void FormToolbar::setButtonImage(int index, int picture) {
    QAction* button = Button(index);
    if (!button) throw std::out_of_range("The toolbar has no button " + std::to_string(index));
    button->setProperty(kImageProperty, picture);
    applyPicture(button);
}

void FormToolbar::setImageLists(const ToolbarImageLists& lists) {
    lists_ = lists;
    for (QAction* action : actions())
        if (!action->isSeparator()) applyPicture(action);
}

void FormToolbar::setFlat(bool flat) {
    flat_ = flat;
    // Reaches only the buttons already on the bar; gaps have no tool button and fail the cast.
    for (QAction* action : actions())
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) button->setAutoRaise(flat);
}

void FormToolbar::applyPicture(QAction* button) {
    const int picture = button->property(kImageProperty).toInt();
    QIcon icon;
    // The list names are only tested for being empty. With no number or no normal list the icon
    // stays empty, which removes an earlier picture.
    if (picture > 0 && !lists_.normal.isEmpty()) {
        icon.addPixmap(ToolbarImage(picture, false), QIcon::Normal);
        // Given explicitly because Qt would otherwise derive a greyed picture for the disabled
        // state.
        icon.addPixmap(ToolbarImage(picture, false), QIcon::Disabled);
        if (!lists_.hot.isEmpty()) icon.addPixmap(ToolbarImage(picture, true), QIcon::Active);
    }
    button->setIcon(icon);
}

}  // namespace Toolkit
