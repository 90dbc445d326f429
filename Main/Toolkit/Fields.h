#pragma once
// Field binders: a field is declared once (object name, caption, kind) and builds its widget,
// reads and writes its value as the libraries' type, tells its form when the user changes it, and
// takes the focus with its text selected after a failed check. Forms own their fields through
// DocumentForm::addField.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

#include "Main/Toolkit/ComboDescriptor.h"
#include "Platform/Text/DateTime.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;

namespace Toolkit {

class DateBox;

class Field {
public:
    virtual ~Field() = default;
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const QString& objectName() const { return objectName_; }
    // The label's text; empty for a field that shows its own (a tick box).
    const QString& caption() const { return caption_; }
    // What the form's layout places.
    virtual QWidget& widget() const = 0;
    // Empties the field without counting as a change.
    virtual void clear() = 0;
    virtual void focusAndSelect();

    // Called when the user changes the value; set by the form.
    std::function<void()> changed;

protected:
    Field(QString objectName, QString caption) : objectName_(std::move(objectName)), caption_(std::move(caption)) {}
    void notifyChanged();
    // Runs a write of code without calling `changed`.
    void quietly(const std::function<void()>& write);

private:
    QString objectName_;
    QString caption_;
    bool quiet_ = false;
};

// A text box. maxLength 0 sets no limit; a password box shows "*" for each character.
class TextField : public Field {
public:
    struct Options {
        int maxLength = 0;
        bool password = false;
    };
    TextField(QWidget& parent, QString objectName, QString caption, Options options);
    TextField(QWidget& parent, QString objectName, QString caption) : TextField(parent, objectName, caption, Options{}) {}

    std::string text() const;
    // Without leading and trailing blanks.
    std::string trimmedText() const;
    void setText(const std::string& text);

    QWidget& widget() const override;
    void clear() override { setText({}); }
    void focusAndSelect() override;
    QLineEdit& box() const { return *box_; }

private:
    QLineEdit* box_;
};

// An amount, quantity or price box: the keys a number may hold, shown with the company's digits
// for its kind.
class NumberField : public Field {
public:
    enum class Kind { Amount, Quantity, Price };
    NumberField(QWidget& parent, QString objectName, QString caption, Kind kind, bool allowNegative = false);

    // The leading number of the text; 0 when empty.
    double value() const;
    void setValue(double value);
    int digits() const;

    QWidget& widget() const override;
    void clear() override;
    void focusAndSelect() override;
    QLineEdit& box() const { return *box_; }

private:
    Kind kind_;
    QLineEdit* box_;
};

// A box of several lines (comments, a description). maxLength 0 sets no limit; a longer text, as
// a paste brings, is cut to it.
class MultiLineField : public Field {
public:
    MultiLineField(QWidget& parent, QString objectName, QString caption, int maxLength = 0);

    std::string text() const;
    std::string trimmedText() const;
    void setText(const std::string& text);

    QWidget& widget() const override;
    void clear() override { setText({}); }
    void focusAndSelect() override;
    QPlainTextEdit& box() const { return *box_; }

private:
    QPlainTextEdit* box_;
};

// A date shown and typed as dd/mm/yyyy, with a calendar that drops down.
class DateField : public Field {
public:
    DateField(QWidget& parent, QString objectName, QString caption);

    Text::DateTime value() const;
    void setValue(const Text::DateTime& date);

    QWidget& widget() const override;
    // Today.
    void clear() override;
    // Runs steps that empty the form for a document chosen from another (a return's source, a
    // party of another kind) and gives the box back the date it showed, typing included.
    void keepThrough(const std::function<void()>& steps);

private:
    DateBox* edit_;
};

// A fixed list to pick from (a kind, a method); an entry is known by its position.
class ListField : public Field {
public:
    ListField(QWidget& parent, QString objectName, QString caption, const QStringList& entries);

    // -1 while none is selected.
    int index() const;
    void setIndex(int index);

    QWidget& widget() const override;
    void clear() override { setIndex(-1); }
    QComboBox& box() const { return *box_; }

private:
    QComboBox* box_;
};

// A name list with its hidden code list at the same positions, filled from a descriptor; the
// code list's object name is the field's with "Code" after it.
class CodeNameField : public Field {
public:
    CodeNameField(QWidget& parent, QString objectName, QString caption, ComboDescriptor list);

    // Refills both lists; with selectDefault the descriptor's default entry is selected.
    void fill(bool selectDefault);
    // The selected entry's code; "" when none is selected.
    std::string code() const;
    std::string name() const;
    // Selects the entry of the code; none when it is not in the list.
    void setCode(const std::string& code);
    // The name as it stands in the box, typed or picked.
    std::string typedName() const;
    void setTypedName(const std::string& name);
    // A name may be typed that is not in the list.
    void setEditable(bool editable);

    // Called when the user picks an entry, and just before the list drops down.
    std::function<void()> picked;
    std::function<void()> droppingDown;

    QWidget& widget() const override;
    void clear() override;
    QComboBox& names() const { return *names_; }
    QComboBox& codes() const { return *codes_; }

private:
    ComboDescriptor list_;
    QComboBox* names_;
    QComboBox* codes_;
};

// A text box with a button ("..." , object name the field's with "Lookup" after it) that opens a
// look-up dialog; what the user picks there becomes the text.
class LookupField : public Field {
public:
    // Returns the picked value, or nothing when the user cancelled.
    using Chooser = std::function<std::optional<std::string>(const std::string& current)>;
    LookupField(QWidget& parent, QString objectName, QString caption, Chooser chooser);

    std::string text() const;
    void setText(const std::string& text);
    // What the button does.
    void choose();

    QWidget& widget() const override { return *frame_; }
    void clear() override { setText({}); }
    void focusAndSelect() override;
    QLineEdit& box() const { return *box_; }
    QToolButton& button() const { return *button_; }

private:
    Chooser chooser_;
    QWidget* frame_;
    QLineEdit* box_;
    QToolButton* button_;
};

// A tick box that carries its caption itself.
class TickField : public Field {
public:
    TickField(QWidget& parent, QString objectName, QString caption);

    bool value() const;
    void setValue(bool ticked);

    QWidget& widget() const override;
    void clear() override { setValue(false); }
    QCheckBox& box() const { return *box_; }

private:
    QCheckBox* box_;
};

}  // namespace Toolkit
