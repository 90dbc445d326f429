#include "Main/Toolkit/Lookups/LookupDialog.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <map>

#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/Twips.h"
#include "Platform/Text/Strings.h"

namespace Toolkit {

namespace {

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

QPushButton* button(const char* objectName, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(objectName));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

LookupDialog::LookupDialog(const LookupControlNames& names, QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromUtf8(names.formName));
    setWindowTitle(QString::fromUtf8(names.caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    searchFrame_ = new QGroupBox(QStringLiteral("Search"), this);
    searchFrame_->setObjectName(QString::fromUtf8(names.searchFrame));
    auto* searchRow = new QHBoxLayout(searchFrame_);
    searchRow->addWidget(new QLabel(QStringLiteral("Keyword"), searchFrame_));
    txtSearch_ = new QLineEdit(QStringLiteral(" "), searchFrame_);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    txtSearch_->installEventFilter(this);
    searchRow->addWidget(txtSearch_, 1);
    QPushButton* refresh = button("CmdRefresh", "Refresh", searchFrame_);
    QPushButton* search = button("CmdSearch", "Search", searchFrame_);
    searchRow->addWidget(refresh);
    searchRow->addWidget(search);
    layout->addWidget(searchFrame_);

    statusArea_ = new QVBoxLayout;
    layout->addLayout(statusArea_);

    grid_ = new GridView(this);
    grid_->setObjectName(QString::fromUtf8(names.grid));
    layout->addWidget(grid_, 1);

    auto* footer = new QFrame(this);
    footer->setObjectName(QStringLiteral("fraFooter"));
    footer->setFrameShape(QFrame::NoFrame);
    auto* footerRow = new QHBoxLayout(footer);
    lblRecordCount_ = new QLabel(QString::fromUtf8(names.countCaption), footer);
    lblRecordCount_->setObjectName(QStringLiteral("lblRecordCount"));
    footerRow->addWidget(lblRecordCount_);
    footerRow->addStretch(1);
    QPushButton* ok = button(names.okButton, "OK", footer);
    QPushButton* cancel = button("cmdCancel", "Cancel", footer);
    footerRow->addWidget(ok);
    footerRow->addWidget(cancel);
    footerRow->addStretch(1);
    layout->addWidget(footer);

    connect(search, &QPushButton::clicked, this, [this] {
        if (!Keyword().empty()) Search();
    });
    connect(refresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(ok, &QPushButton::clicked, this, [this] { Choose(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        Globals().LookupSelected(false);
        reject();
    });
    grid_->RowColChange = [this] { chosenRow_ = grid_->grid().currentRow(); };
    // On an empty list too, which then closes with nothing chosen.
    grid_->DblClick = [this, ok] {
        if (dataRows() == 0 || grid_->grid().currentRow() >= 1) ok->click();
    };
    grid_->KeyDown = [ok](int& keyCode, Qt::KeyboardModifiers) {
        if (keyCode != Qt::Key_Return && keyCode != Qt::Key_Enter) return;
        keyCode = 0;
        ok->click();
    };
    grid_->BeforeMouseDown = [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x, int y, bool& cancel) {
        // The header row stands in the fixed pane above the cells, where y counts below 0.
        const int down = TwipsToPixels(y);
        if (!(buttons & Qt::LeftButton) || (down >= 0 && grid_->rowAt(down) != 0)) return;
        const int column = grid_->columnAt(TwipsToPixels(x));
        if (column < 0) return;
        HeaderPressed(column);
        cancel = true;
    };

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize area = screen->availableGeometry().size();
        setMinimumSize(qRound(area.width() * 0.4), qRound(area.height() * 0.4));
        setMaximumSize(qRound(area.width() * 0.8), qRound(area.height() * 0.8));
        resize(maximumSize());
    }
}

AMBSystem::GlobalVariables& LookupDialog::Globals() { return Program().Globals; }

namespace {

std::string& storedDisplayName(const QString& formName) {
    static std::map<QString, std::string> names;
    return names[formName];
}

}  // namespace

void LookupDialog::DisplayName(const std::string& name) { storedDisplayName(objectName()) = name; }

const std::string& LookupDialog::displayName() const { return storedDisplayName(objectName()); }

QRadioButton* LookupDialog::option(const std::string& name) const {
    const auto buttons = findChildren<QRadioButton*>(QString::fromStdString(name));
    for (QRadioButton* button : buttons)
        if (button->parentWidget()->isVisible()) return button;
    return buttons.isEmpty() ? nullptr : buttons.front();
}

std::string LookupDialog::Keyword() const { return Text::Trim(txtSearch_->text().toStdString()); }

QGroupBox* LookupDialog::AddStatusFrame(const char* objectName, const char* caption) {
    auto* frame = new QGroupBox(QString::fromUtf8(caption), this);
    frame->setObjectName(QString::fromUtf8(objectName));
    new QHBoxLayout(frame);
    statusArea_->addWidget(frame);
    return frame;
}

int LookupDialog::dataRows() const { return std::max(0, grid_->grid().rows() - 1); }

void LookupDialog::Search() {
    Globals().LookupKeyword = Keyword();
    Displaylookup();
}

void LookupDialog::Choose() {
    auto& g = Globals();
    if (dataRows() == 0) return accept();
    g.LookupSelected(true);
    const int row = chosenRow_ >= 1 && chosenRow_ <= dataRows() ? chosenRow_ : 1;
    std::string* out[] = {&g.Result1, &g.Result2, &g.Result3, &g.Result4, &g.Result5};
    for (int c = 0; c < resultCount_ && c < 5 && c < grid_->grid().columns(); ++c) *out[c] = grid_->grid().text(row, c);
    accept();
}

void LookupDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    Load();
}

void LookupDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (loaded_) Align();
}

bool LookupDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch_ && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        if (Keyword().empty()) Refresh();
        else Search();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void LookupDialog::done(int result) {
    ClearOnClose();
    QDialog::done(result);
}

}  // namespace Toolkit
