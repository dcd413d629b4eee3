/*
 * Holds one replaceable object per system facility and hands it out by reference. Getters, setters
 * and reset all go through the same slot function, so a replacement is seen by the next getter
 * call. Clock, documents folder and file opener start with the system versions below, while the
 * file chooser starts empty and must be set before its first use.
 */
#include "platform/platform.h"

#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <type_traits>

namespace
{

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
        // Qt returns an empty string when it cannot determine the location; the home folder then
        // stands in.
        if (folder.isEmpty()) folder = QDir::homePath();
        QDir().mkpath(folder);
        return folder;
    }
};

class SystemFileOpener final : public FileOpener
{
public:
    bool open(const QString &filePath) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
    }
};

// Each pair of template arguments has its own static pointer, built on first use. Getter and
// setter must therefore name the same pair: slot<Clock>() would be a different, empty slot from
// slot<Clock, SystemClock>().
template <class Interface, class Default = void> std::unique_ptr<Interface> &slot()
{
    static std::unique_ptr<Interface> instance = [] {
        if constexpr (std::is_void_v<Default>)
            return std::unique_ptr<Interface>();
        else
            return std::unique_ptr<Interface>(std::make_unique<Default>());
    }();
    return instance;
}

} // namespace

Clock &Platform::clock()
{
    return *slot<Clock, SystemClock>();
}
DocumentsFolder &Platform::documentsFolder()
{
    return *slot<DocumentsFolder, SystemDocumentsFolder>();
}
FileOpener &Platform::fileOpener()
{
    return *slot<FileOpener, SystemFileOpener>();
}
FileChooser &Platform::fileChooser()
{
    // The file chooser needs the widget toolkit; the program installs it at start.
    auto &chooser = slot<FileChooser>();
    // qFatal ends the program, so the dereference below is not reached with an empty slot.
    if (!chooser) qFatal("No file chooser installed");
    return *chooser;
}

// Assigning destroys the previous clock, so references obtained earlier from clock() dangle; the
// other setters and reset() behave alike.
void Platform::setClock(std::unique_ptr<Clock> clock)
{
    slot<Clock, SystemClock>() = std::move(clock);
}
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
    slot<FileChooser>() = std::move(chooser);
}

void Platform::reset()
{
    slot<Clock, SystemClock>() = std::make_unique<SystemClock>();
    slot<DocumentsFolder, SystemDocumentsFolder>() = std::make_unique<SystemDocumentsFolder>();
    slot<FileOpener, SystemFileOpener>() = std::make_unique<SystemFileOpener>();
    slot<FileChooser>().reset();
}
