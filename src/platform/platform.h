#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QWidget;

// The few operating-system facilities the program uses, behind small interfaces so tests can
// replace them (no real file dialogs, no launched applications, a settable clock).

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class DocumentsFolder
{
public:
    virtual ~DocumentsFolder() = default;
    virtual QString path() const = 0;
};

class FileOpener
{
public:
    virtual ~FileOpener() = default;
    // Hands the file to the application the system associates with its type; false when that failed.
    virtual bool open(const QString &filePath) = 0;
};

class FileChooser
{
public:
    virtual ~FileChooser() = default;
    // One existing file whose extension is one of `extensions` (without dots), or nothing when cancelled.
    virtual std::optional<QString> chooseFile(QWidget *parent, const QStringList &extensions) = 0;
};

class Platform
{
public:
    static Clock &clock();
    static DocumentsFolder &documentsFolder();
    static FileOpener &fileOpener();
    // Installed by the program at start; it needs the widget toolkit.
    static FileChooser &fileChooser();

    static void setClock(std::unique_ptr<Clock> clock);
    static void setDocumentsFolder(std::unique_ptr<DocumentsFolder> folder);
    static void setFileOpener(std::unique_ptr<FileOpener> opener);
    static void setFileChooser(std::unique_ptr<FileChooser> chooser);
    // The system's clock, documents folder and file opener again, and no file chooser.
    static void reset();
};
