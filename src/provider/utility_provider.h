#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class LoadingOverlay;

// The single loading flag: one overlay at most, ended by a single stopLoading. Each start names
// its wait; a wait ended after a later one raised the overlay again leaves that overlay up.
class UtilityProvider : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    quint64 startLoading();
    void stopLoading();
    void stopLoading(quint64 wait);
    bool isLoading() const;
    // What a long wait tells, and how it is cancelled: shown on the overlay that is up and on every
    // overlay raised until cleared.
    void setStatus(const QString &text);
    void offerCancel(std::function<void()> cancel);
    void clearStatus();

private:
    void dress();

    QPointer<LoadingOverlay> m_overlay;
    quint64 m_wait = 0;
    QString m_status;
    std::function<void()> m_cancel;
};
