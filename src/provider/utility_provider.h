#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class LoadingOverlay;

// The single loading flag: one overlay at most, ended by a single stopLoading.
class UtilityProvider : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void startLoading();
    void stopLoading();
    bool isLoading() const;
    // What a long wait tells, and how it is cancelled: shown on the overlay that is up and on every
    // overlay raised until cleared.
    void setStatus(const QString &text);
    void offerCancel(std::function<void()> cancel);
    void clearStatus();

private:
    void dress();

    QPointer<LoadingOverlay> m_overlay;
    QString m_status;
    std::function<void()> m_cancel;
};
