#pragma once
// The size a user last gave each form's window, kept in "Windows.ini" of the data folder under the
// form's object name, so that the window opens at it the next time.

#include <QSize>
#include <QString>

#include <optional>

namespace Toolkit {

std::optional<QSize> KeptWindowSize(const QString& formName);
// A size that cannot be written is not kept; the window opens as before.
void KeepWindowSize(const QString& formName, QSize size);

}  // namespace Toolkit
