#pragma once
// The main window's status bar as the toolkit's dialogs reach it: the shell installs where the
// texts go; without a main window they go nowhere.

#include <QString>

#include <functional>

namespace Toolkit {

using StatusTextSink = std::function<void(int panel, const QString& text)>;

void SetStatusTextSink(StatusTextSink sink);
// Panel 1 to 4 of the main window's status bar.
void SetMainStatusText(int panel, const QString& text);

}  // namespace Toolkit
