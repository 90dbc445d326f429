#pragma once
// The toolbar at the top of a form. Its buttons count from 1, the gaps between groups included,
// as the forms number them ("button 2 saves"). Pictures come from the two picture lists of the
// installation, by position: the normal set, also shown when the button is disabled, and the set
// shown under the pointer.

#include <QToolBar>

#include <functional>

namespace Toolkit {

// The picture lists a toolbar draws from.
struct ToolbarImageLists {
    QString normal;    // "ImageListOffSmall"
    QString disabled;  // "ImageListOffSmall"
    QString hot;       // "ImageListOnSmall"
    bool operator==(const ToolbarImageLists&) const = default;
};

class FormToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit FormToolbar(QWidget* parent = nullptr);

    // Adds a button or a gap; returns its index. Both stand before the widgets kept at the end.
    int addButton(const QString& caption, const QString& toolTip);
    int addGap();
    // Adds a widget after every button and gap, those added later too (the status word).
    void addEndWidget(QWidget* widget);
    int buttonCount() const;
    // The button of that index, or nullptr for a gap or an index outside the bar.
    QAction* Button(int index) const;

    // The picture position a button shows; 0 for none.
    int ButtonImage(int index) const;
    void setButtonImage(int index, int picture);

    const ToolbarImageLists& ImageLists() const { return lists_; }
    void setImageLists(const ToolbarImageLists& lists);
    bool isFlat() const { return flat_; }
    void setFlat(bool flat);

    // Told with the index of the clicked button.
    std::function<void(int index)> ButtonClick;

private:
    QAction* at(int index) const;
    void applyPicture(QAction* button);

    int insert(QAction* action);

    ToolbarImageLists lists_;
    bool flat_ = false;
    QAction* firstEndWidget_ = nullptr;
};

// The picture at a position (1-20) of the normal or the pointer's list; null outside.
QPixmap ToolbarImage(int position, bool hot);

}  // namespace Toolkit
