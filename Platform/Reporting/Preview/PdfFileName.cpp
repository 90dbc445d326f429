/*
 * Builds the path a save dialog starts with from a remembered folder and a cleaned document name;
 * the folder is kept in memory only and is forgotten when the program ends.
 */
#include "Platform/Reporting/Preview/PdfFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Reporting {

namespace {

QString& lastFolder() {
    static QString folder;
    return folder;
}

QString startFolder() {
    if (!lastFolder().isEmpty()) return lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

QString safeFileName(const QString& name) {
    // Trimming comes first, so a name of blanks ends as "Report"; "SO/10:2" gives "SO-10-2".
    QString safe = name.trimmed();
    // A document number must not lead the dialog into another folder.
    for (QChar& c : safe)
        if (QString("/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Control) c = '-';
    return safe.isEmpty() ? QString("Report") : safe;
}

}  // namespace

QString SuggestedPdfPath(const QString& name) {
    return QDir(startFolder()).filePath(safeFileName(name) + ".pdf");
}

// Takes the path of the file, not of its folder: the file name is dropped here.
void RememberPdfFolder(const QString& savedPath) { lastFolder() = QFileInfo(savedPath).absolutePath(); }

}  // namespace Reporting
