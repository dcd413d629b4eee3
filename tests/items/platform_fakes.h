#pragma once

#include "platform/platform.h"

#include <QStringList>
#include <optional>

// Platform facilities for tests: a given documents folder, an opener that records instead of
// launching, and a file chooser that answers what the test set.
namespace platformfakes
{

class FolderAt final : public DocumentsFolder
{
public:
    explicit FolderAt(QString path) : m_path(std::move(path)) {}
    QString path() const override { return m_path; }

private:
    QString m_path;
};

class RecordingOpener final : public FileOpener
{
public:
    RecordingOpener(QStringList *opened, bool works) : m_opened(opened), m_works(works) {}
    bool open(const QString &filePath) override
    {
        m_opened->append(filePath);
        return m_works;
    }

private:
    QStringList *m_opened;
    bool m_works;
};

class AnsweringChooser final : public FileChooser
{
public:
    AnsweringChooser(std::optional<QString> answer, QStringList *asked)
        : m_answer(std::move(answer)), m_asked(asked)
    {
    }
    std::optional<QString> chooseFile(QWidget *, const QStringList &extensions) override
    {
        *m_asked = extensions;
        return m_answer;
    }

private:
    std::optional<QString> m_answer;
    QStringList *m_asked;
};

} // namespace platformfakes
