/*
 * Binds form values to Qt widgets. The constructors create each widget under the given parent,
 * which owns it, while the field keeps a plain pointer and the signal handlers hold `this`, so a
 * field has to live as long as its widget can send signals. A user's edit runs from the widget's
 * signal through notifyChanged() to the form's `changed`. Where Qt has a signal for user actions
 * alone, the field listens to that one and code may write directly; where the signal also follows
 * writes by code, as for dates and multi-line text, the setters go through quietly().
 */
#include "Main/Toolkit/Fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/DateBox.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/Refusal.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {
namespace {

QLineEdit* lineEdit(QWidget& parent, const QString& objectName) {
    auto* box = new QLineEdit(&parent);
    box->setObjectName(objectName);
    return box;
}

// A combo box that says when its list is about to drop down.
class DropDownBox : public QComboBox {
public:
    DropDownBox(QWidget& parent, std::function<void()> beforePopup)
        : QComboBox(&parent), beforePopup_(std::move(beforePopup)) {}
    void showPopup() override {
        // Runs first, so that entries the callback loads are already in the list when it opens.
        beforePopup_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> beforePopup_;
};

template <class Box>
void selectAllOf(Box& box) {
    BringForward(box);
    box.setFocus();
    box.selectAll();
}

}  // namespace

// Gives the focus only; the text, number, multi-line and look-up fields override this to select
// their text as well.
void Field::focusAndSelect() {
    BringForward(widget());
    widget().setFocus();
}

// Does nothing while a quiet write is running or before the form has set `changed`.
void Field::notifyChanged() {
    if (!quiet_ && changed) changed();
}

void Field::quietly(const std::function<void()>& write) {
    // The earlier state is put back instead of false, so that a quiet write nested in another does
    // not end the outer one's silence.
    const bool before = quiet_;
    quiet_ = true;
    write();
    quiet_ = before;
}

TextField::TextField(QWidget& parent, QString objectName, QString caption, Options options)
    : Field(objectName, std::move(caption)), box_(lineEdit(parent, objectName)) {
    // A limit of 0 is not passed on, because Qt would take it as a box that accepts no characters.
    if (options.maxLength > 0) box_->setMaxLength(options.maxLength);
    if (options.password) box_->setEchoMode(QLineEdit::Password);
    // Qt sends textEdited for typing and pasting but not for setText(), which is why setText()
    // needs no quietly().
    QObject::connect(box_, &QLineEdit::textEdited, [this] { notifyChanged(); });
}

std::string TextField::text() const { return box_->text().toStdString(); }
std::string TextField::trimmedText() const { return Text::Trim(text()); }
void TextField::setText(const std::string& text) { box_->setText(QString::fromStdString(text)); }
QWidget& TextField::widget() const { return *box_; }
void TextField::focusAndSelect() { selectAllOf(*box_); }

NumberField::NumberField(QWidget& parent, QString objectName, QString caption, Kind kind, bool allowNegative)
    : Field(objectName, std::move(caption)), kind_(kind), box_(lineEdit(parent, objectName)) {
    box_->setAlignment(Qt::AlignRight);
    AmountKeyFilter::install(*box_, allowNegative);
    QObject::connect(box_, &QLineEdit::textEdited, [this] { notifyChanged(); });
}

// Read from the program's settings at each call, so a later setValue() follows a change of digits,
// while text already shown stays as it is. Amount leaves the switch and takes the last return.
int NumberField::digits() const {
    const AMBSystem::GlobalVariables& globals = Program().Globals;
    switch (kind_) {
        case Kind::Quantity: return globals.QtyDigits;
        case Kind::Price: return globals.PricingDigits;
        case Kind::Amount: break;
    }
    return globals.AmountDigits;
}

// Works from the shown text, so after setValue() it gives the number as formatted to digits()
// places, not the double that was passed in.
double NumberField::value() const { return Text::Val(box_->text().toStdString()); }
void NumberField::setValue(double value) { box_->setText(QString::fromStdString(Text::FormatDecimal(value, digits()))); }
QWidget& NumberField::widget() const { return *box_; }
void NumberField::clear() { box_->clear(); }
void NumberField::focusAndSelect() { selectAllOf(*box_); }

MultiLineField::MultiLineField(QWidget& parent, QString objectName, QString caption, int maxLength)
    : Field(objectName, std::move(caption)), box_(new QPlainTextEdit(&parent)) {
    box_->setObjectName(objectName);
    if (maxLength > 0) SetMaxLength(*box_, maxLength);
    // The box says only that its text changed: a write of code runs quietly.
    QObject::connect(box_, &QPlainTextEdit::textChanged, [this] { notifyChanged(); });
}

std::string MultiLineField::text() const { return box_->toPlainText().toStdString(); }
std::string MultiLineField::trimmedText() const { return Text::Trim(text()); }
void MultiLineField::setText(const std::string& text) {
    quietly([&] { box_->setPlainText(QString::fromStdString(text)); });
}
QWidget& MultiLineField::widget() const { return *box_; }
void MultiLineField::focusAndSelect() { selectAllOf(*box_); }

DateField::DateField(QWidget& parent, QString objectName, QString caption)
    : Field(objectName, std::move(caption)), edit_(new DateBox(&parent)) {
    edit_->setObjectName(objectName);
    clear();
    // dateChanged also follows setDate() from code, so writes that must not count as the user's
    // change have to be wrapped in quietly().
    QObject::connect(edit_, &QDateEdit::dateChanged, [this] { notifyChanged(); });
}

Text::DateTime DateField::value() const {
    const QDate date = edit_->date();
    return Text::DateTime::fromDate(date.year(), date.month(), date.day());
}

void DateField::setValue(const Text::DateTime& date) {
    quietly([&] { edit_->setDate(QDate(date.year(), date.month(), date.day())); });
}

QWidget& DateField::widget() const { return *edit_; }
void DateField::clear() { quietly([this] { edit_->setDate(QDate::currentDate()); }); }

void DateField::keepThrough(const std::function<void()>& steps) {
    // Typing is settled before the date is read; otherwise `kept` could miss what the user has
    // just typed. If the steps call clear(), the box shows today for a moment and the last line
    // brings the kept date back.
    edit_->settleTyping();
    const QDate kept = edit_->date();
    steps();
    quietly([&] { edit_->setDate(kept); });
}

ListField::ListField(QWidget& parent, QString objectName, QString caption, const QStringList& entries)
    : Field(objectName, std::move(caption)), box_(new QComboBox(&parent)) {
    box_->setObjectName(objectName);
    box_->addItems(entries);
    // activated is sent for a user's pick, even of the entry already selected, and not for
    // setCurrentIndex().
    QObject::connect(box_, &QComboBox::activated, [this] { notifyChanged(); });
}

int ListField::index() const { return box_->currentIndex(); }
void ListField::setIndex(int index) { box_->setCurrentIndex(index); }
QWidget& ListField::widget() const { return *box_; }

CodeNameField::CodeNameField(QWidget& parent, QString objectName, QString caption, ComboDescriptor list)
    : Field(objectName, std::move(caption)),
      list_(std::move(list)),
      names_(new DropDownBox(parent, [this] {
          // Tested when the list opens, so the form may set droppingDown after construction.
          if (droppingDown) droppingDown();
      })),
      codes_(new QComboBox(&parent)) {
    names_->setObjectName(objectName);
    codes_->setObjectName(objectName + "Code");
    codes_->hide();
    QObject::connect(names_, &QComboBox::activated, [this](int index) {
        // The code list moves first, so that code() already matches the picked name when `changed`
        // and then `picked` run.
        codes_->setCurrentIndex(index);
        notifyChanged();
        if (picked) picked();
    });
}

std::string CodeNameField::typedName() const { return names_->currentText().toStdString(); }

// Has an effect only after setEditable(true), as Qt ignores setEditText() on a box without a line
// edit.
void CodeNameField::setTypedName(const std::string& name) {
    quietly([&] { names_->setEditText(QString::fromStdString(name)); });
}

void CodeNameField::setEditable(bool editable) {
    names_->setEditable(editable);
    if (!editable) return;
    // Without NoInsert, Enter would add the typed name to names_ alone, and the positions would no
    // longer match those in codes_. The line edit used below exists only while the box is
    // editable, hence the early return above.
    names_->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(names_->lineEdit(), &QLineEdit::textEdited, [this] { notifyChanged(); });
}

void CodeNameField::fill(bool selectDefault) {
    quietly([&] { FillCombo(*names_, *codes_, list_, selectDefault); });
}

std::string CodeNameField::code() const { return codes_->currentIndex() < 0 ? std::string() : codes_->currentText().toStdString(); }
// In an editable box currentText() also returns typed text, so the index test is what keeps a name
// typed with nothing selected out of the result.
std::string CodeNameField::name() const { return names_->currentIndex() < 0 ? std::string() : names_->currentText().toStdString(); }

void CodeNameField::setCode(const std::string& code) {
    // The position found in the code list selects in both lists. With codes 01, 02, 03, "02" gives
    // index 1 for each, while "2" matches nothing and gives -1, which leaves both without a
    // selection.
    const int index = codes_->findText(QString::fromStdString(code), Qt::MatchExactly);
    quietly([&] {
        names_->setCurrentIndex(index);
        codes_->setCurrentIndex(index);
    });
}

QWidget& CodeNameField::widget() const { return *names_; }
void CodeNameField::clear() {
    setCode({});
    if (names_->isEditable()) setTypedName({});
}

// frame_ has to be created before box_ and button_, which are its children; the members are
// declared in that order.
LookupField::LookupField(QWidget& parent, QString objectName, QString caption, Chooser chooser)
    : Field(objectName, std::move(caption)), chooser_(std::move(chooser)), frame_(new QWidget(&parent)),
      box_(lineEdit(*frame_, objectName)), button_(new QToolButton(frame_)) {
    button_->setObjectName(objectName + "Lookup");
    button_->setText("...");
    // A click on the button leaves the focus where it was, and through the proxy set below, focus
    // given to the frame goes to the text box.
    button_->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(frame_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(box_);
    row->addWidget(button_);
    frame_->setFocusProxy(box_);
    QObject::connect(box_, &QLineEdit::textEdited, [this] { notifyChanged(); });
    QObject::connect(button_, &QToolButton::clicked, [this] { choose(); });
}

std::string LookupField::text() const { return box_->text().toStdString(); }
void LookupField::setText(const std::string& text) { box_->setText(QString::fromStdString(text)); }

// A missing chooser counts as a cancel, and picking the text already shown is no change. Since
// setText() sends no textEdited, the change has to be reported here by hand.
void LookupField::choose() {
    const std::optional<std::string> picked = chooser_ ? chooser_(text()) : std::nullopt;
    if (!picked || *picked == text()) return;
    setText(*picked);
    notifyChanged();
}

void LookupField::focusAndSelect() { selectAllOf(*box_); }

// Field gets an empty caption because the check box draws the text itself. setChecked() does not
// send clicked, so setValue() stays silent.
TickField::TickField(QWidget& parent, QString objectName, QString caption)
    : Field(objectName, QString()), box_(new QCheckBox(caption, &parent)) {
    box_->setObjectName(objectName);
    QObject::connect(box_, &QCheckBox::clicked, [this] { notifyChanged(); });
}

bool TickField::value() const { return box_->isChecked(); }
void TickField::setValue(bool ticked) { box_->setChecked(ticked); }
QWidget& TickField::widget() const { return *box_; }

}  // namespace Toolkit
