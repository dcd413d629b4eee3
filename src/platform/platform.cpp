#include "platform/platform.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QUrl>

namespace {

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class SystemDocumentsFolder final : public DocumentsFolder
{
public:
    QString path() const override
    {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty())
            folder = QDir::homePath();
        QDir().mkpath(folder);
        return folder;
    }
};

class SystemFileOpener final : public FileOpener
{
public:
    bool open(const QString &filePath) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath)); }
};

class SystemFileChooser final : public FileChooser
{
public:
    std::optional<QString> chooseFile(QWidget *parent, const QStringList &extensions) override
    {
        QStringList patterns;
        for (const QString &extension : extensions)
            patterns << QStringLiteral("*.") + extension;
        const QString filter = QStringLiteral("Gambar (%1)").arg(patterns.join(QLatin1Char(' ')));
        const QString file = QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
        if (file.isEmpty())
            return std::nullopt;
        return file;
    }
};

template <class Interface, class Default>
std::unique_ptr<Interface> &slot()
{
    static std::unique_ptr<Interface> instance = std::make_unique<Default>();
    return instance;
}

} // namespace

Clock &Platform::clock() { return *slot<Clock, SystemClock>(); }
DocumentsFolder &Platform::documentsFolder() { return *slot<DocumentsFolder, SystemDocumentsFolder>(); }
FileOpener &Platform::fileOpener() { return *slot<FileOpener, SystemFileOpener>(); }
FileChooser &Platform::fileChooser() { return *slot<FileChooser, SystemFileChooser>(); }

void Platform::setClock(std::unique_ptr<Clock> clock) { slot<Clock, SystemClock>() = std::move(clock); }
void Platform::setDocumentsFolder(std::unique_ptr<DocumentsFolder> folder)
{
    slot<DocumentsFolder, SystemDocumentsFolder>() = std::move(folder);
}
void Platform::setFileOpener(std::unique_ptr<FileOpener> opener)
{
    slot<FileOpener, SystemFileOpener>() = std::move(opener);
}
void Platform::setFileChooser(std::unique_ptr<FileChooser> chooser)
{
    slot<FileChooser, SystemFileChooser>() = std::move(chooser);
}
