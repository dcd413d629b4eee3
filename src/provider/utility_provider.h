#pragma once

#include <QObject>
#include <QPointer>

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

private:
    QPointer<LoadingOverlay> m_overlay;
    quint64 m_wait = 0;
};
