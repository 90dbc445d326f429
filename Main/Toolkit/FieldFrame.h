#pragma once
// A place on a form that fields are declared into: a group box, a tab page or any widget. Each
// field takes the next row under its caption (column 0 the caption, column 1 the field), or in a
// frame whose fields stand across, the next column under its caption above it; so the Tab order
// is the order declared, as in the form's own field rows. The caption label's buddy is
// its field. A form declares a field into a frame with DocumentForm::addField(frame, ...), which
// keeps the change marking and the FieldError focus of every field.

#include <QString>

class QGridLayout;
class QLabel;
class QWidget;

namespace Toolkit {

class Field;

// Whether the fields go down the frame, a row each, or across it, a column each.
enum class FieldFlow { Down, Across };

class FieldFrame {
public:
    // Lays out the container's rows; the container must not have a layout yet.
    explicit FieldFrame(QWidget& container, FieldFlow flow = FieldFlow::Down);
    FieldFrame(const FieldFrame&) = delete;
    FieldFrame& operator=(const FieldFrame&) = delete;

    QWidget& container() const { return container_; }
    QGridLayout& grid() const { return *grid_; }

    // The field in the next row, under its caption when it has one.
    void place(Field& field);
    // A widget that is not a field in the next row, under a caption when one is given.
    QLabel* addRow(QWidget& widget, const QString& caption = {});
    // A widget beside the last row (a search button after a code box), after its caption when one is
    // given (a name after an ID); across, simply the next column.
    QLabel* addBeside(QWidget& widget, const QString& caption = {});

private:
    QLabel* addCaptioned(QWidget& widget, const QString& caption);
    QLabel* captionOf(QWidget& widget, const QString& caption);

    QWidget& container_;
    QGridLayout* grid_;
    FieldFlow flow_;
    int rows_ = 0;
    int columns_ = 0;  // across: the columns taken; down: the next free column of the last row
};

}  // namespace Toolkit
